#include "FieldTypes.h"
#include "ProviderError.h"
#include "Providers.h"
#include "SqliteImport.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QtEndian>

#include <mdbtools.h>

#include <cstring>
#include <memory>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("AccessImport", text);
}

int typeIndex(const char *name)
{
    for (int i = 0; i < FieldTypeCount; ++i) {
        if (qstrcmp(FieldTypeNames[i], name) == 0)
            return i;
    }
    return 0;
}

struct MdbCloser
{
    void operator()(MdbHandle *mdb) const { mdb_close(mdb); }
};
struct TableFreer
{
    void operator()(MdbTableDef *table) const { mdb_free_tabledef(table); }
};
using MdbPtr = std::unique_ptr<MdbHandle, MdbCloser>;
using TablePtr = std::unique_ptr<MdbTableDef, TableFreer>;

// Memo texts are copied into the bound buffer; 64 K characters of UTF-8 fit.
constexpr size_t BindSize = 256 * 1024;

int columnType(const MdbColumn *col)
{
    switch (col->col_type) {
    case MDB_BOOL:
        return typeIndex("Boolean");
    case MDB_BYTE:
        return typeIndex("Word");
    case MDB_INT:
        return typeIndex("Smallint");
    case MDB_LONGINT:
        return typeIndex(col->is_long_auto ? "AutoInc" : "Integer");
    case MDB_MONEY:
        return typeIndex("Currency");
    case MDB_FLOAT:
    case MDB_DOUBLE:
        return typeIndex("Float");
    case MDB_DATETIME:
        return typeIndex("DateTime");
    case MDB_BINARY:
        return typeIndex("Bytes");
    case MDB_TEXT:
        return typeIndex("WideString");
    case MDB_OLE:
        return typeIndex("Blob");
    case MDB_MEMO:
        return typeIndex("Memo");
    case MDB_REPID:
        return typeIndex("Guid");
    case MDB_NUMERIC:
        return typeIndex("FMTBcd");
    default:
        return typeIndex("WideString");
    }
}

QVariant value(MdbHandle *mdb, MdbColumn *col, const char *buffer, int length)
{
    const QByteArray raw(buffer, length);
    switch (col->col_type) {
    case MDB_BOOL:
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT: {
        bool ok = false;
        const qlonglong v = raw.toLongLong(&ok);
        return ok ? QVariant(v) : QVariant(QString::fromUtf8(raw));
    }
    case MDB_MONEY:
    case MDB_FLOAT:
    case MDB_DOUBLE:
    case MDB_NUMERIC: {
        bool ok = false;
        const double v = raw.toDouble(&ok);
        return ok ? QVariant(v) : QVariant(QString::fromUtf8(raw));
    }
    case MDB_DATETIME: {
        const QDateTime dt =
            QDateTime::fromString(QString::fromLatin1(raw), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        return dt.isValid() ? QVariant(dt) : QVariant(QString::fromUtf8(raw));
    }
    case MDB_OLE: {
        size_t size = 0;
        void *data = mdb_ole_read_full(mdb, col, &size);
        if (!data)
            return QByteArray();
        QByteArray bytes(static_cast<const char *>(data), qsizetype(size));
        g_free(data);
        return bytes;
    }
    case MDB_BINARY:
        return raw;
    default:
        return QString::fromUtf8(raw);
    }
}

void importTable(TSqliteProvider &target, MdbHandle *mdb, MdbCatalogEntry *entry,
                 const QString &file)
{
    TablePtr table(mdb_read_table(entry));
    const QString name = QString::fromUtf8(entry->object_name);
    if (!table || !mdb_read_columns(table.get()))
        throw EProviderError(
            tr("%1: the table \"%2\" cannot be read; the file is damaged.").arg(file, name));
    mdb_rewind_table(table.get());
    const unsigned n = table->num_cols;
    std::vector<TSqliteTableWriter::Column> columns;
    std::vector<std::vector<char>> buffers(n, std::vector<char>(BindSize + 1));
    std::vector<int> lengths(n, 0);
    QStringList names;
    for (unsigned i = 0; i < n; ++i) {
        auto *col = static_cast<MdbColumn *>(g_ptr_array_index(table->columns, i));
        names.append(QString::fromUtf8(col->name));
        mdb_bind_column(table.get(), int(i) + 1, buffers[i].data(), &lengths[i]);
    }
    names = uniqueColumnNames(names);
    for (unsigned i = 0; i < n; ++i) {
        auto *col = static_cast<MdbColumn *>(g_ptr_array_index(table->columns, i));
        columns.push_back({names[int(i)], columnType(col)});
    }
    TSqliteTableWriter writer(target.database(), name, columns);
    std::vector<QVariant> row(n);
    std::vector<MdbField> fields(256);
    std::vector<bool> isNull(n);
    unsigned rowsRead = 0;
    while (mdb_fetch_row(table.get())) {
        ++rowsRead;
        // libmdb binds NULL and an empty text alike; the row's own null mask tells them apart.
        std::fill(isNull.begin(), isNull.end(), false);
        int start = 0;
        size_t size = 0;
        if (table->cur_row > 0 && mdb_find_row(mdb, int(table->cur_row) - 1, &start, &size) == 0) {
            const int count = mdb_crack_row(table.get(), start, size, fields.data());
            for (int f = 0; f < count && f < int(fields.size()); ++f) {
                const int c = fields[size_t(f)].colnum;
                if (c >= 0 && unsigned(c) < n)
                    isNull[size_t(c)] = fields[size_t(f)].is_null != 0;
            }
        }
        for (unsigned i = 0; i < n; ++i) {
            auto *col = static_cast<MdbColumn *>(g_ptr_array_index(table->columns, i));
            // A Yes/No column keeps its value in the null mask: it is never NULL.
            if (isNull[i] && col->col_type != MDB_BOOL) {
                row[i] = QVariant();
                continue;
            }
            const int length = std::clamp(lengths[i], 0, int(BindSize));
            row[i] = value(mdb, col, buffers[i].data(), length);
        }
        writer.addRow(row);
    }
    // libmdb ends a table quietly at a page it cannot read; the row count of the table's
    // definition is what shows that rows are missing.
    if (rowsRead < table->num_rows)
        throw EProviderError(tr("%1: the table \"%2\" holds %3 rows but only %4 can be read; "
                                "the file is damaged or truncated.")
                                 .arg(file, name)
                                 .arg(table->num_rows)
                                 .arg(rowsRead));
    writer.commit();
}

// libmdb walks each catalogue entry's property block ("LvProp") by the lengths its records
// state without checking them: a record or property of no length makes it loop for ever, and a
// record length past the block makes it read beyond its buffer (found by fuzzing). The blocks are
// checked here, read from the catalogue table itself, before libmdb reads the catalogue. The layout
// is the one libmdb reads: "KKD\0" or "MR2\0", then records of a 32-bit length and a 16-bit type;
// types 0 and 1 hold a block of properties (a 6-byte head with the block's name length at offset 4,
// the name, then properties that start with their 16-bit length). The list of names (type 0x80)
// always moves on and is left to libmdb.
bool propertyBlockReadable(const char *p, size_t size)
{
    // Without one of the two headers libmdb says "Unrecognized format." and reads no further.
    if (size < 4 || (std::memcmp(p, "KKD", 4) != 0 && std::memcmp(p, "MR2", 4) != 0))
        return true;
    const auto u16 = [p](size_t at) { return size_t(qFromLittleEndian<quint16>(p + at)); };
    for (size_t pos = 4; pos < size;) {
        if (size - pos < 6)
            return false;
        const qint32 length = qFromLittleEndian<qint32>(p + pos);
        if (length < 6 || size_t(length) > size - pos)
            return false;
        const size_t type = u16(pos + 4);
        const size_t begin = pos + 6;
        const size_t end = pos + size_t(length);
        if (type == 0x00 || type == 0x01) {
            if (end - begin < 6 || u16(begin + 4) > end - begin - 6)
                return false;
            // Only a property of no length stops libmdb for good; files that Access wrote give
            // lengths here that do not add up either, and libmdb reads past them.
            for (size_t at = begin + 6 + u16(begin + 4); at < end;) {
                const size_t record = end - at >= 2 ? u16(at) : 1;
                if (record == 0)
                    return false;
                at += record;
            }
        }
        pos = end;
    }
    return true;
}

void checkCatalogProperties(MdbHandle *mdb, const QString &file)
{
    MdbCatalogEntry objects{};
    objects.mdb = mdb;
    objects.object_type = MDB_TABLE;
    objects.table_pg = 2; // where every Jet file keeps MSysObjects
    std::strcpy(objects.object_name, "MSysObjects");
    TablePtr table(mdb_read_table(&objects));
    if (!table || !mdb_read_columns(table.get()))
        throw EProviderError(
            tr("%1: the table list cannot be read; the file is damaged.").arg(file));
    MdbColumn *props = nullptr;
    int number = 0;
    for (unsigned i = 0; i < table->num_cols; ++i) {
        auto *col = static_cast<MdbColumn *>(g_ptr_array_index(table->columns, i));
        if (std::strcmp(col->name, "LvProp") == 0) {
            props = col;
            number = int(i) + 1;
        }
    }
    if (!props)
        return;
    std::vector<char> buffer(BindSize + 1);
    int length = 0;
    mdb_rewind_table(table.get());
    mdb_bind_column(table.get(), number, buffer.data(), &length);
    while (mdb_fetch_row(table.get())) {
        if (length <= 0)
            continue;
        size_t size = 0;
        void *data = mdb_ole_read_full(mdb, props, &size);
        const bool readable = !data || propertyBlockReadable(static_cast<const char *>(data), size);
        g_free(data);
        if (!readable)
            throw EProviderError(
                tr("%1: the table list cannot be read; the file is damaged.").arg(file));
    }
}

} // namespace

void importAccess(TSqliteProvider &target, const QString &file)
{
    const QFileInfo info(file);
    if (!info.isFile())
        throw EProviderError(tr("%1: the file does not exist.").arg(file));
    MdbPtr mdb(mdb_open(QFile::encodeName(file).constData(), MDB_NOFLAGS));
    if (!mdb)
        throw EProviderError(tr("%1: this is not an Access database, or it is damaged.").arg(file));
    // Every file is whole pages: 2 KB for Jet 3, 4 KB for Jet 4. A file cut inside a page is
    // truncated, and libmdb would read on and quietly return fewer rows. A few stray bytes after
    // the last page (one of the shipped sample files has one) are no truncation.
    constexpr qint64 StrayTail = 64;
    if (mdb->fmt && info.size() % mdb->fmt->pg_size > StrayTail)
        throw EProviderError(tr("%1: the file is truncated (it ends inside a page).").arg(file));
    mdb_set_date_fmt(mdb.get(), "%Y-%m-%d %H:%M:%S");
    mdb_set_boolean_fmt_numbers(mdb.get());
    mdb_set_bind_size(mdb.get(), BindSize);
    checkCatalogProperties(mdb.get(), file);
    if (!mdb_read_catalog(mdb.get(), MDB_ANY))
        throw EProviderError(
            tr("%1: the table list cannot be read; the file is damaged.").arg(file));
    // A file cut at a page boundary passes the test above, and libmdb then reads a shorter
    // catalogue or table definitions past the end as if nothing were missing.
    const qint64 pages = mdb->fmt ? info.size() / mdb->fmt->pg_size : 0;
    bool listed = false;
    for (unsigned i = 0; i < mdb->num_catalog; ++i) {
        auto *entry = static_cast<MdbCatalogEntry *>(g_ptr_array_index(mdb->catalog, i));
        if (entry->object_type == MDB_TABLE && qint64(entry->table_pg) >= pages)
            throw EProviderError(
                tr("%1: the file is truncated (the table \"%2\" lies past its end).")
                    .arg(file, QString::fromUtf8(entry->object_name)));
        if (entry->object_type != MDB_TABLE || qstricmp(entry->object_name, "MSysObjects") != 0)
            continue;
        listed = true;
        TablePtr catalog(mdb_read_table(entry));
        if (!catalog || catalog->num_rows > mdb->num_catalog)
            throw EProviderError(
                tr("%1: the file is truncated (its table list is incomplete).").arg(file));
    }
    if (!listed)
        throw EProviderError(
            tr("%1: the file is truncated or damaged (it has no table list).").arg(file));
    for (unsigned i = 0; i < mdb->num_catalog; ++i) {
        auto *entry = static_cast<MdbCatalogEntry *>(g_ptr_array_index(mdb->catalog, i));
        if (entry->object_type != MDB_TABLE || mdb_is_system_table(entry))
            continue;
        importTable(target, mdb.get(), entry, file);
    }
}
