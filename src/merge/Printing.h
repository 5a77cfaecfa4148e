#pragma once

#include "Document.h"
#include "PageSettings.h"

class QPrinter;

// Prints documents (each a merged copy of a template) on a printer set up by the user: the
// page range, copies and collation the printer holds choose the pages, in the printer's order.
// Returns false when the printer could not be started.
bool printCopies(const std::vector<const TDocument *> &copies, const TPageSettings &page,
                 QPrinter &printer);
