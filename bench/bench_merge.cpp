// Merges records through the print job into PDF files and prints wall time and peak memory:
// 1,000, 10,000 and 100,000 records of six columns into 3 x 10 address labels on US Letter,
// once with three text lines a label and once with a Code 128 barcode added; 1,000 and 10,000
// one-page letters (each starts a page with its own page break); 10,000 and 100,000 rows of a
// list (one paragraph a record, many a page). Route "file" is the command line's (one pass,
// straight to the PDF); route "dialog" is the merge dialog's Print to a PDF printer (a counting
// pass, then the printing pass); route "file2" is the command line's with its pages laid out on a
// second thread while the merge and the painting go on (its default on two cores; target:
// 100,000 labels in at most 5 s). Each case runs in a process of its own, so that its peak is
// its own: memory that stays flat shows the same peak for 1,000 and 100,000 records.
// Targets: 10,000 labels in at most 3 s and 30 MB on one core; 100,000 in at most 20 s.
// Case "qr": 10,000 labels each a QR Code of a 40-character text, in under 10 s on one core.
//
// The label cases of the file route also run merge_floor (beside this program): the same labels
// drawn straight onto a PDF writer, the least time the toolkit needs for them. The table shows
// its time from the same run and the ratio; the target is 1.5x for labels and barcode labels.
//
// Where glabels-3-batch is installed, the same label records go through it as a CSV file into
// the same sheet (its Avery 5160, the 3 x 10 sheet these labels are) with the same three lines
// and barcode, and the table shows its time and the ratio. Its time grows with the square of
// the records (10,000 took over six minutes and 2.8 GB here), so 100,000 would take hours: it
// runs up to 10,000 records unless "--glabels-all" is given. Arguments: a record count and a
// case name ("labels", "barcode", "letters", "list", "qr") narrow the run; "--no-glabels" leaves
// the comparison out; "--route file|file2|dialog" keeps one route.

#include "Allocator.h"
#include "BarcodeTypes.h"
#include "DataAccess.h"
#include "DocumentFile.h"
#include "DocumentFixture.h"
#include "MergeEngine.h"
#include "PageRenderer.h"
#include "PrintJob.h"
#include "TdmDataSrc.h"
#include "TfrmPrint.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>
#include <ctime>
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

// A text field of the flowing templates.
TItem field(const QString &column, bool sameAsPrev, int action = raNone)
{
    return fixture::text(column, 0, sameAsPrev, false,
                         fixture::fieldTag(column, 1, fmString, QStringLiteral(";;"), 1, action));
}

// A one-page letter a record: it starts with a page break, so each letter takes a page.
TDocument letter()
{
    using namespace fixture;
    TDocument d = TDocument::makeEmpty();
    auto &items = d.body.items;
    items.clear();
    items.push_back(text(QStringLiteral("Vantero Supplies, 12 Harbour Road"), 0));
    items.front().pageBreakBefore = true;
    items.push_back(text(QString(), 0));
    items.push_back(field(QStringLiteral("first"), false));
    items.push_back(text(QStringLiteral(" "), 0, true));
    items.push_back(field(QStringLiteral("last"), true));
    items.push_back(field(QStringLiteral("street"), false));
    items.push_back(field(QStringLiteral("zip"), false));
    items.push_back(text(QStringLiteral(" "), 0, true));
    items.push_back(field(QStringLiteral("city"), true));
    items.push_back(text(QString(), 0));
    items.push_back(text(QStringLiteral("Dear "), 0));
    items.push_back(field(QStringLiteral("first"), true));
    items.push_back(text(QStringLiteral(","), 0, true));
    for (int i = 0; i < 6; ++i) {
        items.push_back(text(QString(), 0));
        items.push_back(text(QStringLiteral("Thank you for your order. This paragraph stands for "
                                            "the body of the letter, long enough to wrap over "
                                            "two or three lines of the page like a real one."),
                             0));
    }
    items.push_back(text(QString(), 0));
    items.push_back(text(QStringLiteral("Customer "), 0));
    items.push_back(field(QStringLiteral("code"), true, raReadAfter));
    return d;
}

// One paragraph a record: a list.
TDocument list()
{
    using namespace fixture;
    TDocument d = TDocument::makeEmpty();
    auto &items = d.body.items;
    items.clear();
    items.push_back(field(QStringLiteral("code"), false));
    items.push_back(text(QStringLiteral(" "), 0, true));
    items.push_back(field(QStringLiteral("last"), true));
    items.push_back(text(QStringLiteral(", "), 0, true));
    items.push_back(field(QStringLiteral("city"), true, raReadAfter));
    return d;
}

// A QR Code a label, of the 40-character "url" that recordsSql makes.
TDocument qrSheet()
{
    using namespace fixture;
    return letterLabelSheet(60, [](int, int) {
        TContainer label;
        TBarcodeFormatParams code;
        code.typ = bcCode128B;
        code.symbology2D = 1;
        code.moduleSize2D = 30;
        code.quietZone2D = 2;
        TItem picture = TItem::pictureItem(fixture::picture("png", Qt::white, {40, 40}));
        picture.tag =
            fieldTag(QStringLiteral("url"), 1, fmBarcode, code.text(QLocale::c()), 1, raReadAfter);
        label.items.push_back(picture);
        return label;
    });
}

QString recordsSql(const QString &kind)
{
    if (kind == QLatin1String("qr"))
        return QStringLiteral("SELECT *, 'https://vantero.example/i/' || code || '?s=12' AS url "
                              "FROM people");
    return QStringLiteral("SELECT * FROM people");
}

TDocument templateFor(const QString &kind)
{
    if (kind == QLatin1String("qr"))
        return qrSheet();
    if (kind == QLatin1String("letters"))
        return letter();
    if (kind == QLatin1String("list"))
        return list();
    return sheet(kind == QLatin1String("barcode"));
}

TPageSettings pageFor(const QString &kind)
{
    TPageSettings page;
    page.paperCode = 1;
    if (kind == QLatin1String("labels") || kind == QLatin1String("barcode") ||
        kind == QLatin1String("qr")) {
        page.topMarginMM = 13;
        page.leftMarginMM = 5;
    }
    return page;
}

long peakMB(int who = RUSAGE_SELF)
{
    rusage usage{};
    getrusage(who, &usage);
    return usage.ru_maxrss / 1024;
}

// Seconds merge_floor takes for the labels, or a negative number when it fails.
double runFloor(const QString &kind, int records, const QString &pdf)
{
    QProcess floor;
    floor.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    floor.start(QCoreApplication::applicationDirPath() + QStringLiteral("/merge_floor"),
                {QString::number(records), kind, pdf});
    if (!floor.waitForFinished(-1) || floor.exitStatus() != QProcess::NormalExit ||
        floor.exitCode() != 0)
        return -1;
    return QString::fromUtf8(floor.readAllStandardOutput()).section(u' ', 0, 0).toDouble();
}

} // namespace

// The pages of a PDF file, from its page tree's count.
int fixturePages(const QString &path)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {path});
    info.waitForFinished(60000);
    const QString text = QString::fromUtf8(info.readAllStandardOutput());
    const qsizetype at = text.indexOf(QLatin1String("Pages:"));
    return at < 0 ? -1 : text.mid(at + 6).simplified().section(u' ', 0, 0).toInt();
}

// One case in this process: prints "seconds pages peak-MB".
int runCase(const QString &route, const QString &kind, int records, const QString &database,
            const QString &out)
{
    QElapsedTimer timer;
    timer.start();
    const TPageSettings page = pageFor(kind);
    int pages = 0;
    if (route == QLatin1String("dialog")) {
        TdmDataSrc dm;
        dm.setPasswordVault(nullptr);
        dm.SetConnection(QStringLiteral("Provider=SQLite;Data Source=") + database);
        dm.SetDefinition(QStringLiteral("people"), recordsSql(kind), QString());
        if (!dm.OpenQuery(false))
            qFatal("cannot open the records");
        TfrmPrint dialog(dm, page);
        dialog.TemplateStream = documentToBytes(templateFor(kind));
        dialog.Prepare(QStringLiteral("bench.vnt"));
        dialog.printer().setOutputFormat(QPrinter::PdfFormat);
        dialog.printer().setOutputFileName(out);
        dialog.btnPrintClick();
        pages = fixturePages(out);
    } else {
        TDataConnection connection;
        connection.setConnectionString(QStringLiteral("Provider=SQLite;Data Source=") + database);
        TDataQuery query;
        query.setConnection(&connection);
        query.setSQL(recordsSql(kind));
        query.open();
        TMergeEngine engine(query, TFormatSettings::fromLocale(QLocale::c()));
        engine.setAskOnError(false);
        engine.prepare(templateFor(kind));
        TEngineCopies copies(engine, query, 1, 1, 1);
        TPrintJob job(copies, page, TPrintOptions{});
        job.setThreads(route == QLatin1String("file2") ? 2 : 1);
        pages = job.writePdf(out, QString());
        if (!job.problems().isEmpty())
            qFatal("%s", qPrintable(job.problems().first().text()));
    }
    (void)records;
    // On a loaded machine the wall time of two threads says little; the processor time of the
    // whole process and of this (the painting) thread say what two free cores would take.
    timespec mine{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &mine);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double cpu = usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
                       (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    std::printf("%.2f %d %ld %.2f %.2f\n", timer.nsecsElapsed() / 1e9, pages, peakMB(), cpu,
                mine.tv_sec + mine.tv_nsec / 1e9);
    return 0;
}

int main(int argc, char **argv)
{
    keepFreedMemoryForReuse(); // as the program does
    // The command line's route runs without widgets, as the program's commands do; the
    // dialog's needs them.
    const bool widgets =
        !(argc > 2 && QByteArray(argv[1]) == "--case" && QByteArray(argv[2]).startsWith("file"));
    const std::unique_ptr<QGuiApplication> app =
        widgets ? std::make_unique<QApplication>(argc, argv)
                : std::make_unique<QGuiApplication>(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 7 && args.at(1) == QLatin1String("--case"))
        return runCase(args.at(2), args.at(3), args.at(4).toInt(), args.at(5), args.at(6));

    QTemporaryDir dir;
    struct Case
    {
        QString kind;
        QList<int> counts;
    };
    QList<Case> cases{{QStringLiteral("labels"), {1000, 10000, 100000}},
                      {QStringLiteral("barcode"), {1000, 10000, 100000}},
                      {QStringLiteral("letters"), {1000, 10000}},
                      {QStringLiteral("list"), {10000, 100000}},
                      {QStringLiteral("qr"), {10000}}};
    QStringList routes{QStringLiteral("file"), QStringLiteral("file2"), QStringLiteral("dialog")};
    bool glabels = !QStandardPaths::findExecutable(QStringLiteral("glabels-3-batch")).isEmpty();
    int glabelsLimit = 10000;
    QStringList positional;
    for (int i = 1; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--no-glabels"))
            glabels = false;
        else if (args.at(i) == QLatin1String("--glabels-all"))
            glabelsLimit = std::numeric_limits<int>::max();
        else if (args.at(i) == QLatin1String("--route") && i + 1 < args.size())
            routes = {args.at(++i)};
        else
            positional << args.at(i);
    }
    if (positional.size() > 0) {
        for (Case &c : cases)
            c.counts = {positional[0].toInt()};
    }
    if (positional.size() > 1)
        cases.removeIf([&](const Case &c) { return c.kind != positional[1]; });
    if (!glabels)
        std::printf("(no comparison with glabels-3-batch: not installed or left out)\n");
    // The glabels peak is the largest of all its runs so far, as the system counts children.
    std::printf("%-7s %-8s %8s %8s %6s %8s %7s %8s %7s %10s %7s %9s\n", "route", "template",
                "records", "wall s", "pages", "rec/s", "peak MB", "floor s", "x floor", "glabels s",
                "ratio", "glabels MB");
    QMap<int, QString> databases;
    for (const Case &c : cases) {
        for (const int records : c.counts) {
            if (!databases.contains(records))
                databases[records] =
                    makeDatabase(dir.filePath(QStringLiteral("p%1.db").arg(records)), records);
            for (const QString &route : routes) {
                QProcess child;
                child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
                child.start(QCoreApplication::applicationFilePath(),
                            {QStringLiteral("--case"), route, c.kind, QString::number(records),
                             databases[records], dir.filePath(QStringLiteral("out.pdf"))});
                if (!child.waitForFinished(-1) || child.exitCode() != 0) {
                    std::printf("%-7s %-8s %8d failed\n", qPrintable(route), qPrintable(c.kind),
                                records);
                    continue;
                }
                const QStringList figures =
                    QString::fromUtf8(child.readAllStandardOutput()).simplified().split(u' ');
                const double seconds = figures.value(0).toDouble();
                std::printf("%-7s %-8s %8d %8.2f %6d %8.0f %7ld", qPrintable(route),
                            qPrintable(c.kind), records, seconds, figures.value(1).toInt(),
                            records / seconds, figures.value(2).toLong());
                const bool labels =
                    c.kind == QLatin1String("labels") || c.kind == QLatin1String("barcode");
                if (labels && route.startsWith(QLatin1String("file"))) {
                    const double floor =
                        runFloor(c.kind, records, dir.filePath(QStringLiteral("floor.pdf")));
                    if (floor <= 0)
                        std::printf(" %8s %7s", "failed", "");
                    else
                        std::printf(" %8.2f %6.2fx", floor, seconds / floor);
                } else {
                    std::printf(" %8s %7s", "", "");
                }
                if (glabels && labels && route == QLatin1String("file")) {
                    if (records > glabelsLimit) {
                        std::printf(" %10s", "not run");
                    } else {
                        const QString csv =
                            makeCsv(dir.filePath(QStringLiteral("p%1.csv").arg(records)), records);
                        const QString document =
                            makeGlabelsDocument(dir.filePath(QStringLiteral("labels.glabels")), csv,
                                                c.kind == QLatin1String("barcode"));
                        const double theirs =
                            runGlabels(document, dir.filePath(QStringLiteral("glabels.pdf")));
                        if (theirs < 0)
                            std::printf(" %10s", "failed");
                        else
                            std::printf(" %10.2f %6.1fx %9ld", theirs, theirs / seconds,
                                        peakMB(RUSAGE_CHILDREN));
                    }
                }
                if (route.startsWith(QLatin1String("file")))
                    std::printf("  (cpu %s s, painting thread %s s)", qPrintable(figures.value(3)),
                                qPrintable(figures.value(4)));
                std::printf("\n");
                std::fflush(stdout);
            }
        }
    }
    return 0;
}
