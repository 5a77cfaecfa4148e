#include "MergeCommand.h"

#include "AppValues.h"
#include "DataFileSource.h"
#include "DocumentFile.h"
#include "DocumentOps.h"
#include "FieldTag.h"
#include "FormatParams.h"
#include "LayoutThread.h"
#include "MergeEngine.h"
#include "MyStringList.h"
#include "NumberText.h"
#include "OutputGuard.h"
#include "PageRenderer.h"
#include "PrintJob.h"
#include "PrinterCalibration.h"
#include "ProviderError.h"
#include "SettingsFile.h"
#include "SourceFiles.h"
#include "TdmDataSrc.h"
#include "TemplateKeys.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextStream>

#include <optional>

#include <unistd.h>

const char *const MergeCommandSynopsis =
    "TEMPLATE -o OUT.pdf [--data FILE|- [--table NAME]] [--param VALUE]... "
    "[--start-label ROW,COL] [--repeat N] [--copies-column NAME] [--copies N] [--strict] [--threads N] [--print [PRINTER]] [--force] "
    "[--quiet] [--json] [--alignment-sheet] [--calibration NAME] [--apply-calibration] "
    "[--settings FILE]";

namespace {

TPrinterOpener &printerOpener()
{
    static TPrinterOpener opener;
    return opener;
}

QString tr(const char *text)
{
    return QCoreApplication::translate("MergeCommand", text);
}

struct Options
{
    QString templ;
    QString output;
    QStringList params;
    bool hasParams = false;
    int startRow = 1;
    int startColumn = 1;
    int repeat = 1;
    int copies = 1;
    bool print = false;
    bool strict = false;
    QString printer;
    bool force = false;
    bool alignmentSheet = false;
    QString calibration; // the printer whose calibration is used; empty: the one printed on
    bool applyCalibration = false;
    QString settings;
    QString data; // a file of the template's columns read instead of its source; "-": stdin
    QString table;
    QString copiesColumn; // each record as many times as this column says
    bool quiet = false;
    bool json = false;
    int threads = 0; // 0: as many as suit the machine
};

struct UsageError
{
    QString message;
};

// Discards what is written: where --strict must see the whole job before a printer gets any of
// it.
class TNullDevice : public QIODevice
{
protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *, qint64 length) override { return length; }
};

// The label grid's rows and columns, as the merge dialog's miniature has them: a template
// whose first table is not the label grid is one label, the page.
QSize gridSize(const TDocument &templ)
{
    for (const TItem &item : templ.body.items) {
        if (!item.isTable())
            continue;
        const TFieldTag tag(item.tag);
        if (tag.valid() && tag.kind() == tkLabelGrid) {
            if (const auto layout = TLabelGridList::read(tag.data()))
                return QSize(layout->columns, layout->rows);
        }
        break;
    }
    return QSize(1, 1);
}

int positive(const QString &option, const QString &text)
{
    const auto value = tryStrToInt(text);
    if (!value || *value < 1)
        throw UsageError{tr("%1 needs a whole number above 0, not '%2'").arg(option, text)};
    return *value;
}

Options parse(const QStringList &args)
{
    Options o;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        auto value = [&]() -> QString {
            if (i + 1 >= args.size())
                throw UsageError{tr("%1 needs a value").arg(a)};
            return args.at(++i);
        };
        if (a == QLatin1String("-o") || a == QLatin1String("--output")) {
            o.output = value();
        } else if (a == QLatin1String("--param")) {
            o.params << value();
            o.hasParams = true;
        } else if (a == QLatin1String("--start-label")) {
            const QStringList rc = value().split(u',');
            if (rc.size() != 2)
                throw UsageError{tr("--start-label takes ROW,COL")};
            o.startRow = positive(a, rc.at(0));
            o.startColumn = positive(a, rc.at(1));
        } else if (a == QLatin1String("--repeat")) {
            o.repeat = positive(a, value());
        } else if (a == QLatin1String("--copies")) {
            o.copies = positive(a, value());
        } else if (a == QLatin1String("--strict")) {
            o.strict = true;
        } else if (a == QLatin1String("--threads")) {
            o.threads = positive(a, value());
        } else if (a == QLatin1String("--force")) {
            o.force = true;
        } else if (a == QLatin1String("--alignment-sheet")) {
            o.alignmentSheet = true;
        } else if (a == QLatin1String("--calibration")) {
            o.calibration = value();
            if (o.calibration.isEmpty())
                throw UsageError{tr("--calibration needs a printer's name")};
        } else if (a == QLatin1String("--apply-calibration")) {
            o.applyCalibration = true;
        } else if (a == QLatin1String("--settings")) {
            o.settings = value();
        } else if (a == QLatin1String("--data")) {
            o.data = value();
            if (o.data.isEmpty())
                throw UsageError{tr("--data needs a file, or - for CSV on standard input")};
        } else if (a == QLatin1String("--table")) {
            o.table = value();
            if (o.table.isEmpty())
                throw UsageError{tr("--table needs a table's name")};
        } else if (a == QLatin1String("--copies-column")) {
            o.copiesColumn = value();
            if (o.copiesColumn.isEmpty())
                throw UsageError{tr("--copies-column needs a column's name")};
        } else if (a == QLatin1String("--quiet")) {
            o.quiet = true;
        } else if (a == QLatin1String("--json")) {
            o.json = true;
        } else if (a == QLatin1String("--print")) {
            o.print = true;
            if (i + 1 < args.size() && !args.at(i + 1).startsWith(u'-') && o.templ.size() > 0)
                o.printer = args.at(++i);
        } else if (a.startsWith(u'-')) {
            throw UsageError{tr("unknown option %1").arg(a)};
        } else if (o.templ.isEmpty()) {
            o.templ = a;
        } else {
            throw UsageError{tr("one template at a time: '%1'").arg(a)};
        }
    }
    if (o.templ.isEmpty())
        throw UsageError{tr("no template given")};
    if (!o.table.isEmpty() && o.data.isEmpty())
        throw UsageError{tr("--table picks a table of the --data file; give --data FILE")};
    // The template's query is not run on a data file, so its parameters have nothing to fill.
    if (o.hasParams && !o.data.isEmpty())
        throw UsageError{tr("--param fills the template's own query; --data reads every record "
                            "of its table")};
    if (o.alignmentSheet && !o.data.isEmpty())
        throw UsageError{tr("--alignment-sheet prints no records; leave out --data")};
    if (o.output.isEmpty() && !o.print)
        throw UsageError{tr("give -o OUT.pdf or --print")};
    // A PDF has no printer of its own whose calibration it could take.
    if (!o.print && o.applyCalibration && o.calibration.isEmpty())
        throw UsageError{tr("--apply-calibration on a PDF needs --calibration NAME")};
    if ((!o.print || o.alignmentSheet) && !o.applyCalibration && !o.calibration.isEmpty())
        throw UsageError{tr("--calibration needs --apply-calibration for a PDF or the alignment "
                            "sheet, which are made without calibration unless asked")};
    return o;
}

// One line on a terminal's stderr, rewritten in place; total: the records the merge will read,
// when the source could count them.
class Progress
{
public:
    Progress(bool wanted, std::optional<int> total)
        : m_shown(wanted && isatty(STDERR_FILENO)), m_total(total)
    {}
    ~Progress() { finish(); }
    void update(int records, int pages)
    {
        if (!m_shown)
            return;
        QString line;
        if (m_total && *m_total > 0) {
            const int percent = int(std::min<qint64>(100, qint64(records) * 100 / *m_total));
            line = QCoreApplication::translate("MergeCommand", "%1/%2 records, %3 pages (%4%)")
                       .arg(records)
                       .arg(*m_total)
                       .arg(pages)
                       .arg(percent);
        } else {
            line = QCoreApplication::translate("MergeCommand", "%1 records, %2 pages")
                       .arg(records)
                       .arg(pages);
        }
        // A second pass starts its count again: the longer line before must not show through.
        const qsizetype width = line.size();
        if (width < m_width)
            line += QString(m_width - width, u' ');
        m_width = width;
        m_any = true;
        m_err << '\r' << line;
        m_err.flush();
    }
    // Ends the line, so that the reports and the summary after it start lines of their own.
    void finish()
    {
        if (m_shown && m_any)
            m_err << '\n';
        m_err.flush();
        m_any = false;
        m_width = 0;
    }

private:
    bool m_shown;
    std::optional<int> m_total;
    bool m_any = false;
    qsizetype m_width = 0;
    QTextStream m_err{stderr};
};

// The summary for scripts: one JSON object on one line.
QByteArray jsonSummary(const QString &output, bool written, int records, qint64 recordCopies,
                       int pages, int copies, const QList<TMergeProblem> &problems,
                       const QStringList &otherWarnings)
{
    QJsonArray warnings;
    for (const TMergeProblem &problem : problems) {
        QJsonObject warning{{QStringLiteral("message"), problem.text()}};
        warning.insert(QStringLiteral("record"),
                       problem.record > 0 ? QJsonValue(problem.record) : QJsonValue());
        warnings.append(warning);
    }
    for (const QString &text : otherWarnings)
        warnings.append(QJsonObject{{QStringLiteral("record"), QJsonValue()},
                                    {QStringLiteral("message"), text}});
    const QJsonObject summary{
        {QStringLiteral("output"), output},    {QStringLiteral("written"), written},
        {QStringLiteral("records"), records},  {QStringLiteral("recordCopies"), recordCopies},
        {QStringLiteral("pages"), pages},      {QStringLiteral("copies"), copies},
        {QStringLiteral("warnings"), warnings}};
    return QJsonDocument(summary).toJson(QJsonDocument::Compact) + '\n';
}

// CSV from standard input, kept in a file of its own while the merge reads it (the readers work
// on files). The folder goes when the merge ends.
QString stdinToFile(QTemporaryDir &folder)
{
    if (!folder.isValid())
        throw Exception(
            tr("cannot make a temporary folder for standard input: %1").arg(folder.errorString()));
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly))
        throw Exception(tr("cannot read standard input: %1").arg(in.errorString()));
    const QByteArray bytes = in.readAll();
    if (bytes.trimmed().isEmpty())
        throw Exception(tr("standard input holds no CSV (--data -)"));
    const QString path = folder.filePath(QStringLiteral("stdin.csv"));
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.flush())
        throw Exception(
            tr("cannot keep standard input in \"%1\": %2").arg(path, out.errorString()));
    return path;
}

// The records the template's own query will give, for the progress line. Every source speaks
// SQLite's SQL or a server's, both of which count a query inside another; a query that cannot
// be counted so merges all the same, without a total.
std::optional<int> countTemplateRecords(TdmDataSrc &data)
{
    QString sql = data.ADOQuery1.sql().trimmed();
    while (sql.endsWith(u';'))
        sql = sql.chopped(1).trimmed();
    if (sql.isEmpty())
        return std::nullopt;
    try {
        // The line break ends a comment the query may close with.
        return countRecords(data.ADOConnection1,
                            QStringLiteral("SELECT COUNT(*) FROM (") + sql +
                                QStringLiteral("\r\n) AS vantero_records"),
                            data.ParamValues);
    } catch (const EProviderError &) {
        return std::nullopt;
    }
}

} // namespace

void setPrinterOpener(TPrinterOpener opener)
{
    printerOpener() = std::move(opener);
}

namespace {

// The calibration of the printer a job is for; problems: what the settings file holds that
// cannot be used. Raises Exception when a calibration was named that the file does not hold.
TPrinterCalibration readCalibration(const Options &o, const QString &printer, QStringList &problems)
{
    const QString path = o.settings.isEmpty()
                             ? settingsFileNameFor(QCoreApplication::applicationFilePath())
                             : o.settings;
    TSettingsFile settings;
    if (!settings.load(path)) {
        if (!o.settings.isEmpty() || !o.calibration.isEmpty())
            throw Exception(tr("cannot read the settings file \"%1\"").arg(path));
        return {}; // no settings yet: no printer has been calibrated
    }
    if (!o.calibration.isEmpty() && !TPrinterCalibration::printers(settings.lines())
                                         .contains(o.calibration, Qt::CaseInsensitive)) {
        const QStringList known = TPrinterCalibration::printers(settings.lines());
        throw Exception(tr("the settings file \"%1\" holds no calibration for the printer \"%2\"%3")
                            .arg(path, o.calibration,
                                 known.isEmpty()
                                     ? tr("; it holds none")
                                     : tr("; it holds one for: %1").arg(known.join(u", "))));
    }
    return TPrinterCalibration::read(settings.lines(), printer, &problems);
}

QString calibrationNote(const QString &printer, const TPrinterCalibration &calibration)
{
    if (calibration.isNone())
        return tr("Printed without calibration.");
    return tr("Printed with the calibration of \"%1\": offset %2, %3 (tenths of a millimetre), "
              "scale %4 per mille.")
        .arg(printer)
        .arg(calibration.offsetX)
        .arg(calibration.offsetY)
        .arg(calibration.scale);
}

} // namespace

int runMergeCommand(const QStringList &arguments)
{
    QTextStream err(stderr);
    Options o;
    try {
        o = parse(arguments);
    } catch (const UsageError &e) {
        err << "vantero merge: " << e.message << '\n'
            << "Usage: vantero merge " << MergeCommandSynopsis << '\n';
        return 2;
    }

    try {
        TDocument templ = loadDocumentFile(o.templ);
        TPageSettings page;
        const auto definition = applyTemplateProperties(templ.properties, page);
        const bool hasSource = definition && !definition->connectionString.isEmpty();
        // The alignment sheet shows the template's sheet, not its records.
        if (!hasSource && !o.alignmentSheet && o.data.isEmpty()) {
            err << tr("vantero merge: the template \"%1\" has no data source.\n").arg(o.templ);
            return 1;
        }
        if (!o.print) {
            // The files read: the template and the records' file or its source's files.
            QStringList inputs{o.templ};
            if (!o.data.isEmpty()) {
                if (o.data != QLatin1String("-"))
                    inputs << QFileInfo(o.data).absoluteFilePath();
            } else if (hasSource) {
                inputs << dataSourcePaths(definition->connectionString);
            }
            const QString refused = refusedOutput(o.output, OutputKind::Pdf, inputs, o.force);
            if (!refused.isEmpty()) {
                err << "vantero merge: " << refused << '\n';
                return 2;
            }
        }

        const QString title = QFileInfo(o.templ).fileName();
        QStringList calibrationProblems;
        // Prints the job or writes it as a PDF, with the calibration the options ask for:
        // printing takes the printer's own (or the one named), a PDF and the alignment sheet
        // only with --apply-calibration. The pages painted, or -1 once said why there are none.
        auto output = [&](TPrintJob &job) -> int {
            int pages = 0;
            if (!o.print) {
                if (o.applyCalibration)
                    job.setCalibration(readCalibration(o, o.calibration, calibrationProblems));
                if (o.alignmentSheet)
                    job.setAlignmentSheet(true, calibrationNote(o.calibration, job.calibration()));
                return job.writePdf(o.output, title);
            }
            if (!printerOpener()) {
                err << tr("vantero merge: printing is not available in this program.\n");
                return -1;
            }
            QString printer = o.printer;
            QString why;
            const std::unique_ptr<QPagedPaintDevice> device =
                printerOpener()(printer, page, title, why);
            if (!device) {
                err << "vantero merge: " << why << '\n';
                return -1;
            }
            const QString calibrated = o.calibration.isEmpty() ? printer : o.calibration;
            if (!o.alignmentSheet || o.applyCalibration)
                job.setCalibration(readCalibration(o, calibrated, calibrationProblems));
            if (o.alignmentSheet)
                job.setAlignmentSheet(true, calibrationNote(calibrated, job.calibration()));
            if (!job.print(*device, &pages)) {
                err << tr("vantero merge: cannot print on \"%1\".\n").arg(printer);
                return -1;
            }
            return pages;
        };
        auto reportCalibration = [&] {
            for (const QString &problem : std::as_const(calibrationProblems))
                err << "vantero merge: " << problem << '\n';
            err.flush();
        };

        if (o.alignmentSheet) {
            TDocumentCopies copies(templ);
            TPrintJob job(copies, page, TPrintOptions{});
            const int pages = output(job);
            if (pages < 0)
                return 1;
            reportCalibration();
            QTextStream(stdout) << tr("%1: the alignment sheet of %2, %3 page.\n")
                                       .arg(o.print ? o.printer : o.output, title)
                                       .arg(pages);
            return calibrationProblems.isEmpty() ? 0 : 3;
        }
        TdmDataSrc data;
        data.loadDefinition(definition);
        std::optional<int> total;
        std::optional<QTemporaryDir> stdinFolder;
        if (!o.data.isEmpty()) {
            QString file = o.data;
            if (o.data == QLatin1String("-")) {
                stdinFolder.emplace(QDir::tempPath() + QStringLiteral("/vantero-stdin-XXXXXX"));
                file = stdinToFile(*stdinFolder);
            }
            const TDataFileSource source = TDataFileSource::open(
                file, o.table, definition ? definition->tableName : QString(), data.ADOConnection1);
            data.SetDefinition(source.table, source.sql, QString());
            if (source.records)
                total = *source.records * o.repeat;
        }
        if (o.hasParams)
            data.ParamValues = TMyStringList(o.params).delimitedText();
        if (!data.OpenQuery(false)) {
            err << QCoreApplication::translate(
                "MergeCommand",
                "vantero merge: the query needs %n value(s) for its parameters; give one "
                "--param for each, in order.\n",
                nullptr, data.ADOQuery1.paramCount());
            return 1;
        }
        if (!total && !o.quiet && isatty(STDERR_FILENO)) {
            const std::optional<int> records = countTemplateRecords(data);
            if (records && qint64(*records) * o.repeat <= INT_MAX)
                total = *records * o.repeat;
        }

        TMergeEngine engine(data.ADOQuery1, TFormatSettings::fromLocale(QLocale()));
        if (!engine.prepare(templ)) {
            err << tr("vantero merge: the data source has no records.\n");
            return 1;
        }

        const QSize grid = gridSize(engine.preparedTemplate());
        if (o.startRow > grid.height() || o.startColumn > grid.width()) {
            const QString where =
                grid == QSize(1, 1) ? tr("the template has no label grid, so its only label is 1,1")
                                    : tr("the label grid is %1 rows by %2 columns")
                                          .arg(grid.height())
                                          .arg(grid.width());
            err << "vantero merge: "
                << tr("--start-label %1,%2 is outside the sheet: %3")
                       .arg(o.startRow)
                       .arg(o.startColumn)
                       .arg(where)
                << '\n'
                << "Usage: vantero merge " << MergeCommandSynopsis << '\n';
            return 2;
        }
        // Problems are reported below with their records; nobody is there to answer a prompt.
        engine.setAskOnError(false);
        // The template's own choice, unless the command names a column.
        engine.setCopiesColumn(o.copiesColumn.isEmpty() ? copiesColumnOf(templ.properties)
                                                        : o.copiesColumn);
        TEngineCopies copies(engine, data.ADOQuery1, o.repeat, o.startRow, o.startColumn);
        TPrintOptions options;
        options.repeat = o.repeat;
        options.startRow = o.startRow;
        options.startColumn = o.startColumn;
        options.order.copies = o.copies;
        TPrintJob job(copies, page, options);
        job.setStopAtFirstProblem(o.strict);
        // Nobody answers a prompt here, so the merge may run ahead of the layout's thread.
        job.setThreads(o.threads > 0 ? o.threads : defaultMergeThreads());
        Progress progress(!o.quiet, total);
        job.setProgress([&](int pages) { progress.update(engine.recordsRead(), pages); });
        auto reportProblems = [&] {
            progress.finish();
            for (const TMergeProblem &problem : job.problems())
                err << "vantero merge: " << problem.text() << '\n';
            if (job.stoppedAtProblem())
                err << tr("vantero merge: stopped at the first problem (--strict); nothing was "
                          "written.\n");
            err.flush();
        };

        if (o.print && o.strict) {
            // The whole job once without paper, so that a printer gets all of it or none.
            TNullDevice nothing;
            nothing.open(QIODevice::WriteOnly);
            QPdfWriter writer(&nothing);
            writer.setPageLayout(pageLayoutFor(page));
            writer.setResolution(300);
            job.print(writer);
            if (job.stoppedAtProblem()) {
                reportProblems();
                if (o.json)
                    QTextStream(stdout) << jsonSummary(
                        o.printer, false, engine.recordsRead(), engine.recordCopies(), 0,
                        copies.copiesMade(), job.problems(), QStringList{});
                return 3;
            }
        }
        const int pages = output(job);
        progress.finish();
        if (pages < 0)
            return 1;
        reportCalibration();
        reportProblems();
        if (o.json)
            QTextStream(stdout) << jsonSummary(
                o.print ? o.printer : o.output, !job.stoppedAtProblem(), engine.recordsRead(),
                engine.recordCopies(), job.stoppedAtProblem() ? 0 : pages, copies.copiesMade(),
                job.problems(), calibrationProblems);
        if (job.stoppedAtProblem())
            return 3;
        if (!o.json)
            QTextStream(stdout) << tr("%1: %2 records merged into %3 pages.\n")
                                       .arg(o.print ? o.printer : o.output)
                                       .arg(engine.recordsRead())
                                       .arg(pages);
        if (!calibrationProblems.isEmpty() && job.problems().isEmpty())
            return 3;
        if (!job.problems().isEmpty()) {
            err << QCoreApplication::translate(
                "MergeCommand",
                "vantero merge: %n problem(s) above: the paper does not show every "
                "value as the data holds it.\n",
                nullptr, int(job.problems().size()));
            return 3;
        }
        return 0;
    } catch (const Exception &e) {
        err << "vantero merge: " << e.message() << '\n';
        return 1;
    }
}
