#pragma once

// How the words of one PDF lie against those of another of the same pages, measured from the
// PDFs' own coordinates: x' = scale x + offset (and so for y), fitted by least squares over the
// words found in both, in millimetres from the paper's top left corner.

#include "PdfWords.h"

#include <cmath>

namespace fixture {

struct WordFit
{
    double scaleX = 0, offsetX = 0, scaleY = 0, offsetY = 0; // offsets in mm
    int words = 0;                                           // pairs found
    double worstMM = 1e9; // the largest distance of a pair from the fitted line
};

// Pairs each word of `plain` with the word of the same text and page in `moved` nearest to
// where the guess (x' = k x + dx, y' = k y + dy, mm) puts it, no farther than 1 mm from there.
inline WordFit fitWords(const QList<Word> &plain, const QList<Word> &moved, double k, double dx,
                        double dy)
{
    struct Pair
    {
        double x, y, x2, y2;
    };
    QList<Pair> pairs;
    for (const Word &w : plain) {
        const double gx = k * ptToMM(w.xMin) + dx;
        const double gy = k * ptToMM(w.yMin) + dy;
        const Word *best = nullptr;
        double bestDistance = 1.0;
        for (const Word &m : moved) {
            if (m.page != w.page || m.text != w.text)
                continue;
            const double d = std::hypot(ptToMM(m.xMin) - gx, ptToMM(m.yMin) - gy);
            if (d < bestDistance) {
                bestDistance = d;
                best = &m;
            }
        }
        if (best)
            pairs.append({ptToMM(w.xMin), ptToMM(w.yMin), ptToMM(best->xMin), ptToMM(best->yMin)});
    }
    WordFit fit;
    fit.words = int(pairs.size());
    if (pairs.size() < 2)
        return fit;
    auto line = [&](auto from, auto to, double &scale, double &offset) {
        double sx = 0, sy = 0, sxx = 0, sxy = 0;
        const double n = double(pairs.size());
        for (const Pair &p : pairs) {
            sx += from(p);
            sy += to(p);
            sxx += from(p) * from(p);
            sxy += from(p) * to(p);
        }
        scale = (n * sxy - sx * sy) / (n * sxx - sx * sx);
        offset = (sy - scale * sx) / n;
    };
    line([](const Pair &p) { return p.x; }, [](const Pair &p) { return p.x2; }, fit.scaleX,
         fit.offsetX);
    line([](const Pair &p) { return p.y; }, [](const Pair &p) { return p.y2; }, fit.scaleY,
         fit.offsetY);
    fit.worstMM = 0;
    for (const Pair &p : pairs) {
        fit.worstMM = std::max({fit.worstMM, std::abs(fit.scaleX * p.x + fit.offsetX - p.x2),
                                std::abs(fit.scaleY * p.y + fit.offsetY - p.y2)});
    }
    return fit;
}

} // namespace fixture
