#include "TfrmCounter.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>

TfrmCounter::TfrmCounter(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCounter"));
    auto *form = new QFormLayout;
    eStart = new QLineEdit(this);
    eStart->setObjectName(QStringLiteral("eStart"));
    // Twelve digits: the range a counter keeps without overflowing in any merge.
    eStart->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?\\d{1,12}")), eStart));
    spnStep = new QSpinBox(this);
    spnStep->setObjectName(QStringLiteral("spnStep"));
    spnStep->setRange(-TCounterDef::StepLimit, TCounterDef::StepLimit);
    spnWidth = new QSpinBox(this);
    spnWidth->setObjectName(QStringLiteral("spnWidth"));
    spnWidth->setRange(0, TCounterDef::WidthLimit);
    ePrefix = new QLineEdit(this);
    ePrefix->setObjectName(QStringLiteral("ePrefix"));
    eSuffix = new QLineEdit(this);
    eSuffix->setObjectName(QStringLiteral("eSuffix"));
    lblPreview = new QLabel(this);
    lblPreview->setObjectName(QStringLiteral("lblPreview"));
    lblPreview->setTextFormat(Qt::PlainText);
    m_startLabel = new QLabel(this);
    m_stepLabel = new QLabel(this);
    m_widthLabel = new QLabel(this);
    m_prefixLabel = new QLabel(this);
    m_suffixLabel = new QLabel(this);
    m_previewLabel = new QLabel(this);
    m_startLabel->setBuddy(eStart);
    m_stepLabel->setBuddy(spnStep);
    m_widthLabel->setBuddy(spnWidth);
    m_prefixLabel->setBuddy(ePrefix);
    m_suffixLabel->setBuddy(eSuffix);
    form->addRow(m_startLabel, eStart);
    form->addRow(m_stepLabel, spnStep);
    form->addRow(m_widthLabel, spnWidth);
    form->addRow(m_prefixLabel, ePrefix);
    form->addRow(m_suffixLabel, eSuffix);
    form->addRow(m_previewLabel, lblPreview);
    buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);

    connect(eStart, &QLineEdit::textChanged, this, &TfrmCounter::updatePreview);
    connect(spnStep, &QSpinBox::valueChanged, this, &TfrmCounter::updatePreview);
    connect(spnWidth, &QSpinBox::valueChanged, this, &TfrmCounter::updatePreview);
    connect(ePrefix, &QLineEdit::textChanged, this, &TfrmCounter::updatePreview);
    connect(eSuffix, &QLineEdit::textChanged, this, &TfrmCounter::updatePreview);
    retranslate();
    setCounter(TCounterDef{});
}

void TfrmCounter::setCounter(const TCounterDef &counter)
{
    eStart->setText(QString::number(counter.start));
    spnStep->setValue(counter.step);
    spnWidth->setValue(counter.width);
    ePrefix->setText(counter.prefix);
    eSuffix->setText(counter.suffix);
    updatePreview();
}

TCounterDef TfrmCounter::counter() const
{
    TCounterDef typed;
    typed.start = 0;
    typed.step = spnStep->value();
    typed.width = spnWidth->value();
    typed.prefix = ePrefix->text();
    typed.suffix = eSuffix->text();
    bool ok = false;
    const qint64 start = eStart->text().toLongLong(&ok);
    if (ok)
        typed.start = qBound(-TCounterDef::Limit, start, TCounterDef::Limit);
    return typed;
}

void TfrmCounter::updatePreview()
{
    const TCounterDef c = counter();
    lblPreview->setText(QStringLiteral("%1, %2, %3 ...").arg(c.text(0), c.text(1), c.text(2)));
    if (QPushButton *ok = buttons->button(QDialogButtonBox::Ok))
        ok->setEnabled(eStart->hasAcceptableInput());
}

void TfrmCounter::retranslate()
{
    setWindowTitle(tr("Counter"));
    m_startLabel->setText(tr("&First value:"));
    m_stepLabel->setText(tr("&Step:"));
    m_widthLabel->setText(tr("&Digits (leading zeros):"));
    m_prefixLabel->setText(tr("Text &before:"));
    m_suffixLabel->setText(tr("Text &after:"));
    m_previewLabel->setText(tr("Prints:"));
    spnWidth->setSpecialValueText(tr("as many as needed"));
}

void TfrmCounter::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}
