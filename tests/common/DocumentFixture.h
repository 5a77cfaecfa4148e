#pragma once

// One template that uses every feature of the document model: the round-trip tests of the
// file and of the editor conversion, and the inspect command's test, all start from it.

#include "Document.h"
#include "FieldTag.h"
#include "FormatParams.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <functional>

namespace fixture {

inline TGraphicPtr picture(const QByteArray &format, QColor color, QSize size = {24, 16})
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    QPainter(&image).drawLine(0, 0, size.width() - 1, size.height() - 1);
    return TGraphic::fromImage(image, format);
}

inline QString fieldTag(const QString &column, int dataType, int format, const QString &params,
                        int lines = 1, int action = raNone, TTagKind kind = tkDataField)
{
    TFieldDBTag definition;
    definition.build(column, dataType, format, params);
    TFieldTag tag;
    tag.build(kind, lines, definition.text(), action);
    return tag.text();
}

inline QString continuationTag(int distance, int action = raNone)
{
    TFieldTag tag;
    tag.build(tkContinuation, distance, QString(), action);
    return tag.text();
}

inline TItem text(const QString &s, int style, bool sameAsPrev = false, bool lineBreak = false,
                  const QString &tag = QString(), int para = 0)
{
    TItem item = TItem::textItem(s, style, para);
    item.sameAsPrev = sameAsPrev;
    item.lineBreak = lineBreak;
    item.tag = tag;
    return item;
}

inline TItem marker(int listNo, int level, int start = 1, bool useStart = false)
{
    TItem item;
    item.styleNo = StyleListMarker;
    item.listNo = listNo;
    item.level = level;
    item.startFrom = start;
    item.useStart = useStart;
    return item;
}

// A table made the label grid of the given layout.
inline TItem labelGridItem(TTable table, const TLabelGridList &layout)
{
    TFieldTag tag;
    tag.build(tkLabelGrid, 1, layout.text(), raNone);
    TItem item = TItem::tableItem(std::move(table));
    item.tag = tag.text();
    return item;
}

// A document holding the common US Letter sheet of 3 by 10 address labels of 2.625 by 1 inch,
// 0.125 inch apart across, with the given padding; label(row, column) fills each label.
inline TDocument letterLabelSheet(double paddingThousandths,
                                  const std::function<TContainer(int, int)> &label)
{
    TDocument d = TDocument::makeEmpty();
    d.body.items.clear();
    TTable table;
    for (int r = 0; r < 10; ++r) {
        std::vector<std::optional<TCell>> row;
        for (int c = 0; c < 3; ++c) {
            TCell cell;
            cell.content = label(r, c);
            row.push_back(cell);
        }
        table.rows.push_back(row);
    }
    TLabelGridList grid;
    grid.unit = TLabelGridList::Inches;
    grid.rows = 10;
    grid.columns = 3;
    grid.padding = paddingThousandths;
    grid.labelWidth = 2625;
    grid.labelHeight = 1000;
    grid.horizontalSpacing = 125;
    d.body.items.push_back(labelGridItem(table, grid));
    return d;
}

enum Style
{
    Normal = 0,
    Link = 1,
    Field = 2,
    Big = 3
};

inline TDocument document()
{
    TDocument d = TDocument::makeEmpty(); // styles 0 normal, 1 hyperlink
    d.body.items.clear();
    TTextStyle field = d.styles.textStyles[0];
    field.protection = rvprModifyProtect | rvprConcateProtect | rvprDoNotAutoSwitch;
    field.nextStyle = 0;
    field.standard = false;
    d.styles.textStyles.push_back(field); // 2
    TTextStyle big;
    big.fontName = QStringLiteral("Liberation Serif");
    big.fontSize = 18;
    big.bold = true;
    big.italic = true;
    big.color = QColor(0x80, 0x10, 0x20);
    big.backColor = QColor(0xFF, 0xFF, 0xC0);
    d.styles.textStyles.push_back(big); // 3
    TParaStyle centred;
    centred.alignment = TParaStyle::Center;
    centred.leftIndent = 12;
    centred.firstIndent = -6;
    centred.spaceAfter = 4;
    centred.lineSpacing = 150;
    d.styles.paraStyles.push_back(centred); // 1
    TListStyle numbers;
    numbers.name = QStringLiteral("Numbers");
    TListLevel level;
    level.kind = TListLevel::Decimal;
    numbers.levels = {level, level};
    d.styles.listStyles.push_back(numbers);

    auto &items = d.body.items;
    // "Dear <Name>, see below" with a tagged run and an action mark.
    items.push_back(text(QStringLiteral("Dear "), Normal));
    items.push_back(text(QStringLiteral("Name"), Field, true, false,
                         fieldTag(QStringLiteral("Name"), 1, fmString, QStringLiteral(";;"))));
    items.push_back(text(QStringLiteral(", "), Normal, true));
    TFieldTag mark;
    mark.build(tkActionMark, 1, QString(), raReadAfter);
    items.push_back(text(QStringLiteral("see below"), Normal, true, false, mark.text()));
    // A three-line field that reads the next record after it.
    items.push_back(
        text(QStringLiteral("Line one"), Field, false, false,
             fieldTag(QStringLiteral("Address"), 16, fmString, QString(), 3, raReadAfter)));
    items.push_back(text(QStringLiteral("Line two"), Field, false, true, continuationTag(1)));
    items.push_back(
        text(QStringLiteral("Line three"), Field, false, true, continuationTag(2, raAfterMark)));
    // A picture field and a fixed barcode.
    TItem photo = TItem::pictureItem(picture("png", Qt::darkCyan));
    photo.text = QStringLiteral("photo");
    photo.tag = fieldTag(QStringLiteral("Photo"), 15, fmImage, TTagImageFmt{}.text());
    photo.vAlign = vaMiddle;
    photo.extra = {2, 0, 120, 80, 0, 0, 0, 0, 0};
    items.push_back(photo);
    TBarcodeFormatParams code;
    code.typ = 6;
    TItem barcode = TItem::pictureItem(picture("bmp", Qt::white, {95, 50}));
    barcode.sameAsPrev = true;
    barcode.tag = fieldTag(QStringLiteral("590123412345"), 1, fmBarcode, code.text(QLocale::c()), 1,
                           raNone, tkBarcode);
    items.push_back(barcode);
    // A hyperlink keeps its target in its tag.
    items.push_back(text(QStringLiteral("our site"), Link, false, false,
                         QStringLiteral("https://example.org/labels?a=1&b=2")));
    // A numbered list of two paragraphs in the centred paragraph style.
    for (const QString &entry : {QStringLiteral("first"), QStringLiteral("second")}) {
        TItem m = marker(0, 0);
        m.paraNo = 1;
        items.push_back(m);
        items.push_back(text(entry, Normal, true, false, QString(), 1));
    }
    // A table with a merged cell and a nested table.
    TTable table;
    table.cellPadding = 3;
    table.cellHSpacing = 1;
    table.cellVSpacing = 4;
    table.borderColor = QColor(Qt::darkGray);
    table.color = QColor(0xF0, 0xF0, 0xF0);
    table.bestWidth = -80;
    TCell wide;
    wide.colSpan = 2;
    wide.color = QColor(Qt::yellow);
    wide.content.items.push_back(text(QStringLiteral("wide cell"), Big));
    TCell left; // an empty first paragraph with a font of its own, then text
    left.content.items.push_back(text(QString(), Big));
    left.content.items.push_back(text(QStringLiteral("left"), Normal));
    TCell right;
    right.vAlign = 1;
    TTable inner;
    TCell innerCell;
    innerCell.content.items.push_back(text(QStringLiteral("City"), Field, false, false,
                                           fieldTag(QStringLiteral("City"), 1, fmNone, QString())));
    inner.rows = {{innerCell}};
    right.content.items.push_back(TItem::tableItem(inner));
    table.rows = {{wide, std::nullopt}, {left, right}};
    items.push_back(TItem::tableItem(table));
    // A label grid: 2 rows of 3 labels, each with a field.
    TTable grid;
    grid.cellPadding = 0;
    grid.cellHSpacing = 7.2;
    grid.cellVSpacing = 0;
    grid.borderWidth = 0;
    grid.cellBorderWidth = 0;
    for (int r = 0; r < 2; ++r) {
        std::vector<std::optional<TCell>> row;
        for (int c = 0; c < 3; ++c) {
            TCell label;
            label.bestWidth = 180;
            label.bestHeight = 72;
            label.content.items.push_back(
                text(QStringLiteral("Name"), Field, false, false,
                     fieldTag(QStringLiteral("Name"), 1, fmNone, QString(), 1,
                              c == 2 ? raReadAfter : raNone)));
            row.push_back(label);
        }
        grid.rows.push_back(row);
    }
    TLabelGridList layout;
    layout.rows = 2;
    layout.columns = 3;
    layout.labelHeight = 25400;
    layout.labelWidth = 63500;
    layout.horizontalSpacing = 2540;
    TItem gridItem = labelGridItem(grid, layout);
    gridItem.text = QStringLiteral("TblLbl"); // tables keep a name
    items.push_back(gridItem);
    // Empty paragraphs that keep their own font.
    items.push_back(text(QString(), Big));
    items.push_back(text(QString(), Big));

    d.properties = TPropertyList(QStringList{
        QStringLiteral("ADOConnStr=Provider=SQLite;Data Source=/tmp/people.db"),
        QStringLiteral("ADOTable=People"), QStringLiteral("ADOSQL=SELECT * FROM \"People\""),
        QStringLiteral("ADOSQLADV=0"), QStringLiteral("TopMarginMM=15"),
        QStringLiteral("HeaderTxt=Invoice")});
    d.background = QColor(0xFA, 0xFA, 0xF0);
    return d;
}

// What the editing actions produce beyond the document above: overline and capitals, colours,
// a bordered paragraph with spacing and indents, a horizontal line, a page break, a link, and a
// table with hidden cell border sides, a merged cell and cell alignment.
inline TDocument formattedDocument()
{
    TDocument d = TDocument::makeEmpty(); // styles 0 normal, 1 hyperlink
    d.body.items.clear();
    TTextStyle marked;
    marked.overline = true;
    marked.allCaps = true;
    marked.strikeOut = true;
    marked.color = QColor(0x20, 0x60, 0xA0);
    marked.backColor = QColor(0xFF, 0xE0, 0xE0);
    d.styles.textStyles.push_back(marked); // 2
    TParaStyle boxed;
    boxed.alignment = TParaStyle::Justify;
    boxed.leftIndent = 48;
    boxed.rightIndent = 12;
    boxed.firstIndent = 24;
    boxed.lineSpacing = 200;
    boxed.backColor = QColor(0xE0, 0xFF, 0xE0);
    boxed.borderWidth = 1.5;
    boxed.borderColor = QColor(Qt::darkBlue);
    boxed.borderPadding = 3;
    boxed.noWrap = true;
    boxed.tabs = {{36, TTabStop::Left}, {144, TTabStop::Decimal}, {288, TTabStop::Right}};
    d.styles.paraStyles.push_back(boxed); // 1
    TParaStyle rule;
    rule.horizontalRule = true;
    d.styles.paraStyles.push_back(rule); // 2

    auto &items = d.body.items;
    items.push_back(text(QStringLiteral("Dear "), Normal, false, false, QString(), 1));
    items.push_back(text(QStringLiteral("Name"), 2, true, false,
                         fieldTag(QStringLiteral("Name"), 1, fmString, QStringLiteral(";;")), 1));
    items.push_back(text(QString(), Normal, false, false, QString(), 2));
    TItem next = text(QStringLiteral("next page"), Normal);
    next.pageBreakBefore = true;
    items.push_back(next);
    items.push_back(text(QStringLiteral("a link"), Link, true, false,
                         QStringLiteral("https://example.org/?q=1")));
    TTable table;
    table.borderWidth = 0;
    table.cellHSpacing = 0;
    table.cellVSpacing = 0;
    TCell wide;
    wide.colSpan = 2;
    wide.vAlign = 2;
    wide.hiddenBorders = csLeft | csBottom;
    wide.content.items.push_back(text(QStringLiteral("wide"), Normal));
    TCell a;
    a.vAlign = 1;
    a.hiddenBorders = csAll;
    a.content.items.push_back(text(QStringLiteral("a"), Normal));
    TCell b;
    b.content.items.push_back(text(QStringLiteral("b"), Normal));
    table.rows = {{wide, std::nullopt}, {a, b}};
    TItem tableItem = TItem::tableItem(table);
    tableItem.pageBreakBefore = true;
    items.push_back(tableItem);
    items.push_back(text(QStringLiteral("end"), Normal));
    return d;
}

} // namespace fixture
