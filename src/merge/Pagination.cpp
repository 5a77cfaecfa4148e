#include "Pagination.h"

QList<TPrintedPage> printSequence(const QList<int> &pagesPerCopy, int fromPage, int toPage,
                                  int copies, bool collate)
{
    QList<TPrintedPage> range;
    int number = 0;
    for (int copy = 0; copy < pagesPerCopy.size(); ++copy) {
        for (int page = 0; page < pagesPerCopy.at(copy); ++page) {
            ++number;
            if ((fromPage <= 0 || number >= fromPage) && (toPage <= 0 || number <= toPage))
                range.append({copy, page});
        }
    }
    copies = qMax(1, copies);
    QList<TPrintedPage> job;
    job.reserve(range.size() * copies);
    if (collate) {
        for (int c = 0; c < copies; ++c)
            job += range;
    } else {
        for (const TPrintedPage &page : range) {
            for (int c = 0; c < copies; ++c)
                job.append(page);
        }
    }
    return job;
}
