// Merges 1,000, 10,000 and 100,000 records of six columns into 3 x 10 address labels on US
// Letter and writes the PDF, once with three text lines a label and once with a Code 128
// barcode added. Prints wall time and the process's peak memory after each run (the peak only
// grows, so a run that keeps memory flat shows the same figure as the one before).
// Targets: 10,000 records in at most 3 s and 150 MB; 100,000 in at most 30 s, same peak.

#include "BarcodeTypes.h"
#include "DataAccess.h"
#include "DocumentFixture.h"
#include "MergeEngine.h"
#include "PageRenderer.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>

namespace {

QString makeDatabase(const QString &file, int records)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench"));
    db.setDatabaseName(file);
    db.open();
    QSqlQuery q(db);
    q.exec(QStringLiteral("CREATE TABLE people (first TEXT, last TEXT, street TEXT, city TEXT, "
                          "zip TEXT, code TEXT)"));
    db.transaction();
    q.prepare(QStringLiteral("INSERT INTO people VALUES (?, ?, ?, ?, ?, ?)"));
    for (int i = 0; i < records; ++i) {
        q.addBindValue(QStringLiteral("First%1").arg(i));
        q.addBindValue(QStringLiteral("Last%1").arg(i));
        q.addBindValue(QStringLiteral("%1 Long Street Name").arg(i % 9000 + 10));
        q.addBindValue(QStringLiteral("Springfield"));
        q.addBindValue(QStringLiteral("%1").arg(10000 + i % 89999, 5, 10, QLatin1Char('0')));
        q.addBindValue(QStringLiteral("VT%1").arg(i, 7, 10, QLatin1Char('0')));
        q.exec();
    }
    db.commit();
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("bench"));
    return file;
}

TDocument sheet(bool barcode)
{
    using namespace fixture;
    TDocument d = TDocument::makeEmpty();
    d.body.items.clear();
    TTable grid;
    for (int r = 0; r < 10; ++r) {
        std::vector<std::optional<TCell>> row;
        for (int c = 0; c < 3; ++c) {
            TCell label;
            auto &items = label.content.items;
            items.push_back(
                text(QStringLiteral("first"), 0, false, false,
                     fieldTag(QStringLiteral("first"), 1, fmString, QStringLiteral(";;"))));
            items.push_back(text(QStringLiteral(" "), 0, true));
            items.push_back(
                text(QStringLiteral("last"), 0, true, false,
                     fieldTag(QStringLiteral("last"), 1, fmString, QStringLiteral(";;"))));
            items.push_back(
                text(QStringLiteral("street"), 0, false, false,
                     fieldTag(QStringLiteral("street"), 1, fmString, QStringLiteral(";;"))));
            items.push_back(
                text(QStringLiteral("zip"), 0, false, false,
                     fieldTag(QStringLiteral("zip"), 1, fmString, QStringLiteral(";;"))));
            items.push_back(text(QStringLiteral(" "), 0, true));
            items.push_back(text(QStringLiteral("city"), 0, true, false,
                                 fieldTag(QStringLiteral("city"), 1, fmString, QStringLiteral(";;"),
                                          1, barcode ? raNone : raReadAfter)));
            if (barcode) {
                TBarcodeFormatParams code;
                code.typ = bcCode128B;
                code.modul = 1;
                code.ratio = 2;
                code.height = 18;
                TItem picture = TItem::pictureItem(fixture::picture("png", Qt::white, {60, 18}));
                picture.tag = fieldTag(QStringLiteral("code"), 1, fmBarcode,
                                       code.text(QLocale::c()), 1, raReadAfter);
                items.push_back(picture);
            }
            row.push_back(label);
        }
        grid.rows.push_back(row);
    }
    TLabelGridList layout;
    layout.unit = TLabelGridList::Inches;
    layout.rows = 10;
    layout.columns = 3;
    layout.padding = 60;
    layout.labelWidth = 2625;
    layout.labelHeight = 1000;
    layout.horizontalSpacing = 125;
    TItem item = fixture::labelGridItem(grid, layout);
    d.body.items.push_back(item);
    return d;
}

long peakMB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    TPageSettings page;
    page.paperCode = 1;
    page.topMarginMM = 13;
    page.leftMarginMM = 5;
    std::printf("%-9s %-8s %10s %8s %10s %8s\n", "records", "barcode", "wall s", "pages", "rec/s",
                "peak MB");
    // Optional arguments narrow the run for profiling: a record count, then "text" or "barcode".
    QList<int> counts{1000, 10000, 100000};
    if (argc > 1)
        counts = {QByteArray(argv[1]).toInt()};
    QList<bool> kinds{false, true};
    if (argc > 2)
        kinds = {QByteArray(argv[2]) == "barcode"};
    for (const int records : counts) {
        const QString database =
            makeDatabase(dir.filePath(QStringLiteral("p%1.db").arg(records)), records);
        for (const bool barcode : kinds) {
            QElapsedTimer timer;
            timer.start();
            TDataConnection connection;
            connection.setConnectionString(QStringLiteral("Provider=SQLite;Data Source=") +
                                           database);
            TDataQuery query;
            query.setConnection(&connection);
            query.setSQL(QStringLiteral("SELECT * FROM people"));
            query.open();
            TMergeEngine engine(query, TFormatSettings::fromLocale(QLocale::c()));
            engine.prepare(sheet(barcode));
            QPdfWriter writer(QStringLiteral("/tmp/out.pdf"));
            writer.setPageLayout(pageLayoutFor(page));
            writer.setResolution(1200);
            QPainter painter(&writer);
            const int pages = mergeOntoDevice(engine, 1, 1, 1, page, writer, painter, 1200, 1);
            painter.end();
            const double seconds = timer.nsecsElapsed() / 1e9;
            std::printf("%-9d %-8s %10.2f %8d %10.0f %8ld\n", records, barcode ? "yes" : "no",
                        seconds, pages, records / seconds, peakMB());
            std::fflush(stdout);
        }
    }
    return 0;
}
