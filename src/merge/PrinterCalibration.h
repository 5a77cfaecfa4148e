#pragma once

#include <QString>
#include <QStringList>
#include <QTransform>

// How far one printer puts the paper's content from its place, as the user reads it off the
// alignment sheet that printer printed. The print job undoes it before painting each page.
struct TPrinterCalibration
{
    // Tenths of a millimetre the printer puts everything right of (x) and below (y) its place.
    int offsetX = 0;
    int offsetY = 0;
    // Per mille: the length the printer makes of 1000 true ones, measured from the paper's
    // top left corner.
    int scale = 1000;

    static constexpr int MaxOffset = 500; // 50 mm: beyond that it is not a printer's error
    static constexpr int MinScale = 900;
    static constexpr int MaxScale = 1100;

    bool isNone() const { return offsetX == 0 && offsetY == 0 && scale == 1000; }
    bool operator==(const TPrinterCalibration &other) const
    {
        return offsetX == other.offsetX && offsetY == other.offsetY && scale == other.scale;
    }

    // Device pixels at dpi to where they are to be painted so that this printer puts them at
    // their place: the offset taken back, then the scale, both about the paper's corner.
    QTransform pageTransform(double dpi) const;

    // The printer's calibration in the settings file's lines; a value that cannot be read or
    // lies outside the limits is named in problems and the printer keeps the default for it.
    static TPrinterCalibration read(const QStringList &settingsLines, const QString &printer,
                                    QStringList *problems = nullptr);
    // The settings file's lines with the printer's entries replaced (removed for no
    // calibration); every other line stays as it was.
    static QStringList write(QStringList settingsLines, const QString &printer,
                             const TPrinterCalibration &calibration);
    // The same on the settings file itself: a file that cannot be read holds no calibration.
    static TPrinterCalibration load(const QString &settingsPath, const QString &printer,
                                    QStringList *problems = nullptr);
    // Stores the printer's calibration in the settings file, keeping all else it holds;
    // raises EWriteError when it cannot be written (the old file then stays).
    static void save(const QString &settingsPath, const QString &printer,
                     const TPrinterCalibration &calibration);
    // True for a line holding some printer's calibration.
    static bool isCalibrationLine(const QString &line);
    // The names of the printers that have a calibration in the lines.
    static QStringList printers(const QStringList &settingsLines);
};
