#pragma once

#include <QSizeF>
#include <QString>

class QPageSize;

// The page setup a template carries, held for the page renderer and the printer set-up:
// the print component's margins and header/footer positions, the page setup's header and
// footer texts, and the printer's paper, source and orientation.
struct TPageSettings
{
    // Exact lengths in millimetres: a label sheet's margins are the maker's figures (10.7 mm,
    // 3/16 inch), which whole millimetres would shift by up to half a millimetre.
    double topMarginMM = 20;
    double bottomMarginMM = 20;
    double leftMarginMM = 20;
    double rightMarginMM = 20;
    double headerYMM = 10;
    double footerYMM = 10;
    bool mirrorMargins = false;
    QString headerText;
    QString footerText;

    // Whether the current printer has a device mode, i.e. paper settings that can be set and
    // stored. Without one, paper code, source and orientation are neither applied nor stored.
    bool hasDeviceMode = true;
    // Windows paper size code (DMPAPER_*). Kept as given: several codes (rotated, transverse)
    // share one page size, and the template must give back the code it stored.
    int paperCode = 9; // A4
    // The size of a paper of its own, when paperCode is DMPAPER_USER: a roll label's page, in
    // millimetres as it stands in portrait. Empty otherwise.
    QSizeF customPaperMM;
    // Windows paper source code (DMBIN_*).
    int paperSource = 15; // form source: the driver's choice for the form
    bool landscape = false;

    // The paper: the code's standard size, the custom size for DMPAPER_USER, and A4 for a code
    // that names no size known here; not turned for landscape.
    QPageSize pageSize() const;
    bool hasCustomPaper() const;
    // How the paper lists name a paper of its own size: "29 x 90 mm (own size)".
    static QString customPaperName(QSizeF mm);

    bool operator==(const TPageSettings &other) const;
    bool operator!=(const TPageSettings &other) const { return !(*this == other); }
};

// Windows paper size code for a size of the user's own.
constexpr int DmPaperUser = 256;

// Windows paper source codes (DMBIN_*) that mean something to a printer here.
namespace DmBin {
constexpr int Upper = 1;
constexpr int Lower = 2;
constexpr int Middle = 3;
constexpr int Manual = 4;
constexpr int Envelope = 5;
constexpr int EnvelopeManual = 6;
constexpr int Auto = 7;
constexpr int Tractor = 8;
constexpr int SmallFormat = 9;
constexpr int LargeFormat = 10;
constexpr int LargeCapacity = 11;
constexpr int Cassette = 14;
constexpr int FormSource = 15;
constexpr int User = 256; // first driver-specific source
} // namespace DmBin
