#include "CsvReader.h"
#include "FieldTypes.h"
#include "ProviderError.h"
#include "Providers.h"
#include "SqliteImport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <memory>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("TextFolder", text);
}

int typeIndex(const char *name)
{
    for (int i = 0; i < FieldTypeCount; ++i) {
        if (qstrcmp(FieldTypeNames[i], name) == 0)
            return i;
    }
    return 0;
}

// One file's section of Schema.ini.
struct TSchemaSection
{
    QHash<QString, QString> keys; // lower-case key -> value
    struct Col
    {
        QString name;
        int type;
        int width;
    };
    std::vector<Col> columns;
};

int schemaType(const QString &word)
{
    static const QHash<QString, const char *> map = {
        {"bit", "Boolean"},       {"byte", "Word"},       {"short", "Smallint"},
        {"long", "Integer"},      {"integer", "Integer"}, {"currency", "Currency"},
        {"single", "Float"},      {"double", "Float"},    {"float", "Float"},
        {"datetime", "DateTime"}, {"date", "DateTime"},   {"text", "WideString"},
        {"char", "WideString"},   {"memo", "Memo"},       {"longchar", "Memo"},
    };
    const auto it = map.constFind(word.toLower());
    return it == map.constEnd() ? typeIndex("WideString") : typeIndex(it.value());
}

// Schema.ini is an INI file whose sections are file names; "ColN=Name Type [Width n]" lines
// describe the columns, the name optionally in double quotes.
QHash<QString, TSchemaSection> readSchemaIni(const QString &folder)
{
    QHash<QString, TSchemaSection> sections;
    QDir dir(folder);
    QString iniName;
    for (const QString &entry : dir.entryList(QDir::Files)) {
        if (entry.compare(QLatin1String("schema.ini"), Qt::CaseInsensitive) == 0)
            iniName = entry;
    }
    if (iniName.isEmpty())
        return sections;
    QFile file(dir.filePath(iniName));
    if (!file.open(QIODevice::ReadOnly))
        throw EProviderError(tr("%1: the file cannot be read.").arg(file.fileName()));
    const QString text = decodeText(file.readAll());
    TSchemaSection *current = nullptr;
    static const QRegularExpression colPattern(
        QStringLiteral("^(?:\"([^\"]*)\"|(\\S+))\\s*(\\S+)?(?:\\s+width\\s+(\\d+))?"),
        QRegularExpression::CaseInsensitiveOption);
    for (QString line : text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")))) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            current = &sections[line.mid(1, line.size() - 2).trimmed().toLower()];
            continue;
        }
        if (!current)
            continue;
        const int eq = int(line.indexOf(u'='));
        if (eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed().toLower();
        const QString value = line.mid(eq + 1).trimmed();
        static const QRegularExpression colKey(QStringLiteral("^col(\\d+)$"));
        const QRegularExpressionMatch keyMatch = colKey.match(key);
        if (keyMatch.hasMatch()) {
            const int index = keyMatch.captured(1).toInt();
            const QRegularExpressionMatch m = colPattern.match(value);
            if (index < 1 || index > 4096 || !m.hasMatch())
                continue;
            if (current->columns.size() < size_t(index))
                current->columns.resize(size_t(index), {QString(), typeIndex("WideString"), 0});
            TSchemaSection::Col &col = current->columns[size_t(index - 1)];
            col.name = m.captured(1).isEmpty() ? m.captured(2) : m.captured(1);
            col.type =
                m.captured(3).isEmpty() ? typeIndex("WideString") : schemaType(m.captured(3));
            col.width = m.captured(4).toInt();
        } else {
            current->keys.insert(key, value);
        }
    }
    return sections;
}

std::vector<TCsvRecord> fixedLengthRecords(const QString &text,
                                           const std::vector<TSchemaSection::Col> &columns)
{
    std::vector<TCsvRecord> records;
    for (const QString &line : text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")))) {
        if (line.isEmpty())
            continue;
        TCsvRecord record;
        int pos = 0;
        for (const TSchemaSection::Col &col : columns) {
            TCsvField field;
            field.text = line.mid(pos, col.width).trimmed();
            pos += col.width;
            record.push_back(field);
        }
        records.push_back(std::move(record));
    }
    return records;
}

void importFile(TSqliteProvider &target, const QFileInfo &info, const TSchemaSection *schema,
                int maxScanRows, bool header)
{
    QFile file(info.filePath());
    if (!file.open(QIODevice::ReadOnly))
        throw EProviderError(tr("%1: the file cannot be read.").arg(info.filePath()));
    const QByteArray bytes = file.readAll();

    QString format = schema ? schema->keys.value(QStringLiteral("format")) : QString();
    TTextEncoding encoding = TTextEncoding::Detect;
    if (schema) {
        const QString h = schema->keys.value(QStringLiteral("colnameheader"));
        if (!h.isEmpty())
            header = h.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
        const QString scan = schema->keys.value(QStringLiteral("maxscanrows"));
        if (!scan.isEmpty())
            maxScanRows = scan.toInt();
        const QString charset = schema->keys.value(QStringLiteral("characterset")).toLower();
        if (charset == QLatin1String("ansi") || charset == QLatin1String("1252"))
            encoding = TTextEncoding::Ansi;
        else if (charset == QLatin1String("utf-8") || charset == QLatin1String("65001"))
            encoding = TTextEncoding::Utf8;
    }
    if (format.isEmpty() && info.suffix().compare(QLatin1String("tab"), Qt::CaseInsensitive) == 0)
        format = QStringLiteral("TabDelimited");
    const QString text = decodeText(bytes, encoding);

    // Fixed-length files are split by Schema.ini's widths; delimited ones stream through the
    // parser, holding only the header and the rows that decide the types at once.
    const QString dateFormat =
        schema ? qtDateTimeFormat(schema->keys.value(QStringLiteral("datetimeformat"))) : QString();
    const bool fixed = format.compare(QLatin1String("FixedLength"), Qt::CaseInsensitive) == 0;
    QChar delimiter = u',';
    if (format.compare(QLatin1String("TabDelimited"), Qt::CaseInsensitive) == 0)
        delimiter = u'\t';
    else if (format.startsWith(QLatin1String("Delimited("), Qt::CaseInsensitive) &&
             format.size() == 12 && format.endsWith(u')'))
        delimiter = format[10];
    TCsvParser parser(delimiter);
    size_t width = 0;
    std::vector<TCsvRecord> fixedRecords;
    if (fixed) {
        if (!schema || schema->columns.empty())
            throw EProviderError(tr("%1: Schema.ini gives the format FixedLength but no columns.")
                                     .arg(info.filePath()));
        for (const auto &col : schema->columns) {
            if (col.width <= 0)
                throw EProviderError(tr("%1: Schema.ini gives column \"%2\" no width.")
                                         .arg(info.filePath(), col.name));
        }
        fixedRecords = fixedLengthRecords(text, schema->columns);
        width = schema->columns.size();
    } else {
        width = size_t(parser.maxFields(text));
    }
    if (schema)
        width = std::max(width, schema->columns.size());
    width = std::max<size_t>(width, 1); // an empty file is still a table, with one column F1

    const size_t scanRows = maxScanRows <= 0 ? SIZE_MAX : size_t(maxScanRows);
    const QString table = info.fileName().replace(u'.', u'#'); // the text driver's name
    std::vector<TCsvRecord> pending; // header and scanned rows, until the types are known
    std::unique_ptr<TSqliteTableWriter> writer;
    std::vector<int> types(width, -1);
    std::vector<QVariant> row(width);
    size_t first = 0;

    auto write = [&](const TCsvRecord &record) {
        for (size_t c = 0; c < width; ++c)
            row[c] = c < record.size() ? typedValue(record[c], types[c], dateFormat) : QVariant();
        writer->addRow(row);
    };
    auto startTable = [&]() {
        QStringList names;
        if (header && !pending.empty()) {
            for (const TCsvField &f : pending[0])
                names.append(f.text);
            first = 1;
        }
        while (size_t(names.size()) < width)
            names.append(QString());
        while (size_t(names.size()) > width)
            names.removeLast();
        if (schema) {
            for (size_t c = 0; c < schema->columns.size(); ++c) {
                if (!schema->columns[c].name.isEmpty())
                    names[qsizetype(c)] = schema->columns[c].name;
                types[c] = schema->columns[c].type;
            }
        }
        names = uniqueColumnNames(names);
        std::vector<TSqliteTableWriter::Column> columns;
        for (size_t c = 0; c < width; ++c) {
            if (types[c] < 0) {
                std::vector<const TCsvField *> sample;
                for (size_t r = first; r < pending.size(); ++r) {
                    if (c < pending[r].size())
                        sample.push_back(&pending[r][c]);
                }
                types[c] = guessColumnType(sample);
            }
            columns.push_back({names[qsizetype(c)], types[c]});
        }
        writer = std::make_unique<TSqliteTableWriter>(target.database(), table, columns);
        for (size_t r = first; r < pending.size(); ++r)
            write(pending[r]);
        pending.clear();
    };
    auto sink = [&](TCsvRecord &&record) {
        if (writer) {
            write(record);
            return;
        }
        pending.push_back(std::move(record));
        if (pending.size() >= (header ? 1 : 0) + scanRows)
            startTable();
    };
    if (fixed) {
        for (TCsvRecord &record : fixedRecords)
            sink(std::move(record));
    } else if (!parser.parse(text, sink)) {
        throw EProviderError(tr("%1: line %2: a quoted field is not closed.")
                                 .arg(info.filePath())
                                 .arg(parser.errorLine()));
    }
    if (!writer)
        startTable();
    writer->commit();
}

} // namespace

void importTextFolder(TSqliteProvider &target, const TTextFolderOptions &options)
{
    const QFileInfo folderInfo(options.folder);
    if (!folderInfo.isDir())
        throw EProviderError(tr("%1: the folder does not exist.").arg(options.folder));
    const QHash<QString, TSchemaSection> schema = readSchemaIni(options.folder);
    QDir dir(options.folder);
    const QFileInfoList files = dir.entryInfoList(QDir::Files | QDir::Readable, QDir::Name);
    static const QStringList extensions = {"csv", "txt", "tab", "asc"};
    for (const QFileInfo &info : files) {
        if (!extensions.contains(info.suffix().toLower()))
            continue;
        const auto it = schema.constFind(info.fileName().toLower());
        importFile(target, info, it == schema.constEnd() ? nullptr : &it.value(),
                   options.maxScanRows, options.header);
    }
}
