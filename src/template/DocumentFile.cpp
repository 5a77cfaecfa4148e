/*
 * Saves and loads template documents in a little-endian binary format: a 12-byte header (magic,
 * format version, body length), the body, then a CRC-32 of the body. DocumentWriter serialises
 * styles, background, properties, a table of distinct graphics and then the body's containers
 * recursively into a Writer buffer, and documentToBytes wraps that buffer in header and checksum.
 * Loading checks size, magic, version, length and checksum before DocumentReader parses the body
 * through a bounds-checked Reader, which throws FormatFault on damage that documentFromBytes turns
 * into EDocumentFileError. The reader also caps counts, table nesting, items, cells and the
 * estimated memory, so a small file cannot demand unbounded allocation.
 */
#include "DocumentFile.h"

#include "SafeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QtEndian>

#include <cmath>
#include <cstring>
#include <map>

namespace {

constexpr char Magic[4] = {'V', 'N', 'T', 'F'};
// The magic, then a u32 version and a u32 body length make these 12 bytes; the 4-byte CRC follows
// the body.
constexpr int HeaderSize = 12;
// A template is a page or a label sheet with a few pictures; anything near this is not one.
constexpr qint64 MaxFileSize = qint64(512) * 1024 * 1024;
// Tables inside cells make the reader recurse; this bounds how deep.
constexpr int MaxTableDepth = 16;
// What one file may make, far above any real template (a label sheet of a few hundred cells, a
// letter of some thousand items): a crafted file whose counts fit its bytes could still ask for
// gigabytes, since an absent cell costs one byte on disk and about a hundred in memory.
constexpr quint32 MaxItemsPerContainer = 1'000'000;
// Totals over the whole file, where MaxItemsPerContainer bounds a single container.
constexpr quint64 MaxItems = 4'000'000;
constexpr quint64 MaxCellsPerTable = 250'000;
constexpr quint64 MaxCells = 1'000'000;
// And the memory the items and cells take: at most this many bytes per byte of the file, plus
// a fixed allowance for small files.
constexpr quint64 MemoryPerFileByte = 32;
// Example: a 1 MiB file may take 32 MiB plus 32 × 1 MiB, 64 MiB in all, for its items and cells.
constexpr quint64 MemoryAllowance = 32 * 1024 * 1024;

QString tr(const char *text)
{
    // All messages here, including the QT_TR_NOOP kind names passed to spend, are translated in
    // the DocumentFile context.
    return QCoreApplication::translate("DocumentFile", text);
}

quint32 crc32(const char *data, qsizetype size)
{
    // Table built once, on the first call; the reflected polynomial with inversion before and
    // after is the common CRC-32 used by zlib and PNG.
    static const auto table = [] {
        std::array<quint32, 256> t{};
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    quint32 crc = 0xFFFFFFFFu;
    for (qsizetype i = 0; i < size; ++i)
        crc = table[(crc ^ quint8(data[i])) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

class Writer
{
public:
    QByteArray out;

    // Every multi-byte value is written little-endian, as Reader expects.
    void u8(quint8 v) { out.append(char(v)); }
    void u32(quint32 v)
    {
        char b[4];
        qToLittleEndian(v, b);
        out.append(b, 4);
    }
    void i32(qint32 v) { u32(quint32(v)); }
    // Doubles are stored as their raw IEEE-754 bits, so every value round-trips exactly.
    void f64(double v)
    {
        quint64 bits;
        std::memcpy(&bits, &v, sizeof bits);
        char b[8];
        qToLittleEndian(bits, b);
        out.append(b, 8);
    }
    void flag(bool v) { u8(v ? 1 : 0); }
    void string(const QString &s)
    {
        // The length in UTF-16 code units, then each unit low byte first; a surrogate pair is two
        // units. Example: "Ab" gives 02 00 00 00 41 00 62 00.
        u32(quint32(s.size()));
        for (const QChar c : s) {
            out.append(char(c.unicode() & 0xFF));
            out.append(char(c.unicode() >> 8));
        }
    }
    void bytes(const QByteArray &b)
    {
        u32(quint32(b.size()));
        out.append(b);
    }
    void color(const QColor &c)
    {
        // An invalid colour still writes a zero word, so every colour takes 5 bytes and the reader
        // always reads both parts.
        flag(c.isValid());
        u32(c.isValid() ? c.rgba() : 0);
    }
};

class Reader
{
public:
    // Reads only within [begin, end); the data is held by reference, so the array must outlive the
    // reader.
    Reader(const QByteArray &data, qsizetype begin, qsizetype end)
        : m_data(data), m_pos(begin), m_end(end)
    {}

    // Damage unwinds by exception to documentFromBytes, which adds the file name to the message.
    [[noreturn]] void fail(const QString &fault) const { throw FormatFault{fault}; }

    struct FormatFault
    {
        QString fault;
    };

    void need(qsizetype n) const
    {
        // Compares against the bytes left instead of adding n to m_pos, so a huge n cannot
        // overflow; a negative n is rejected too.
        if (n < 0 || m_end - m_pos < n)
            fail(tr("the file ends too early"));
    }
    quint8 u8()
    {
        need(1);
        return quint8(m_data.at(m_pos++));
    }
    quint32 u32()
    {
        need(4);
        const quint32 v = qFromLittleEndian<quint32>(m_data.constData() + m_pos);
        m_pos += 4;
        return v;
    }
    qint32 i32() { return qint32(u32()); }
    double f64()
    {
        need(8);
        const quint64 bits = qFromLittleEndian<quint64>(m_data.constData() + m_pos);
        m_pos += 8;
        double v;
        std::memcpy(&v, &bits, sizeof v);
        // Lengths and sizes: a NaN or an infinity is damage, never a value.
        if (!std::isfinite(v))
            fail(tr("a number is not finite"));
        return v;
    }
    bool flag()
    {
        const quint8 v = u8();
        // Only 0 and 1 are accepted; any other byte is reported as damage, not read as true.
        if (v > 1)
            fail(tr("a yes/no value holds %1").arg(v));
        return v == 1;
    }
    // A count of things each at least minSize bytes long: never more than the rest can hold,
    // so that a damaged count cannot make us reserve memory without bound.
    quint32 count(qsizetype minSize)
    {
        const quint32 n = u32();
        // Only a lower bound: e.g. count(17) with 100 bytes left accepts at most 5, and the parse
        // still fails later if the things are longer.
        if (qsizetype(n) * minSize > m_end - m_pos)
            fail(tr("a count of %1 does not fit in the file").arg(n));
        return n;
    }
    QString string()
    {
        // Two bytes per character, so count(2) both checks the length and keeps the copy loop
        // within the data.
        const quint32 n = count(2);
        QString s(qsizetype(n), Qt::Uninitialized);
        const char *p = m_data.constData() + m_pos;
        for (quint32 i = 0; i < n; ++i)
            s[i] = QChar(qFromLittleEndian<quint16>(p + 2 * i));
        m_pos += qsizetype(n) * 2;
        return s;
    }
    QByteArray bytes()
    {
        const quint32 n = count(1);
        // count(1) has ensured that n bytes remain, so mid returns exactly n of them.
        QByteArray b = m_data.mid(m_pos, n);
        m_pos += n;
        return b;
    }
    QColor color()
    {
        const bool valid = flag();
        // The word is read even when the flag says invalid, matching the writer's fixed 5 bytes.
        const quint32 rgba = u32();
        return valid ? QColor::fromRgba(rgba) : QColor();
    }
    // Used after the body to reject bytes left inside the stated length.
    bool atEnd() const { return m_pos == m_end; }

private:
    const QByteArray &m_data;
    qsizetype m_pos;
    qsizetype m_end;
};

// Bits of an item's flag byte; DocumentReader::item allows more of them as the format version
// grows.
enum ItemFlags : quint8
{
    SameAsPrev = 1,
    LineBreak = 2,
    PageBreakBefore = 4,
    ShrinksTo = 8, // format 3: the smallest size of merged text follows the flags
};

class DocumentWriter
{
public:
    Writer w;

    void document(const TDocument &d)
    {
        // This order is the file's and must match DocumentReader::document: styles, background,
        // properties, graphics, body.
        styles(d.styles);
        w.color(d.background);
        w.u32(quint32(d.properties.count()));
        for (const QString &entry : d.properties.entries())
            w.string(entry);
        // Graphics are written before the body so that picture items can refer to them by index.
        collectGraphics(d.body);
        w.u32(quint32(m_graphics.size()));
        for (const TGraphicPtr &g : m_graphics) {
            w.bytes(g->format());
            w.bytes(g->data());
        }
        container(d.body);
    }

    // Whether the document holds what only format 3 can keep.
    bool needsFormatThree() const { return m_shrinking; }

private:
    // Set by item() while the body is written, so it is meaningful only after document() returns.
    bool m_shrinking = false;
    // Distinct graphics in first-seen order; the map gives each object its index, so a graphic
    // shared by several items is stored once.
    std::vector<TGraphicPtr> m_graphics;
    std::map<const TGraphic *, int> m_graphicIndex;

    void styles(const TStyleCollection &s)
    {
        w.u32(quint32(s.textStyles.size()));
        for (const TTextStyle &t : s.textStyles) {
            w.string(t.name);
            w.string(t.fontName);
            w.f64(t.fontSize);
            // Eight booleans packed into one byte, bold in bit 0 up to allCaps in bit 7; the
            // reader unpacks the same bits.
            w.u8(quint8(t.bold | t.italic << 1 | t.underline << 2 | t.strikeOut << 3 |
                        t.hypertext << 4 | t.standard << 5 | t.overline << 6 | t.allCaps << 7));
            w.color(t.color);
            w.color(t.backColor);
            w.i32(t.vShift);
            w.u8(t.protection);
            w.i32(t.nextStyle);
        }
        w.u32(quint32(s.paraStyles.size()));
        for (const TParaStyle &p : s.paraStyles) {
            w.string(p.name);
            w.i32(p.alignment);
            w.f64(p.leftIndent);
            w.f64(p.rightIndent);
            w.f64(p.firstIndent);
            w.f64(p.spaceBefore);
            w.f64(p.spaceAfter);
            w.i32(p.lineSpacing);
            w.color(p.backColor);
            w.flag(p.standard);
            // From here on the fields exist only from format 2, which is the lowest version the
            // writer puts in the header.
            w.f64(p.borderWidth);
            w.color(p.borderColor);
            w.f64(p.borderPadding);
            w.flag(p.horizontalRule);
            w.flag(p.noWrap);
            w.u32(quint32(p.tabs.size()));
            for (const TTabStop &tab : p.tabs) {
                w.f64(tab.position);
                w.i32(tab.align);
            }
        }
        w.u32(quint32(s.listStyles.size()));
        for (const TListStyle &l : s.listStyles) {
            w.string(l.name);
            w.u32(quint32(l.levels.size()));
            for (const TListLevel &level : l.levels) {
                w.i32(level.kind);
                w.string(level.prefix);
                w.string(level.suffix);
                // A QChar is one UTF-16 unit, stored in a 32-bit word; the reader rejects values
                // above 0xFFFF.
                w.u32(level.bullet.unicode());
                w.f64(level.indent);
            }
        }
    }

    void collectGraphics(const TContainer &c)
    {
        for (const TItem &item : c.items) {
            // Deduplication goes by object identity, not content: two separate graphics with equal
            // bytes are both stored.
            if (item.graphic && !m_graphicIndex.count(item.graphic.get())) {
                m_graphicIndex[item.graphic.get()] = int(m_graphics.size());
                m_graphics.push_back(item.graphic);
            }
            // Recurses into the cells of nested tables so their pictures are indexed before any
            // item is written.
            if (item.table) {
                for (const auto &row : item.table->rows) {
                    for (const auto &cell : row) {
                        if (cell)
                            collectGraphics(cell->content);
                    }
                }
            }
        }
    }

    void container(const TContainer &c)
    {
        w.u32(quint32(c.items.size()));
        for (const TItem &item : c.items)
            this->item(item);
    }

    void item(const TItem &item)
    {
        w.i32(item.styleNo);
        w.string(item.tag);
        w.string(item.text);
        w.i32(item.paraNo);
        // Only a text item with a positive smallest size sets the flag; the reader rejects it on
        // any other item.
        const bool shrinks = item.isText() && item.shrinkTo > 0;
        w.u8(quint8((item.sameAsPrev ? SameAsPrev : 0) | (item.lineBreak ? LineBreak : 0) |
                    (item.pageBreakBefore ? PageBreakBefore : 0) | (shrinks ? ShrinksTo : 0)));
        if (shrinks) {
            w.f64(item.shrinkTo);
            // Tells documentToBytes to put format 3 in the header.
            m_shrinking = true;
        }
        if (item.isPicture()) {
            // A picture without a graphic writes -1; at() finds every other graphic, since
            // collectGraphics walked the same items and nested cells first.
            w.i32(item.graphic ? m_graphicIndex.at(item.graphic.get()) : -1);
            w.i32(item.vAlign);
            for (const int v : item.extra)
                w.i32(v);
        } else if (item.isListMarker()) {
            w.i32(item.listNo);
            w.i32(item.level);
            w.i32(item.startFrom);
            w.flag(item.useStart);
        } else if (item.isTable()) {
            // A table item without a table is written as a default table, so the reader still
            // finds every table field.
            table(item.table ? *item.table : TTable{});
        }
    }

    void table(const TTable &t)
    {
        w.f64(t.cellPadding);
        w.f64(t.cellHSpacing);
        w.f64(t.cellVSpacing);
        w.f64(t.borderWidth);
        w.f64(t.cellBorderWidth);
        w.color(t.borderColor);
        w.color(t.color);
        w.f64(t.bestWidth);
        w.i32(t.alignment);
        w.u32(quint32(t.rows.size()));
        for (const auto &row : t.rows) {
            w.u32(quint32(row.size()));
            for (const auto &cell : row) {
                // A cell covered by a merged neighbour takes only this flag byte.
                w.flag(cell.has_value());
                if (!cell)
                    continue;
                w.i32(cell->colSpan);
                w.i32(cell->rowSpan);
                w.color(cell->color);
                w.i32(cell->vAlign);
                w.f64(cell->bestWidth);
                w.f64(cell->bestHeight);
                w.f64(cell->borderWidth);
                w.u8(cell->hiddenBorders);
                // Cell content goes through container() again, so nested tables are written depth
                // first.
                container(cell->content);
            }
        }
    }
};

class DocumentReader
{
public:
    // The memory budget grows with the file: a 10 MiB file allows 32 MiB + 32 × 10 MiB = 352 MiB.
    DocumentReader(Reader &r, quint32 version, qsizetype fileBytes)
        : r(r), m_version(version),
          m_memoryLimit(MemoryAllowance + MemoryPerFileByte * quint64(fileBytes))
    {}

    TDocument document()
    {
        TDocument d;
        styles(d.styles);
        d.background = r.color();
        // Each entry holds at least its 4-byte length.
        const quint32 properties = r.count(4);
        for (quint32 i = 0; i < properties; ++i)
            d.properties.append(r.string());
        // Each graphic is two byte arrays, each at least a 4-byte length, hence 8.
        const quint32 graphics = r.count(8);
        for (quint32 i = 0; i < graphics; ++i) {
            QByteArray format = r.bytes();
            QByteArray data = r.bytes();
            // Format and bytes are kept as stored; they are decoded only when the graphic is used.
            m_graphics.push_back(
                std::make_shared<const TGraphic>(std::move(data), std::move(format)));
        }
        container(d.body, 0);
        // The body must end exactly at the stated length; bytes left over count as damage.
        if (!r.atEnd())
            r.fail(tr("unexpected data after the document"));
        return d;
    }

private:
    Reader &r;
    quint32 m_version;
    quint64 m_memoryLimit;
    quint64 m_memory = 0;
    quint64 m_items = 0;
    quint64 m_cells = 0;
    std::vector<TGraphicPtr> m_graphics;

    void styles(TStyleCollection &s)
    {
        // The argument is a lower bound on one stored style's size, so the count cannot exceed
        // what the remaining bytes could hold.
        const quint32 texts = r.count(30);
        for (quint32 i = 0; i < texts; ++i) {
            TTextStyle t;
            t.name = r.string();
            t.fontName = r.string();
            t.fontSize = r.f64();
            const quint8 bits = r.u8();
            t.bold = bits & 1;
            t.italic = bits & 2;
            t.underline = bits & 4;
            t.strikeOut = bits & 8;
            t.hypertext = bits & 16;
            t.standard = bits & 32;
            t.overline = bits & 64;
            t.allCaps = bits & 128;
            t.color = r.color();
            t.backColor = r.color();
            t.vShift = r.i32();
            t.protection = r.u8();
            t.nextStyle = r.i32();
            s.textStyles.push_back(t);
        }
        const quint32 paras = r.count(50);
        for (quint32 i = 0; i < paras; ++i) {
            TParaStyle p;
            p.name = r.string();
            p.alignment = r.i32();
            p.leftIndent = r.f64();
            p.rightIndent = r.f64();
            p.firstIndent = r.f64();
            p.spaceBefore = r.f64();
            p.spaceAfter = r.f64();
            p.lineSpacing = r.i32();
            p.backColor = r.color();
            p.standard = r.flag();
            // Format 1 files end a paragraph style here; their border, rule, no-wrap and tab
            // fields keep the defaults.
            if (m_version >= 2) {
                p.borderWidth = r.f64();
                p.borderColor = r.color();
                p.borderPadding = r.f64();
                p.horizontalRule = r.flag();
                p.noWrap = r.flag();
                const quint32 tabs = r.count(12);
                for (quint32 t = 0; t < tabs; ++t) {
                    TTabStop tab;
                    tab.position = r.f64();
                    tab.align = r.i32();
                    // An alignment outside Left..Decimal fails the load instead of being kept.
                    if (tab.align < TTabStop::Left || tab.align > TTabStop::Decimal)
                        r.fail(tr("a tab stop has the unknown alignment %1").arg(tab.align));
                    p.tabs.push_back(tab);
                }
            }
            s.paraStyles.push_back(p);
        }
        const quint32 lists = r.count(8);
        for (quint32 i = 0; i < lists; ++i) {
            TListStyle l;
            l.name = r.string();
            const quint32 levels = r.count(24);
            for (quint32 k = 0; k < levels; ++k) {
                TListLevel level;
                level.kind = r.i32();
                level.prefix = r.string();
                level.suffix = r.string();
                const quint32 bullet = r.u32();
                // Only values that fit in one UTF-16 unit are accepted.
                if (bullet > 0xFFFF)
                    r.fail(tr("a list bullet is not a character"));
                level.bullet = QChar(char16_t(bullet));
                level.indent = r.f64();
                l.levels.push_back(level);
            }
            s.listStyles.push_back(l);
        }
    }

    // Counts what the file makes before the memory for it is taken.
    void spend(quint64 &made, quint64 count, quint64 limit, quint64 bytesEach, const char *what)
    {
        // Adds before testing, so the count that crosses a limit fails before the caller reserves
        // memory. Example: with 3,999,990 items counted, a container of 20 makes 4,000,010 and
        // fails against MaxItems.
        made += count;
        m_memory += count * bytesEach;
        if (made > limit)
            r.fail(tr("it holds more %1 than a template can (%2)").arg(tr(what)).arg(limit));
        if (m_memory > m_memoryLimit)
            r.fail(tr("it would take more memory than a template of its size can"));
    }

    void container(TContainer &c, int depth)
    {
        // 17 bytes is the smallest item: style number 4, two string lengths 8, paragraph number 4,
        // flags 1.
        const quint32 items = r.count(17);
        if (items > MaxItemsPerContainer)
            r.fail(tr("a part of it holds more items than a template can (%1)")
                       .arg(MaxItemsPerContainer));
        spend(m_items, items, MaxItems, sizeof(TItem), QT_TR_NOOP("items"));
        // Reached only after count(), the per-container cap and spend() have passed.
        c.items.reserve(items);
        for (quint32 i = 0; i < items; ++i)
            c.items.push_back(item(depth));
    }

    TItem item(int depth)
    {
        TItem item;
        item.styleNo = r.i32();
        item.tag = r.string();
        item.text = r.string();
        item.paraNo = r.i32();
        const quint8 flags = r.u8();
        // The allowed bits grow with the version: format 1 knows only SameAsPrev and LineBreak,
        // format 2 adds PageBreakBefore, format 3 ShrinksTo.
        if (flags & ~(SameAsPrev | LineBreak | (m_version >= 2 ? PageBreakBefore : 0) |
                      (m_version >= 3 ? ShrinksTo : 0)))
            r.fail(tr("an item has unknown line flags"));
        item.pageBreakBefore = flags & PageBreakBefore;
        item.sameAsPrev = flags & SameAsPrev;
        item.lineBreak = flags & LineBreak;
        if (flags & ShrinksTo) {
            item.shrinkTo = r.f64();
            // Only a text item may carry it, and only with a size above 0, as the writer sets it.
            if (!item.isText() || !(item.shrinkTo > 0) || !std::isfinite(item.shrinkTo))
                r.fail(tr("an item has an impossible smallest text size"));
        }
        if (item.isPicture()) {
            const int index = r.i32();
            // -1 is a picture without a graphic; any other index must name a graphic already read,
            // since graphics come before the body.
            if (index < -1 || index >= int(m_graphics.size()))
                r.fail(
                    tr("a picture refers to picture %1, which the file does not hold").arg(index));
            if (index >= 0)
                item.graphic = m_graphics[size_t(index)];
            item.vAlign = r.i32();
            for (int &v : item.extra)
                v = r.i32();
        } else if (item.isListMarker()) {
            item.listNo = r.i32();
            item.level = r.i32();
            item.startFrom = r.i32();
            item.useStart = r.flag();
        } else if (item.isTable()) {
            // depth counts the enclosing tables, with the body at 0, so a table met at depth 16
            // fails.
            if (depth >= MaxTableDepth)
                r.fail(tr("tables are nested more than %1 deep").arg(MaxTableDepth));
            item.table = std::make_unique<TTable>();
            table(*item.table, depth + 1);
        } else if (item.styleNo < 0) {
            r.fail(tr("an item has the unknown kind %1").arg(item.styleNo));
        }
        return item;
    }

    void table(TTable &t, int depth)
    {
        t.cellPadding = r.f64();
        t.cellHSpacing = r.f64();
        t.cellVSpacing = r.f64();
        t.borderWidth = r.f64();
        t.cellBorderWidth = r.f64();
        t.borderColor = r.color();
        t.color = r.color();
        t.bestWidth = r.f64();
        t.alignment = r.i32();
        // Each row stores at least its 4-byte cell count.
        const quint32 rows = r.count(4);
        t.rows.reserve(rows);
        quint64 tableCells = 0;
        for (quint32 i = 0; i < rows; ++i) {
            // Each cell takes at least its presence flag; the per-table total and the file-wide
            // spend() are checked before the row is reserved.
            const quint32 cells = r.count(1);
            tableCells += cells;
            if (tableCells > MaxCellsPerTable)
                r.fail(
                    tr("a table holds more cells than a template can (%1)").arg(MaxCellsPerTable));
            spend(m_cells, cells, MaxCells, sizeof(std::optional<TCell>), QT_TR_NOOP("cells"));
            std::vector<std::optional<TCell>> row;
            row.reserve(cells);
            for (quint32 k = 0; k < cells; ++k) {
                if (!r.flag()) {
                    // An absent cell becomes nullopt and keeps its column position.
                    row.emplace_back();
                    continue;
                }
                TCell cell;
                cell.colSpan = r.i32();
                cell.rowSpan = r.i32();
                // Spans below 1 fail the load.
                if (cell.colSpan < 1 || cell.rowSpan < 1)
                    r.fail(tr("a table cell spans %1 by %2").arg(cell.colSpan).arg(cell.rowSpan));
                cell.color = r.color();
                cell.vAlign = r.i32();
                cell.bestWidth = r.f64();
                cell.bestHeight = r.f64();
                cell.borderWidth = r.f64();
                if (m_version >= 2) {
                    // Format 1 cells have no hidden-border byte and keep 0, every side drawn.
                    cell.hiddenBorders = r.u8();
                    if (cell.hiddenBorders & ~csAll)
                        r.fail(tr("a table cell hides unknown border sides"));
                }
                // Cell content is read at the table's depth; item() adds one when it meets another
                // table.
                container(cell.content, depth);
                row.push_back(std::move(cell));
            }
            t.rows.push_back(std::move(row));
        }
    }
};

[[noreturn]] void failFile(const QString &path, const QString &fault)
{
    // Every load failure reaches the caller as one message naming the file with native separators.
    throw EDocumentFileError(
        tr("Cannot open the template \"%1\": %2.").arg(QDir::toNativeSeparators(path), fault));
}

} // namespace

QByteArray documentToBytes(const TDocument &document)
{
    DocumentWriter body;
    // Reserving avoids repeated growth for a typical template; the buffer still grows past it when
    // needed.
    body.w.out.reserve(64 * 1024);
    body.document(document);
    // The body is written into its own buffer first, so its length and CRC are known for the
    // header.
    Writer file;
    file.out.append(Magic, 4);
    // Older builds read format 2; only a merged document with shrinking text needs more.
    file.u32(body.needsFormatThree() ? DocumentFormatVersion : 2);
    file.u32(quint32(body.w.out.size()));
    file.out.append(body.w.out);
    // The CRC covers the body only, not the header.
    file.u32(crc32(body.w.out.constData(), body.w.out.size()));
    return file.out;
}

TDocument documentFromBytes(const QByteArray &bytes, const QString &sourceName)
{
    // The header needs 12 bytes; room for the body and the CRC's 4 bytes is checked below, once
    // the length is known.
    if (bytes.size() < HeaderSize || std::memcmp(bytes.constData(), Magic, 4) != 0)
        failFile(sourceName, tr("it is not a Vantero template"));
    const quint32 version = qFromLittleEndian<quint32>(bytes.constData() + 4);
    // Versions 1 to DocumentFormatVersion are read; the version decides which fields
    // DocumentReader expects.
    if (version > DocumentFormatVersion)
        failFile(sourceName, tr("it was written by a newer Vantero (format %1)").arg(version));
    if (version == 0)
        failFile(sourceName, tr("its format version is 0"));
    const quint32 length = qFromLittleEndian<quint32>(bytes.constData() + 8);
    // Example: a length of 100 needs at least 116 bytes, 12 header, 100 body and 4 CRC; bytes
    // after the checksum are ignored.
    if (qsizetype(length) + HeaderSize + 4 > bytes.size())
        failFile(sourceName, tr("the file is truncated"));
    const quint32 stored = qFromLittleEndian<quint32>(bytes.constData() + HeaderSize + length);
    // The checksum is verified before any parsing, so the reader sees only bodies that match their
    // CRC.
    if (crc32(bytes.constData() + HeaderSize, length) != stored)
        failFile(sourceName, tr("the file is damaged (its checksum does not match)"));
    try {
        Reader reader(bytes, HeaderSize, HeaderSize + length);
        // The whole array's size sets the memory budget, header and checksum included.
        return DocumentReader(reader, version, bytes.size()).document();
    } catch (const Reader::FormatFault &fault) {
        // failFile never returns, so the function cannot fall off its end.
        failFile(sourceName, fault.fault);
    }
}

void saveDocumentFile(const TDocument &document, const QString &path)
{
    const QByteArray bytes = documentToBytes(document);
    try {
        // The file is encoded in memory first and written in one call; an EWriteError comes back
        // as EDocumentFileError with the same message.
        writeFileAtomically(path, bytes);
    } catch (const EWriteError &error) {
        throw EDocumentFileError(error.message());
    }
}

TDocument loadDocumentFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        failFile(path, file.errorString());
    // The size is checked before readAll, so an oversized file is never read into memory.
    if (file.size() > MaxFileSize)
        failFile(path, tr("it is larger than any template can be (%1 bytes)").arg(file.size()));
    const QByteArray bytes = file.readAll();
    // readAll reports no error itself; the device's error state tells a failed read from a short
    // or empty file.
    if (file.error() != QFileDevice::NoError)
        failFile(path, file.errorString());
    return documentFromBytes(bytes, path);
}
