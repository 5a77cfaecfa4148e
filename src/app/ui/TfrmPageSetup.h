#pragma once

#include "PageSettings.h"

#include <QDialog>

#include <vector>

namespace Ui {
class TfrmPageSetup;
}

// The template's page setup: paper, orientation, margins, header and footer. Lengths show in
// the user's units to a hundredth of a millimetre or a thousandth of an inch; a length whose box
// was not changed keeps its exact value (a label sheet's margins are the maker's figures).
class TfrmPageSetup : public QDialog
{
    Q_OBJECT
public:
    TfrmPageSetup(const TPageSettings &page, bool inches, QWidget *parent = nullptr);
    ~TfrmPageSetup() override;

    TPageSettings pageSettings() const;

private:
    struct Length
    {
        class QDoubleSpinBox *box;
        double TPageSettings::*member;
        double shown; // what the box showed at the start
    };
    std::vector<Length> m_lengths;
    Ui::TfrmPageSetup *ui;
    TPageSettings m_page;
    bool m_inches;
};
