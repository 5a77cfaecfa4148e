#pragma once

#include "Parameters.h"

#include <QDialog>

#include <memory>

namespace Ui {
class TfrmGetParm;
}

// The parameter dialog: one parameter at a time, its name and position in a large label, the
// previous answer selected in the box so that typing replaces it and Enter confirms it.
class TfrmGetParm : public QDialog, public TParameterPrompt
{
    Q_OBJECT
public:
    explicit TfrmGetParm(QWidget *parent = nullptr);
    ~TfrmGetParm() override;

    bool ask(const QString &label, QString &value) override;
    void setExpectedForm(const QString &form) override;

    // Creates the dialog for AskParameters, centred on the given window.
    static TParameterPromptFactory factory(QWidget *parent);

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::unique_ptr<Ui::TfrmGetParm> ui;
};
