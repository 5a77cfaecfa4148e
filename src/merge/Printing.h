#pragma once

#include "PageSettings.h"
#include "Pagination.h"

class QPrinter;

// Sets a printer up for the page: the whole paper is ours, our margins place everything.
void setUpPrinter(QPrinter &printer, const TPageSettings &page);

// The page order a printer set up by the user asks for: its page range, and its copies and
// collation where the printer cannot make the copies itself.
TPageOrder pageOrderOf(const QPrinter &printer);
