#include "LabelsCommand.h"

#include "GlabelsImport.h"
#include "LabelCatalogue.h"
#include "PageSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QPageSize>
#include <QRegularExpression>
#include <QTextStream>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("LabelsCommand", text);
}

QString mm(double value)
{
    return QString::number(value, 'f', 3).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
}

QString paperName(const TLabelSheet &sheet)
{
    if (sheet.paperCode == DmPaperUser && !sheet.customPaperMM.isEmpty())
        return mm(sheet.customPaperMM.width()) + QStringLiteral(" x ") +
               mm(sheet.customPaperMM.height()) + QStringLiteral(" mm");
    const QPageSize::PageSizeId id = QPageSize::id(sheet.paperCode);
    return id == QPageSize::Custom ? QString::number(sheet.paperCode) : QPageSize::name(id);
}

int listCatalogue(const TLabelCatalogue &catalogueIn, QTextStream &out, QTextStream &err)
{
    TLabelCatalogue catalogue = catalogueIn;
    const QStringList problems = catalogue.load();
    for (const QString &problem : problems)
        err << "vantero labels: " << problem << '\n';
    out << "# name\tpaper\torientation\trows\tcolumns\theight\twidth\ttop\tleft\tvertical\t"
           "horizontal\tpadding\tsource\n";
    int damaged = 0;
    for (int i = 0; i < int(catalogue.entries().size()); ++i) {
        const TCatalogueEntry &entry = catalogue.entries()[size_t(i)];
        const QString source = entry.file == catalogue.files().user ? QStringLiteral("user")
                                                                    : QStringLiteral("standard");
        const auto fields = catalogue.entryFields(i);
        if (!fields) {
            err << "vantero labels: " << catalogue.damagedEntryMessage(i) << '\n';
            ++damaged;
            continue;
        }
        const TLabelSheet s = TLabelSheet::fromFields(*fields);
        out << s.name << '\t' << paperName(s) << '\t'
            << (s.orientation == 1 ? "Landscape" : "Portrait") << '\t' << s.rows << '\t'
            << s.columns << '\t' << mm(s.labelHeight) << '\t' << mm(s.labelWidth) << '\t'
            << mm(s.pageTop) << '\t' << mm(s.pageLeft) << '\t' << mm(s.vDistance) << '\t'
            << mm(s.hDistance) << '\t' << mm(s.padding) << '\t' << source << '\n';
    }
    return problems.isEmpty() && damaged == 0 ? 0 : 1;
}

int importFiles(TLabelCatalogue &catalogue, const QStringList &files, QTextStream &out,
                QTextStream &err)
{
    // Every file is read before anything is written: a damaged one stops the import whole.
    std::vector<TLabelSheet> sheets;
    QStringList skipped;
    for (const QString &file : files) {
        try {
            TGlabelsImport result = importGlabelsTemplates(file);
            sheets.insert(sheets.end(), result.sheets.begin(), result.sheets.end());
            for (const QString &why : result.skipped)
                skipped << QDir::toNativeSeparators(file) + QStringLiteral(": ") + why;
        } catch (const Exception &error) {
            err << "vantero labels: " << error.message() << '\n'
                << "vantero labels: " << tr("nothing was imported") << '\n';
            return 1;
        }
    }
    int added = 0;
    try {
        added = catalogue.addToUserFile(sheets);
    } catch (const Exception &error) {
        err << "vantero labels: " << error.message() << '\n';
        return 1;
    }
    for (const QString &why : skipped)
        err << "vantero labels: " << tr("left out ") << why << '\n';
    out << tr("%1 label sheets added to %2 (%3 already there, %4 left out)\n")
               .arg(added)
               .arg(QDir::toNativeSeparators(catalogue.files().user))
               .arg(int(sheets.size()) - added)
               .arg(skipped.size());
    return 0;
}

} // namespace

int runLabelsCommand(const QStringList &arguments)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList rest = arguments;
    const QString action = rest.isEmpty() ? QString() : rest.takeFirst();
    TCatalogueFiles files = TCatalogueFiles::locate(QCoreApplication::applicationDirPath());
    QStringList inputs;
    for (int i = 0; i < rest.size(); ++i) {
        if (rest.at(i) == QLatin1String("--user")) {
            if (i + 1 >= rest.size()) {
                err << "vantero labels: " << tr("--user needs a file name") << '\n';
                return 2;
            }
            files.user = rest.at(++i);
        } else if (rest.at(i).startsWith(QLatin1String("--"))) {
            err << "vantero labels: " << tr("unknown option %1").arg(rest.at(i)) << '\n';
            return 2;
        } else {
            inputs << rest.at(i);
        }
    }
    TLabelCatalogue catalogue(files);
    if (action == QLatin1String("list") && inputs.isEmpty())
        return listCatalogue(catalogue, out, err);
    if (action == QLatin1String("import") && !inputs.isEmpty())
        return importFiles(catalogue, inputs, out, err);
    err << "vantero labels: "
        << tr("usage: vantero labels list [--user FILE] | import [--user FILE] FILE...") << '\n';
    return 2;
}
