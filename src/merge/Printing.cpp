#include "Printing.h"

#include "PageRenderer.h"

#include <QPrinter>

void setUpPrinter(QPrinter &printer, const TPageSettings &page)
{
    printer.setFullPage(true);
    printer.setPageLayout(pageLayoutFor(page));
}

TPageOrder pageOrderOf(const QPrinter &printer)
{
    TPageOrder order;
    if (printer.printRange() == QPrinter::PageRange) {
        order.fromPage = printer.fromPage();
        order.toPage = printer.toPage();
    }
    // The printer makes the copies itself where it can; we only repeat pages where it cannot.
    order.copies = printer.supportsMultipleCopies() ? 1 : printer.copyCount();
    order.collate = printer.collateCopies();
    return order;
}
