/*
 * Implements the template document model: field-by-field equality for styles, cells, tables, items
 * and whole documents, style lookup that reuses an equal style before adding one, table cell
 * access, the deep copy of items, and graphics whose image and bytes are made on demand. Equality
 * is structural throughout, and graphics compare by format and encoded bytes, so two documents are
 * equal when every style, item, property and picture matches. TGraphic fills its mutable m_image
 * and m_data from const methods, so data(), image() and size() may change the cached state on
 * their first call. An empty document starts with a Normal and a Hyperlink text style, a Left
 * paragraph style and one empty text item.
 */
#include "Document.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

bool TTextStyle::operator==(const TTextStyle &o) const
{
    // Name and standard take part too, so two styles that render alike but differ in name are
    // different and findTextStyle will not merge them.
    return name == o.name && fontName == o.fontName && fontSize == o.fontSize && bold == o.bold &&
           italic == o.italic && underline == o.underline && strikeOut == o.strikeOut &&
           overline == o.overline && allCaps == o.allCaps && color == o.color &&
           backColor == o.backColor && vShift == o.vShift && hypertext == o.hypertext &&
           protection == o.protection && nextStyle == o.nextStyle && standard == o.standard;
}

bool TParaStyle::operator==(const TParaStyle &o) const
{
    return name == o.name && alignment == o.alignment && leftIndent == o.leftIndent &&
           rightIndent == o.rightIndent && firstIndent == o.firstIndent &&
           spaceBefore == o.spaceBefore && spaceAfter == o.spaceAfter &&
           lineSpacing == o.lineSpacing && backColor == o.backColor &&
           borderWidth == o.borderWidth && borderColor == o.borderColor &&
           borderPadding == o.borderPadding && horizontalRule == o.horizontalRule &&
           noWrap == o.noWrap && tabs == o.tabs && standard == o.standard;
}

bool TListLevel::operator==(const TListLevel &o) const
{
    return kind == o.kind && prefix == o.prefix && suffix == o.suffix && bullet == o.bullet &&
           indent == o.indent;
}

int TStyleCollection::findTextStyle(const TTextStyle &style) const
{
    // Linear scan from index 0, so among duplicates the lowest index wins; the cost grows with the
    // number of styles.
    for (size_t i = 0; i < textStyles.size(); ++i) {
        if (textStyles[i] == style)
            return int(i);
    }
    return -1;
}

int TStyleCollection::addTextStyle(const TTextStyle &style)
{
    // Appends without looking for an equal style; the returned index is the new last position,
    // e.g. 2 when two styles were held.
    textStyles.push_back(style);
    return int(textStyles.size()) - 1;
}

int TStyleCollection::findOrAddTextStyle(const TTextStyle &style)
{
    const int found = findTextStyle(style);
    return found >= 0 ? found : addTextStyle(style);
}

int TStyleCollection::findOrAddParaStyle(const TParaStyle &style)
{
    // The same find-then-append rule as for text styles: an equal paragraph style (tab stops
    // compared in order) gives its index, otherwise the style is appended and its new index
    // returned.
    for (size_t i = 0; i < paraStyles.size(); ++i) {
        if (paraStyles[i] == style)
            return int(i);
    }
    paraStyles.push_back(style);
    return int(paraStyles.size()) - 1;
}

const TTextStyle &TStyleCollection::textStyle(int styleNo) const
{
    // Returned by reference, so it must outlive the call; a function-local static does, and it is
    // built on first use.
    static const TTextStyle fallback;
    if (isTextStyle(styleNo))
        return textStyles[size_t(styleNo)];
    // Out-of-range numbers, including the negative item kinds such as StylePicture, fall back to
    // style 0; only an empty collection yields the default-constructed style.
    return textStyles.empty() ? fallback : textStyles.front();
}

bool TStyleCollection::operator==(const TStyleCollection &o) const
{
    return textStyles == o.textStyles && paraStyles == o.paraStyles && listStyles == o.listStyles;
}

TGraphicPtr TGraphic::fromImage(const QImage &image, const QByteArray &format)
{
    if (image.isNull())
        return nullptr;
    return std::shared_ptr<const TGraphic>(new TGraphic(image, format));
}

TGraphicPtr TGraphic::fromDrawing(QSize size, Drawing drawing, const QByteArray &format)
{
    // An empty size (zero or negative width or height) or an empty function yields nullptr, so a
    // drawing graphic always has a bitmap size to render into.
    if (size.isEmpty() || !drawing)
        return nullptr;
    // Built non-const so the drawing members can be set, then handed back as a pointer to const;
    // the image stays null so image() renders it on first use.
    auto graphic = std::shared_ptr<TGraphic>(new TGraphic(QImage(), format));
    graphic->m_drawing = std::move(drawing);
    graphic->m_drawingSize = size;
    return graphic;
}

const QByteArray &TGraphic::data() const
{
    // A drawing is rendered into m_image first; without that m_image is null and there would be
    // nothing to encode.
    if (m_drawing)
        image();
    // Encodes at most once per successful save: bytes read from a file are never re-encoded, and
    // an image-made graphic is encoded on the first call and kept in m_data.
    if (m_data.isEmpty() && !m_image.isNull()) {
        QBuffer buffer(&m_data);
        buffer.open(QIODevice::WriteOnly);
        m_image.save(&buffer, m_format.constData());
    }
    return m_data;
}

QImage TGraphic::image() const
{
    // First use of a drawing: paint it onto a white RGB32 bitmap of the drawing size and keep it,
    // so later calls and data() reuse the same pixels.
    if (m_image.isNull() && m_drawing) {
        m_image = QImage(m_drawingSize, QImage::Format_RGB32);
        m_image.fill(Qt::white);
        QPainter painter(&m_image);
        m_drawing(painter);
    }
    if (!m_image.isNull())
        return m_image;
    // A graphic built from bytes alone is decoded anew on each call; the result is not cached.
    QBuffer buffer;
    buffer.setData(data());
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, m_format);
    return reader.read();
}

QSize TGraphic::size() const
{
    // A drawing's size is known without painting and an image's without decoding; for raw bytes
    // QImageReader is asked, which gives an invalid size when it cannot tell.
    if (m_drawing)
        return m_drawingSize;
    if (!m_image.isNull())
        return m_image.size();
    QBuffer buffer;
    buffer.setData(data());
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, m_format);
    return reader.size();
}

bool TContainer::operator==(const TContainer &o) const
{
    return items == o.items;
}

bool TCell::operator==(const TCell &o) const
{
    return content == o.content && colSpan == o.colSpan && rowSpan == o.rowSpan &&
           color == o.color && vAlign == o.vAlign && bestWidth == o.bestWidth &&
           bestHeight == o.bestHeight && borderWidth == o.borderWidth &&
           hiddenBorders == o.hiddenBorders;
}

int TTable::columnCount() const
{
    // The widest row decides, since rows may differ in length; a table without rows gives 0.
    size_t columns = 0;
    for (const auto &row : rows)
        columns = std::max(columns, row.size());
    return int(columns);
}

TCell *TTable::cell(int row, int column)
{
    // The column is checked against this row's own length, not columnCount(); out-of-range indices
    // and absent cells covered by a merged neighbour both give nullptr.
    if (row < 0 || row >= rowCount() || column < 0 || column >= int(rows[size_t(row)].size()))
        return nullptr;
    auto &slot = rows[size_t(row)][size_t(column)];
    return slot ? &*slot : nullptr;
}

const TCell *TTable::cell(int row, int column) const
{
    // Shares the bounds checks of the non-const overload and hands its result back as const.
    return const_cast<TTable *>(this)->cell(row, column);
}

bool TTable::operator==(const TTable &o) const
{
    return rows == o.rows && cellPadding == o.cellPadding && cellHSpacing == o.cellHSpacing &&
           cellVSpacing == o.cellVSpacing && borderWidth == o.borderWidth &&
           cellBorderWidth == o.cellBorderWidth && borderColor == o.borderColor &&
           color == o.color && bestWidth == o.bestWidth && alignment == o.alignment;
}

// Deep-copies the table so that two items never share one TTable; the graphic pointer is shared,
// since graphics are held as const.
TItem::TItem(const TItem &other)
    : styleNo(other.styleNo), tag(other.tag), text(other.text), paraNo(other.paraNo),
      sameAsPrev(other.sameAsPrev), lineBreak(other.lineBreak),
      pageBreakBefore(other.pageBreakBefore), shrinkTo(other.shrinkTo), graphic(other.graphic),
      vAlign(other.vAlign), extra(other.extra), listNo(other.listNo), level(other.level),
      startFrom(other.startFrom), useStart(other.useStart),
      table(other.table ? std::make_unique<TTable>(*other.table) : nullptr)
{}

TItem &TItem::operator=(const TItem &other)
{
    if (this != &other) {
        // Copy first, then move: if copying the table throws, this item is left as it was.
        TItem copy(other);
        *this = std::move(copy);
    }
    return *this;
}

TItem::~TItem() = default;

TItem TItem::textItem(const QString &text, int styleNo, int paraNo)
{
    TItem item;
    item.styleNo = styleNo;
    item.text = text;
    item.paraNo = paraNo;
    return item;
}

TItem TItem::pictureItem(TGraphicPtr graphic, int paraNo)
{
    TItem item;
    item.styleNo = StylePicture;
    item.graphic = std::move(graphic);
    item.paraNo = paraNo;
    return item;
}

TItem TItem::tableItem(TTable table, int paraNo)
{
    TItem item;
    item.styleNo = StyleTable;
    item.table = std::make_unique<TTable>(std::move(table));
    item.paraNo = paraNo;
    return item;
}

bool TItem::operator==(const TItem &o) const
{
    // Equal pointers (both null or the same object) match at once; otherwise both must be set with
    // equal contents, and one null against one set is unequal.
    const bool graphicsEqual =
        graphic == o.graphic || (graphic && o.graphic && *graphic == *o.graphic);
    const bool tablesEqual = table == o.table || (table && o.table && *table == *o.table);
    return styleNo == o.styleNo && tag == o.tag && text == o.text && paraNo == o.paraNo &&
           sameAsPrev == o.sameAsPrev && lineBreak == o.lineBreak &&
           pageBreakBefore == o.pageBreakBefore && shrinkTo == o.shrinkTo && graphicsEqual &&
           vAlign == o.vAlign && extra == o.extra && listNo == o.listNo && level == o.level &&
           startFrom == o.startFrom && useStart == o.useStart && tablesEqual;
}

TDocument TDocument::makeEmpty()
{
    TDocument document;
    TTextStyle normal;
    normal.name = QStringLiteral("Normal");
    // Text style 0 must exist: textStyle() falls back to it for unknown numbers, and the body's
    // first item uses it.
    document.styles.textStyles.push_back(normal);
    TTextStyle link;
    link.name = QStringLiteral("Hyperlink");
    link.color = Qt::blue;
    link.underline = true;
    link.hypertext = true;
    document.styles.textStyles.push_back(link);
    TParaStyle left;
    left.name = QStringLiteral("Left");
    document.styles.paraStyles.push_back(left);
    // One empty text item in text style 0 and paragraph style 0, so the body is never empty.
    document.body.items.push_back(TItem::textItem(QString(), 0));
    return document;
}

bool TDocument::operator==(const TDocument &o) const
{
    return body == o.body && styles == o.styles && properties == o.properties &&
           background == o.background;
}
