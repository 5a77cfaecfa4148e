#pragma once

#include <QList>

// One page of a print job: the page of a merged copy of the template.
struct TPrintedPage
{
    int copy; // which merged copy of the template, from 0
    int page; // which page of that copy, from 0
    bool operator==(const TPrintedPage &o) const { return copy == o.copy && page == o.page; }
};

// The pages a job prints, in order. pagesPerCopy: how many pages each merged copy takes.
// fromPage and toPage count through the whole merged result from 1; 0 for either means from the
// first or to the last. copies: how many times the job prints it; collated jobs print the
// whole range once per copy, uncollated ones print each page that many times in a row.
QList<TPrintedPage> printSequence(const QList<int> &pagesPerCopy, int fromPage, int toPage,
                                  int copies, bool collate);
