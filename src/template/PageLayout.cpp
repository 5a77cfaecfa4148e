/*
 * Sets up page and label geometry in layout units. Text is measured on one shared image whose
 * resolution is LayoutDpi. Paper size and margins come from TPageSettings, and the margins can
 * mirror on even pages. Header and footer texts are painted into those margins. TLabelGridMetrics
 * turns a stored label grid into layout lengths, applyLabelGridLayout sets them on a QTextTable
 * while keeping the values set for the model in properties, and labelGridTable finds the table
 * whose tag holds a label grid.
 */
#include "PageLayout.h"

#include "FieldTag.h"
#include "FormatParams.h"
#include "TextDocumentConverter.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

QPaintDevice *layoutPaintDevice()
{
    // Built once, on the first call. Its dots per metre are LayoutDpi divided by 0.0254 (metres
    // per inch), so text laid out on it is measured in layout units.
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        image.setDotsPerMeterX(qRound(LayoutDpi / 0.0254));
        image.setDotsPerMeterY(qRound(LayoutDpi / 0.0254));
        return image;
    }();
    return &device;
}

QSizeF paperSizeLayout(const TPageSettings &page)
{
    QSizeF mm = page.pageSize().size(QPageSize::Millimeter);
    // Width and height are swapped in millimetres, before conversion.
    if (page.landscape)
        mm.transpose();
    return QSizeF(mmToLayout(mm.width()), mmToLayout(mm.height()));
}

QMarginsF pageMarginsLayout(const TPageSettings &page, int pageNumber)
{
    // With mirrored margins, even page numbers swap left and right: page 2 uses rightMarginMM as
    // its left margin.
    const bool swap = page.mirrorMargins && pageNumber % 2 == 0;
    return QMarginsF(mmToLayout(swap ? page.rightMarginMM : page.leftMarginMM),
                     mmToLayout(page.topMarginMM),
                     mmToLayout(swap ? page.leftMarginMM : page.rightMarginMM),
                     mmToLayout(page.bottomMarginMM));
}

void paintHeaderFooter(QPainter &painter, const TPageSettings &page, QSizeF paper,
                       int pageNumber)
{
    if (page.headerText.isEmpty() && page.footerText.isEmpty())
        return;
    const QMarginsF margins = pageMarginsLayout(page, pageNumber);
    // The width never drops below 10, even when the margins are wider than the paper.
    const double width = qMax(10.0, paper.width() - margins.left() - margins.right());
    // Laid out like the body text, on the same 96-dpi device, so that its size is the same on
    // every output.
    auto paint = [&](const QString &text, bool fromBottom, double y) {
        QTextDocument block;
        block.documentLayout()->setPaintDevice(layoutPaintDevice());
        block.setDocumentMargin(0);
        QFont font(QStringLiteral("Arial"));
        font.setPointSizeF(10);
        block.setDefaultFont(font);
        block.setPlainText(text);
        block.setTextWidth(width);
        // A header's top edge sits at y. A footer's bottom edge sits at y, so a footer of several
        // lines grows upward from there.
        const double top = fromBottom ? y - block.size().height() : y;
        painter.save();
        painter.translate(margins.left(), top);
        block.drawContents(&painter);
        painter.restore();
    };
    if (!page.headerText.isEmpty())
        paint(page.headerText, false, mmToLayout(page.headerYMM));
    if (!page.footerText.isEmpty())
        paint(page.footerText, true, paper.height() - mmToLayout(page.footerYMM));
}

namespace {

double gridLength(double thousandths, int unit)
{
    // Grid values are thousandths of the unit: 1000 gives 25.4 mm in Inches and 1 mm otherwise.
    return mmToLayout(unit == TLabelGridList::Inches ? thousandths / 1000.0 * 25.4
                                                     : thousandths / 1000.0);
}

} // namespace

// A single column or row has no gap in that direction. Gaps of 3 across and 5 down give a spacing
// of 3, moreAcross 0 and moreDown 2.
TLabelGridMetrics::TLabelGridMetrics(const TLabelGridList &grid, int rows, int columns)
    : width(gridLength(grid.labelWidth, grid.unit)),
      height(gridLength(grid.labelHeight, grid.unit)),
      padding(gridLength(grid.padding, grid.unit)),
      across(columns > 1 ? gridLength(grid.horizontalSpacing, grid.unit) : 0),
      down(rows > 1 ? gridLength(grid.verticalSpacing, grid.unit) : 0),
      // QTextTable has one spacing for both directions and puts it around the grid as well:
      // the smaller gap is the spacing, the table's margins take it back outside the grid,
      // and the larger gap's rest opens each later column or row as padding.
      spacing(qMin(across, down)), moreAcross(across - spacing), moreDown(down - spacing)
{}

void applyLabelGridLayout(QTextTable *table, const TLabelGridList &grid)
{
    using namespace TextProperty;
    const TLabelGridMetrics metrics(grid, table->rows(), table->columns());
    const double width = metrics.width;
    const double padding = metrics.padding;
    const double spacing = metrics.spacing;
    const double moreAcross = metrics.moreAcross;
    const double moreDown = metrics.moreDown;

    QTextTableFormat tf = table->format();
    const QTextTableFormat before = tf;
    // What differs from the layout here was set for the model (by the labels dialog, or read
    // from the file): that is what goes back into it.
    const int alignment = tf.alignment() & Qt::AlignHCenter  ? 1
                          : tf.alignment() & Qt::AlignRight ? 2
                                                            : 0;
    // A spacing other than the layout's, or no stored value at all, means the model set it. The +1
    // keeps qFuzzyCompare away from comparing against zero.
    if (!tf.hasProperty(GridModelSpacing) || !qFuzzyCompare(tf.cellSpacing() + 1, spacing + 1))
        tf.setProperty(GridModelSpacing, tf.cellSpacing());
    // The layout always sets the border to 0 and the alignment to left, so any other value came
    // from the model.
    if (!tf.hasProperty(GridModelBorder) || tf.border() != 0)
        tf.setProperty(GridModelBorder, tf.border());
    // Stored as 0 for left, 1 for centre and 2 for right.
    if (!tf.hasProperty(GridModelAlignment) || alignment != 0)
        tf.setProperty(GridModelAlignment, alignment);
    tf.setCellSpacing(spacing);
    tf.setBorder(0);
    tf.setPadding(0);
    // The negative margins take back the spacing QTextTable puts around the grid, so the first
    // label starts at the table's edge.
    tf.setLeftMargin(-spacing);
    tf.setTopMargin(-spacing);
    tf.setRightMargin(-spacing);
    tf.setBottomMargin(-spacing);
    tf.setAlignment(Qt::AlignLeft);
    tf.setHeaderRowCount(0);
    QList<QTextLength> columns;
    for (int c = 0; c < table->columns(); ++c)
        columns << QTextLength(QTextLength::FixedLength, width + (c > 0 ? moreAcross : 0));
    tf.setColumnWidthConstraints(columns);
    // Leaves the document untouched when the table already has this format.
    if (tf != before)
        table->setFormat(tf);

    for (int r = 0; r < table->rows(); ++r) {
        for (int c = 0; c < table->columns(); ++c) {
            QTextTableCell cell = table->cellAt(r, c);
            // A spanned cell is returned for every position it covers; only its top-left position
            // updates it.
            if (cell.row() != r || cell.column() != c)
                continue;
            QTextTableCellFormat cf = cell.format().toTableCellFormat();
            const QTextTableCellFormat old = cf;
            cf.setLeftPadding(padding + (c > 0 ? moreAcross : 0));
            cf.setRightPadding(padding);
            // Top and bottom padding already on a cell are kept, while left and right padding are
            // always reset.
            if (!cf.hasProperty(QTextFormat::TableCellTopPadding))
                cf.setTopPadding(padding + (r > 0 ? moreDown : 0));
            if (!cf.hasProperty(QTextFormat::TableCellBottomPadding))
                cf.setBottomPadding(padding);
            if (cf != old)
                cell.setFormat(cf);
        }
    }
}

QTextTable *labelGridTable(const QTextDocument &document)
{
    // Only direct children of the root frame are searched, and the first table that matches is
    // returned.
    for (QTextFrame *frame : document.rootFrame()->childFrames()) {
        auto *table = qobject_cast<QTextTable *>(frame);
        if (!table)
            continue;
        const TFieldTag tag(table->format().stringProperty(TextProperty::Tag));
        // The tag must parse, be of the label-grid kind, and hold data that reads as a grid.
        if (tag.valid() && tag.kind() == tkLabelGrid && TLabelGridList::read(tag.data()))
            return table;
    }
    return nullptr;
}
