#include "PageRenderer.h"

#include "DocumentOps.h"
#include "FieldTag.h"
#include "TextDocumentConverter.h"

#include <algorithm>
#include <mutex>
#include <optional>

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextObjectInterface>

namespace {

// Draws the pictures of a page: a picture that paints itself (a merged barcode) is painted as
// shapes, every other one as its bitmap, scaled to the size the layout gave it.
class TPicturePainter : public QObject, public QTextObjectInterface
{
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    QSizeF intrinsicSize(QTextDocument *, int, const QTextFormat &format) override
    {
        const QTextImageFormat picture = format.toImageFormat();
        return QSizeF(picture.width(), picture.height());
    }

    void drawObject(QPainter *painter, const QRectF &rect, QTextDocument *text, int,
                    const QTextFormat &format) override
    {
        const QTextImageFormat picture = format.toImageFormat();
        const auto graphic = format.property(TextProperty::Graphic).value<TGraphicPtr>();
        if (graphic && graphic->drawing()) {
            const QSize size = graphic->size();
            if (size.isEmpty())
                return;
            const QTransform transform = painter->transform();
            painter->translate(rect.topLeft());
            painter->scale(rect.width() / size.width(), rect.height() / size.height());
            graphic->drawing()(*painter);
            painter->setTransform(transform);
            return;
        }
        const QImage image =
            text->resource(QTextDocument::ImageResource, QUrl(picture.name())).value<QImage>();
        if (!image.isNull())
            painter->drawImage(rect, image);
    }
};

// A document laid out at width on the 96-dpi device, without a margin of its own.
std::unique_ptr<QTextDocument> layoutDocument(const TDocument &model, double width,
                                              std::vector<int> *itemStarts = nullptr)
{
    static TPicturePainter pictures;
    auto text = std::make_unique<QTextDocument>();
    // Laid out once, when everything is set and in: the new layout, the margin, the width and
    // the conversion would each lay it out anew, a cost that counts with a document a label.
    text->setLayoutEnabled(false);
    text->setDocumentMargin(0);
    text->setTextWidth(width);
    text->documentLayout()->setPaintDevice(layoutPaintDevice());
    text->documentLayout()->registerHandler(QTextFormat::ImageObject, &pictures);
    setPicturesPaintThemselves(*text, true);
    modelToNewTextDocument(model, *text, false, itemStarts);
    // Each line keeps the glyphs its layout shaped, so that painting it does not shape it
    // again: a label is painted once, right after it is laid out.
    for (QTextBlock block = text->begin(); block.isValid(); block = block.next())
        block.layout()->setCacheEnabled(true);
    text->setLayoutEnabled(true);
    return text;
}

std::unique_ptr<QTextDocument> layoutContainer(const TContainer &content,
                                               const TStyleCollection &styles, double width,
                                               std::vector<int> *itemStarts = nullptr)
{
    TDocument part;
    part.body = content;
    part.styles = styles;
    return layoutDocument(part, width, itemStarts);
}

// The paint context of a merged document: its black text is painted with the Text colour.
QAbstractTextDocumentLayout::PaintContext paintContext(const QRectF &clip)
{
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, Qt::black);
    context.clip = clip;
    return context;
}

// What QTextDocument::drawContents does, in the paint context of a merged document.
void drawContents(QPainter &painter, QTextDocument &text, const QRectF &clip)
{
    painter.save();
    if (clip.isValid())
        painter.setClipRect(clip);
    text.documentLayout()->draw(&painter, paintContext(clip));
    painter.restore();
}

// The height of the lines that fit into height; a line that does not fit, and every line
// after it, is left out whole rather than cut through its letters.
double fittingHeight(QTextDocument &text, double height)
{
    QAbstractTextDocumentLayout *layout = text.documentLayout();
    double bottom = 0;
    for (QTextBlock block = text.begin(); block.isValid(); block = block.next()) {
        const QRectF box = layout->blockBoundingRect(block);
        const QTextLayout *lines = block.layout();
        for (int i = 0; i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            const double lineBottom = box.top() + line.y() + line.height();
            if (lineBottom > height + 0.01)
                return bottom;
            bottom = qMax(bottom, lineBottom);
        }
        if (lines->lineCount() == 0) {
            if (box.bottom() > height + 0.01)
                return bottom;
            bottom = qMax(bottom, box.bottom());
        }
    }
    return bottom;
}

// The layout paints every line that touches the rectangle it is given, also one that starts
// right on its lower edge; such a line would not show (the clip cuts it) but would still be
// written into a PDF. A hair less keeps it out.
QRectF notTouchingBelow(const QRectF &rect)
{
    return rect.adjusted(0, 0, 0, -0.01);
}

// Whether everything the layout paints of text lies inside width by height: every line
// within the width, nothing (a block's margin, a table, a paragraph's border, a picture)
// below the last line or around the text. A clip would cut nothing there, and each clip
// costs the PDF its path and the writer a change of state.
bool paintsWithin(QTextDocument &text, double width, double height)
{
    if (!text.rootFrame()->childFrames().isEmpty() || text.size().height() > height + 0.01)
        return false;
    QAbstractTextDocumentLayout *layout = text.documentLayout();
    for (QTextBlock block = text.begin(); block.isValid(); block = block.next()) {
        // A picture that paints itself (a barcode) may paint past the box the layout gave it.
        if (block.blockFormat().doubleProperty(TextProperty::ParaBorderWidth) > 0 ||
            block.text().contains(QChar::ObjectReplacementCharacter))
            return false;
        const QRectF box = layout->blockBoundingRect(block);
        const QTextLayout *lines = block.layout();
        for (int i = 0; i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            const double left = box.left() + line.x();
            if (left < 0 || left + line.naturalTextWidth() > width ||
                box.top() + line.y() + line.height() > height + 0.01)
                return false;
        }
    }
    return true;
}

bool fitsRoom(QTextDocument &text, QSizeF room)
{
    return text.size().height() <= room.height() + 0.01 && text.idealWidth() <= room.width() + 0.5;
}

// A run of a label's text in one size, with the smallest size its field lets it shrink to (0
// for text that keeps its size unless the whole label shrinks).
struct SizedRun
{
    int from;
    int length;
    double size;
    double smallest;
};

std::vector<SizedRun> sizedRuns(const QTextDocument &text)
{
    std::vector<SizedRun> runs;
    for (QTextBlock block = text.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            const double size = format.font().pointSizeF();
            if (size > 0)
                runs.push_back({fragment.position(), fragment.length(), size,
                                format.doubleProperty(TextProperty::ShrinkTo)});
        }
    }
    return runs;
}

void setRunSize(QTextDocument &text, const SizedRun &run, double size)
{
    QTextCursor cursor(&text);
    cursor.setPosition(run.from);
    cursor.setPosition(run.from + run.length, QTextCursor::KeepAnchor);
    QTextCharFormat format;
    format.setFontPointSize(size);
    cursor.mergeCharFormat(format);
}

// Lays a label's text out again at smaller sizes, a tenth smaller at a time, until it fits
// its room or its smallest text reaches the smallest size; every run keeps its share of the
// label's sizes. What still does not fit is then reported like any overflow.
void shrinkToFit(QTextDocument &text, QSizeF room, double smallest)
{
    if (fitsRoom(text, room))
        return;
    const std::vector<SizedRun> runs = sizedRuns(text);
    double least = 0;
    for (const SizedRun &run : runs)
        least = least > 0 ? qMin(least, run.size) : run.size;
    if (runs.empty() || least <= smallest)
        return;
    for (double scale = 0.9;; scale *= 0.9) {
        const double applied = qMax(scale, smallest / least);
        for (const SizedRun &run : runs)
            setRunSize(text, run, run.size * applied);
        if (fitsRoom(text, room) || applied > scale)
            return;
    }
}

// The same for the text of fields that shrink on their own: only their runs get smaller, a
// tenth at a time, each down to its field's smallest size; the text around them keeps its
// size.
void shrinkFieldsToFit(QTextDocument &text, QSizeF room)
{
    if (fitsRoom(text, room))
        return;
    std::vector<SizedRun> runs = sizedRuns(text);
    runs.erase(std::remove_if(runs.begin(), runs.end(),
                              [](const SizedRun &run) { return run.smallest <= 0; }),
               runs.end());
    for (double scale = 0.9; !runs.empty(); scale *= 0.9) {
        bool smaller = false;
        for (const SizedRun &run : runs) {
            // Text already below its field's smallest size stays as it is.
            const double floor = qMin(run.smallest, run.size);
            const double size = qMax(run.size * scale, floor);
            setRunSize(text, run, size);
            smaller = smaller || size > floor;
        }
        if (fitsRoom(text, room) || !smaller)
            return;
    }
}

double thousandthsToMM(double value, int unit)
{
    return unit == TLabelGridList::Inches ? value / 1000.0 * 25.4 : value / 1000.0;
}

} // namespace

const char *const ShrinkToFitKey = "ShrinkToFit";

double shrinkToFitPoints(const TPropertyList &properties)
{
    bool number = false;
    const double points = properties.get(QLatin1String(ShrinkToFitKey)).toDouble(&number);
    // A size too small to read is no size: such a value is taken as the least readable one.
    return number && points > 0 ? qMax(points, 2.0) : 0;
}

QPageSize pageSizeFor(const TPageSettings &page)
{
    return page.pageSize();
}

QSizeF paperSizeMM(const TPageSettings &page)
{
    const QSizeF size = pageSizeFor(page).size(QPageSize::Millimeter);
    return page.landscape ? size.transposed() : size;
}

QPageLayout pageLayoutFor(const TPageSettings &page)
{
    return QPageLayout(pageSizeFor(page),
                       page.landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

TLabelSheetGeometry::TLabelSheetGeometry(const TLabelGridList &grid, double topMarginMM,
                                         double leftMarginMM)
    : m_top(topMarginMM), m_left(leftMarginMM),
      m_width(thousandthsToMM(grid.labelWidth, grid.unit)),
      m_height(thousandthsToMM(grid.labelHeight, grid.unit)),
      m_hGap(grid.columns > 1 ? thousandthsToMM(grid.horizontalSpacing, grid.unit) : 0),
      m_vGap(grid.rows > 1 ? thousandthsToMM(grid.verticalSpacing, grid.unit) : 0),
      m_padding(thousandthsToMM(grid.padding, grid.unit))
{}

QRectF TLabelSheetGeometry::labelRect(int row, int column, int rowSpan, int colSpan) const
{
    return QRectF(m_left + column * (m_width + m_hGap), m_top + row * (m_height + m_vGap),
                  colSpan * m_width + (colSpan - 1) * m_hGap,
                  rowSpan * m_height + (rowSpan - 1) * m_vGap);
}

namespace {

constexpr double Eps = 0.01;
// Less than the smallest line, more than a block reaches past its last line.
constexpr double SliceInset = 1.0;
// Flowing copies are laid out this many paragraphs at a time: few enough that memory does not
// grow with the records, enough that a letter or a page of a list is laid out in one go. The
// count, not the copies, decides where a layout ends, so that a merged document held whole
// breaks into the same pages as its copies merged on the fly.
constexpr int ParagraphsPerLayout = 64;

QString tr(const char *text)
{
    return QCoreApplication::translate("PageRenderer", text);
}

QString mmText(double layoutPixels)
{
    return QString::number(layoutPixels / LayoutDpi * 25.4, 'f', 1);
}

bool visibleItems(const std::vector<TItem> &items, size_t begin, size_t end)
{
    for (size_t i = begin; i < end; ++i) {
        const TItem &item = items[i];
        if (!item.isText() || !item.text.trimmed().isEmpty())
            return true;
    }
    return false;
}

QRectF toLayout(const QRectF &mm)
{
    return QRectF(mmToLayout(mm.x()), mmToLayout(mm.y()), mmToLayout(mm.width()),
                  mmToLayout(mm.height()));
}

// A label of texts whose characters the document takes as they are, and of pictures: no
// tables, lists nor shrinking text. Such a label can have its texts and the pictures that paint
// themselves (merged barcodes) replaced in place.
bool textsReplaceable(const TContainer &content)
{
    for (const TItem &item : content.items) {
        if (item.isPicture() && item.graphic)
            continue;
        if (!item.isText() || item.shrinkTo > 0)
            return false;
        for (const QChar c : item.text) {
            // Line and paragraph separators and the document's own marks would change the
            // document's blocks, not only its text.
            if (c.unicode() < 0x20 || c == QChar::LineSeparator || c == QChar::ParagraphSeparator ||
                c == QChar::ObjectReplacementCharacter ||
                (c.unicode() >= 0xfdd0 && c.unicode() <= 0xfdef))
                return false;
        }
    }
    return true;
}

// The document of one label's content is the document of another's but for its texts.
bool sameButTexts(const std::vector<TItem> &a, const std::vector<TItem> &b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const TItem &x = a[i];
        const TItem &y = b[i];
        if (x.styleNo != y.styleNo || x.paraNo != y.paraNo || x.sameAsPrev != y.sameAsPrev ||
            x.lineBreak != y.lineBreak || x.pageBreakBefore != y.pageBreakBefore ||
            x.text.isEmpty() != y.text.isEmpty() || x.tag != y.tag)
            return false;
        // The same picture at the same size and place, or another one that paints itself
        // (a bitmap would be one more resource of the document every time).
        if (x.isPicture() &&
            ((x.graphic != y.graphic && (!x.graphic->drawing() || !y.graphic->drawing())) ||
             x.text != y.text || x.vAlign != y.vAlign || x.extra != y.extra))
            return false;
    }
    return true;
}

} // namespace

// The labels of sheets already painted, kept laid out for the labels of the sheets after them:
// most labels differ from the one at the same place on the sheet before only in their texts,
// and replacing those in place costs a fraction of making a document for every label and
// destroying it again. A sheet hands its labels back when it is dropped, which may happen on
// another thread than the one that lays out: hence the lock.
class TLabelReuse
{
public:
    struct Kept
    {
        std::unique_ptr<QTextDocument> text;
        std::vector<TItem> items; // what it shows
        std::vector<int> starts;  // where the text of each item begins in it
        double width = 0;
        // What was replaced stays in the document until it is destroyed: the characters of
        // texts, and the formats of pictures with their graphics, which weigh more.
        int wear = 0;
    };

    // The labels laid out with other styles are of no use for these.
    void useStyles(const TStyleCollection &styles)
    {
        std::lock_guard lock(m_mutex);
        if (m_styles == styles)
            return;
        m_styles = styles;
        m_places.clear();
    }

    // A kept label for the place, at width, showing content; its layout is left disabled for
    // the caller to enable once everything is set. Empty when none fits.
    std::optional<Kept> take(size_t place, const TContainer &content, double width)
    {
        std::optional<Kept> kept;
        {
            std::lock_guard lock(m_mutex);
            if (place >= m_places.size() || m_places[place].empty())
                return kept;
            kept = std::move(m_places[place].back());
            m_places[place].pop_back();
        }
        // One that does not fit makes room for the label about to be made, which is more
        // like the ones to come.
        if (kept->width != width || !sameButTexts(kept->items, content.items))
            return std::nullopt;
        QTextDocument &text = *kept->text;
        text.setLayoutEnabled(false);
        QTextCursor cursor(&text);
        cursor.beginEditBlock();
        // From the last item back, so that the places of the ones before stay where they are.
        for (size_t i = content.items.size(); i-- > 0;) {
            if (kept->starts[i] < 0)
                continue;
            const TItem &item = content.items[i];
            if (item.isPicture()) {
                if (item.graphic != kept->items[i].graphic) {
                    cursor.setPosition(kept->starts[i]);
                    cursor.setPosition(kept->starts[i] + 1, QTextCursor::KeepAnchor);
                    cursor.setCharFormat(pictureFormat(text, item));
                    kept->wear += PictureWear;
                }
                continue;
            }
            const QString &was = kept->items[i].text;
            const QString &now = item.text;
            if (was == now)
                continue;
            cursor.setPosition(kept->starts[i]);
            cursor.setPosition(kept->starts[i] + int(was.size()), QTextCursor::KeepAnchor);
            const QTextCharFormat format = cursor.charFormat();
            cursor.insertText(now, format);
        }
        cursor.endEditBlock();
        ++kept->wear;
        int shift = 0;
        for (size_t i = 0; i < content.items.size(); ++i) {
            if (kept->starts[i] < 0)
                continue;
            // A picture's name is the same in both: it moves with the texts before it.
            kept->starts[i] += shift;
            shift += int(content.items[i].text.size() - kept->items[i].text.size());
        }
        kept->items = content.items;
        return kept;
    }

    void give(size_t place, Kept &&kept)
    {
        // Memory stays flat: a document laid out again many times is made anew.
        if (kept.wear >= MaxWear)
            return;
        std::lock_guard lock(m_mutex);
        if (place >= m_places.size())
            m_places.resize(place + 1);
        // Sheets come back a few at a time on two threads; more than two a place are not
        // needed to have one ready for every label.
        if (m_places[place].size() < 2)
            m_places[place].push_back(std::move(kept));
    }

private:
    static constexpr int MaxWear = 32;
    static constexpr int PictureWear = 4;
    std::mutex m_mutex;
    TStyleCollection m_styles;
    std::vector<std::vector<Kept>> m_places;
};

// A few paragraphs of flowing copies, laid out at the text width, with the places where a page
// may end and where one must begin.
struct TFlowChunk
{
    std::unique_ptr<QTextDocument> text;
    double end = 0;
    struct Line
    {
        double top;
        bool visible;
    };
    std::vector<Line> lines;    // by top
    std::vector<double> cuts;   // where a page may end: no line crosses them
    std::vector<double> breaks; // where a page break starts a new page
    struct Wide
    {
        double top;
        double excess;
        int record;
    };
    std::vector<Wide> wide; // lines and tables wider than the text
};

// A label sheet laid out: each label's content in its own layout at its place, with what the
// copy holds above the grid (which moves the grid down, as in the editor) and below it.
class TSheetPage
{
public:
    TSheetPage(const TDocument &copy, int grid, const TLabelGridList &list,
               const TPageSettings &page, QSizeF paper, int sheet,
               const std::vector<std::vector<int>> &records, const TProblemSink &problems,
               const std::shared_ptr<TLabelReuse> &reuse)
        : m_reuse(reuse)
    {
        const TLabelSheetGeometry geometry(list, page.topMarginMM, page.leftMarginMM);
        const double left = mmToLayout(page.leftMarginMM);
        const double top = mmToLayout(page.topMarginMM);
        const double width = paper.width() - left - mmToLayout(page.rightMarginMM);
        const double bottom = paper.height() - mmToLayout(page.bottomMarginMM);
        const auto &items = copy.body.items;
        double shift = 0;
        if (visibleItems(items, 0, size_t(grid))) {
            TContainer above;
            above.items.assign(items.begin(), items.begin() + grid);
            m_above = layoutContainer(above, copy.styles, qMax(width, 10.0));
            m_abovePos = QPointF(left, top);
            shift = m_above->size().height();
        }
        const TTable &table = *items[size_t(grid)].table;
        const double padding = mmToLayout(geometry.paddingMM());
        const double shrinkTo = shrinkToFitPoints(copy.properties);
        if (reuse && shrinkTo <= 0)
            reuse->useStyles(copy.styles);
        else
            m_reuse.reset();
        double gridBottom = top + shift;
        for (int r = 0; r < table.rowCount(); ++r) {
            for (int c = 0; c < int(table.rows[size_t(r)].size()); ++c) {
                const TCell *cell = table.cell(r, c);
                if (!cell)
                    continue;
                Label l;
                l.rect = toLayout(geometry.labelRect(r, c, cell->rowSpan, cell->colSpan))
                             .translated(0, shift);
                gridBottom = qMax(gridBottom, l.rect.bottom());
                l.color = cell->color;
                const QRectF inner = l.rect.adjusted(padding, padding, -padding, -padding);
                const int record = r < int(records.size()) && c < int(records[size_t(r)].size())
                                       ? records[size_t(r)][size_t(c)]
                                       : 0;
                auto report = [&](const QString &reason) {
                    if (problems)
                        problems({TMergeProblem::Overflow, record,
                                  tr("label (%1,%2) of sheet %3").arg(r + 1).arg(c + 1).arg(sheet),
                                  QString(), reason});
                };
                if (inner.width() <= 0 || inner.height() <= 0) {
                    if (visibleItems(cell->content.items, 0, cell->content.items.size()))
                        report(tr("the label has no room inside its padding; its content is "
                                  "left out"));
                    m_labels.push_back(std::move(l));
                    continue;
                }
                l.place = m_labels.size();
                layOut(l, cell->content, copy.styles, inner.width());
                if (shrinkTo > 0)
                    shrinkToFit(*l.text, inner.size(), shrinkTo);
                shrinkFieldsToFit(*l.text, inner.size());
                const double full = l.text->size().height();
                l.used = fittingHeight(*l.text, inner.height());
                if (full > inner.height() + Eps &&
                    visibleItems(cell->content.items, 0, cell->content.items.size()))
                    report(tr("%1 mm of its content do not fit the label and are left out")
                               .arg(mmText(full - l.used)));
                const double wide = l.text->idealWidth() - inner.width();
                if (wide > 0.5)
                    report(tr("its content is %1 mm wider than the label and is cut at its "
                              "edge")
                               .arg(mmText(wide)));
                l.top = inner.top();
                if (cell->vAlign == 1)
                    l.top += (inner.height() - l.used) / 2;
                else if (cell->vAlign == 2)
                    l.top += inner.height() - l.used;
                l.left = inner.left();
                l.width = inner.width();
                l.clip = !paintsWithin(*l.text, l.width, l.used);
                m_labels.push_back(std::move(l));
            }
        }
        if (visibleItems(items, size_t(grid) + 1, items.size())) {
            TContainer below;
            below.items.assign(items.begin() + grid + 1, items.end());
            m_below = layoutContainer(below, copy.styles, qMax(width, 10.0));
            m_belowPos = QPointF(left, gridBottom);
            m_belowHeight = qMax(0.0, bottom - gridBottom);
            const double used = fittingHeight(*m_below, m_belowHeight);
            const double full = m_below->size().height();
            if (full > m_belowHeight + Eps && problems) {
                problems({TMergeProblem::Overflow, 0, tr("sheet %1").arg(sheet), QString(),
                          tr("%1 mm of the text below the label grid do not fit the page and "
                             "are left out")
                              .arg(mmText(full - used))});
            }
            m_belowHeight = used;
        }
        if (m_above && shift > 0 && gridBottom > bottom + Eps && problems) {
            problems({TMergeProblem::Overflow, 0, tr("sheet %1").arg(sheet), QString(),
                      tr("the text above the label grid pushes the grid %1 mm past the page")
                          .arg(mmText(gridBottom - bottom))});
        }
    }

    ~TSheetPage()
    {
        const std::shared_ptr<TLabelReuse> reuse = m_reuse.lock();
        if (!reuse)
            return;
        for (Label &l : m_labels) {
            if (l.text && l.reusable)
                reuse->give(l.place, {std::move(l.text), std::move(l.items), std::move(l.starts),
                                      l.width, l.wear});
        }
    }

    TSheetPage(const TSheetPage &) = delete;
    TSheetPage &operator=(const TSheetPage &) = delete;

    void paint(QPainter &painter) const
    {
        if (m_above) {
            painter.save();
            painter.translate(m_abovePos);
            const QRectF visible(QPointF(0, 0), m_above->size());
            drawContents(painter, *m_above, visible);
            paintParagraphBorders(painter, *m_above, visible);
            painter.restore();
        }
        // Each label sets its place and its clip outright, with no save and restore of its
        // own: a PDF writer writes the whole clip out again on every change of it, and a
        // restore is one, so that a label painted between a save and a restore (and
        // drawContents' own) cost three clips, a third of the page's content to compress.
        const QTransform sheet = painter.transform();
        // One context for all labels: a palette is not cheap to make, thirty times a page.
        QAbstractTextDocumentLayout::PaintContext context = paintContext(QRectF());
        painter.save();
        for (const Label &l : m_labels) {
            if (l.color.isValid()) {
                painter.setClipping(false);
                painter.setTransform(sheet);
                painter.fillRect(l.rect, l.color);
            }
            if (!l.text || l.used <= 0)
                continue;
            painter.setTransform(sheet);
            painter.translate(l.left, l.top);
            const QRectF visible(0, 0, l.width, l.used);
            const QRectF clip = notTouchingBelow(visible);
            if (l.clip)
                painter.setClipRect(clip);
            else
                painter.setClipping(false);
            context.clip = clip;
            l.text->documentLayout()->draw(&painter, context);
            paintParagraphBorders(painter, *l.text, visible);
        }
        painter.restore();
        if (m_below && m_belowHeight > 0) {
            painter.save();
            painter.translate(m_belowPos);
            const QRectF visible(0, 0, m_below->textWidth(), m_belowHeight);
            painter.setClipRect(visible);
            drawContents(painter, *m_below, notTouchingBelow(visible));
            paintParagraphBorders(painter, *m_below, visible);
            painter.restore();
        }
    }

private:
    struct Label
    {
        QRectF rect;
        QColor color;
        std::unique_ptr<QTextDocument> text;
        double used = 0;
        double left = 0;
        double top = 0;
        double width = 0;
        bool clip = true; // some of its content reaches past its room
        // For the labels of the sheets after this one (TLabelReuse)
        bool reusable = false;
        size_t place = 0;
        std::vector<TItem> items;
        std::vector<int> starts;
        int wear = 0;
    };

    // The label's text laid out at width: a kept one with the texts replaced where one fits.
    void layOut(Label &l, const TContainer &content, const TStyleCollection &styles, double width)
    {
        const std::shared_ptr<TLabelReuse> reuse = m_reuse.lock();
        l.reusable = reuse && textsReplaceable(content);
        if (!l.reusable) {
            l.text = layoutContainer(content, styles, width);
            return;
        }
        if (std::optional<TLabelReuse::Kept> kept = reuse->take(l.place, content, width)) {
            l.text = std::move(kept->text);
            l.items = std::move(kept->items);
            l.starts = std::move(kept->starts);
            l.wear = kept->wear;
            l.text->setLayoutEnabled(true);
            return;
        }
        l.text = layoutContainer(content, styles, width, &l.starts);
        l.items = content.items;
    }

    std::weak_ptr<TLabelReuse> m_reuse;
    std::vector<Label> m_labels;
    std::unique_ptr<QTextDocument> m_above;
    QPointF m_abovePos;
    std::unique_ptr<QTextDocument> m_below;
    QPointF m_belowPos;
    double m_belowHeight = 0;
};

TPrintedPage::TPrintedPage() = default;
TPrintedPage::~TPrintedPage() = default;
TPrintedPage::TPrintedPage(TPrintedPage &&) noexcept = default;
TPrintedPage &TPrintedPage::operator=(TPrintedPage &&) noexcept = default;
TPrintedPage::TPrintedPage(const TPrintedPage &) = default;
TPrintedPage &TPrintedPage::operator=(const TPrintedPage &) = default;

void TPrintedPage::paint(QPainter &painter, double dpi) const
{
    painter.save();
    painter.scale(dpi / LayoutDpi, dpi / LayoutDpi);
    if (m_background.isValid())
        painter.fillRect(QRectF(QPointF(0, 0), m_paper), m_background);
    if (m_sheet) {
        m_sheet->paint(painter);
    } else {
        // Mirrored margins: even pages are left-hand pages, their margins swap sides.
        const bool swap = m_page.mirrorMargins && m_number % 2 == 0;
        const double left = mmToLayout(swap ? m_page.rightMarginMM : m_page.leftMarginMM);
        const double top = mmToLayout(m_page.topMarginMM);
        for (const Slice &slice : m_slices) {
            QTextDocument &text = *slice.chunk->text;
            painter.save();
            painter.translate(left, top + slice.y - slice.from);
            const QRectF visible(0, slice.from, text.textWidth(), slice.to - slice.from);
            painter.setClipRect(visible);
            // The layout paints every block that meets the rectangle, whole, and a PDF keeps
            // what the clip hides: a block that ends a hair below the cut (its descent, a
            // picture's caption) would be written on this page too.
            drawContents(painter, text, visible.adjusted(0, SliceInset, 0, -SliceInset));
            paintParagraphBorders(painter, text, visible);
            painter.restore();
        }
    }
    paintHeaderFooter(painter, m_page, m_paper, m_number);
    painter.restore();
}

TPageMaker::TPageMaker(const TPageSettings &page, PageSink sink, TProblemSink problems,
                       bool countOnly)
    : m_page(page), m_sink(std::move(sink)), m_problems(std::move(problems)),
      m_reuse(std::make_shared<TLabelReuse>()), m_countOnly(countOnly)
{
    const QSizeF mm = paperSizeMM(page);
    m_paper = QSizeF(mmToLayout(mm.width()), mmToLayout(mm.height()));
    m_textWidth = qMax(10.0, m_paper.width() - mmToLayout(page.leftMarginMM + page.rightMarginMM));
    m_textHeight =
        qMax(10.0, m_paper.height() - mmToLayout(page.topMarginMM + page.bottomMarginMM));
    m_current = newPage();
}

TPageMaker::~TPageMaker() = default;

TPrintedPage TPageMaker::newPage()
{
    TPrintedPage page;
    page.m_page = m_page;
    page.m_paper = m_paper;
    page.m_background = m_background;
    return page;
}

bool TPageMaker::deliver(TPrintedPage &page)
{
    page.m_number = ++m_pages;
    if (!m_sink(page))
        m_stopped = true;
    return !m_stopped;
}

bool TPageMaker::endPage()
{
    TPrintedPage page = std::move(m_current);
    m_current = newPage();
    m_used = 0;
    return deliver(page);
}

bool TPageMaker::add(const TDocument &copy, const std::vector<std::vector<int>> &labelRecords,
                     int record)
{
    if (m_stopped)
        return false;
    m_background = copy.background;
    m_current.m_background = copy.background;
    const auto &items = copy.body.items;
    // A label sheet is a copy whose first table is the label grid.
    int grid = -1;
    std::optional<TLabelGridList> list;
    for (int i = 0; i < int(items.size()); ++i) {
        if (!items[size_t(i)].isTable())
            continue;
        if (findLabelGrid(copy.body) == i) {
            list = TLabelGridList::read(TFieldTag(items[size_t(i)].tag).data());
            if (list)
                grid = i;
        }
        break;
    }
    if (grid < 0) {
        m_record = record;
        m_pending.styles = copy.styles;
        m_pending.background = copy.background;
        m_pendingRecords.emplace_back(m_pendingParagraphs, record);
        for (const TItem &item : items) {
            if (item.startsParagraph() || item.isTable()) {
                if (m_pendingParagraphs >= ParagraphsPerLayout && !layOutPending())
                    return false;
                ++m_pendingParagraphs;
            }
            m_pending.body.items.push_back(item);
        }
        return true;
    }
    // The sheet takes a page of its own: the flow before it ends on the page it reached.
    if (!layOutPending())
        return false;
    if (!m_current.m_slices.empty()) {
        if (m_current.m_visible) {
            if (!endPage())
                return false;
        } else {
            m_current = newPage();
            m_used = 0;
        }
    }
    ++m_sheets;
    TPrintedPage page = newPage();
    if (!m_countOnly)
        page.m_sheet = std::make_shared<TSheetPage>(copy, grid, *list, m_page, m_paper, m_sheets,
                                                    labelRecords, m_problems, m_reuse);
    page.m_visible = true;
    return deliver(page);
}

bool TPageMaker::layOutPending()
{
    if (m_pending.body.items.empty())
        return !m_stopped;
    auto chunk = std::make_shared<TFlowChunk>();
    chunk->text = layoutDocument(m_pending, m_textWidth);
    QTextDocument &text = *chunk->text;
    QAbstractTextDocumentLayout *layout = text.documentLayout();
    chunk->end = layout->documentSize().height();

    // The paragraph (top-level block or table) each block belongs to, to find its record.
    std::vector<int> unitOfBlock(size_t(text.blockCount()), 0);
    int unit = -1;
    QTextFrame *root = text.rootFrame();
    for (auto it = root->begin(); !it.atEnd(); ++it) {
        if (QTextFrame *frame = it.currentFrame()) {
            ++unit;
            for (QTextBlock b = frame->firstCursorPosition().block();
                 b.isValid() && b.position() <= frame->lastPosition(); b = b.next())
                unitOfBlock[size_t(b.blockNumber())] = qMax(0, unit);
            const QRectF box = layout->frameBoundingRect(frame);
            if (frame->frameFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
                chunk->breaks.push_back(box.top());
        } else {
            const QTextBlock b = it.currentBlock();
            if (!b.blockFormat().boolProperty(TextProperty::Placeholder))
                ++unit;
            unitOfBlock[size_t(b.blockNumber())] = qMax(0, unit);
        }
    }
    auto recordOf = [&](int paragraph) {
        int record = 0;
        for (const auto &[from, r] : m_pendingRecords) {
            if (from <= paragraph)
                record = r;
        }
        return record;
    };
    for (QTextFrame *frame : root->childFrames()) {
        const QRectF box = layout->frameBoundingRect(frame);
        if (box.width() > m_textWidth + 0.5) {
            const QTextBlock first = frame->firstCursorPosition().block();
            chunk->wide.push_back({box.top(), box.width() - m_textWidth,
                                   recordOf(unitOfBlock[size_t(first.blockNumber())])});
        }
    }
    for (QTextBlock b = text.begin(); b.isValid(); b = b.next()) {
        const QRectF box = layout->blockBoundingRect(b);
        const bool inTable = text.frameAt(b.position()) != root;
        const QTextLayout *lines = b.layout();
        const QString characters = b.text();
        if (!inTable && b.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
            chunk->breaks.push_back(lines->lineCount() > 0 ? box.top() + lines->lineAt(0).y()
                                                           : box.top());
        for (int i = 0; i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            const double top = box.top() + line.y();
            QString shown = characters.mid(line.textStart(), line.textLength());
            shown.remove(QChar(0xFEFF));
            const bool visible = inTable || !shown.trimmed().isEmpty();
            chunk->lines.push_back({top, visible});
            if (!inTable && line.naturalTextWidth() > m_textWidth + 0.5)
                chunk->wide.push_back({top, line.naturalTextWidth() - m_textWidth,
                                       recordOf(unitOfBlock[size_t(b.blockNumber())])});
        }
        if (lines->lineCount() == 0)
            chunk->lines.push_back({box.top(), false});
    }
    std::sort(chunk->lines.begin(), chunk->lines.end(),
              [](const auto &a, const auto &b) { return a.top < b.top; });
    std::sort(chunk->breaks.begin(), chunk->breaks.end());
    // A page may end at the top of a line that no other line (of a table cell beside it)
    // reaches across.
    chunk->cuts.push_back(0);
    double reached = 0;
    std::vector<std::pair<double, double>> spans;
    for (QTextBlock b = text.begin(); b.isValid(); b = b.next()) {
        const QRectF box = layout->blockBoundingRect(b);
        const QTextLayout *lines = b.layout();
        for (int i = 0; i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            spans.emplace_back(box.top() + line.y(), box.top() + line.y() + line.height());
        }
    }
    std::sort(spans.begin(), spans.end());
    for (const auto &[top, bottom] : spans) {
        if (top > chunk->cuts.back() + Eps && reached <= top + Eps)
            chunk->cuts.push_back(top);
        reached = qMax(reached, bottom);
    }
    for (double b : chunk->breaks)
        chunk->cuts.push_back(b);
    chunk->cuts.push_back(chunk->end);
    std::sort(chunk->cuts.begin(), chunk->cuts.end());

    m_pending.body.items.clear();
    m_pendingParagraphs = 0;
    m_pendingRecords.clear();
    m_pendingRecords.emplace_back(0, m_record);

    // Onto the pages, from where the flow before it ended.
    double s = 0;
    size_t next = 0;
    while (s < chunk->end - Eps) {
        while (next < chunk->breaks.size() && chunk->breaks[next] < s - Eps)
            ++next;
        if (next < chunk->breaks.size() && qAbs(chunk->breaks[next] - s) <= Eps) {
            ++next;
            // A page break at the top of a page that holds nothing yet adds no page.
            if (!m_current.m_slices.empty() && !endPage())
                return false;
        }
        const double target =
            next < chunk->breaks.size() ? qMin(chunk->breaks[next], chunk->end) : chunk->end;
        const double room = m_textHeight - m_used;
        if (target - s <= room + Eps) {
            place(chunk, s, target);
            s = target;
            continue;
        }
        auto cut = std::upper_bound(chunk->cuts.begin(), chunk->cuts.end(), s + room + Eps);
        if (cut != chunk->cuts.begin() && *(cut - 1) > s + Eps) {
            place(chunk, s, *(cut - 1));
            s = *(cut - 1);
            if (!endPage())
                return false;
            continue;
        }
        if (!m_current.m_slices.empty()) {
            if (!endPage())
                return false;
            continue;
        }
        // One line (a picture, a table row) taller than a whole page: its top part prints.
        cut = std::upper_bound(chunk->cuts.begin(), chunk->cuts.end(), s + Eps);
        const double to = cut == chunk->cuts.end() ? chunk->end : *cut;
        if (m_problems) {
            m_problems({TMergeProblem::Overflow, m_record, tr("page %1").arg(m_pages + 1),
                        QString(),
                        tr("%1 mm of a line taller than the page are cut off")
                            .arg(mmText(to - s - m_textHeight))});
        }
        place(chunk, s, s + m_textHeight);
        s = to;
        if (!endPage())
            return false;
    }
    return !m_stopped;
}

bool TPageMaker::place(const std::shared_ptr<TFlowChunk> &chunk, double from, double to)
{
    m_current.m_slices.push_back({chunk, from, to, m_used});
    for (const auto &line : chunk->lines) {
        if (line.visible && line.top >= from - Eps && line.top < to - Eps) {
            m_current.m_visible = true;
            break;
        }
    }
    for (const auto &wide : chunk->wide) {
        if (wide.top >= from - Eps && wide.top < to - Eps && m_problems) {
            m_problems({TMergeProblem::Overflow, wide.record, tr("page %1").arg(m_pages + 1),
                        QString(),
                        tr("a line %1 mm wider than the page is cut at its edge")
                            .arg(mmText(wide.excess))});
        }
    }
    m_used += to - from;
    return true;
}

bool TPageMaker::finish()
{
    if (!layOutPending())
        return false;
    if (!m_current.m_slices.empty() && (m_current.m_visible || m_pages == 0)) {
        TPrintedPage page = std::move(m_current);
        m_current = newPage();
        m_used = 0;
        return deliver(page);
    }
    return !m_stopped;
}

#include "PageRenderer.moc"
