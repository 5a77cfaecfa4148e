// Merges 1,000, 10,000 and 100,000 records of six columns into 3 x 10 address labels on US
// Letter and writes the PDF, once with three text lines a label and once with a Code 128
// barcode added. Prints wall time and the process's peak memory after each run (the peak only
// grows, so a run that keeps memory flat shows the same figure as the one before).
// Targets: 10,000 records in at most 3 s and 150 MB; 100,000 in at most 30 s, same peak.
//
// Where glabels-3-batch is installed, the same records go through it as a CSV file into the
// same sheet (its Avery 5160, the 3 x 10 sheet these labels are) with the same three lines and
// barcode, and the table shows its time and the ratio. Its time grows with the square of the
// records (10,000 took over six minutes and 2.8 GB here), so 100,000 would take hours: it runs
// up to 10,000 records unless "--glabels-all" is given. Arguments: a record count and "text"
// or "barcode" narrow the run; "--no-glabels" leaves the comparison out.

#include "Allocator.h"
#include "BarcodeTypes.h"
#include "DataAccess.h"
#include "DocumentFixture.h"
#include "MergeEngine.h"
#include "PageRenderer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>
#include <limits>

namespace {

struct Person
{
    QString first, last, street, city, zip, code;
};

Person person(int i)
{
    return {QStringLiteral("First%1").arg(i),
            QStringLiteral("Last%1").arg(i),
            QStringLiteral("%1 Long Street Name").arg(i % 9000 + 10),
            QStringLiteral("Springfield"),
            QStringLiteral("%1").arg(10000 + i % 89999, 5, 10, QLatin1Char('0')),
            QStringLiteral("VT%1").arg(i, 7, 10, QLatin1Char('0'))};
}

QString makeCsv(const QString &file, int records)
{
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(file));
    QByteArray text = "first,last,street,city,zip,code\n";
    for (int i = 0; i < records; ++i) {
        const Person p = person(i);
        text += QStringList{p.first, p.last, p.street, p.city, p.zip, p.code}.join(u',').toUtf8() +
                '\n';
    }
    out.write(text);
    return file;
}

// The same label for glabels: three lines of 10-point Liberation Sans and a Code 128 B barcode
// of the code column below them.
QString makeGlabelsDocument(const QString &file, const QString &csv, bool barcode)
{
    const QString code =
        barcode
            ? QStringLiteral("<Object-barcode x=\"0.06in\" y=\"0.66in\" w=\"1.6in\" h=\"0.25in\" "
                             "backend=\"gnu-barcode\" style=\"Code128B\" text=\"False\" "
                             "checksum=\"True\" color=\"0x000000ff\" field=\"code\" a0=\"1\" "
                             "a1=\"0\" a2=\"0\" a3=\"1\" a4=\"0\" a5=\"0\"/>")
            : QString();
    const QString document =
        QStringLiteral(
            "<?xml version=\"1.0\"?>\n"
            "<Glabels-document xmlns=\"http://glabels.org/xmlns/3.0/\">\n"
            "<Template brand=\"Avery\" part=\"5160\" size=\"US-Letter\" description=\"Address\">\n"
            "<Meta category=\"label\"/>\n"
            "<Label-rectangle id=\"0\" width=\"2.625in\" height=\"1in\" round=\"0.0625in\" "
            "x_waste=\"0in\" y_waste=\"0in\">\n"
            "<Markup-margin size=\"0.0625in\"/>\n"
            "<Layout nx=\"3\" ny=\"10\" x0=\"0.15625in\" y0=\"0.5in\" dx=\"2.78125in\" "
            "dy=\"1in\"/>\n"
            "</Label-rectangle>\n"
            "</Template>\n"
            "<Objects id=\"0\" rotate=\"False\">\n"
            "<Object-text x=\"0.06in\" y=\"0.06in\" w=\"2.5in\" h=\"0.6in\" justify=\"Left\" "
            "valign=\"Top\" auto_shrink=\"False\" a0=\"1\" a1=\"0\" a2=\"0\" a3=\"1\" a4=\"0\" "
            "a5=\"0\"><Span font_family=\"Liberation Sans\" font_size=\"10\" "
            "font_weight=\"Regular\" font_italic=\"False\" color=\"0x000000ff\" "
            "line_spacing=\"1\"><Field name=\"first\"/> <Field name=\"last\"/><NL/>"
            "<Field name=\"street\"/><NL/><Field name=\"zip\"/> <Field name=\"city\"/></Span>"
            "</Object-text>\n%1\n"
            "</Objects>\n"
            "<Merge type=\"Text/Comma/Line1Keys\" src=\"%2\"/>\n"
            "</Glabels-document>\n")
            .arg(code, csv.toHtmlEscaped());
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(file));
    out.write(document.toUtf8());
    return file;
}

// Seconds glabels-3-batch takes for the document, or a negative number when it fails.
double runGlabels(const QString &document, const QString &pdf)
{
    QElapsedTimer timer;
    timer.start();
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(QStringLiteral("glabels-3-batch"), {QStringLiteral("-o"), pdf, document});
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0 || !QFileInfo(pdf).size())
        return -1;
    return timer.nsecsElapsed() / 1e9;
}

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
        const Person p = person(i);
        for (const QString &value : {p.first, p.last, p.street, p.city, p.zip, p.code})
            q.addBindValue(value);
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
    return letterLabelSheet(60, [barcode](int, int) {
        TContainer label;
        auto &items = label.items;
        items.push_back(text(QStringLiteral("first"), 0, false, false,
                             fieldTag(QStringLiteral("first"), 1, fmString, QStringLiteral(";;"))));
        items.push_back(text(QStringLiteral(" "), 0, true));
        items.push_back(text(QStringLiteral("last"), 0, true, false,
                             fieldTag(QStringLiteral("last"), 1, fmString, QStringLiteral(";;"))));
        items.push_back(
            text(QStringLiteral("street"), 0, false, false,
                 fieldTag(QStringLiteral("street"), 1, fmString, QStringLiteral(";;"))));
        items.push_back(text(QStringLiteral("zip"), 0, false, false,
                             fieldTag(QStringLiteral("zip"), 1, fmString, QStringLiteral(";;"))));
        items.push_back(text(QStringLiteral(" "), 0, true));
        items.push_back(text(QStringLiteral("city"), 0, true, false,
                             fieldTag(QStringLiteral("city"), 1, fmString, QStringLiteral(";;"), 1,
                                      barcode ? raNone : raReadAfter)));
        if (barcode) {
            TBarcodeFormatParams code;
            code.typ = bcCode128B;
            code.modul = 1;
            code.ratio = 2;
            code.height = 18;
            TItem picture = TItem::pictureItem(fixture::picture("png", Qt::white, {60, 18}));
            picture.tag = fieldTag(QStringLiteral("code"), 1, fmBarcode, code.text(QLocale::c()), 1,
                                   raReadAfter);
            items.push_back(picture);
        }
        return label;
    });
}

long peakMB(int who = RUSAGE_SELF)
{
    rusage usage{};
    getrusage(who, &usage);
    return usage.ru_maxrss / 1024;
}

} // namespace

int main(int argc, char **argv)
{
    keepFreedMemoryForReuse(); // as the program does
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    TPageSettings page;
    page.paperCode = 1;
    page.topMarginMM = 13;
    page.leftMarginMM = 5;
    QList<int> counts{1000, 10000, 100000};
    QList<bool> kinds{false, true};
    bool glabels = !QStandardPaths::findExecutable(QStringLiteral("glabels-3-batch")).isEmpty();
    int glabelsLimit = 10000;
    QStringList positional;
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--no-glabels")
            glabels = false;
        else if (QByteArray(argv[i]) == "--glabels-all")
            glabelsLimit = std::numeric_limits<int>::max();
        else
            positional << QString::fromLocal8Bit(argv[i]);
    }
    if (positional.size() > 0)
        counts = {positional[0].toInt()};
    if (positional.size() > 1)
        kinds = {positional[1] == QLatin1String("barcode")};
    if (!glabels)
        std::printf("(no comparison with glabels-3-batch: not installed or left out)\n");
    // The glabels peak is the largest of all its runs so far, as the system counts children.
    std::printf("%-8s %-7s %8s %6s %8s %7s %10s %7s %9s\n", "records", "barcode", "wall s", "pages",
                "rec/s", "peak MB", "glabels s", "ratio", "glabels MB");
    for (const int records : counts) {
        const QString database =
            makeDatabase(dir.filePath(QStringLiteral("p%1.db").arg(records)), records);
        const QString csv =
            glabels && records <= glabelsLimit
                ? makeCsv(dir.filePath(QStringLiteral("p%1.csv").arg(records)), records)
                : QString();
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
            QPdfWriter writer(dir.filePath(QStringLiteral("out.pdf")));
            writer.setPageLayout(pageLayoutFor(page));
            writer.setResolution(1200);
            QPainter painter(&writer);
            const int pages = mergeOntoDevice(engine, 1, 1, 1, page, writer, painter, 1200, 1);
            painter.end();
            const double seconds = timer.nsecsElapsed() / 1e9;
            std::printf("%-8d %-7s %8.2f %6d %8.0f %7ld", records, barcode ? "yes" : "no", seconds,
                        pages, records / seconds, peakMB());
            std::fflush(stdout);
            if (glabels && records > glabelsLimit) {
                std::printf(" %10s", "not run");
            } else if (glabels) {
                const QString document = makeGlabelsDocument(
                    dir.filePath(QStringLiteral("labels.glabels")), csv, barcode);
                const double theirs =
                    runGlabels(document, dir.filePath(QStringLiteral("glabels.pdf")));
                if (theirs < 0)
                    std::printf(" %10s", "failed");
                else
                    std::printf(" %10.2f %6.1fx %9ld", theirs, theirs / seconds,
                                peakMB(RUSAGE_CHILDREN));
            }
            std::printf("\n");
            std::fflush(stdout);
        }
    }
    return 0;
}
