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

#include <functional>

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
// describe the columns, the name optionally in double quotes. Sections by lower-case file name.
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

// A fixed-length line split by Schema.ini's widths.
TCsvRecord fixedLengthRecord(const QString &line, const std::vector<TSchemaSection::Col> &columns)
{
    TCsvRecord record;
    int pos = 0;
    for (const TSchemaSection::Col &col : columns) {
        TCsvField field;
        field.text = line.mid(pos, col.width).trimmed();
        pos += col.width;
        record.push_back(field);
    }
    return record;
}

// How one file is read: from Schema.ini where it has a section, else from the file itself.
struct TFileFormat
{
    bool header = true;
    bool fixed = false;
    QChar delimiter = u',';
    QChar decimalSymbol = u'.';
    int maxScanRows = 25;
    TTextEncoding encoding = TTextEncoding::Detect;
    QString dateFormat;
};

TFileFormat fileFormat(const QFileInfo &info, const TSchemaSection *schema, int maxScanRows,
                       bool header)
{
    TFileFormat f;
    f.header = header;
    f.maxScanRows = maxScanRows;
    QString format = schema ? schema->keys.value(QStringLiteral("format")) : QString();
    if (schema) {
        const QString h = schema->keys.value(QStringLiteral("colnameheader"));
        if (!h.isEmpty())
            f.header = h.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
        const QString scan = schema->keys.value(QStringLiteral("maxscanrows"));
        if (!scan.isEmpty())
            f.maxScanRows = scan.toInt();
        const QString charset = schema->keys.value(QStringLiteral("characterset")).toLower();
        if (charset == QLatin1String("ansi") || charset == QLatin1String("1252"))
            f.encoding = TTextEncoding::Ansi;
        else if (charset == QLatin1String("utf-8") || charset == QLatin1String("65001"))
            f.encoding = TTextEncoding::Utf8;
        const QString decimal = schema->keys.value(QStringLiteral("decimalsymbol"));
        if (decimal.size() == 1 && !decimal[0].isLetterOrNumber())
            f.decimalSymbol = decimal[0];
        f.dateFormat = qtDateTimeFormat(schema->keys.value(QStringLiteral("datetimeformat")));
    }
    const QString suffix = info.suffix().toLower();
    if (format.isEmpty() && (suffix == QLatin1String("tab") || suffix == QLatin1String("tsv")))
        format = QStringLiteral("TabDelimited");
    f.fixed = format.compare(QLatin1String("FixedLength"), Qt::CaseInsensitive) == 0;
    if (format.compare(QLatin1String("TabDelimited"), Qt::CaseInsensitive) == 0) {
        f.delimiter = u'\t';
    } else if (format.startsWith(QLatin1String("Delimited("), Qt::CaseInsensitive) &&
               format.size() == 12 && format.endsWith(u')')) {
        f.delimiter = format[10];
    } else if (format.compare(QLatin1String("CSVDelimited"), Qt::CaseInsensitive) == 0) {
        f.delimiter = u',';
    } else if (!f.fixed) {
        // No format named: the file's own lines tell, as a European spreadsheet writes ';'.
        TCsvFileReader reader(info.filePath(), f.encoding);
        QStringList lines;
        QString line, lineBreak;
        while (lines.size() < 20 && reader.readLine(line, lineBreak)) {
            if (!line.isEmpty())
                lines.append(line);
        }
        f.delimiter = sniffDelimiter(lines);
    }
    return f;
}

// Reads the file's records, the header included, handing each to the sink; raises
// EProviderError naming the file and line of an unclosed quote.
void readRecords(const QFileInfo &info, const TFileFormat &format, const TSchemaSection *schema,
                 const std::function<void(TCsvRecord &&)> &sink)
{
    TCsvFileReader reader(info.filePath(), format.encoding);
    if (!reader.isOpen())
        throw EProviderError(tr("%1: the file cannot be read.").arg(info.filePath()));
    if (format.fixed) {
        QString line, lineBreak;
        while (reader.readLine(line, lineBreak)) {
            if (!line.trimmed().isEmpty())
                sink(fixedLengthRecord(line, schema->columns));
        }
        return;
    }
    TCsvParser parser(format.delimiter);
    TCsvRecord record;
    while (reader.next(parser, record))
        sink(std::move(record));
    if (reader.failed())
        throw EProviderError(tr("%1: line %2: a quoted field is not closed.")
                                 .arg(info.filePath())
                                 .arg(reader.errorLine()));
}

void importFile(TSqliteProvider &target, const QString &table, const QFileInfo &info,
                const TSchemaSection *schema, int maxScanRows, bool header)
{
    const TFileFormat format = fileFormat(info, schema, maxScanRows, header);
    if (format.fixed) {
        if (!schema || schema->columns.empty())
            throw EProviderError(tr("%1: Schema.ini gives the format FixedLength but no columns.")
                                     .arg(info.filePath()));
        for (const auto &col : schema->columns) {
            if (col.width <= 0)
                throw EProviderError(tr("%1: Schema.ini gives column \"%2\" no width.")
                                         .arg(info.filePath(), col.name));
        }
    }

    // One pass. The types come from the header and the first MaxScanRows records, held until
    // then; the table is made and the records stream in. A later record can still widen the
    // table, or turn a numeric column to text when it holds a number that would not read back
    // as written.
    const size_t scanRows = format.maxScanRows <= 0 ? SIZE_MAX : size_t(format.maxScanRows);
    const size_t schemaColumns = schema ? schema->columns.size() : 0;
    const int textType = typeIndex("WideString");
    const int integerType = typeIndex("Integer");
    const int largeintType = typeIndex("Largeint");
    const int floatType = typeIndex("Float");
    QStringList names;
    bool haveHeader = !format.header;
    std::vector<TCsvRecord> pending;
    std::unique_ptr<TSqliteTableWriter> writer;
    std::vector<int> types;

    auto startTable = [&]() {
        size_t width = schemaColumns;
        for (const TCsvRecord &r : pending)
            width = std::max(width, r.size());
        width = std::max(width, size_t(names.size()));
        width = std::max<size_t>(width, 1); // an empty file is still a table, with one column F1
        while (size_t(names.size()) < width)
            names.append(QString());
        types.assign(width, textType);
        for (size_t c = 0; c < width; ++c) {
            if (c < schemaColumns) {
                if (!schema->columns[c].name.isEmpty())
                    names[qsizetype(c)] = schema->columns[c].name;
                types[c] = schema->columns[c].type;
                continue;
            }
            TTypeGuess guess(format.decimalSymbol);
            for (const TCsvRecord &r : pending) {
                if (c < r.size())
                    guess.add(r[c]);
            }
            types[c] = guess.type();
        }
        names = uniqueColumnNames(names);
        std::vector<TSqliteTableWriter::Column> columns;
        for (size_t c = 0; c < width; ++c)
            columns.push_back({names[qsizetype(c)], types[c]});
        writer = std::make_unique<TSqliteTableWriter>(target.database(), table, columns);
    };
    auto write = [&](const TCsvRecord &record) {
        while (record.size() > types.size()) {
            const QString name = uniqueColumnNames(names + QStringList{QString()}).last();
            names.append(name.isEmpty() ? QStringLiteral("F%1").arg(names.size() + 1) : name);
            types.push_back(textType);
            writer->addColumn({names.last(), textType});
        }
        // A column turned to text makes a new insert statement: the row is bound again.
    bindRow:
        for (size_t c = 0; c < record.size(); ++c) {
            const TCsvField &field = record[c];
            if (field.isNull())
                continue;
            if (c < schemaColumns) {
                writer->bindValue(int(c), typedValue(field, types[c], format.dateFormat,
                                                     format.decimalSymbol, true));
                continue;
            }
            const int type = types[c];
            if (type == textType) {
                writer->bindText(int(c), field.text);
                continue;
            }
            if (type == integerType || type == largeintType || type == floatType) {
                double v = 0;
                bool integral = false;
                if (exactNumber(field.text, format.decimalSymbol, &v, &integral)) {
                    if (integral)
                        writer->bindInteger(int(c), qint64(v));
                    else
                        writer->bindDouble(int(c), v);
                    continue;
                }
                if (!keepsNumericColumn(field.text, type, format.decimalSymbol)) {
                    types[c] = textType;
                    writer->retypeColumn(int(c), textType);
                    goto bindRow;
                }
                writer->bindText(int(c), field.text);
                continue;
            }
            writer->bindValue(
                int(c), typedValue(field, type, format.dateFormat, format.decimalSymbol, false));
        }
        writer->insertRow();
    };
    readRecords(info, format, schema, [&](TCsvRecord &&record) {
        if (!haveHeader) {
            for (const TCsvField &f : record)
                names.append(f.text);
            haveHeader = true;
            return;
        }
        if (writer) {
            write(record);
            return;
        }
        pending.push_back(std::move(record));
        if (pending.size() >= scanRows) {
            startTable();
            for (const TCsvRecord &r : pending)
                write(r);
            pending.clear();
        }
    });
    if (!writer) {
        startTable();
        for (const TCsvRecord &r : pending)
            write(r);
    }
    writer->commit();
}

} // namespace

TTextFolderProvider::TTextFolderProvider(const TTextFolderOptions &options)
    : TSqliteProvider(QString()), m_options(options)
{
    const QFileInfo folderInfo(options.folder);
    if (!folderInfo.isDir())
        throw EProviderError(tr("%1: the folder does not exist.").arg(options.folder));
    QDir dir(options.folder);
    const QFileInfoList files = dir.entryInfoList(QDir::Files | QDir::Readable, QDir::Name);
    static const QStringList extensions = {"csv", "txt", "tab", "asc", "tsv"};
    for (const QFileInfo &info : files) {
        if (extensions.contains(info.suffix().toLower()))
            m_files.append(info.filePath());
    }
}

QString TTextFolderProvider::tableName(const QString &file)
{
    return QFileInfo(file).fileName().replace(u'.', u'#'); // the text driver's name
}

QStringList TTextFolderProvider::tableNames() const
{
    QStringList names;
    for (const QString &file : m_files)
        names.append(tableName(file));
    return names;
}

bool TTextFolderProvider::loadMissingTable(const QString &error)
{
    static const QRegularExpression missing(QStringLiteral("no such table: (?:main\\.)?(.+)$"));
    const QRegularExpressionMatch m = missing.match(error.trimmed());
    if (!m.hasMatch())
        return false;
    const QString wanted = m.captured(1).trimmed();
    QStringList matching;
    for (const QString &file : m_files) {
        if (tableName(file).compare(wanted, Qt::CaseInsensitive) == 0)
            matching.append(file);
    }
    if (matching.isEmpty() || m_imported.contains(wanted.toLower()))
        return false;
    if (matching.size() > 1)
        throw EProviderError(tr("%1 and %2 give the same table name %3 (letter case aside); "
                                "rename one of them.")
                                 .arg(matching[0], matching[1], wanted));
    // Schema.ini is read anew for each table: it is small, and a user may mend it between
    // two queries.
    const QHash<QString, TSchemaSection> schema = readSchemaIni(m_options.folder);
    const QFileInfo info(matching.front());
    const auto it = schema.constFind(info.fileName().toLower());
    try {
        importFile(*this, tableName(info.filePath()), info,
                   it == schema.constEnd() ? nullptr : &it.value(), m_options.maxScanRows,
                   m_options.header);
    } catch (const EProviderError &e) {
        if (e.message().contains(info.fileName()))
            throw;
        throw EProviderError(tr("%1: %2").arg(info.filePath(), e.message()), e.code());
    }
    m_imported.insert(wanted.toLower());
    return true;
}
