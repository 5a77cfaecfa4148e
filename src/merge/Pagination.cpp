/*
 * Expands a page order into the flat list of page numbers a job prints, pass after pass, each page
 * repeated as the order says.
 */
#include "Pagination.h"

QList<int> printSequence(int pageCount, const TPageOrder &order)
{
    QList<int> job;
    for (int pass = 0; pass < order.passes(); ++pass) {
        for (int page = 1; page <= pageCount; ++page) {
            if (order.inRange(page)) {
                for (int c = 0; c < order.timesEachPage(); ++c)
                    job.append(page);
            }
            // Ends the pass at toPage: pages 2 to 3 of 5, two uncollated copies, give 2, 2, 3, 3.
            if (order.lastInRange(page))
                break;
        }
    }
    return job;
}
