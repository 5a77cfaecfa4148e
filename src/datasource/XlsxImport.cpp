#include "ProviderError.h"
#include "Providers.h"
#include "Workbook.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QXmlStreamReader>

#include <algorithm>
#include <memory>

#include <quazip.h>
#include <quazipfile.h>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("XlsxImport", text);
}

// No part of a workbook we read is anywhere near this; a zip bomb is.
constexpr qint64 MaxPartSize = 512 * 1024 * 1024;
constexpr int MaxColumns = 16384;
constexpr int MaxRows = 1048576;

class Package
{
public:
    explicit Package(const QString &file) : m_file(file), m_zip(file)
    {
        if (!m_zip.open(QuaZip::mdUnzip))
            throw EProviderError(
                tr("%1: this is not an .xlsx workbook (not a zip package).").arg(file));
    }
    bool has(const QString &part) { return m_zip.setCurrentFile(part, QuaZip::csInsensitive); }
    QByteArray read(const QString &part, bool required = true)
    {
        if (!m_zip.setCurrentFile(part, QuaZip::csInsensitive)) {
            if (required)
                throw EProviderError(tr("%1: the workbook has no part %2.").arg(m_file, part));
            return QByteArray();
        }
        QuaZipFileInfo64 info;
        if (m_zip.getCurrentFileInfo(&info) && qint64(info.uncompressedSize) > MaxPartSize)
            throw EProviderError(tr("%1: the part %2 is too large.").arg(m_file, part));
        QuaZipFile entry(&m_zip);
        if (!entry.open(QIODevice::ReadOnly))
            throw EProviderError(tr("%1: the part %2 cannot be read.").arg(m_file, part));
        QByteArray data;
        char buffer[65536];
        for (;;) {
            const qint64 n = entry.read(buffer, sizeof buffer);
            if (n < 0)
                throw EProviderError(tr("%1: the part %2 is damaged.").arg(m_file, part));
            if (n == 0)
                break;
            data.append(buffer, qsizetype(n));
            if (data.size() > MaxPartSize)
                throw EProviderError(tr("%1: the part %2 is too large.").arg(m_file, part));
        }
        entry.close();
        if (entry.getZipError() != UNZ_OK)
            throw EProviderError(tr("%1: the part %2 is damaged.").arg(m_file, part));
        return data;
    }

    // The part as a stream, for the sheets, which are by far the biggest parts: read as it is
    // inflated, never held whole.
    std::unique_ptr<QuaZipFile> open(const QString &part)
    {
        if (!m_zip.setCurrentFile(part, QuaZip::csInsensitive))
            throw EProviderError(tr("%1: the workbook has no part %2.").arg(m_file, part));
        auto entry = std::make_unique<QuaZipFile>(&m_zip);
        if (!entry->open(QIODevice::ReadOnly))
            throw EProviderError(tr("%1: the part %2 cannot be read.").arg(m_file, part));
        return entry;
    }

private:
    QString m_file;
    QuaZip m_zip;
};

void checkXml(const QXmlStreamReader &xml, const QString &file, const QString &part)
{
    if (xml.hasError() && xml.error() != QXmlStreamReader::PrematureEndOfDocumentError)
        throw EProviderError(
            tr("%1: the part %2 is not well-formed XML (%3).").arg(file, part, xml.errorString()));
    if (xml.hasError())
        throw EProviderError(tr("%1: the part %2 is truncated.").arg(file, part));
}

QStringList sharedStrings(Package &package, const QString &file)
{
    QStringList strings;
    const QByteArray data = package.read(QStringLiteral("xl/sharedStrings.xml"), false);
    if (data.isEmpty())
        return strings;
    QXmlStreamReader xml(data);
    QString current;
    int phonetic = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("si"))
                current.clear();
            else if (xml.name() == QLatin1String("rPh"))
                ++phonetic;
            else if (xml.name() == QLatin1String("t") && phonetic == 0)
                current += xml.readElementText();
        } else if (xml.isEndElement()) {
            if (xml.name() == QLatin1String("si"))
                strings.append(current);
            else if (xml.name() == QLatin1String("rPh"))
                --phonetic;
        }
    }
    checkXml(xml, file, QStringLiteral("xl/sharedStrings.xml"));
    return strings;
}

// For each cell style index, whether it formats numbers as dates.
std::vector<bool> dateStyles(Package &package, const QString &file)
{
    std::vector<bool> styles;
    const QByteArray data = package.read(QStringLiteral("xl/styles.xml"), false);
    if (data.isEmpty())
        return styles;
    QHash<int, bool> customDate;
    QXmlStreamReader xml(data);
    bool inCellXfs = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto attrs = xml.attributes();
            if (xml.name() == QLatin1String("numFmt")) {
                customDate.insert(
                    attrs.value(QLatin1String("numFmtId")).toInt(),
                    isDateFormat(attrs.value(QLatin1String("formatCode")).toString()));
            } else if (xml.name() == QLatin1String("cellXfs")) {
                inCellXfs = true;
            } else if (inCellXfs && xml.name() == QLatin1String("xf")) {
                const int id = attrs.value(QLatin1String("numFmtId")).toInt();
                styles.push_back(customDate.contains(id) ? customDate.value(id)
                                                         : isBuiltinDateFormat(id));
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("cellXfs")) {
            inCellXfs = false;
        }
    }
    checkXml(xml, file, QStringLiteral("xl/styles.xml"));
    return styles;
}

// "BC12" -> column 54 (0-based); -1 when the reference has no letters.
int columnOf(QStringView ref)
{
    int column = 0;
    int letters = 0;
    for (const QChar c : ref) {
        const QChar u = c.toUpper();
        if (u < u'A' || u > u'Z')
            break;
        column = column * 26 + (u.unicode() - 'A' + 1);
        if (++letters > 3)
            return -1;
    }
    return letters == 0 ? -1 : column - 1;
}

// Hands each row of the sheet to the sink as it is read, cells in column order. Rows come in
// the order the file has them, which the format requires to be ascending.
void readSheet(Package &package, const QString &file, const QString &part, const QString &sheetName,
               const QStringList &strings, const std::vector<bool> &dates,
               const TSheetRowSink &sink)
{
    const std::unique_ptr<QuaZipFile> entry = package.open(part);
    QXmlStreamReader xml(entry.get());
    int rowIndex = -1;
    TSheetRow row;
    bool inRow = false;
    int nextColumn = 0;
    auto endRow = [&]() {
        if (inRow && !row.empty())
            sink(row);
        row.clear();
        inRow = false;
    };
    while (!xml.atEnd()) {
        xml.readNext();
        // A damaged entry fails every read without reaching its end, and the reader would
        // wait for more data for ever.
        if (entry->getZipError() != UNZ_OK)
            throw EProviderError(tr("%1: the part %2 is damaged.").arg(file, part));
        // A part that ends inside its XML is a premature end, which the reader does not count
        // as the end: it would report it again for ever. checkXml below says what it was.
        if (xml.hasError())
            break;
        if (xml.isEndElement() && xml.name() == QLatin1String("row")) {
            endRow();
            continue;
        }
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("row")) {
            endRow();
            inRow = true;
            const int r = xml.attributes().value(QLatin1String("r")).toInt();
            rowIndex = r > 0 ? r - 1 : rowIndex + 1;
            if (rowIndex >= MaxRows)
                throw EProviderError(
                    tr("%1: sheet \"%2\" has more rows than a workbook can.").arg(file, sheetName));
            nextColumn = 0;
        } else if (xml.name() == QLatin1String("c") && rowIndex >= 0) {
            const auto attrs = xml.attributes();
            const QString ref = attrs.value(QLatin1String("r")).toString();
            int column = ref.isEmpty() ? nextColumn : columnOf(ref);
            if (column < 0 || column >= MaxColumns)
                throw EProviderError(tr("%1: sheet \"%2\" has a bad cell reference \"%3\".")
                                         .arg(file, sheetName, ref));
            nextColumn = column + 1;
            const QString type = attrs.value(QLatin1String("t")).toString();
            const int style = attrs.value(QLatin1String("s")).toInt();
            QString v;
            QString inlineText;
            bool hasValue = false;
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("v")) {
                    v = xml.readElementText();
                    hasValue = true;
                } else if (xml.name() == QLatin1String("is")) {
                    while (xml.readNextStartElement()) {
                        if (xml.name() == QLatin1String("t"))
                            inlineText += xml.readElementText();
                        else if (xml.name() == QLatin1String("r")) {
                            while (xml.readNextStartElement()) {
                                if (xml.name() == QLatin1String("t"))
                                    inlineText += xml.readElementText();
                                else
                                    xml.skipCurrentElement();
                            }
                        } else
                            xml.skipCurrentElement();
                    }
                    hasValue = true;
                } else {
                    xml.skipCurrentElement(); // <f>: the cached <v> is the value
                }
            }
            if (!hasValue)
                continue;
            TSheetCell cell;
            if (type == QLatin1String("s")) {
                bool ok = false;
                const int index = v.toInt(&ok);
                if (!ok || index < 0 || index >= strings.size())
                    throw EProviderError(tr("%1: sheet \"%2\" cell %3 refers to a missing "
                                            "shared string.")
                                             .arg(file, sheetName, ref));
                cell.kind = TSheetCell::Text;
                cell.text = strings[index];
            } else if (type == QLatin1String("inlineStr")) {
                cell.kind = TSheetCell::Text;
                cell.text = inlineText;
            } else if (type == QLatin1String("str")) {
                cell.kind = TSheetCell::Text;
                cell.text = v;
            } else if (type == QLatin1String("b")) {
                cell.kind = TSheetCell::Boolean;
                cell.number = v.trimmed() == QLatin1String("1") ? 1 : 0;
            } else if (type == QLatin1String("e")) {
                cell.kind = TSheetCell::Error;
                cell.text = v;
            } else {
                bool ok = false;
                cell.number = v.toDouble(&ok);
                if (!ok)
                    throw EProviderError(tr("%1: sheet \"%2\" cell %3 holds \"%4\", which is "
                                            "not a number.")
                                             .arg(file, sheetName, ref, v.left(40)));
                const bool date =
                    style >= 0 && size_t(style) < dates.size() && dates[size_t(style)];
                cell.kind = date ? TSheetCell::Date : TSheetCell::Number;
            }
            if (!row.empty() && row.back().first >= column) {
                // Out of order or repeated: keep the row sorted, the last value winning.
                auto it = std::lower_bound(row.begin(), row.end(), column,
                                           [](const auto &p, int c) { return p.first < c; });
                if (it != row.end() && it->first == column)
                    it->second = cell;
                else
                    row.insert(it, {column, cell});
            } else {
                row.push_back({column, cell});
            }
        }
    }
    endRow();
    checkXml(xml, file, part);
    entry->close();
    if (entry->getZipError() != UNZ_OK)
        throw EProviderError(tr("%1: the part %2 is damaged.").arg(file, part));
}

} // namespace

void importXlsx(TSqliteProvider &target, const QString &file, bool header)
{
    if (!QFileInfo(file).isFile())
        throw EProviderError(tr("%1: the file does not exist.").arg(file));
    Package package(file);
    const QByteArray workbook = package.read(QStringLiteral("xl/workbook.xml"));
    const QByteArray relsData = package.read(QStringLiteral("xl/_rels/workbook.xml.rels"));

    QHash<QString, QString> targets;
    QXmlStreamReader rels(relsData);
    while (!rels.atEnd()) {
        rels.readNext();
        if (rels.isStartElement() && rels.name() == QLatin1String("Relationship")) {
            const auto a = rels.attributes();
            targets.insert(a.value(QLatin1String("Id")).toString(),
                           a.value(QLatin1String("Target")).toString());
        }
    }
    checkXml(rels, file, QStringLiteral("xl/_rels/workbook.xml.rels"));

    struct SheetRef
    {
        QString name, part;
    };
    std::vector<SheetRef> sheets;
    bool date1904 = false;
    QXmlStreamReader xml(workbook);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const auto a = xml.attributes();
        if (xml.name() == QLatin1String("workbookPr")) {
            const auto v = a.value(QLatin1String("date1904"));
            date1904 = v == QLatin1String("1") || v == QLatin1String("true");
        } else if (xml.name() == QLatin1String("sheet")) {
            QString id;
            for (const auto &attr : a) {
                if (attr.name() == QLatin1String("id"))
                    id = attr.value().toString();
            }
            QString target = targets.value(id);
            if (target.isEmpty())
                throw EProviderError(tr("%1: the sheet \"%2\" has no part.")
                                         .arg(file, a.value(QLatin1String("name")).toString()));
            target = target.startsWith(u'/') ? target.mid(1) : QStringLiteral("xl/") + target;
            sheets.push_back({a.value(QLatin1String("name")).toString(), target});
        }
    }
    checkXml(xml, file, QStringLiteral("xl/workbook.xml"));

    const QStringList strings = sharedStrings(package, file);
    const std::vector<bool> dates = dateStyles(package, file);
    for (const SheetRef &ref : sheets) {
        // Chart sheets and dialog sheets have no cells to read.
        if (!ref.part.contains(QLatin1String("worksheets/")))
            continue;
        writeSheet(target, ref.name, date1904, header, [&](const TSheetRowSink &sink) {
            readSheet(package, file, ref.part, ref.name, strings, dates, sink);
        });
    }
}
