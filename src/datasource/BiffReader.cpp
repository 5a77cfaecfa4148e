/*
 * Reads Excel 97-2003 workbooks in two steps. readWorkbookStream opens the compound-file container
 * and returns its workbook stream, and readBiffWorkbook turns that stream's records into sheets of
 * cells. CompoundFile follows sector chains through the allocation tables, RecordStream walks
 * records as views into the stream, and Chunks reads strings that continue across several records.
 * The globals part is read first, collecting sheet offsets, shared strings, number formats and the
 * styles that refer to them. Each sheet's records are then read from its offset, and number cells
 * are marked as dates by their style. Inconsistent data throws EProviderError through damaged.
 */
#include "BiffReader.h"

#include "ProviderError.h"

#include <QCoreApplication>
#include <QHash>
#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <map>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("BiffReader", text);
}

// Every structural fault ends here, so callers see one exception type whose message names the file
// and the part found faulty.
[[noreturn]] void damaged(const QString &file, const QString &what)
{
    throw EProviderError(tr("%1: the workbook is damaged (%2).").arg(file, what));
}

quint16 u16(const char *p)
{
    return qFromLittleEndian<quint16>(p);
}
quint32 u32(const char *p)
{
    return qFromLittleEndian<quint32>(p);
}

constexpr quint32 EndOfChain = 0xFFFFFFFE;
constexpr quint32 FreeSector = 0xFFFFFFFF;

class CompoundFile
{
public:
    CompoundFile(const QByteArray &data, const QString &file) : m_data(data), m_file(file)
    {
        static const char signature[8] = {'\xD0', '\xCF', '\x11', '\xE0',
                                          '\xA1', '\xB1', '\x1A', '\xE1'};
        if (data.size() < 512 || std::memcmp(data.constData(), signature, 8) != 0)
            throw EProviderError(tr("%1: this is not an Excel 97-2003 workbook.").arg(file));
        const char *h = data.constData();
        // The header stores sector sizes as powers of two. Only 512- or 4096-byte sectors with
        // 64-byte mini sectors are accepted.
        const int sectorShift = u16(h + 0x1E);
        const int miniShift = u16(h + 0x20);
        if ((sectorShift != 9 && sectorShift != 12) || miniShift != 6)
            damaged(file, tr("sector sizes"));
        m_sectorSize = 1 << sectorShift;
        m_miniSize = 1 << miniShift;
        // Streams smaller than this cutoff live in the mini stream; see stream().
        m_miniCutoff = u32(h + 0x38);
        const quint32 fatSectors = u32(h + 0x2C);
        const quint32 firstDir = u32(h + 0x30);
        const quint32 firstMiniFat = u32(h + 0x3C);
        quint32 difatSector = u32(h + 0x44);
        const quint32 difatCount = u32(h + 0x48);

        // Counts beyond the sectors the file has are damage, and would make the tables below
        // grow without end.
        const quint64 fileSectors = quint64(data.size()) / quint64(m_sectorSize);
        if (fatSectors > fileSectors || difatCount > fileSectors)
            damaged(file, tr("sector table"));
        // The FAT sectors: 109 in the header, the rest in the DIFAT chain.
        std::vector<quint32> fatList;
        // The header's list begins at 0x4C, four bytes per sector number, and the loop stops as
        // soon as fatSectors numbers are known.
        for (int i = 0; i < 109 && fatList.size() < fatSectors; ++i)
            fatList.push_back(u32(h + 0x4C + 4 * i));
        for (quint32 n = 0; n < difatCount && fatList.size() < fatSectors; ++n) {
            const char *s = sector(difatSector);
            // The last four bytes of a DIFAT sector link to the next one, so a 512-byte sector
            // holds 127 entries.
            const int perSector = m_sectorSize / 4 - 1;
            for (int i = 0; i < perSector && fatList.size() < fatSectors; ++i)
                fatList.push_back(u32(s + 4 * i));
            difatSector = u32(s + 4 * perSector);
        }
        // A DIFAT chain that runs out before all FAT sectors are listed counts as damage.
        if (fatList.size() < fatSectors)
            damaged(file, tr("sector table"));
        for (quint32 fatSector : fatList) {
            const char *s = sector(fatSector);
            // Each FAT sector adds sectorSize/4 entries, one per sector of the file: 128 entries
            // for 512-byte sectors.
            for (int i = 0; i < m_sectorSize / 4; ++i)
                m_fat.push_back(u32(s + 4 * i));
        }
        m_directory = chain(firstDir, m_fat, false, -1);
        // The directory must hold at least one 128-byte entry.
        if (m_directory.size() < 128)
            damaged(file, tr("directory"));
        // No mini FAT is read when its start is one of the two end markers. m_miniFat then stays
        // empty, and any small stream fails as a damaged chain.
        if (firstMiniFat != EndOfChain && firstMiniFat != FreeSector) {
            const QByteArray miniFat = chain(firstMiniFat, m_fat, false, -1);
            for (qsizetype i = 0; i + 4 <= miniFat.size(); i += 4)
                m_miniFat.push_back(u32(miniFat.constData() + i));
        }
    }

    QByteArray stream(const QString &name)
    {
        // The first directory entry is the root, whose start sector begins the mini stream.
        const char *root = m_directory.constData();
        for (qsizetype off = 0; off + 128 <= m_directory.size(); off += 128) {
            const char *e = m_directory.constData() + off;
            // The name is UTF-16, and nameBytes counts its terminator: "Workbook" has 18 bytes and
            // gives 8 characters. The length is capped at the 64-byte name field.
            const int nameBytes = std::min<int>(u16(e + 0x40), 64);
            // Only entries whose type byte at 0x42 is 2 are compared; all others are skipped.
            if (e[0x42] != 2 || nameBytes < 2)
                continue;
            const QString entryName =
                QString::fromUtf16(reinterpret_cast<const char16_t *>(e), nameBytes / 2 - 1);
            if (entryName.compare(name, Qt::CaseInsensitive) != 0)
                continue;
            const quint32 start = u32(e + 0x74);
            // With 512-byte sectors only a 32-bit size is read; otherwise all 64 bits are read.
            const quint64 size =
                m_sectorSize == 512 ? u32(e + 0x78) : qFromLittleEndian<quint64>(e + 0x78);
            // A stated size larger than the whole file is rejected before chain() gathers data for
            // it.
            if (size > quint64(m_data.size()))
                damaged(m_file, tr("stream size"));
            // The mini stream is loaded from the FAT once, on first need, and kept for later small
            // streams.
            if (size < m_miniCutoff) {
                if (m_miniStream.isNull())
                    m_miniStream = chain(u32(root + 0x74), m_fat, false, -1);
                return chain(start, m_miniFat, true, qint64(size));
            }
            return chain(start, m_fat, false, qint64(size));
        }
        return QByteArray();
    }

private:
    const char *sector(quint32 n) const
    {
        // Sector n starts one sector past the file's start, because the header takes the first
        // sector's place: with 512-byte sectors, sector 0 is at byte 512.
        const qint64 offset = (qint64(n) + 1) * m_sectorSize;
        // Numbers of 0xFFFFFFFA and above are refused, together with any sector that would end
        // past the data.
        if (n >= 0xFFFFFFFA || offset + m_sectorSize > m_data.size())
            damaged(m_file, tr("sector %1 lies past the end of the file").arg(n));
        return m_data.constData() + offset;
    }

    // Follows a chain; a chain longer than the table has entries is a loop.
    QByteArray chain(quint32 start, const std::vector<quint32> &table, bool mini, qint64 size) const
    {
        QByteArray out;
        quint32 n = start;
        size_t steps = 0;
        const int unit = mini ? m_miniSize : m_sectorSize;
        // A chain visits each sector once at most: more steps than sectors is a loop.
        const size_t limit =
            std::min(table.size(), size_t((mini ? m_miniStream.size() : m_data.size()) / unit) + 1);
        while (n != EndOfChain) {
            // A link outside the table, FreeSector included, counts as damage.
            if (n >= table.size() || ++steps > limit)
                damaged(m_file, tr("sector chain"));
            if (mini) {
                // Mini sector n lies n times 64 bytes into the mini stream.
                const qint64 offset = qint64(n) * unit;
                if (offset + unit > m_miniStream.size())
                    damaged(m_file, tr("mini stream"));
                out.append(m_miniStream.constData() + offset, unit);
            } else {
                out.append(sector(n), unit);
            }
            // With a known size, reading stops once enough units are gathered, so a chain need not
            // end exactly where its stream does.
            if (size >= 0 && out.size() >= size)
                break;
            n = table[n];
        }
        if (size >= 0) {
            if (out.size() < size)
                damaged(m_file, tr("stream shorter than its size"));
            // The padding of the last unit beyond the stated size is cut off.
            out.truncate(size);
        }
        return out;
    }

    // Only a reference is held, so the caller's data must outlive the object, as it does in
    // readWorkbookStream.
    const QByteArray &m_data;
    QString m_file;
    int m_sectorSize = 512;
    int m_miniSize = 64;
    quint32 m_miniCutoff = 4096;
    std::vector<quint32> m_fat;
    std::vector<quint32> m_miniFat;
    QByteArray m_directory;
    QByteArray m_miniStream;
};

// Reads across a record and its CONTINUE records; a string's characters that cross into a
// CONTINUE record start there with a fresh options byte.
class Chunks
{
public:
    Chunks(std::vector<QByteArrayView> chunks, const QString &file)
        : m_chunks(std::move(chunks)), m_file(file)
    {}
    // m_chunk and m_pos name the next byte to read. The reader is at its end once every chunk is
    // used up.
    bool atEnd() const { return m_chunk >= m_chunks.size(); }
    quint8 byte()
    {
        // Exhausted chunks are passed over first, so single bytes, words and skips run straight
        // across chunk borders without an options byte.
        settle();
        if (atEnd())
            damaged(m_file, tr("string table"));
        return quint8(m_chunks[m_chunk][m_pos++]);
    }
    quint16 word()
    {
        const quint8 lo = byte();
        // The first byte read is the low one.
        return quint16(lo | (byte() << 8));
    }
    quint32 dword()
    {
        const quint16 lo = word();
        return quint32(lo | (quint32(word()) << 16));
    }
    void skip(quint32 n)
    {
        while (n > 0) {
            settle();
            if (atEnd())
                damaged(m_file, tr("string table"));
            // Each step skips at most the rest of the current chunk, so one skip may span several
            // chunks.
            const quint32 step = std::min<quint32>(n, quint32(m_chunks[m_chunk].size() - m_pos));
            m_pos += step;
            n -= step;
        }
    }
    QString chars(quint32 count, bool wide)
    {
        QString s;
        s.reserve(count);
        while (count > 0) {
            if (atEnd())
                damaged(m_file, tr("string table"));
            // Only here does a chunk border count. The next chunk begins with an options byte
            // whose bit 0 says whether the rest uses two bytes per character, so a string may
            // change width partway through.
            if (m_pos >= m_chunks[m_chunk].size()) {
                ++m_chunk;
                m_pos = 0;
                if (atEnd())
                    damaged(m_file, tr("string table"));
                wide = (byte() & 1) != 0;
            }
            const QByteArrayView c = m_chunks[m_chunk];
            if (wide) {
                // A wide character must lie within one chunk.
                if (m_pos + 2 > c.size())
                    damaged(m_file, tr("string split inside a character"));
                s += QChar(u16(c.constData() + m_pos));
                m_pos += 2;
            } else {
                s += QChar(uchar(c[m_pos]));
                m_pos += 1;
            }
            --count;
        }
        return s;
    }
    // An XLUnicodeRichExtendedString: count, options, runs, extension, characters.
    QString richString()
    {
        // The count is in characters, not bytes. Bit 3 of options adds a 16-bit run count, and bit
        // 2 adds a 32-bit extension size.
        const quint16 count = word();
        const quint8 options = byte();
        const quint16 runs = (options & 0x08) ? word() : 0;
        const quint32 ext = (options & 0x04) ? dword() : 0;
        // No options byte when the characters start in the next record: chars() reads it.
        const QString s = chars(count, options & 1);
        // The formatting runs take four bytes each and the extension takes its stated size. Both
        // follow the characters and are skipped.
        skip(quint32(runs) * 4);
        skip(ext);
        return s;
    }

private:
    void settle()
    {
        // Passes over chunks already read, including empty ones.
        while (m_chunk < m_chunks.size() && m_pos >= m_chunks[m_chunk].size()) {
            ++m_chunk;
            m_pos = 0;
        }
    }
    std::vector<QByteArrayView> m_chunks;
    QString m_file;
    size_t m_chunk = 0;
    qsizetype m_pos = 0;
};

double rkValue(quint32 rk)
{
    double v;
    // When bit 1 is set, the upper 30 bits are a signed integer, so rk 10 gives 2. Otherwise they
    // are the top 30 bits of a double whose other bits are zero. Bit 0 divides by 100, so rk 11
    // gives 0.02.
    if (rk & 2) {
        v = double(qint32(rk) >> 2);
    } else {
        const quint64 bits = quint64(rk & 0xFFFFFFFC) << 32;
        std::memcpy(&v, &bits, sizeof v);
    }
    return (rk & 1) ? v / 100 : v;
}

// A record's data points into the stream: no copy per record.
struct Record
{
    quint16 id;
    QByteArrayView data;
};

class RecordStream
{
public:
    RecordStream(const QByteArray &stream, const QString &file) : m_s(stream), m_file(file) {}
    void seek(qsizetype pos) { m_pos = pos; }
    // The end is kept within the stream, so a later sheet offset cannot widen reading past it.
    void setEnd(qsizetype end) { m_end = std::min(end, m_s.size()); }
    bool next(Record &r)
    {
        // Each record is a 16-bit id and a 16-bit length, followed by that many bytes. Fewer than
        // four bytes left ends the records quietly.
        if (m_pos + 4 > m_end)
            return false;
        r.id = u16(m_s.constData() + m_pos);
        const quint16 len = u16(m_s.constData() + m_pos + 2);
        // A record whose length runs past the end counts as damage, not as a quiet end.
        if (m_pos + 4 + len > m_end)
            damaged(m_file, tr("a record runs past the end of its sheet or stream"));
        r.data = QByteArrayView(m_s).sliced(m_pos + 4, len);
        m_pos += 4 + len;
        return true;
    }
    // 0 stands for "no record left", and the callers' loops test for it.
    quint16 peek() const { return m_pos + 4 <= m_end ? u16(m_s.constData() + m_pos) : 0; }

private:
    const QByteArray &m_s;
    QString m_file;
    qsizetype m_pos = 0;
    qsizetype m_end = m_s.size();
};

// A short string: count (8 or 16 bits), options, characters.
QString shortString(QByteArrayView d, qsizetype pos, bool count16, const QString &file)
{
    // At least the count and the options byte must be present.
    if (pos + (count16 ? 3 : 2) > d.size())
        damaged(file, tr("string"));
    const quint16 count = count16 ? u16(d.constData() + pos) : quint8(d[pos]);
    pos += count16 ? 2 : 1;
    const bool wide = d[pos] & 1;
    const bool rich = d[pos] & 0x08;
    const bool ext = d[pos] & 0x04;
    ++pos;
    // A rich string carries a 16-bit run count, and an extended one a 32-bit size, before its
    // characters. Only these fields are skipped, because the runs themselves follow the
    // characters.
    if (rich)
        pos += 2;
    if (ext)
        pos += 4;
    // All characters must fit: 5 wide characters need 10 bytes from pos.
    if (pos + qsizetype(count) * (wide ? 2 : 1) > d.size())
        damaged(file, tr("string"));
    QString s;
    s.reserve(count);
    for (int i = 0; i < count; ++i)
        s += wide ? QChar(u16(d.constData() + pos + 2 * i)) : QChar(uchar(d[pos + i]));
    return s;
}

void need(const Record &r, int size, const QString &file)
{
    // The message gives the record id as four hex digits, such as 00fd.
    if (r.data.size() < size)
        damaged(file, tr("record 0x%1 is too short").arg(r.id, 4, 16, QLatin1Char('0')));
}

} // namespace

QByteArray readWorkbookStream(const QByteArray &file, const QString &fileName)
{
    CompoundFile cfb(file, fileName);
    // A stream named Workbook is tried before one named Book, and names match regardless of case.
    QByteArray stream = cfb.stream(QStringLiteral("Workbook"));
    if (stream.isEmpty())
        stream = cfb.stream(QStringLiteral("Book"));
    if (stream.isEmpty())
        throw EProviderError(tr("%1: the file holds no workbook.").arg(fileName));
    return stream;
}

TBiffWorkbook readBiffWorkbook(const QByteArray &stream, const QString &file, bool formulasOnly)
{
    RecordStream records(stream, file);
    Record r;
    // The first record must have id 0x0809 and a version field of 0x0600. Other values are
    // refused, each with its own message.
    if (!records.next(r) || r.id != 0x0809 || r.data.size() < 2)
        throw EProviderError(tr("%1: this is not an Excel 97-2003 workbook.").arg(file));
    if (u16(r.data.constData()) != 0x0600)
        throw EProviderError(
            tr("%1: the workbook is in an Excel format older than 97, which cannot be read.")
                .arg(file));

    struct SheetRef
    {
        quint32 offset;
        QString name;
    };
    std::vector<SheetRef> refs;
    QStringList sst;
    QHash<int, QString> formats;
    std::vector<int> xfFormats;
    bool date1904 = false;
    // The globals part runs up to the first record 0x000A.
    while (records.next(r) && r.id != 0x000A) {
        switch (r.id) {
        case 0x002F:
            // A record 0x002F stops the whole read before any sheet is read.
            throw EProviderError(tr("%1: the workbook is password protected.").arg(file));
        case 0x0022:
            need(r, 2, file);
            // A value of 1 sets date1904, which every sheet then carries for its date cells.
            date1904 = u16(r.data.constData()) == 1;
            break;
        case 0x0085: // BOUNDSHEET
            need(r, 8, file);
            // The offset at 0 is where the sheet's records start in the stream. The name is a
            // short string with an 8-bit count at 6.
            if (quint8(r.data[5]) == 0) // worksheets only
                refs.push_back({u32(r.data.constData()), shortString(r.data, 6, false, file)});
            break;
        case 0x041E: // FORMAT
            need(r, 5, file);
            // The format id at 0 is the key that styles refer to. A later FORMAT with the same id
            // replaces the earlier one.
            formats.insert(u16(r.data.constData()), shortString(r.data, 2, true, file));
            break;
        case 0x00E0: // XF
            need(r, 4, file);
            // XF records are numbered by their order, so an index into xfFormats is the style
            // number that cells carry, and the value there is that style's format id.
            xfFormats.push_back(u16(r.data.constData() + 2));
            break;
        case 0x00FC: { // SST and its CONTINUE records; formula results never refer to it
            if (formulasOnly)
                break;
            need(r, 8, file);
            // Strings start 8 bytes in, after the total and unique counts. Each following CONTINUE
            // record becomes one more chunk.
            std::vector<QByteArrayView> chunks{r.data.sliced(8)};
            const quint32 unique = u32(r.data.constData() + 4);
            while (records.peek() == 0x003C) {
                records.next(r);
                chunks.push_back(r.data);
            }
            Chunks reader(std::move(chunks), file);
            // Reading stops at the stated count or when the chunks run out, whichever comes first.
            // A short table therefore yields fewer strings, and a later index past them fails.
            for (quint32 i = 0; i < unique && !reader.atEnd(); ++i)
                sst.append(reader.richString());
            break;
        }
        default:
            break;
        }
    }
    auto isDateXf = [&](int xf) {
        // A style number outside the XF list is never a date. Otherwise a format defined in the
        // file is judged by its text, and an id without one by isBuiltinDateFormat.
        if (xf < 0 || size_t(xf) >= xfFormats.size())
            return false;
        const int id = xfFormats[size_t(xf)];
        return formats.contains(id) ? isDateFormat(formats.value(id)) : isBuiltinDateFormat(id);
    };

    // Each sheet's records end where the next sheet's begin, so a damaged file cannot make the
    // same records be read again and again.
    std::vector<quint32> starts;
    for (const SheetRef &ref : refs)
        starts.push_back(ref.offset);
    std::sort(starts.begin(), starts.end());
    // Two sheets at one offset would share records, so this is treated as damage.
    if (std::adjacent_find(starts.begin(), starts.end()) != starts.end())
        damaged(file, tr("two sheets begin at the same place"));
    TBiffWorkbook book;
    for (const SheetRef &ref : refs) {
        TSheet sheet;
        sheet.name = ref.name;
        sheet.date1904 = date1904;
        if (ref.offset >= quint32(stream.size()))
            damaged(file, tr("sheet \"%1\" lies past the end of the stream").arg(ref.name));
        // Each sheet ends at the next larger offset: sheets at 200 and 900 in a 1500-byte stream
        // read bytes 200 to 900 and 900 to 1500.
        const auto after = std::upper_bound(starts.begin(), starts.end(), ref.offset);
        const qsizetype end = after == starts.end() ? stream.size() : qsizetype(*after);
        records.seek(ref.offset);
        records.setEnd(end);
        // The sheet must open with the same record id that the stream opened with.
        if (!records.next(r) || r.id != 0x0809)
            damaged(file, tr("sheet \"%1\" does not begin where the workbook says").arg(ref.name));
        // Rows by number while reading: only rows with cells take memory.
        std::map<int, std::vector<std::pair<int, TSheetCell>>> rows;
        // Set for each record before its switch, so that put knows whether the current cell comes
        // from a FORMULA record.
        bool formula = false;
        // Cells stay sorted by column within a row, and a second cell at the same row and column
        // replaces the first.
        auto put = [&](int row, int col, const TSheetCell &cell) {
            // With formulasOnly, only FORMULA results are kept and every other cell is dropped.
            if (formulasOnly && !formula)
                return;
            auto &cells = rows[row];
            auto it = std::lower_bound(cells.begin(), cells.end(), col,
                                       [](const auto &p, int c) { return p.first < c; });
            if (it != cells.end() && it->first == col)
                it->second = cell;
            else
                cells.insert(it, {col, cell});
        };
        auto numberCell = [&](int xf, double v) {
            TSheetCell c;
            c.kind = isDateXf(xf) ? TSheetCell::Date : TSheetCell::Number;
            c.number = v;
            return c;
        };
        while (records.next(r) && r.id != 0x000A) {
            const char *d = r.data.constData();
            formula = r.id == 0x0006;
            switch (r.id) {
            case 0x00FD: { // LABELSST
                if (formulasOnly)
                    break;
                need(r, 10, file);
                // The shared string index sits at 6, after row, column and style. An index past
                // the strings read counts as damage.
                const quint32 index = u32(d + 6);
                if (index >= quint32(sst.size()))
                    damaged(file, tr("a cell refers to a missing shared string"));
                TSheetCell c;
                c.kind = TSheetCell::Text;
                c.text = sst[int(index)];
                put(u16(d), u16(d + 2), c);
                break;
            }
            case 0x0204:   // LABEL
            case 0x00D6: { // RSTRING
                need(r, 9, file);
                TSheetCell c;
                c.kind = TSheetCell::Text;
                // LABEL and RSTRING keep their text inline, as a short string with a 16-bit count
                // at 6.
                c.text = shortString(r.data, 6, true, file);
                put(u16(d), u16(d + 2), c);
                break;
            }
            case 0x0203: { // NUMBER
                need(r, 14, file);
                // The value is a little-endian double after row, column and style, and the style
                // decides between date and number.
                const double v = qFromLittleEndian<double>(d + 6);
                put(u16(d), u16(d + 2), numberCell(u16(d + 4), v));
                break;
            }
            case 0x027E: // RK
                need(r, 10, file);
                put(u16(d), u16(d + 2), numberCell(u16(d + 4), rkValue(u32(d + 6))));
                break;
            case 0x00BD: { // MULRK
                need(r, 6, file);
                const int row = u16(d);
                const int first = u16(d + 2);
                // After row and first column, each cell takes six bytes, a 16-bit style and a
                // 32-bit RK value, and two bytes of last column close the record. An 18-byte
                // record therefore holds (18 - 6) / 6 = 2 cells, at columns first and first + 1.
                const int count = int((r.data.size() - 6) / 6);
                for (int i = 0; i < count; ++i) {
                    const char *e = d + 4 + 6 * i;
                    put(row, first + i, numberCell(u16(e), rkValue(u32(e + 2))));
                }
                break;
            }
            case 0x0205: { // BOOLERR
                need(r, 8, file);
                TSheetCell c;
                // A nonzero byte 7 marks an error, whose code is not kept. Otherwise byte 6 is the
                // boolean.
                if (d[7]) {
                    c.kind = TSheetCell::Error;
                    c.text = QStringLiteral("#ERROR");
                } else {
                    c.kind = TSheetCell::Boolean;
                    c.number = d[6] ? 1 : 0;
                }
                put(u16(d), u16(d + 2), c);
                break;
            }
            case 0x0006: { // FORMULA: the result the file cached
                need(r, 20, file);
                const int row = u16(d), col = u16(d + 2), xf = u16(d + 4);
                const char *result = d + 6;
                // The cached result is 8 bytes at offset 6. Unless its last two bytes are 0xFFFF,
                // the 8 bytes are a double, typed by the cell's style like any number.
                if (u16(result + 6) != 0xFFFF) {
                    put(row, col, numberCell(xf, qFromLittleEndian<double>(result)));
                    break;
                }
                TSheetCell c;
                switch (quint8(result[0])) {
                case 0: { // text, in the STRING record that follows
                    c.kind = TSheetCell::Text;
                    Record s;
                    // Records other than the listed ids are passed over. If the next record is not
                    // STRING, the text stays empty.
                    while (records.peek() != 0 && records.peek() != 0x0207 &&
                           records.peek() != 0x000A && records.peek() != 0x0006 &&
                           records.peek() != 0x00FD && records.peek() != 0x0203)
                        records.next(s); // array and shared formula records come between
                    if (records.peek() == 0x0207) {
                        records.next(s);
                        std::vector<QByteArrayView> chunks{s.data};
                        while (records.peek() == 0x003C) {
                            records.next(s);
                            chunks.push_back(s.data);
                        }
                        Chunks reader(std::move(chunks), file);
                        // STRING holds a 16-bit count and an options byte, then characters that
                        // may go on into CONTINUE records.
                        const quint16 count = reader.word();
                        const bool wide = reader.byte() & 1;
                        c.text = reader.chars(count, wide);
                    }
                    break;
                }
                case 1:
                    c.kind = TSheetCell::Boolean;
                    // The boolean value sits at byte 2 of the result.
                    c.number = result[2] ? 1 : 0;
                    break;
                case 2:
                    c.kind = TSheetCell::Error;
                    c.text = QStringLiteral("#ERROR");
                    break;
                default: // an empty text
                    c.kind = TSheetCell::Text;
                    break;
                }
                put(row, col, c);
                break;
            }
            default:
                break;
            }
        }
        // Restores the stream's full end once the sheet's records are read.
        records.setEnd(stream.size());
        // The map is ordered by row number, so rows come out ascending. rowNumbers keeps each
        // row's number at the same index, because rows without cells are left out.
        for (auto &[index, cells] : rows) {
            sheet.rows.push_back(std::move(cells));
            sheet.rowNumbers.push_back(index);
        }
        book.sheets.push_back(std::move(sheet));
    }
    return book;
}
