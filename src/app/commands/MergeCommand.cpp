#include "MergeCommand.h"

#include "DocumentFile.h"
#include "MergeEngine.h"
#include "MyStringList.h"
#include "NumberText.h"
#include "OutputGuard.h"
#include "PageRenderer.h"
#include "ProviderError.h"
#include "SafeFile.h"
#include "SourceFiles.h"
#include "TdmDataSrc.h"
#include "TemplateKeys.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QTextStream>

#include <unistd.h>

const char *const MergeCommandSynopsis =
    "TEMPLATE -o OUT.pdf [--param VALUE]... [--start-label ROW,COL] [--repeat N] [--copies N] "
    "[--print [PRINTER]] [--force]";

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
    QString printer;
    bool force = false;
};

struct UsageError
{
    QString message;
};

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
        } else if (a == QLatin1String("--force")) {
            o.force = true;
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
    if (o.output.isEmpty() && !o.print)
        throw UsageError{tr("give -o OUT.pdf or --print")};
    return o;
}

class Progress
{
public:
    Progress() : m_shown(isatty(STDERR_FILENO)) {}
    ~Progress()
    {
        if (m_shown && m_any)
            m_err << '\n';
    }
    void update(int records, int pages)
    {
        if (!m_shown)
            return;
        m_any = true;
        m_err << '\r' << tr("merged %1 records, %2 pages").arg(records).arg(pages);
        m_err.flush();
    }

private:
    bool m_shown;
    bool m_any = false;
    QTextStream m_err{stderr};
};

} // namespace

void setPrinterOpener(TPrinterOpener opener)
{
    printerOpener() = std::move(opener);
}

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
        if (!definition || definition->connectionString.isEmpty()) {
            err << tr("vantero merge: the template \"%1\" has no data source.\n").arg(o.templ);
            return 1;
        }
        if (!o.print) {
            const QString refused = refusedOutput(
                o.output, OutputKind::Pdf,
                QStringList{o.templ} + dataSourcePaths(definition->connectionString), o.force);
            if (!refused.isEmpty()) {
                err << "vantero merge: " << refused << '\n';
                return 2;
            }
        }
        TdmDataSrc data;
        data.loadDefinition(definition);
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

        TMergeEngine engine(data.ADOQuery1, TFormatSettings::fromLocale(QLocale()));
        if (!engine.prepare(templ)) {
            err << tr("vantero merge: the data source has no records.\n");
            return 1;
        }

        const QString title = QFileInfo(o.templ).fileName();
        std::unique_ptr<TSafeFile> output;
        std::unique_ptr<QPagedPaintDevice> device;
        double dpi = 1200;
        if (o.print) {
            if (!printerOpener()) {
                err << tr("vantero merge: printing is not available in this program.\n");
                return 1;
            }
            QString why;
            device = printerOpener()(o.printer, page, title, why);
            if (!device) {
                err << "vantero merge: " << why << '\n';
                return 1;
            }
            dpi = device->logicalDpiX();
        } else {
            // Into a temporary file beside the target, renamed when the last page is written:
            // a merge that fails keeps the previous PDF.
            output = std::make_unique<TSafeFile>(o.output);
            auto writer = std::make_unique<QPdfWriter>(&output->device());
            writer->setTitle(title);
            writer->setCreator(QStringLiteral("Vantero"));
            writer->setPageLayout(pageLayoutFor(page));
            writer->setResolution(int(dpi));
            device = std::move(writer);
        }
        QPainter painter;
        if (!painter.begin(device.get())) {
            err << tr("vantero merge: cannot write \"%1\".\n").arg(o.print ? o.printer : o.output);
            return 1;
        }
        Progress progress;
        const int pages = mergeOntoDevice(
            engine, o.repeat, o.startRow, o.startColumn, page, *device, painter, dpi, o.copies,
            [&](int records, int done) { progress.update(records, done); });
        if (!painter.end()) {
            err << tr("vantero merge: cannot write \"%1\".\n").arg(o.print ? o.printer : o.output);
            return 1;
        }
        device.reset();
        if (output)
            output->commit();
        QTextStream(stdout) << tr("%1: %2 records merged into %3 pages.\n")
                                   .arg(o.print ? o.printer : o.output)
                                   .arg(engine.recordsRead())
                                   .arg(pages);
        return 0;
    } catch (const Exception &e) {
        err << "vantero merge: " << e.message() << '\n';
        return 1;
    }
}
