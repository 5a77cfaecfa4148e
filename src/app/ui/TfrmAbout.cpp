#include "TfrmAbout.h"

#include "AppValues.h"
#include "TTitleFit.h"
#include "UserPrompts.h"
#include "WebLinks.h"
#include "ui_TfrmAbout.h"

#include <QPushButton>

TfrmAbout::TfrmAbout(QWidget *parent) : QDialog(parent), ui(new Ui::TfrmAbout)
{
    ui->setupUi(this);
    TTitleFit::apply(this);
    setStyleSheet(
        QStringLiteral("QDialog#frmAbout { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, "
                       "stop:0 #f1faee, stop:1 #a8dadc); }"));
    ui->lblVersion->setText(AppVersion);
    ui->lblSite->setText(siteAddress());
    connect(ui->lblSite, &QPushButton::clicked, this,
            [this] { TUserPrompts::current().openUrl(ui->lblSite->text()); });
    connect(ui->buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    setFixedSize(sizeHint());
}

TfrmAbout::~TfrmAbout()
{
    delete ui;
}
