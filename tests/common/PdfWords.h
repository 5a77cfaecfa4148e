#pragma once

// The words of a PDF file with their boxes on the paper, as poppler's pdftotext -bbox reports
// them: positions measured from the PDF itself.

#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QString>

namespace fixture {

struct Word
{
    QString text;
    double xMin, yMin, xMax, yMax; // points; a glyph's box may reach past the paper's edge
    int page;                      // from 1
};

inline QList<Word> pdfWords(const QString &path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    process.waitForFinished(60000);
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    QList<Word> words;
    int page = 0;
    static const QRegularExpression pattern(
        QStringLiteral("<page |<word xMin=\"(-?[\\d.]+)\" yMin=\"(-?[\\d.]+)\" "
                       "xMax=\"(-?[\\d.]+)\" yMax=\"(-?[\\d.]+)\">([^<]*)</word>"));
    for (auto it = pattern.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            continue;
        }
        words.append({m.captured(5), m.captured(1).toDouble(), m.captured(2).toDouble(),
                      m.captured(3).toDouble(), m.captured(4).toDouble(), page});
    }
    return words;
}

// The number of pages pdftotext sees, empty ones included.
inline int pdfPages(const QString &path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    process.waitForFinished(60000);
    return int(QString::fromUtf8(process.readAllStandardOutput()).count(QLatin1String("<page ")));
}

// The words one per line, "page x y text" to a hundredth of a point: two PDFs with the same
// list show the same text at the same places.
inline QStringList wordPlaces(const QList<Word> &words)
{
    QStringList out;
    for (const Word &w : words)
        out << QStringLiteral("%1 %2 %3 %4")
                   .arg(w.page)
                   .arg(w.xMin, 0, 'f', 2)
                   .arg(w.yMin, 0, 'f', 2)
                   .arg(w.text);
    return out;
}

inline double ptToMM(double pt)
{
    return pt / 72.0 * 25.4;
}

} // namespace fixture
