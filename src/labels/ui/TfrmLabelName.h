#pragma once

#include <QDialog>

namespace Ui {
class TfrmLabelName;
}

// Asks for the name a label sheet is saved under in the user's catalogue.
class TfrmLabelName : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmLabelName(QWidget *parent = nullptr);
    ~TfrmLabelName() override;

    QString labelName() const;
    void setLabelName(const QString &name);

private:
    Ui::TfrmLabelName *ui;
};
