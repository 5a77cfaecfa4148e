#include "GlabelsImport.h"

#include "GridPreview.h"
#include "PageSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QPageSize>
#include <QRegularExpression>
#include <QSizeF>
#include <QXmlStreamReader>

#include <optional>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("TGlabelsImport", text);
}

// A DTD length: a number and an optional unit, points when it has none.
std::optional<double> lengthMM(const QString &text)
{
    static const QRegularExpression form(QStringLiteral(
        "^\\s*([-+]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][-+]?\\d+)?)\\s*(pt|in|mm|cm|pc)?\\s*$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const double value = match.captured(1).toDouble();
    const QString unit = match.captured(2);
    if (unit == QLatin1String("in"))
        return value * 25.4;
    if (unit == QLatin1String("mm"))
        return value;
    if (unit == QLatin1String("cm"))
        return value * 10;
    if (unit == QLatin1String("pc"))
        return value * 12 * 25.4 / 72;
    return value * 25.4 / 72;
}

// gLabels paper ids with the Windows paper codes of the same sizes.
int paperCodeFor(const QString &id, const QString &width, const QString &height)
{
    static const QHash<QString, int> known = {
        {QStringLiteral("US-Letter"), 1},    {QStringLiteral("US-Legal"), 5},
        {QStringLiteral("US-Executive"), 7}, {QStringLiteral("A3"), 8},
        {QStringLiteral("A4"), 9},           {QStringLiteral("A5"), 11},
    };
    if (const auto it = known.constFind(id); it != known.constEnd())
        return *it;
    const auto w = lengthMM(width);
    const auto h = lengthMM(height);
    if (!w || !h)
        return 0;
    const QPageSize::PageSizeId size = QPageSize::id(QSizeF(*w, *h), QPageSize::Millimeter);
    return size == QPageSize::Custom ? 0 : QPageSize::windowsId(size);
}

struct Geometry
{
    bool found = false;
    QString problem; // why the template cannot be a sheet here
    TLabelSheet sheet;
};

struct TemplateRecord
{
    QString brand;
    QString part;
    QString equiv;
    QString description;
    QString size;
    QString width;
    QString height;
    Geometry geometry;
};

// Reads a Label-* element and its children; the reader stands on its start.
Geometry readLabel(QXmlStreamReader &xml)
{
    Geometry g;
    g.found = true;
    const QStringView kind = xml.name();
    const QXmlStreamAttributes label = xml.attributes();
    if (kind != QLatin1String("Label-rectangle"))
        g.problem = tr("only rectangular labels can be imported (%1)").arg(kind.toString());
    int layouts = 0;
    while (xml.readNextStartElement()) {
        const QXmlStreamAttributes a = xml.attributes();
        if (xml.name() == QLatin1String("Markup-margin")) {
            g.sheet.padding = lengthMM(a.value(QLatin1String("size")).toString()).value_or(0);
        } else if (xml.name() == QLatin1String("Layout")) {
            ++layouts;
            auto length = [&a](const char *name) {
                const QString text = a.value(QLatin1String(name)).toString();
                return text.isEmpty() ? std::optional<double>(0) : lengthMM(text);
            };
            const int nx = a.value(QLatin1String("nx")).toInt();
            const int ny = a.value(QLatin1String("ny")).toInt();
            const auto x0 = length("x0");
            const auto y0 = length("y0");
            const auto dx = length("dx");
            const auto dy = length("dy");
            const auto width = lengthMM(label.value(QLatin1String("width")).toString());
            const auto height = lengthMM(label.value(QLatin1String("height")).toString());
            if (g.problem.isEmpty() && (nx < 1 || ny < 1 || !x0 || !y0 || !dx || !dy || !width ||
                                        !height || *width <= 0 || *height <= 0)) {
                g.problem = tr("its label size or layout cannot be read");
            } else if (g.problem.isEmpty()) {
                g.sheet.columns = QString::number(nx);
                g.sheet.rows = QString::number(ny);
                g.sheet.pageLeft = *x0;
                g.sheet.pageTop = *y0;
                g.sheet.labelWidth = *width;
                g.sheet.labelHeight = *height;
                // Layouts give the step from one label to the next; the catalogue the gap.
                g.sheet.hDistance = nx > 1 ? *dx - *width : 0;
                g.sheet.vDistance = ny > 1 ? *dy - *height : 0;
                if (g.sheet.hDistance < -0.001 || g.sheet.vDistance < -0.001)
                    g.problem = tr("its labels overlap");
                g.sheet.hDistance = qMax(0.0, g.sheet.hDistance);
                g.sheet.vDistance = qMax(0.0, g.sheet.vDistance);
            }
        }
        xml.skipCurrentElement();
    }
    if (g.problem.isEmpty() && layouts != 1)
        g.problem = layouts == 0 ? tr("it has no layout")
                                 : tr("its labels lie in %1 layouts, not one grid").arg(layouts);
    return g;
}

TemplateRecord readTemplate(QXmlStreamReader &xml)
{
    TemplateRecord t;
    const QXmlStreamAttributes a = xml.attributes();
    t.brand = a.value(QLatin1String("brand")).toString();
    t.part = a.value(QLatin1String("part")).toString();
    // The 2.x files name a template in one attribute, "Brand part".
    if (t.brand.isEmpty() && t.part.isEmpty())
        t.part = a.value(QLatin1String("name")).toString();
    t.equiv = a.value(QLatin1String("equiv")).toString();
    t.description = a.value(QLatin1String("description")).toString();
    if (t.description.isEmpty())
        t.description = a.value(QLatin1String("_description")).toString();
    t.size = a.value(QLatin1String("size")).toString();
    t.width = a.value(QLatin1String("width")).toString();
    t.height = a.value(QLatin1String("height")).toString();
    while (xml.readNextStartElement()) {
        if (xml.name().startsWith(QLatin1String("Label-")) && !t.geometry.found)
            t.geometry = readLabel(xml);
        else
            xml.skipCurrentElement();
    }
    return t;
}

QString displayName(const TemplateRecord &t)
{
    QString name = QStringList{t.brand, t.part}.join(QLatin1Char(' ')).trimmed();
    if (!t.description.isEmpty())
        name += QStringLiteral(" - ") + t.description;
    return name;
}

} // namespace

TGlabelsImport importGlabelsTemplates(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EImportError(
            tr("%1 cannot be read: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
    return importGlabelsTemplates(file, path);
}

TGlabelsImport importGlabelsTemplates(QIODevice &device, const QString &name)
{
    const QString shown = QDir::toNativeSeparators(name);
    QXmlStreamReader xml(&device);
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("Glabels-templates")) {
        if (xml.hasError()) {
            throw EImportError(tr("%1 is not a gLabels template file: line %2: %3")
                                   .arg(shown)
                                   .arg(xml.lineNumber())
                                   .arg(xml.errorString()));
        }
        throw EImportError(tr("%1 is not a gLabels template file: it does not start with "
                              "Glabels-templates.")
                               .arg(shown));
    }
    std::vector<TemplateRecord> templates;
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("Template"))
            templates.push_back(readTemplate(xml));
        else
            xml.skipCurrentElement();
    }
    if (xml.hasError()) {
        throw EImportError(tr("%1 is damaged: line %2: %3")
                               .arg(shown)
                               .arg(xml.lineNumber())
                               .arg(xml.errorString()));
    }

    // The parts others may equal, first of a name first: one look-up per template keeps large
    // files linear.
    QHash<QPair<QString, QString>, const TemplateRecord *> parts;
    for (const TemplateRecord &t : templates) {
        if (t.equiv.isEmpty() && !parts.contains({t.brand, t.part}))
            parts.insert({t.brand, t.part}, &t);
    }
    TGlabelsImport result;
    for (const TemplateRecord &t : templates) {
        const QString name = displayName(t);
        const TemplateRecord *source = &t;
        if (!t.equiv.isEmpty()) {
            source = parts.value({t.brand, t.equiv}, nullptr);
            if (!source) {
                result.skipped
                    << tr("%1: the part it equals, %2, is not in the file").arg(name, t.equiv);
                continue;
            }
        }
        const Geometry &g = source->geometry;
        if (!g.found || !g.problem.isEmpty()) {
            result.skipped << tr("%1: %2").arg(name, g.found ? g.problem : tr("it has no label"));
            continue;
        }
        const int paper = paperCodeFor(source->size, source->width, source->height);
        TLabelSheet sheet = g.sheet;
        sheet.name = name;
        sheet.paperCode = paper;
        if (paper <= 0) {
            // A paper with no printer code (a roll label's page, a maker's own cut) is kept
            // as a paper of its own, with its size.
            const auto width = lengthMM(source->width);
            const auto height = lengthMM(source->height);
            if (!width || !height || *width <= 0 || *height <= 0) {
                result.skipped << tr("%1: its paper %2 has no size")
                                      .arg(name,
                                           source->size.isEmpty() ? tr("(none)") : source->size);
                continue;
            }
            sheet.paperCode = DmPaperUser;
            sheet.customPaperMM = QSizeF(roundThousandths(*width), roundThousandths(*height));
        }
        sheet.orientation = 0;
        const QString fault = sheet.measureFault();
        if (!fault.isEmpty()) {
            result.skipped << tr("%1: %2").arg(name, fault);
            continue;
        }
        result.sheets.push_back(sheet);
    }
    return result;
}
