#include "TextDocumentConverter.h"

#include "FieldTag.h"
#include "FormatParams.h"
#include "PageLayout.h"

#include <QAbstractTextDocumentLayout>
#include <QHash>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

#include <functional>
#include <set>

namespace {

// Document-level parts of the model that have no place in QTextDocument's own formats.
struct DocumentHeader
{
    TStyleCollection styles;
    TPropertyList properties;
    QColor background;
};

} // namespace

Q_DECLARE_METATYPE(DocumentHeader)

namespace {

const char *const HeaderProperty = "vanteroDocument";
const char *const NextIdProperty = "vanteroNextItemId";
constexpr QChar LineSeparator(0x2028);
constexpr QChar EmptyMark(0xFEFF);

using namespace TextProperty;

QList<QTextOption::Tab> tabsFor(const std::vector<TTabStop> &stops)
{
    QList<QTextOption::Tab> tabs;
    for (const TTabStop &stop : stops) {
        switch (stop.align) {
        case TTabStop::Center:
            tabs.append(QTextOption::Tab(stop.position, QTextOption::CenterTab));
            break;
        case TTabStop::Right:
            tabs.append(QTextOption::Tab(stop.position, QTextOption::RightTab));
            break;
        case TTabStop::Decimal:
            tabs.append(
                QTextOption::Tab(stop.position, QTextOption::DelimiterTab, QLatin1Char('.')));
            break;
        default:
            tabs.append(QTextOption::Tab(stop.position, QTextOption::LeftTab));
        }
    }
    return tabs;
}

QTextBlockFormat blockFormatForStyle(const TParaStyle &p)
{
    QTextBlockFormat f;
    static const Qt::Alignment alignments[] = {Qt::AlignLeft | Qt::AlignAbsolute,
                                               Qt::AlignRight | Qt::AlignAbsolute, Qt::AlignHCenter,
                                               Qt::AlignJustify};
    f.setAlignment(alignments[p.alignment >= 0 && p.alignment < 4 ? p.alignment : 0]);
    f.setLeftMargin(p.leftIndent);
    f.setRightMargin(p.rightIndent);
    f.setTextIndent(p.firstIndent);
    f.setTopMargin(p.spaceBefore);
    f.setBottomMargin(p.spaceAfter);
    f.setLineHeight(p.lineSpacing, QTextBlockFormat::ProportionalHeight);
    if (p.backColor.isValid())
        f.setBackground(p.backColor);
    if (p.borderWidth > 0) {
        f.setProperty(ParaBorderWidth, p.borderWidth);
        f.setProperty(ParaBorderColor, p.borderColor);
        f.setProperty(ParaBorderPadding, p.borderPadding);
    }
    if (p.noWrap)
        f.setNonBreakableLines(true);
    if (!p.tabs.empty())
        f.setTabPositions(tabsFor(p.tabs));
    if (p.horizontalRule) {
        f.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth,
                      QTextLength(QTextLength::PercentageLength, 100));
    }
    return f;
}

TParaStyle paraStyleFromFormat(const QTextBlockFormat &f, TParaStyle base)
{
    auto tabStopsFrom = [](const QList<QTextOption::Tab> &tabs) {
        std::vector<TTabStop> stops;
        for (const QTextOption::Tab &tab : tabs) {
            TTabStop stop;
            stop.position = tab.position;
            stop.align = tab.type == QTextOption::CenterTab      ? TTabStop::Center
                         : tab.type == QTextOption::RightTab     ? TTabStop::Right
                         : tab.type == QTextOption::DelimiterTab ? TTabStop::Decimal
                                                                 : TTabStop::Left;
            stops.push_back(stop);
        }
        return stops;
    };
    const Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
    base.alignment = a & Qt::AlignRight     ? TParaStyle::Right
                     : a & Qt::AlignHCenter ? TParaStyle::Center
                     : a & Qt::AlignJustify ? TParaStyle::Justify
                                            : TParaStyle::Left;
    base.leftIndent = f.leftMargin();
    base.rightIndent = f.rightMargin();
    base.firstIndent = f.textIndent();
    base.spaceBefore = f.topMargin();
    base.spaceAfter = f.bottomMargin();
    base.lineSpacing =
        f.lineHeightType() == QTextBlockFormat::ProportionalHeight ? int(f.lineHeight()) : 100;
    base.backColor = f.background().style() == Qt::NoBrush ? QColor() : f.background().color();
    base.borderWidth = f.hasProperty(ParaBorderWidth) ? f.doubleProperty(ParaBorderWidth) : 0;
    base.borderColor = base.borderWidth > 0 ? f.colorProperty(ParaBorderColor) : QColor(Qt::black);
    base.borderPadding = base.borderWidth > 0 ? f.doubleProperty(ParaBorderPadding) : 0;
    base.horizontalRule = f.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth);
    base.noWrap = f.nonBreakableLines();
    base.tabs = tabStopsFrom(f.tabPositions());
    return base;
}

TTextStyle textStyleFromFormat(const QTextCharFormat &f, TTextStyle base)
{
    const QStringList families = f.fontFamilies().toStringList();
    if (!families.isEmpty())
        base.fontName = families.first();
    if (f.hasProperty(QTextFormat::FontPointSize))
        base.fontSize = f.fontPointSize();
    base.bold = f.fontWeight() >= QFont::Bold;
    base.italic = f.fontItalic();
    base.underline = f.fontUnderline();
    base.strikeOut = f.fontStrikeOut();
    base.overline = f.fontOverline();
    base.allCaps = f.fontCapitalization() == QFont::AllUppercase;
    base.hypertext = f.isAnchor();
    base.color = f.foreground().style() == Qt::NoBrush ? QColor(Qt::black) : f.foreground().color();
    base.backColor = f.background().style() == Qt::NoBrush ? QColor() : f.background().color();
    base.vShift = f.verticalAlignment() == QTextCharFormat::AlignSuperScript ? 1
                  : f.verticalAlignment() == QTextCharFormat::AlignSubScript ? 2
                                                                             : 0;
    return base;
}

QTextLength widthLength(double bestWidth)
{
    if (bestWidth > 0)
        return QTextLength(QTextLength::FixedLength, bestWidth);
    if (bestWidth < 0)
        return QTextLength(QTextLength::PercentageLength, -bestWidth);
    return QTextLength();
}

double bestWidthFromLength(const QTextLength &length)
{
    switch (length.type()) {
    case QTextLength::FixedLength:
        return length.rawValue();
    case QTextLength::PercentageLength:
        return -length.rawValue();
    case QTextLength::VariableLength:
        break;
    }
    return 0;
}

QTextListFormat::Style listStyleFor(const TListLevel &level)
{
    switch (level.kind) {
    case TListLevel::Decimal:
        return QTextListFormat::ListDecimal;
    case TListLevel::LowerAlpha:
        return QTextListFormat::ListLowerAlpha;
    case TListLevel::UpperAlpha:
        return QTextListFormat::ListUpperAlpha;
    case TListLevel::LowerRoman:
        return QTextListFormat::ListLowerRoman;
    case TListLevel::UpperRoman:
        return QTextListFormat::ListUpperRoman;
    default:
        return QTextListFormat::ListDisc;
    }
}

int listKindFor(QTextListFormat::Style style)
{
    switch (style) {
    case QTextListFormat::ListDecimal:
        return TListLevel::Decimal;
    case QTextListFormat::ListLowerAlpha:
        return TListLevel::LowerAlpha;
    case QTextListFormat::ListUpperAlpha:
        return TListLevel::UpperAlpha;
    case QTextListFormat::ListLowerRoman:
        return TListLevel::LowerRoman;
    case QTextListFormat::ListUpperRoman:
        return TListLevel::UpperRoman;
    default:
        return TListLevel::Bullet;
    }
}

class ModelWriter
{
public:
    ModelWriter(const TDocument &model, QTextDocument &doc, bool editable = true,
                std::vector<int> *itemStarts = nullptr)
        : m_model(model), m_doc(doc), m_editable(editable), m_itemStarts(itemStarts)
    {}

    void write()
    {
        QTextCursor cursor(&m_doc);
        // One edit block: the layout runs once at its end instead of after every insertion.
        QTextCursor batch(&m_doc);
        batch.beginEditBlock();
        container(m_model.body, cursor);
        batch.endEditBlock();
    }

private:
    const TDocument &m_model;
    QTextDocument &m_doc;
    bool m_editable;
    std::vector<int> *m_itemStarts;
    // One QTextList per run of paragraphs with markers of the same list and level.
    QTextList *m_list = nullptr;
    int m_listNo = -1;
    int m_listLevel = -1;
    QHash<int, QTextCharFormat> m_styleFormats;
    QHash<int, QTextBlockFormat> m_blockFormats;

    // The format of a text style, made once per document: most items share a few styles.
    QTextCharFormat styleFormat(int styleNo)
    {
        auto it = m_styleFormats.find(styleNo);
        if (it == m_styleFormats.end()) {
            const TTextStyle &style = m_model.styles.textStyle(styleNo);
            QTextCharFormat format = charFormatForStyle(style);
            // Black text of a printed document takes the pen it is painted with, black, so
            // that a line of it changes no pen and the PDF gets no pen for every line.
            if (!m_editable && !style.hypertext && style.color == QColor(Qt::black))
                format.clearForeground();
            it = m_styleFormats.insert(styleNo, format);
        }
        return *it;
    }

    QTextCharFormat textFormat(const TItem &item)
    {
        QTextCharFormat f = styleFormat(item.styleNo);
        if (m_editable)
            f.setProperty(ItemId, takeItemId(m_doc));
        f.setProperty(StyleNo, item.styleNo);
        if (item.shrinkTo > 0)
            f.setProperty(ShrinkTo, item.shrinkTo);
        if (!item.tag.isEmpty()) {
            f.setProperty(Tag, item.tag);
            if (m_model.styles.textStyle(item.styleNo).hypertext) {
                f.setAnchor(true);
                f.setAnchorHref(item.tag);
            }
        }
        return f;
    }

    // The format of a paragraph style, made once per document as a text style's is.
    QTextBlockFormat blockFormat(int paraNo)
    {
        auto it = m_blockFormats.find(paraNo);
        if (it == m_blockFormats.end()) {
            const auto &paras = m_model.styles.paraStyles;
            QTextBlockFormat f = blockFormatForStyle(
                paraNo >= 0 && paraNo < int(paras.size()) ? paras[size_t(paraNo)] : TParaStyle{});
            f.setProperty(ParaNo, paraNo);
            it = m_blockFormats.insert(paraNo, f);
        }
        return *it;
    }

    // inCell: the first block of a table cell shares its block character format with the
    // cell's own format (spans included), so an empty item there is written as a mark instead.
    void container(const TContainer &c, QTextCursor &cursor, bool inCell = false)
    {
        bool fresh = true; // the cursor's block holds nothing of this container yet
        bool cellStart = inCell;
        m_list = nullptr;
        std::vector<int> *starts = &c == &m_model.body ? m_itemStarts : nullptr;
        if (starts)
            starts->assign(c.items.size(), -1);
        for (size_t i = 0; i < c.items.size(); ++i) {
            const TItem &item = c.items[i];
            const bool last = i + 1 == c.items.size();
            if (item.isTable()) {
                if (fresh)
                    markPlaceholder(cursor);
                table(item, cursor);
                fresh = true;
                cellStart = false;
                if (last)
                    markPlaceholder(cursor);
                continue;
            }
            if (item.startsParagraph() || fresh) {
                QTextBlockFormat bf = blockFormat(item.paraNo);
                if (item.isListMarker()) {
                    bf.setProperty(MarkerList, item.listNo);
                    bf.setProperty(MarkerLevel, item.level);
                    bf.setProperty(MarkerStart, item.startFrom);
                    bf.setProperty(MarkerUseStart, item.useStart);
                }
                if (item.pageBreakBefore)
                    bf.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
                if (fresh)
                    cursor.setBlockFormat(bf);
                else
                    cursor.insertBlock(bf);
                fresh = false;
                if (item.isListMarker())
                    addToList(cursor, item);
                else
                    m_list = nullptr;
            }
            if (item.lineBreak) {
                QTextCharFormat f = item.isText() ? styleFormat(item.styleNo) : QTextCharFormat();
                f.setProperty(LineBreak, true);
                cursor.insertText(QString(LineSeparator), f);
            }
            if (item.isText()) {
                const QTextCharFormat f = textFormat(item);
                const bool alone = item.startsParagraph() &&
                                   (last || !c.items[i + 1].sameAsPrev || c.items[i + 1].isTable());
                if (!item.text.isEmpty()) {
                    if (starts)
                        (*starts)[i] = cursor.position();
                    cursor.insertText(item.text, f);
                } else if (alone && !item.lineBreak && !cellStart) {
                    cursor.setBlockCharFormat(f);
                } else {
                    QTextCharFormat empty = f;
                    empty.setProperty(EmptyItem, true);
                    cursor.insertText(QString(EmptyMark), empty);
                }
            } else if (item.isPicture()) {
                if (starts)
                    (*starts)[i] = cursor.position();
                picture(item, cursor);
            }
            // A list marker item has no text of its own: the block's list shows it.
            if (!item.isListMarker())
                cellStart = false;
        }
    }

    void addToList(QTextCursor &cursor, const TItem &marker)
    {
        if (!m_list || m_listNo != marker.listNo || m_listLevel != marker.level ||
            marker.useStart) {
            const auto &lists = m_model.styles.listStyles;
            TListLevel level;
            if (marker.listNo >= 0 && marker.listNo < int(lists.size())) {
                const auto &levels = lists[size_t(marker.listNo)].levels;
                if (marker.level >= 0 && marker.level < int(levels.size()))
                    level = levels[size_t(marker.level)];
            }
            QTextListFormat lf;
            lf.setStyle(listStyleFor(level));
            lf.setIndent(qMax(1, marker.level + 1));
            lf.setNumberPrefix(level.prefix);
            lf.setNumberSuffix(level.suffix);
            m_list = cursor.createList(lf);
            m_listNo = marker.listNo;
            m_listLevel = marker.level;
        } else {
            m_list->add(cursor.block());
        }
    }

    void markPlaceholder(QTextCursor &cursor)
    {
        QTextBlockFormat f = cursor.blockFormat();
        f.setProperty(Placeholder, true);
        cursor.setBlockFormat(f);
    }

    void picture(const TItem &item, QTextCursor &cursor)
    {
        cursor.insertImage(pictureFormat(m_doc, item));
    }

    void table(const TItem &item, QTextCursor &cursor)
    {
        const TTable &t = *item.table;
        const int rows = qMax(1, t.rowCount());
        const int columns = qMax(1, t.columnCount());
        QTextTableFormat tf;
        tf.setCellPadding(t.cellPadding);
        tf.setCellSpacing(t.cellHSpacing);
        tf.setBorder(t.borderWidth);
        tf.setBorderBrush(t.borderColor);
        tf.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        if (t.color.isValid())
            tf.setBackground(t.color);
        tf.setWidth(widthLength(t.bestWidth));
        tf.setAlignment(t.alignment == 1   ? Qt::AlignHCenter
                        : t.alignment == 2 ? Qt::AlignRight
                                           : Qt::AlignLeft);
        tf.setProperty(ItemId, takeItemId(m_doc));
        tf.setProperty(StyleNo, item.styleNo);
        tf.setProperty(ParaNo, item.paraNo);
        if (!item.tag.isEmpty())
            tf.setProperty(Tag, item.tag);
        if (!item.text.isEmpty())
            tf.setProperty(TableName, item.text);
        if (item.pageBreakBefore)
            tf.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        tf.setProperty(TableVSpacing, t.cellVSpacing);
        tf.setProperty(TableCellBorder, t.cellBorderWidth);
        tf.setProperty(TableAlignment, t.alignment);
        QList<QTextLength> widths;
        for (int c = 0; c < columns; ++c) {
            const TCell *cell = t.cell(0, c);
            widths.append(cell && cell->colSpan == 1 ? widthLength(cell->bestWidth)
                                                     : QTextLength());
        }
        tf.setColumnWidthConstraints(widths);

        QTextTable *table = cursor.insertTable(rows, columns, tf);
        for (int r = 0; r < t.rowCount(); ++r) {
            for (int c = 0; c < int(t.rows[size_t(r)].size()); ++c) {
                const TCell *cell = t.cell(r, c);
                if (!cell)
                    continue;
                const int rowSpan = qMin(cell->rowSpan, rows - r);
                const int colSpan = qMin(cell->colSpan, columns - c);
                if (rowSpan > 1 || colSpan > 1)
                    table->mergeCells(r, c, rowSpan, colSpan);
            }
        }
        for (int r = 0; r < t.rowCount(); ++r) {
            for (int c = 0; c < int(t.rows[size_t(r)].size()); ++c) {
                const TCell *cell = t.cell(r, c);
                QTextTableCell qcell = table->cellAt(r, c);
                if (!cell || qcell.row() != r || qcell.column() != c)
                    continue;
                QTextTableCellFormat cf = qcell.format().toTableCellFormat();
                if (cell->color.isValid())
                    cf.setBackground(cell->color);
                cf.setVerticalAlignment(cell->vAlign == 1   ? QTextCharFormat::AlignMiddle
                                        : cell->vAlign == 2 ? QTextCharFormat::AlignBottom
                                                            : QTextCharFormat::AlignTop);
                cf.setProperty(ItemId, takeItemId(m_doc));
                cf.setProperty(CellBestWidth, cell->bestWidth);
                cf.setProperty(CellBestHeight, cell->bestHeight);
                cf.setProperty(CellBorderWidth, cell->borderWidth);
                if (cell->hiddenBorders)
                    setHiddenBorders(cf, cell->hiddenBorders);
                qcell.setFormat(cf);
                QTextCursor cellCursor = qcell.firstCursorPosition();
                container(cell->content, cellCursor, true);
            }
        }
        // A label grid is laid out at its labels' true places and sizes, as it prints.
        if (const TFieldTag tag(item.tag); tag.valid() && tag.kind() == tkLabelGrid) {
            if (const auto grid = TLabelGridList::read(tag.data()))
                applyLabelGridLayout(table, *grid);
        }
        m_list = nullptr;
        cursor = table->lastCursorPosition();
        cursor.movePosition(QTextCursor::NextBlock);
    }
};

class ModelReader
{
public:
    ModelReader(const QTextDocument &doc, TDocument &model) : m_doc(doc), m_model(model) {}

    void read() { frame(m_doc.rootFrame(), m_model.body); }

private:
    const QTextDocument &m_doc;
    TDocument &m_model;
    std::set<qint64> m_usedIds;

    struct LineState
    {
        bool paragraphStart = true;
        bool lineBreak = false;
    };

    int styleFor(const QTextCharFormat &f) { return styleForFormat(m_model.styles, f); }

    int paraFor(const QTextBlockFormat &f)
    {
        auto &paras = m_model.styles.paraStyles;
        if (f.hasProperty(ParaNo)) {
            const int no = f.intProperty(ParaNo);
            const TParaStyle stored =
                no >= 0 && no < int(paras.size()) ? paras[size_t(no)] : TParaStyle{};
            if (paraStyleFromFormat(f, stored) == stored)
                return no;
        }
        return m_model.styles.findOrAddParaStyle(
            paraStyleFromFormat(f, paras.empty() ? TParaStyle{} : paras.front()));
    }

    // The tag of a run, unless its id was used already: text that took over a field's format
    // (typed after it, or a paragraph begun from it) is plain text, not a second field.
    QString tagFor(const QTextFormat &f, bool claim)
    {
        if (!f.hasProperty(Tag)) {
            // A link that came in from outside (pasted or imported HTML) keeps its target as
            // its tag, as a hyperlink item does.
            if (f.isCharFormat() && f.toCharFormat().isAnchor())
                return f.toCharFormat().anchorHref();
            return QString();
        }
        if (f.hasProperty(ItemId)) {
            const qint64 id = f.property(ItemId).toLongLong();
            if (m_usedIds.count(id))
                return QString();
            if (claim)
                m_usedIds.insert(id);
        }
        return f.stringProperty(Tag);
    }

    void place(TContainer &c, TItem item, LineState &line, int paraNo)
    {
        item.paraNo = paraNo;
        item.sameAsPrev = !line.paragraphStart && !line.lineBreak;
        item.lineBreak = !line.paragraphStart && line.lineBreak;
        if (line.paragraphStart && line.lineBreak)
            item.lineBreak = true;
        line.paragraphStart = false;
        line.lineBreak = false;
        c.items.push_back(std::move(item));
    }

    void frame(const QTextFrame *f, TContainer &c) { items(f->begin(), c); }

    // The paragraphs and tables of a frame or a table cell, from it to its end.
    void items(QTextFrame::iterator it, TContainer &c)
    {
        for (; !it.atEnd(); ++it) {
            if (QTextFrame *child = it.currentFrame()) {
                if (auto *table = qobject_cast<QTextTable *>(child))
                    c.items.push_back(tableItem(table));
                else
                    frame(child, c); // frames the model cannot hold give up their paragraphs
                continue;
            }
            block(it.currentBlock(), c, it);
        }
        if (c.items.empty())
            c.items.push_back(TItem::textItem(QString(), 0));
    }

    bool besideTable(QTextFrame::iterator it) const
    {
        QTextFrame::iterator next = it;
        ++next;
        if (!next.atEnd() && qobject_cast<QTextTable *>(next.currentFrame()))
            return true;
        if (it != it.parentFrame()->begin()) {
            QTextFrame::iterator previous = it;
            --previous;
            if (qobject_cast<QTextTable *>(previous.currentFrame()))
                return true;
        }
        return false;
    }

    void block(const QTextBlock &b, TContainer &c, QTextFrame::iterator it)
    {
        const QTextBlockFormat bf = b.blockFormat();
        if (b.length() <= 1 && bf.boolProperty(Placeholder) && besideTable(it))
            return;
        const size_t first = c.items.size();
        blockItems(b, c);
        if (bf.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore && first < c.items.size())
            c.items[first].pageBreakBefore = true;
    }

    void blockItems(const QTextBlock &b, TContainer &c)
    {
        const QTextBlockFormat bf = b.blockFormat();
        const int paraNo = paraFor(bf);
        LineState line;
        if (bf.hasProperty(MarkerList) || b.textList()) {
            TItem marker;
            marker.styleNo = StyleListMarker;
            if (bf.hasProperty(MarkerList)) {
                marker.listNo = bf.intProperty(MarkerList);
                marker.level = bf.intProperty(MarkerLevel);
                marker.startFrom = bf.intProperty(MarkerStart);
                marker.useStart = bf.boolProperty(MarkerUseStart);
            } else {
                const QTextListFormat lf = b.textList()->format();
                TListStyle style;
                style.name = QStringLiteral("List");
                TListLevel level;
                level.kind = listKindFor(lf.style());
                level.prefix = lf.numberPrefix();
                level.suffix = lf.numberSuffix();
                style.levels.assign(size_t(qMax(1, lf.indent())), level);
                marker.listNo = addListStyle(style);
                marker.level = qMax(1, lf.indent()) - 1;
            }
            place(c, marker, line, paraNo);
        }
        if (b.length() <= 1) {
            const QTextCharFormat f = b.charFormat();
            TItem empty = TItem::textItem(QString(), styleFor(f));
            empty.tag = tagFor(f, true);
            place(c, std::move(empty), line, paraNo);
            return;
        }
        for (auto fit = b.begin(); !fit.atEnd(); ++fit) {
            const QTextFragment fragment = fit.fragment();
            const QTextCharFormat f = fragment.charFormat();
            const QString text = fragment.text();
            if (f.isImageFormat()) {
                for (qsizetype i = 0; i < text.size(); ++i) {
                    if (text.at(i) == LineSeparator) {
                        line.lineBreak = true;
                        continue;
                    }
                    place(c, pictureItem(f.toImageFormat(), i == 0), line, paraNo);
                }
                continue;
            }
            const QStringList pieces = text.split(LineSeparator);
            for (qsizetype p = 0; p < pieces.size(); ++p) {
                if (p > 0)
                    line.lineBreak = true;
                QString piece = pieces.at(p);
                const bool emptyItem = f.boolProperty(EmptyItem) && piece == QString(EmptyMark);
                piece.remove(EmptyMark);
                if (piece.isEmpty() && !emptyItem)
                    continue;
                TItem item = TItem::textItem(piece, styleFor(f));
                item.tag = tagFor(f, true);
                // A merged document held in the editor prints as the merge left it.
                item.shrinkTo = f.doubleProperty(ShrinkTo);
                // Runs of one item that the editor split (a format change inside it) join up.
                if (!c.items.empty() && !line.paragraphStart && !line.lineBreak &&
                    f.hasProperty(ItemId) && m_lastId == f.property(ItemId).toLongLong() &&
                    c.items.back().isText() && c.items.back().styleNo == item.styleNo) {
                    c.items.back().text += piece;
                    continue;
                }
                m_lastId = f.hasProperty(ItemId) ? f.property(ItemId).toLongLong() : 0;
                place(c, std::move(item), line, paraNo);
            }
        }
        if (line.lineBreak) {
            // A line break at the very end of the paragraph: an empty last line.
            place(c, TItem::textItem(QString(), 0), line, paraNo);
        }
    }

    qint64 m_lastId = 0;

    int addListStyle(const TListStyle &style)
    {
        auto &lists = m_model.styles.listStyles;
        for (size_t i = 0; i < lists.size(); ++i) {
            if (lists[i] == style)
                return int(i);
        }
        lists.push_back(style);
        return int(lists.size()) - 1;
    }

    TItem pictureItem(const QTextImageFormat &f, bool claim)
    {
        TItem item = pictureFromFormat(m_doc, f);
        item.tag = tagFor(f, claim);
        m_lastId = 0;
        return item;
    }

    TItem tableItem(QTextTable *table)
    {
        const QTextTableFormat tf = table->format();
        TTable t;
        t.cellPadding = tf.cellPadding();
        t.cellHSpacing = tf.hasProperty(GridModelSpacing) ? tf.doubleProperty(GridModelSpacing)
                                                          : tf.cellSpacing();
        t.cellVSpacing =
            tf.hasProperty(TableVSpacing) ? tf.doubleProperty(TableVSpacing) : t.cellHSpacing;
        t.borderWidth =
            tf.hasProperty(GridModelBorder) ? tf.doubleProperty(GridModelBorder) : tf.border();
        t.cellBorderWidth =
            tf.hasProperty(TableCellBorder) ? tf.doubleProperty(TableCellBorder) : t.borderWidth;
        t.borderColor = tf.borderBrush().color();
        t.color = tf.background().style() == Qt::NoBrush ? QColor() : tf.background().color();
        t.bestWidth = bestWidthFromLength(tf.width());
        const Qt::Alignment a = tf.alignment() & Qt::AlignHorizontal_Mask;
        t.alignment = tf.hasProperty(GridModelAlignment) ? tf.intProperty(GridModelAlignment)
                      : a & Qt::AlignHCenter             ? 1
                      : a & Qt::AlignRight               ? 2
                                                         : 0;
        for (int r = 0; r < table->rows(); ++r) {
            std::vector<std::optional<TCell>> row;
            for (int c = 0; c < table->columns(); ++c) {
                const QTextTableCell qcell = table->cellAt(r, c);
                if (qcell.row() != r || qcell.column() != c) {
                    row.emplace_back();
                    continue;
                }
                const QTextTableCellFormat cf = qcell.format().toTableCellFormat();
                TCell cell;
                cell.rowSpan = qcell.rowSpan();
                cell.colSpan = qcell.columnSpan();
                cell.color =
                    cf.background().style() == Qt::NoBrush ? QColor() : cf.background().color();
                cell.vAlign = cf.verticalAlignment() == QTextCharFormat::AlignMiddle   ? 1
                              : cf.verticalAlignment() == QTextCharFormat::AlignBottom ? 2
                                                                                       : 0;
                cell.bestWidth = cf.doubleProperty(CellBestWidth);
                cell.bestHeight = cf.doubleProperty(CellBestHeight);
                cell.borderWidth =
                    cf.hasProperty(CellBorderWidth) ? cf.doubleProperty(CellBorderWidth) : -1;
                cell.hiddenBorders = quint8(cf.intProperty(CellHiddenBorders) & csAll);
                items(qcell.begin(), cell.content);
                row.push_back(std::move(cell));
            }
            t.rows.push_back(std::move(row));
        }
        TItem item = TItem::tableItem(std::move(t));
        item.paraNo = tf.intProperty(ParaNo);
        item.text = tf.stringProperty(TableName);
        item.tag = tagFor(tf, true);
        item.pageBreakBefore = tf.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore;
        return item;
    }
};

} // namespace

void setHiddenBorders(QTextTableCellFormat &format, int sides)
{
    format.setProperty(CellHiddenBorders, sides & csAll);
    // Only the hidden sides get a width of their own; the others keep the table's.
    for (const auto &[side, property] : {std::pair{csLeft, QTextFormat::TableCellLeftBorder},
                                         std::pair{csTop, QTextFormat::TableCellTopBorder},
                                         std::pair{csRight, QTextFormat::TableCellRightBorder},
                                         std::pair{csBottom, QTextFormat::TableCellBottomBorder}}) {
        if (sides & side)
            format.setProperty(property, 0.0);
        else
            format.clearProperty(property);
    }
}

void paintParagraphBorders(QPainter &painter, const QTextDocument &text, const QRectF &clip)
{
    QAbstractTextDocumentLayout *layout = text.documentLayout();
    for (QTextBlock b = text.begin(); b.isValid(); b = b.next()) {
        const QTextBlockFormat f = b.blockFormat();
        const double width = f.doubleProperty(ParaBorderWidth);
        if (width <= 0)
            continue;
        const double padding = f.doubleProperty(ParaBorderPadding);
        QRectF r = layout->blockBoundingRect(b);
        r.adjust(f.leftMargin() - padding, f.topMargin() - padding, -f.rightMargin() + padding,
                 -f.bottomMargin() + padding);
        if (!r.intersects(clip))
            continue;
        painter.save();
        painter.setPen(QPen(f.colorProperty(ParaBorderColor), width));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(r);
        painter.restore();
    }
}

QTextCharFormat charFormatForStyle(const TTextStyle &style)
{
    QTextCharFormat f;
    f.setFontFamilies(QStringList{style.fontName});
    f.setFontPointSize(style.fontSize);
    f.setFontWeight(style.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(style.italic);
    f.setFontUnderline(style.underline);
    f.setFontStrikeOut(style.strikeOut);
    f.setFontOverline(style.overline);
    f.setFontCapitalization(style.allCaps ? QFont::AllUppercase : QFont::MixedCase);
    f.setAnchor(style.hypertext);
    f.setForeground(style.color);
    if (style.backColor.isValid())
        f.setBackground(style.backColor);
    f.setVerticalAlignment(style.vShift == 1   ? QTextCharFormat::AlignSuperScript
                           : style.vShift == 2 ? QTextCharFormat::AlignSubScript
                                               : QTextCharFormat::AlignNormal);
    return f;
}

TStyleCollection editorStyles(const QTextDocument &text)
{
    return text.property(HeaderProperty).value<DocumentHeader>().styles;
}

void setEditorStyles(QTextDocument &text, const TStyleCollection &styles)
{
    DocumentHeader header = text.property(HeaderProperty).value<DocumentHeader>();
    header.styles = styles;
    text.setProperty(HeaderProperty, QVariant::fromValue(header));
}

TPropertyList editorProperties(const QTextDocument &text)
{
    return text.property(HeaderProperty).value<DocumentHeader>().properties;
}

void setEditorProperties(QTextDocument &text, const TPropertyList &properties)
{
    DocumentHeader header = text.property(HeaderProperty).value<DocumentHeader>();
    header.properties = properties;
    text.setProperty(HeaderProperty, QVariant::fromValue(header));
}

int takeItemId(QTextDocument &text)
{
    const int id = qMax(1, text.property(NextIdProperty).toInt());
    text.setProperty(NextIdProperty, id + 1);
    return id;
}

int styleForFormat(TStyleCollection &styles, const QTextCharFormat &f)
{
    if (f.hasProperty(StyleNo)) {
        const int no = f.intProperty(StyleNo);
        const TTextStyle &stored = styles.textStyle(no);
        const TTextStyle seen = textStyleFromFormat(f, stored);
        if (seen == stored)
            return no;
        return styles.findOrAddTextStyle(seen);
    }
    TTextStyle seen = textStyleFromFormat(f, styles.textStyle(0));
    seen.protection = 0;
    seen.hypertext = f.isAnchor();
    seen.nextStyle = -1;
    return styles.findOrAddTextStyle(seen);
}

void setPicturesPaintThemselves(QTextDocument &text, bool on)
{
    text.setProperty("vanteroPicturesPaintThemselves", on);
}

bool picturesPaintThemselves(const QTextDocument &text)
{
    return text.property("vanteroPicturesPaintThemselves").toBool();
}

QTextImageFormat pictureFormat(QTextDocument &text, const TItem &item)
{
    const int id = takeItemId(text);
    const QString name = QStringLiteral("vantero-picture:%1").arg(id);
    QSize size;
    if (item.graphic && item.graphic->drawing() && picturesPaintThemselves(text)) {
        size = item.graphic->size();
    } else {
        QImage image = item.graphic ? item.graphic->image() : QImage();
        if (image.isNull()) {
            image = QImage(16, 16, QImage::Format_ARGB32);
            image.fill(Qt::transparent);
        }
        text.addResource(QTextDocument::ImageResource, QUrl(name), image);
        size = image.size();
    }
    QTextImageFormat f;
    f.setName(name);
    const int width = item.extraProperty(ppImageWidth);
    const int height = item.extraProperty(ppImageHeight);
    f.setWidth(width > 0 ? width : size.width());
    f.setHeight(height > 0 ? height : size.height());
    f.setVerticalAlignment(item.vAlign == vaMiddle || item.vAlign == vaAbsMiddle
                               ? QTextCharFormat::AlignMiddle
                           : item.vAlign == vaAbsTop    ? QTextCharFormat::AlignTop
                           : item.vAlign == vaAbsBottom ? QTextCharFormat::AlignBottom
                                                        : QTextCharFormat::AlignBaseline);
    f.setProperty(ItemId, id);
    f.setProperty(StyleNo, item.styleNo);
    if (!item.tag.isEmpty())
        f.setProperty(Tag, item.tag);
    f.setProperty(PictureName, item.text);
    f.setProperty(PictureVAlign, item.vAlign);
    QVariantList extra;
    for (int v : item.extra)
        extra.append(v);
    f.setProperty(PictureExtra, extra);
    if (item.graphic)
        f.setProperty(Graphic, QVariant::fromValue(item.graphic));
    return f;
}

TItem pictureFromFormat(const QTextDocument &text, const QTextImageFormat &f)
{
    TItem item;
    item.styleNo = StylePicture;
    item.tag = f.stringProperty(Tag);
    item.text = f.stringProperty(PictureName);
    item.vAlign = f.hasProperty(PictureVAlign) ? f.intProperty(PictureVAlign) : vaBaseline;
    const QVariantList extra = f.property(PictureExtra).toList();
    for (int i = 0; i < 9 && i < extra.size(); ++i)
        item.extra[size_t(i)] = extra.at(i).toInt();
    if (f.hasProperty(Graphic))
        item.graphic = f.property(Graphic).value<TGraphicPtr>();
    if (!item.graphic) {
        const QImage image =
            text.resource(QTextDocument::ImageResource, QUrl(f.name())).value<QImage>();
        if (!image.isNull())
            item.graphic = TGraphic::fromImage(image, "png");
    }
    // A size set in the editor overrides the picture's own.
    const QSize own = item.graphic ? item.graphic->size() : QSize();
    const int width =
        item.extraProperty(ppImageWidth) > 0 ? item.extraProperty(ppImageWidth) : own.width();
    const int height =
        item.extraProperty(ppImageHeight) > 0 ? item.extraProperty(ppImageHeight) : own.height();
    if (f.hasProperty(QTextFormat::ImageWidth) && qRound(f.width()) != width)
        item.setExtraProperty(ppImageWidth, qRound(f.width()));
    if (f.hasProperty(QTextFormat::ImageHeight) && qRound(f.height()) != height)
        item.setExtraProperty(ppImageHeight, qRound(f.height()));
    return item;
}

QTextDocumentFragment fragmentForModel(const TDocument &model, QTextDocument &target)
{
    QTextDocument scratch;
    modelToTextDocument(model, scratch);
    // Renumber: the scratch document counted from 1, the target goes on from its own count.
    const int base = takeItemId(target);
    int highest = base;
    auto renumber = [&](QTextFormat format) {
        if (!format.hasProperty(ItemId))
            return format;
        const int id = base + format.property(ItemId).toInt();
        highest = qMax(highest, id);
        format.setProperty(ItemId, id);
        return format;
    };
    QTextCursor cursor(&scratch);
    for (QTextBlock block = scratch.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(renumber(fragment.charFormat()).toCharFormat());
        }
        cursor.setPosition(block.position());
        cursor.setBlockCharFormat(renumber(block.charFormat()).toCharFormat());
    }
    std::function<void(QTextFrame *)> renumberFrames = [&](QTextFrame *frame) {
        for (QTextFrame *child : frame->childFrames()) {
            if (auto *table = qobject_cast<QTextTable *>(child))
                table->setFormat(renumber(table->format()).toTableFormat());
            renumberFrames(child);
        }
    };
    renumberFrames(scratch.rootFrame());
    target.setProperty(NextIdProperty, highest + 1);
    // Pictures are found by resource name: the target must know their images too.
    for (QTextBlock block = scratch.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (f.isImageFormat()) {
                const QUrl name(f.toImageFormat().name());
                target.addResource(QTextDocument::ImageResource, name,
                                   scratch.resource(QTextDocument::ImageResource, name));
            }
        }
    }
    return QTextDocumentFragment(&scratch);
}

TDocument modelOfSelection(const QTextDocument &text, int from, int to)
{
    QTextCursor source(const_cast<QTextDocument *>(&text));
    source.setPosition(from);
    source.setPosition(to, QTextCursor::KeepAnchor);
    QTextDocument scratch;
    scratch.setProperty(HeaderProperty, text.property(HeaderProperty));
    QTextCursor(&scratch).insertFragment(source.selection());
    for (QTextBlock block = scratch.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (f.isImageFormat()) {
                const QUrl name(f.toImageFormat().name());
                scratch.addResource(QTextDocument::ImageResource, name,
                                    text.resource(QTextDocument::ImageResource, name));
            }
        }
    }
    TDocument model = textDocumentToModel(scratch);
    model.properties.clear();
    return model;
}

void modelToTextDocument(const TDocument &model, QTextDocument &text)
{
    text.clear();
    modelToNewTextDocument(model, text);
}

void modelToNewTextDocument(const TDocument &model, QTextDocument &text, bool editable,
                            std::vector<int> *itemStarts)
{
    text.setUndoRedoEnabled(false);
    if (editable) {
        text.setProperty(NextIdProperty, 1);
        text.setProperty(HeaderProperty, QVariant::fromValue(DocumentHeader{
                                             model.styles, model.properties, model.background}));
    }
    QTextFrameFormat root = text.rootFrame()->frameFormat();
    if (model.background.isValid())
        root.setBackground(model.background);
    text.rootFrame()->setFrameFormat(root);
    // The page's margins are the page's: the text starts at the left margin, as on paper.
    text.setDocumentMargin(0);
    ModelWriter(model, text, editable, itemStarts).write();
    text.setUndoRedoEnabled(true);
    text.setModified(false);
}

TDocument textDocumentToModel(const QTextDocument &text)
{
    TDocument model;
    const DocumentHeader header = text.property(HeaderProperty).value<DocumentHeader>();
    model.styles = header.styles;
    model.properties = header.properties;
    // The background is the root frame's, which the editor's undo covers.
    const QTextFrameFormat root = text.rootFrame()->frameFormat();
    model.background =
        root.background().style() == Qt::NoBrush ? QColor() : root.background().color();
    if (model.styles.textStyles.empty())
        model.styles.textStyles.push_back(TTextStyle{});
    if (model.styles.paraStyles.empty())
        model.styles.paraStyles.push_back(TParaStyle{});
    ModelReader(text, model).read();
    return model;
}
