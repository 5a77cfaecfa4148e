#include "PrinterCalibration.h"

#include "NumberText.h"
#include "SettingsFile.h"

#include <QCoreApplication>

namespace {

// One key per value and printer, in the settings file's upper-case style, the printer's name
// after the dot ("PRNOFFSETX.Office=-5"). A name cannot hold "=" in a key: it is escaped, as is
// the escape character itself.
const char *const OffsetXKey = "PRNOFFSETX.";
const char *const OffsetYKey = "PRNOFFSETY.";
const char *const ScaleKey = "PRNSCALE.";

QString tr(const char *text)
{
    return QCoreApplication::translate("TPrinterCalibration", text);
}

QString escaped(const QString &printer)
{
    QString name = printer;
    name.replace(QLatin1Char('%'), QLatin1String("%25"));
    name.replace(QLatin1Char('='), QLatin1String("%3D"));
    return name;
}

QString unescaped(const QString &name)
{
    QString printer = name;
    printer.replace(QLatin1String("%3D"), QLatin1String("="), Qt::CaseInsensitive);
    printer.replace(QLatin1String("%25"), QLatin1String("%"));
    return printer;
}

QString keyOf(const QString &line)
{
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    return equals < 0 ? QString() : line.left(equals);
}

bool hasPrefix(const QString &key, const char *prefix)
{
    return key.startsWith(QLatin1String(prefix), Qt::CaseInsensitive);
}

} // namespace

QTransform TPrinterCalibration::pageTransform(double dpi) const
{
    // The printer puts a point p at p x s + o; painting it at (p - o) / s puts it at p.
    const double pixelsPerTenth = dpi / 254.0;
    const double k = 1000.0 / scale;
    return QTransform(k, 0, 0, k, -offsetX * pixelsPerTenth * k, -offsetY * pixelsPerTenth * k);
}

TPrinterCalibration TPrinterCalibration::read(const QStringList &settingsLines,
                                              const QString &printer, QStringList *problems)
{
    TPrinterCalibration calibration;
    const QString name = escaped(printer);
    auto value = [&](const char *prefix, int &target, int minimum, int maximum) {
        const QString key = QLatin1String(prefix) + name;
        // The first line of a key is the one read, as for every key of the settings file.
        for (const QString &line : settingsLines) {
            if (keyOf(line).compare(key, Qt::CaseInsensitive) != 0)
                continue;
            const QString text = line.mid(key.size() + 1);
            const std::optional<int> number = tryStrToInt(text.trimmed());
            if (number && *number >= minimum && *number <= maximum) {
                target = *number;
            } else if (problems) {
                *problems << tr("the settings file's %1 \"%2\" is not a whole number from %3 to "
                                "%4; the printer \"%5\" is printed without it")
                                 .arg(key, text)
                                 .arg(minimum)
                                 .arg(maximum)
                                 .arg(printer);
            }
            return;
        }
    };
    value(OffsetXKey, calibration.offsetX, -MaxOffset, MaxOffset);
    value(OffsetYKey, calibration.offsetY, -MaxOffset, MaxOffset);
    value(ScaleKey, calibration.scale, MinScale, MaxScale);
    return calibration;
}

QStringList TPrinterCalibration::write(QStringList settingsLines, const QString &printer,
                                       const TPrinterCalibration &calibration)
{
    const QString name = escaped(printer);
    settingsLines.removeIf([&](const QString &line) {
        const QString key = keyOf(line);
        for (const char *prefix : {OffsetXKey, OffsetYKey, ScaleKey}) {
            if (key.compare(QLatin1String(prefix) + name, Qt::CaseInsensitive) == 0)
                return true;
        }
        return false;
    });
    // A file ends with a line break, which leaves an empty last line: new lines go before it.
    while (!settingsLines.isEmpty() && settingsLines.last().isEmpty())
        settingsLines.removeLast();
    if (!calibration.isNone()) {
        settingsLines << QLatin1String(OffsetXKey) + name + QLatin1Char('=') +
                             QString::number(calibration.offsetX)
                      << QLatin1String(OffsetYKey) + name + QLatin1Char('=') +
                             QString::number(calibration.offsetY)
                      << QLatin1String(ScaleKey) + name + QLatin1Char('=') +
                             QString::number(calibration.scale);
    }
    return settingsLines;
}

TPrinterCalibration TPrinterCalibration::load(const QString &settingsPath, const QString &printer,
                                              QStringList *problems)
{
    TSettingsFile settings;
    if (!settings.load(settingsPath))
        return {};
    return read(settings.lines(), printer, problems);
}

void TPrinterCalibration::save(const QString &settingsPath, const QString &printer,
                               const TPrinterCalibration &calibration)
{
    TSettingsFile settings;
    settings.load(settingsPath); // none yet: the file starts with this printer's lines
    TSettingsFile::write(settingsPath, write(settings.lines(), printer, calibration));
}

bool TPrinterCalibration::isCalibrationLine(const QString &line)
{
    const QString key = keyOf(line);
    return hasPrefix(key, OffsetXKey) || hasPrefix(key, OffsetYKey) || hasPrefix(key, ScaleKey);
}

QStringList TPrinterCalibration::printers(const QStringList &settingsLines)
{
    QStringList names;
    for (const QString &line : settingsLines) {
        const QString key = keyOf(line);
        for (const char *prefix : {OffsetXKey, OffsetYKey, ScaleKey}) {
            if (hasPrefix(key, prefix)) {
                const QString printer = unescaped(key.mid(int(qstrlen(prefix))));
                if (!names.contains(printer, Qt::CaseInsensitive))
                    names << printer;
            }
        }
    }
    return names;
}
