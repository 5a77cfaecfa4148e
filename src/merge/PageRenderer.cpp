#include "PageRenderer.h"

#include "DocumentOps.h"
#include "FieldTag.h"
#include "TextDocumentConverter.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextObjectInterface>

namespace {

// Text is laid out for a device of exactly 96 dots per inch, whatever screen there is (or
// none), so that a template breaks its lines the same on every machine and every output.
QPaintDevice *layoutDevice()
{
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        image.setDotsPerMeterX(qRound(LayoutDpi / 0.0254));
        image.setDotsPerMeterY(qRound(LayoutDpi / 0.0254));
        return image;
    }();
    return &device;
}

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

// A document ready to lay out on the 96-dpi device, without a margin of its own.
std::unique_ptr<QTextDocument> layoutDocument(const TDocument &model)
{
    static TPicturePainter pictures;
    auto text = std::make_unique<QTextDocument>();
    text->documentLayout()->setPaintDevice(layoutDevice());
    text->documentLayout()->registerHandler(QTextFormat::ImageObject, &pictures);
    setPicturesPaintThemselves(*text, true);
    modelToTextDocument(model, *text);
    text->setDocumentMargin(0);
    return text;
}

std::unique_ptr<QTextDocument> layoutContainer(const TContainer &content,
                                               const TStyleCollection &styles, double width)
{
    TDocument part;
    part.body = content;
    part.styles = styles;
    auto text = layoutDocument(part);
    text->setTextWidth(width);
    return text;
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

double thousandthsToMM(double value, int unit)
{
    return unit == TLabelGridList::Inches ? value / 1000.0 * 25.4 : value / 1000.0;
}

} // namespace

QPageSize pageSizeFor(const TPageSettings &page)
{
    const QPageSize::PageSizeId id = QPageSize::id(page.paperCode);
    return QPageSize(id == QPageSize::Custom ? QPageSize::A4 : id);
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

TCopyLayout::TCopyLayout(const TDocument &copy, const TPageSettings &page)
    : m_copy(copy), m_page(page)
{
    const QSizeF mm = paperSizeMM(page);
    m_paper = QSizeF(mmToLayout(mm.width()), mmToLayout(mm.height()));
    // A label sheet is a document whose first table is the label grid.
    for (int i = 0; i < copy.body.count(); ++i) {
        if (!copy.body.items[size_t(i)].isTable())
            continue;
        if (findLabelGrid(copy.body) == i) {
            const TFieldTag tag(copy.body.items[size_t(i)].tag);
            if (const auto grid = TLabelGridList::read(tag.data())) {
                m_grid = i;
                m_sheet = std::make_unique<TLabelSheetGeometry>(*grid, page.topMarginMM,
                                                                page.leftMarginMM);
            }
        }
        break;
    }
    if (m_sheet)
        return;
    m_flow = layoutDocument(copy);
    const double width = m_paper.width() - mmToLayout(page.leftMarginMM + page.rightMarginMM);
    const double height = m_paper.height() - mmToLayout(page.topMarginMM + page.bottomMarginMM);
    m_flow->setPageSize(QSizeF(qMax(width, 10.0), qMax(height, 10.0)));
}

TCopyLayout::~TCopyLayout() = default;

int TCopyLayout::pageCount() const
{
    return m_sheet ? 1 : qMax(1, m_flow->pageCount());
}

void TCopyLayout::paintPage(QPainter &painter, int index, int pageNumber, double dpi) const
{
    painter.save();
    painter.scale(dpi / LayoutDpi, dpi / LayoutDpi);
    if (m_copy.background.isValid())
        painter.fillRect(QRectF(QPointF(0, 0), m_paper), m_copy.background);
    if (m_sheet)
        paintSheet(painter);
    else
        paintFlowPage(painter, index, pageNumber);
    paintHeaderFooter(painter, pageNumber);
    painter.restore();
}

void TCopyLayout::paintSheet(QPainter &painter) const
{
    const TTable &table = *m_copy.body.items[size_t(m_grid)].table;
    const double padding = mmToLayout(m_sheet->paddingMM());
    for (int r = 0; r < table.rowCount(); ++r) {
        for (int c = 0; c < int(table.rows[size_t(r)].size()); ++c) {
            const TCell *cell = table.cell(r, c);
            if (!cell)
                continue;
            const QRectF mm = m_sheet->labelRect(r, c, cell->rowSpan, cell->colSpan);
            const QRectF label(mmToLayout(mm.x()), mmToLayout(mm.y()), mmToLayout(mm.width()),
                               mmToLayout(mm.height()));
            const QRectF inner = label.adjusted(padding, padding, -padding, -padding);
            if (inner.width() <= 0 || inner.height() <= 0)
                continue;
            if (cell->color.isValid())
                painter.fillRect(label, cell->color);
            auto text = layoutContainer(cell->content, m_copy.styles, inner.width());
            const double used = fittingHeight(*text, inner.height());
            if (used <= 0)
                continue;
            double top = inner.top();
            if (cell->vAlign == 1)
                top += (inner.height() - used) / 2;
            else if (cell->vAlign == 2)
                top += inner.height() - used;
            painter.save();
            painter.translate(inner.left(), top);
            const QRectF visible(0, 0, inner.width(), used);
            painter.setClipRect(visible);
            text->drawContents(&painter, notTouchingBelow(visible));
            paintParagraphBorders(painter, *text, visible);
            painter.restore();
        }
    }
}

void TCopyLayout::paintFlowPage(QPainter &painter, int index, int pageNumber) const
{
    const QSizeF page = m_flow->pageSize();
    // Mirrored margins: even pages are left-hand pages, their margins swap sides.
    const bool swap = m_page.mirrorMargins && pageNumber % 2 == 0;
    const double left = mmToLayout(swap ? m_page.rightMarginMM : m_page.leftMarginMM);
    const double top = mmToLayout(m_page.topMarginMM);
    painter.save();
    painter.translate(left, top - index * page.height());
    const QRectF visible(0, index * page.height(), page.width(), page.height());
    painter.setClipRect(visible);
    m_flow->drawContents(&painter, notTouchingBelow(visible));
    paintParagraphBorders(painter, *m_flow, visible);
    painter.restore();
}

void TCopyLayout::paintHeaderFooter(QPainter &painter, int pageNumber) const
{
    if (m_page.headerText.isEmpty() && m_page.footerText.isEmpty())
        return;
    const bool swap = m_page.mirrorMargins && pageNumber % 2 == 0;
    const double left = mmToLayout(swap ? m_page.rightMarginMM : m_page.leftMarginMM);
    const double right = mmToLayout(swap ? m_page.leftMarginMM : m_page.rightMarginMM);
    const double width = qMax(10.0, m_paper.width() - left - right);
    // Laid out like the body text, on the same 96-dpi device, so that its size is the same on
    // every output.
    auto paint = [&](const QString &text, bool fromBottom, double y) {
        QTextDocument block;
        block.documentLayout()->setPaintDevice(layoutDevice());
        block.setDocumentMargin(0);
        QFont font(QStringLiteral("Arial"));
        font.setPointSizeF(10);
        block.setDefaultFont(font);
        block.setPlainText(text);
        block.setTextWidth(width);
        const double top = fromBottom ? y - block.size().height() : y;
        painter.save();
        painter.translate(left, top);
        block.drawContents(&painter);
        painter.restore();
    };
    if (!m_page.headerText.isEmpty())
        paint(m_page.headerText, false, mmToLayout(m_page.headerYMM));
    if (!m_page.footerText.isEmpty())
        paint(m_page.footerText, true, m_paper.height() - mmToLayout(m_page.footerYMM));
}

void exportPdf(const TDocument &document, const TPageSettings &page, const QString &path,
               const QString &title)
{
    QPdfWriter writer(path);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Vantero"));
    writer.setPageLayout(pageLayoutFor(page));
    writer.setResolution(1200);
    QPainter painter;
    if (!painter.begin(&writer)) {
        throw EOutputError(
            QCoreApplication::translate("PageRenderer", "Cannot write the PDF file \"%1\".")
                .arg(path));
    }
    const TCopyLayout layout(document, page);
    for (int i = 0; i < layout.pageCount(); ++i) {
        if (i > 0)
            writer.newPage();
        layout.paintPage(painter, i, i + 1, writer.resolution());
    }
    if (!painter.end()) {
        throw EOutputError(
            QCoreApplication::translate("PageRenderer", "Cannot write the PDF file \"%1\".")
                .arg(path));
    }
}

#include "PageRenderer.moc"
