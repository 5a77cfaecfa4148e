#include "TfrmEditor.h"

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QStatusBar>
#include <QTextEdit>

TfrmEditor::TfrmEditor(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmEditor"));
    setWindowTitle(QApplication::applicationDisplayName());
    resize(800, 600);

    m_editor = new QTextEdit(this);
    m_editor->setObjectName(QStringLiteral("RichViewEdit1"));
    setCentralWidget(m_editor);

    QMenu *fileMenu = menuBar()->addMenu(tr("&File"));
    QAction *exitAction = fileMenu->addAction(tr("E&xit"));
    exitAction->setObjectName(QStringLiteral("actExit"));
    exitAction->setStatusTip(tr("Close the application"));
    connect(exitAction, &QAction::triggered, this, &QWidget::close);

    statusBar()->showMessage(tr("Ready"));
}
