#include "TfrmLabelName.h"

#include "TTitleFit.h"
#include "ui_TfrmLabelName.h"

TfrmLabelName::TfrmLabelName(QWidget *parent) : QDialog(parent), ui(new Ui::TfrmLabelName)
{
    ui->setupUi(this);
    TTitleFit::apply(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    connect(ui->btnSave, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmLabelName::~TfrmLabelName()
{
    delete ui;
}

QString TfrmLabelName::labelName() const
{
    return ui->eLabelName->text();
}

void TfrmLabelName::setLabelName(const QString &name)
{
    ui->eLabelName->setText(name);
}
