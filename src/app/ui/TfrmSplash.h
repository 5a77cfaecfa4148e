#pragma once

#include <QDialog>

namespace Ui {
class TfrmSplash;
}

// The welcome dialog: the first step of the user's work.
class TfrmSplash : public QDialog
{
    Q_OBJECT
public:
    enum Result
    {
        OpenTemplate = 500,
        OpenLastTemplate = 501,
        NewTemplate = 502,
        NewLabelTemplate = 503,
    };

    explicit TfrmSplash(QWidget *parent = nullptr);
    ~TfrmSplash() override;

signals:
    // "Help and Tutorial (web)": the dialog stays open.
    void helpRequested();

private:
    Ui::TfrmSplash *ui;
};
