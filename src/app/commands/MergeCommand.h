#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QPagedPaintDevice;
struct TPageSettings;

// vantero merge TEMPLATE -o OUT.pdf [--param VALUE]... [--start-label ROW,COL] [--repeat N]
//                [--copies N] [--print [PRINTER]] [--alignment-sheet] [--calibration NAME]
//                [--apply-calibration] [--settings FILE]
int runMergeCommand(const QStringList &arguments);
extern const char *const MergeCommandSynopsis;

// Printers need Qt's print support, which the command line's own library does not link: the
// program that has it installs a way to open one (nullptr when the printer cannot be had).
// printer: the name asked for, empty for the default; on return the name of the one opened.
using TPrinterOpener = std::function<std::unique_ptr<QPagedPaintDevice>(
    QString &printer, const TPageSettings &page, const QString &title, QString &error)>;
void setPrinterOpener(TPrinterOpener opener);
