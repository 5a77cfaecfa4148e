#include "Printing.h"

#include "PageRenderer.h"
#include "Pagination.h"
#include "PrinterPageSettings.h"

#include <QPainter>
#include <QPrinter>

bool printCopies(const std::vector<const TDocument *> &copies, const TPageSettings &page,
                 QPrinter &printer)
{
    printer.setFullPage(true);
    printer.setPageLayout(pageLayoutFor(page));
    std::vector<std::unique_ptr<TCopyLayout>> layouts;
    QList<int> pages;
    for (const TDocument *copy : copies) {
        layouts.push_back(std::make_unique<TCopyLayout>(*copy, page));
        pages.append(layouts.back()->pageCount());
    }
    const bool range = printer.printRange() == QPrinter::PageRange;
    // The printer makes the copies itself where it can; we only repeat pages where it cannot.
    const int copiesByUs = printer.supportsMultipleCopies() ? 1 : printer.copyCount();
    const QList<TPrintedPage> job =
        printSequence(pages, range ? printer.fromPage() : 0, range ? printer.toPage() : 0,
                      copiesByUs, printer.collateCopies());
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    int number = 0;
    for (const TPrintedPage &p : job) {
        if (number++ > 0)
            printer.newPage();
        // Mirrored margins follow the page's place in the whole merged result.
        int pageNumber = p.page + 1;
        for (int c = 0; c < p.copy; ++c)
            pageNumber += pages.at(c);
        layouts[size_t(p.copy)]->paintPage(painter, p.page, pageNumber, printer.resolution());
    }
    return painter.end();
}
