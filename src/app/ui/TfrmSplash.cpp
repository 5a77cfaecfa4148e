#include "TfrmSplash.h"

#include "AppIcons.h"

#include "TTitleFit.h"
#include "ui_TfrmSplash.h"

#include <QAbstractButton>

TfrmSplash::TfrmSplash(QWidget *parent) : QDialog(parent), ui(new Ui::TfrmSplash)
{
    ui->setupUi(this);
    TTitleFit::apply(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint);
    // The stretched background of the dialog.
    setAutoFillBackground(true);
    setStyleSheet(
        QStringLiteral("QDialog#frmSplash { background: qlineargradient(x1:0, y1:0, x2:1, y2:1, "
                       "stop:0 #fdfbf3, stop:1 #dfe9f5); }"));

    const struct
    {
        QAbstractButton *image;
        QAbstractButton *label;
        const char *icon;
        int result;
    } entries[] = {
        {ui->imgOpen, ui->lblOpen, "document-open", OpenTemplate},
        {ui->imgOpenLast, ui->lblOpenLast, "document-open-recent", OpenLastTemplate},
        {ui->imgNew, ui->lblNew, "document-new", NewTemplate},
        {ui->imgNewLabel, ui->lblNewLabel, "x-office-address-book", NewLabelTemplate},
        {ui->imgHelp, ui->lblHelp, "help-contextual", 0},
    };
    for (const auto &entry : entries) {
        entry.image->setIcon(appIcon(QLatin1String(entry.icon)));
        for (QAbstractButton *button : {entry.image, entry.label}) {
            const int result = entry.result;
            connect(button, &QAbstractButton::clicked, this, [this, result] {
                if (result)
                    done(result);
                else
                    emit helpRequested();
            });
        }
    }
    setFixedSize(sizeHint());
}

TfrmSplash::~TfrmSplash()
{
    delete ui;
}
