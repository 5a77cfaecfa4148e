#include "DataFileSource.h"

#include "ConnectionString.h"
#include "DataAccess.h"
#include "Exception.h"
#include "Parameters.h"
#include "ProviderError.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <climits>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("DataFileSource", text);
}

enum class Kind
{
    Text,
    Workbook,
    Access,
    Sqlite
};

Kind kindOf(const QString &file)
{
    QByteArray magic;
    {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            throw Exception(tr("cannot read the data file \"%1\": %2").arg(file, f.errorString()));
        magic = f.read(20);
    }
    if (magic.startsWith(QByteArray("SQLite format 3\0", 16)))
        return Kind::Sqlite;
    if (magic.startsWith(QByteArray("\0\1\0\0Standard J", 14)) ||
        magic.startsWith(QByteArray("\0\1\0\0Standard A", 14)))
        return Kind::Access;
    // Zip packages (.xlsx) and compound files (.xls): the workbook reader tells them apart.
    if (magic.startsWith("PK\x03\x04") || magic.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
        return Kind::Workbook;
    static const QStringList text = {"csv", "txt", "tab", "tsv", "asc"};
    if (text.contains(QFileInfo(file).suffix().toLower()))
        return Kind::Text;
    throw Exception(tr("cannot tell what kind of data the file \"%1\" holds: give a CSV file "
                       "(.csv, .txt, .tab, .tsv), a workbook (.xlsx, .xls), a SQLite database or "
                       "an Access database (.mdb)")
                        .arg(file));
}

QString connectionStringFor(const QString &file, Kind kind)
{
    TConnectionString cs;
    switch (kind) {
    case Kind::Sqlite:
        cs.setValue(QStringLiteral("Provider"), QStringLiteral("SQLite"));
        cs.setValue(QStringLiteral("Data Source"), file);
        break;
    case Kind::Access:
    case Kind::Workbook:
        cs.setValue(QStringLiteral("Provider"), QStringLiteral("Microsoft.Jet.OLEDB.4.0"));
        cs.setValue(QStringLiteral("Data Source"), file);
        cs.setValue(QStringLiteral("Mode"), QStringLiteral("Read"));
        if (kind == Kind::Workbook)
            cs.setValue(QStringLiteral("Extended Properties"), QStringLiteral("excel 8.0"));
        break;
    case Kind::Text: {
        // The text driver's form, as the data source dialogs write it: its ODBC string nested
        // in Extended Properties, the folder being the database and each file a table.
        TConnectionString odbc;
        odbc.setValue(QStringLiteral("DBQ"), QFileInfo(file).absolutePath());
        odbc.setValue(QStringLiteral("FIL"), QStringLiteral("text"));
        cs.setValue(QStringLiteral("Provider"), QStringLiteral("MSDASQL.1"));
        cs.setValue(QStringLiteral("Mode"), QStringLiteral("Read"));
        cs.setValue(QStringLiteral("Extended Properties"), odbc.toString());
        break;
    }
    }
    return cs.toString();
}

// The name as the source lists it; a name it does not list is refused with the ones it does.
QString listedTable(const QStringList &tables, const QString &wanted, const QString &file)
{
    for (const QString &name : tables) {
        if (name.compare(wanted, Qt::CaseInsensitive) == 0)
            return name;
    }
    throw Exception(
        tables.isEmpty()
            ? tr("the data file \"%1\" holds no table \"%2\"; it holds none").arg(file, wanted)
            : tr("the data file \"%1\" holds no table \"%2\"; it holds: %3")
                  .arg(file, wanted, tables.join(QStringLiteral(", "))));
}

QString bracketed(const QString &name)
{
    return u'[' + QString(name).replace(u']', QStringLiteral("]]")) + u']';
}

} // namespace

TDataFileSource TDataFileSource::open(const QString &file, const QString &table,
                                      const QString &templateTable, TDataConnection &connection)
{
    const QFileInfo info(file);
    if (!info.exists())
        throw Exception(
            QCoreApplication::translate("DataFileSource", "the data file \"%1\" does not exist")
                .arg(file));
    if (!info.isFile())
        throw Exception(
            QCoreApplication::translate("DataFileSource", "the data file \"%1\" is not a file")
                .arg(file));
    const Kind kind = kindOf(file);
    TDataFileSource source;
    source.connectionString = connectionStringFor(info.absoluteFilePath(), kind);
    source.paths = QStringList{info.absoluteFilePath()};

    connection.setConnectionString(source.connectionString);
    try {
        const QStringList tables = connection.tableNames();
        if (kind == Kind::Text) {
            // The folder's other files are tables too, but the file named is the one meant.
            // Named as the text driver names a file: "people.csv" is the table "people#csv".
            const QString own = info.fileName().replace(u'.', u'#');
            if (!table.isEmpty() && table.compare(own, Qt::CaseInsensitive) != 0)
                throw Exception(QCoreApplication::translate(
                                    "DataFileSource",
                                    "the data file \"%1\" is one table, \"%2\"; --table "
                                    "\"%3\" does not name it")
                                    .arg(file, own, table));
            source.table = listedTable(tables, own, file);
        } else if (!table.isEmpty()) {
            source.table = listedTable(tables, table, file);
        } else if (tables.size() == 1) {
            source.table = tables.first();
        } else if (!templateTable.isEmpty() &&
                   tables.contains(templateTable, Qt::CaseInsensitive)) {
            source.table = listedTable(tables, templateTable, file);
        } else if (tables.isEmpty()) {
            throw Exception(
                QCoreApplication::translate("DataFileSource", "the data file \"%1\" holds no table")
                    .arg(file));
        } else {
            throw Exception(QCoreApplication::translate(
                                "DataFileSource",
                                "the data file \"%1\" holds several tables (%2): choose one with "
                                "--table NAME")
                                .arg(file, tables.join(QStringLiteral(", "))));
        }
        source.sql = QStringLiteral("SELECT * FROM ") + bracketed(source.table);

        source.records = countRecords(connection, QStringLiteral("SELECT COUNT(*) FROM ") +
                                                      bracketed(source.table));
    } catch (const EProviderError &e) {
        throw Exception(QStringLiteral("%1: %2").arg(file, e.message()));
    }
    return source;
}

std::optional<int> countRecords(TDataConnection &connection, const QString &sql,
                                const QString &paramValues)
{
    TDataQuery count;
    count.setConnection(&connection);
    count.setSQL(sql);
    count.parseParameters();
    if (count.paramCount() > 0 && !ApplyParameters(count, paramValues))
        return std::nullopt;
    count.open();
    bool ok = false;
    const qint64 n = count.eof() ? -1 : count.integer(0, &ok);
    count.close();
    if (!ok || n < 0 || n > INT_MAX)
        return std::nullopt;
    return int(n);
}
