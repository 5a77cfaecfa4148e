#pragma once

#include <QMainWindow>

class QTextEdit;

// The main editor window.
class TfrmEditor : public QMainWindow
{
    Q_OBJECT
public:
    explicit TfrmEditor(QWidget *parent = nullptr);

    QTextEdit *editor() const { return m_editor; }

private:
    QTextEdit *m_editor = nullptr;
};
