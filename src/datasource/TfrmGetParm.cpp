#include "TfrmGetParm.h"

#include "TTitleFit.h"
#include "ui_TfrmGetParm.h"

#include <QPointer>

TfrmGetParm::TfrmGetParm(QWidget *parent) : QDialog(parent), ui(new Ui::TfrmGetParm)
{
    ui->setupUi(this);
    TTitleFit::apply(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    connect(ui->btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmGetParm::~TfrmGetParm() = default;

bool TfrmGetParm::ask(const QString &label, QString &value)
{
    ui->lParmName->setText(label);
    ui->eParm->setText(value);
    if (exec() != QDialog::Accepted)
        return false;
    value = ui->eParm->text();
    return true;
}

void TfrmGetParm::setExpectedForm(const QString &form)
{
    ui->lParmForm->setText(form);
    ui->lParmForm->setVisible(!form.isEmpty());
}

void TfrmGetParm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    ui->eParm->selectAll();
    ui->eParm->setFocus();
}

TParameterPromptFactory TfrmGetParm::factory(QWidget *parent)
{
    QPointer<QWidget> owner(parent);
    return [owner]() -> std::unique_ptr<TParameterPrompt> {
        return std::make_unique<TfrmGetParm>(owner.data());
    };
}
