#pragma once

#include "PageSettings.h"

#include <QPrinter>

// Between the template's page settings and a QPrinter. Paper codes go through QPageSize's
// Windows ids and sources through the DMBIN table; the stored codes survive a round trip even
// where several codes share one page size or one printer source.
void applyToPrinter(const TPageSettings &page, QPrinter &printer);
void readFromPrinter(TPageSettings &page, const QPrinter &printer);

QPrinter::PaperSource paperSourceFromDmBin(int code);
// The DMBIN code for a printer source; CustomSource maps to the first user code.
int dmBinFromPaperSource(QPrinter::PaperSource source);
