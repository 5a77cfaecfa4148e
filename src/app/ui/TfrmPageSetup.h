#pragma once

#include "PageSettings.h"

#include <QDialog>

namespace Ui {
class TfrmPageSetup;
}

// The template's page setup: paper, orientation, margins, header and footer. Lengths show in
// the user's units and are kept in whole millimetres.
class TfrmPageSetup : public QDialog
{
    Q_OBJECT
public:
    TfrmPageSetup(const TPageSettings &page, bool inches, QWidget *parent = nullptr);
    ~TfrmPageSetup() override;

    TPageSettings pageSettings() const;

private:
    Ui::TfrmPageSetup *ui;
    TPageSettings m_page;
    bool m_inches;
};
