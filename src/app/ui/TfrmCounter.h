#pragma once

#include "FieldTag.h"

#include <QDialog>

class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QSpinBox;

// Sets up a counter: its first value, step, least number of digits, and the text before and
// after the number, with the first values shown as the merge will print them.
class TfrmCounter : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmCounter(QWidget *parent = nullptr);

    void setCounter(const TCounterDef &counter);
    TCounterDef counter() const;

    QLineEdit *eStart = nullptr;
    QSpinBox *spnStep = nullptr;
    QSpinBox *spnWidth = nullptr;
    QLineEdit *ePrefix = nullptr;
    QLineEdit *eSuffix = nullptr;
    QLabel *lblPreview = nullptr;
    QDialogButtonBox *buttons = nullptr;

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslate();
    void updatePreview();

    QLabel *m_startLabel = nullptr;
    QLabel *m_stepLabel = nullptr;
    QLabel *m_widthLabel = nullptr;
    QLabel *m_prefixLabel = nullptr;
    QLabel *m_suffixLabel = nullptr;
    QLabel *m_previewLabel = nullptr;
};
