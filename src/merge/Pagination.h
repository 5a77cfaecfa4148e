#pragma once

#include <QList>

// Which pages of the merged result a job prints, and how often. Pages count through the whole
// merged result from 1; fromPage and toPage 0 mean from the first and to the last. Collated
// copies print the whole range once per copy (one pass over the result each); uncollated ones
// print each page that many times in a row (one pass in all).
struct TPageOrder
{
    int fromPage = 0;
    int toPage = 0;
    int copies = 1;
    bool collate = false;

    int passes() const { return collate ? qMax(1, copies) : 1; }
    int timesEachPage() const { return collate ? 1 : qMax(1, copies); }
    bool inRange(int page) const
    {
        return (fromPage <= 0 || page >= fromPage) && (toPage <= 0 || page <= toPage);
    }
    // No page after this one is printed.
    bool lastInRange(int page) const { return toPage > 0 && page >= toPage; }
};

// The page numbers a job of pageCount pages prints, in order: the passes over the result, each
// page in range as often as the order says.
QList<int> printSequence(int pageCount, const TPageOrder &order);
