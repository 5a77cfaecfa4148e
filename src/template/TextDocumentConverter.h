#pragma once

#include "Document.h"

#include <QTextFormat>

class QTextDocument;

Q_DECLARE_METATYPE(TGraphicPtr)

// Between the document model and the QTextDocument the editor works on. Every item, picture,
// table and cell carries the properties below, so that the model comes back whole however
// the editor shifted positions or split runs; what the editor lets in that the model cannot
// hold (pasted pictures, styles changed by hand, lists made in the editor, frames) becomes
// the nearest model item on the way back.
namespace TextProperty {
enum : int
{
    ItemId = QTextFormat::UserProperty + 1, // unique per item within one conversion
    StyleNo,     // the item's text style number, kept even where the collection lacks it
    Tag,         // the item's tag text
    ParaNo,      // block: the paragraph style number
    LineBreak,   // a U+2028 that starts a new line inside the paragraph
    EmptyItem,   // a U+FEFF standing for an empty text item inside a line
    Placeholder, // block: the empty paragraph QTextDocument keeps beside a table
    PictureName,
    PictureVAlign,
    PictureExtra, // QVariantList of the nine extra properties
    Graphic,      // the TGraphicPtr, so that a picture keeps its own bytes
    MarkerList,   // block: the list marker's list style, level, start and whether it is used
    MarkerLevel,
    MarkerStart,
    MarkerUseStart,
    TableVSpacing, // table: spacing down, which QTextTableFormat cannot hold apart from across
    TableCellBorder,
    TableAlignment,
    CellBestWidth,
    CellBestHeight,
    CellBorderWidth,
    TableName,       // table: the item's name
    ParaBorderWidth, // block: a border around the paragraph, which QTextBlockFormat cannot draw
    ParaBorderColor,
    ParaBorderPadding,
    CellHiddenBorders, // cell: TCellSide bits of the sides without a border
    // table: the spacing, border and alignment the model holds for a label grid that the
    // editor lays out at its labels' own places instead
    GridModelSpacing,
    GridModelBorder,
    GridModelAlignment,
    ShrinkTo, // the smallest size in points merged text may shrink to in its label
};
}

// Replaces the content of text with the model. The style collection, property list and
// background travel with the QTextDocument.
void modelToTextDocument(const TDocument &model, QTextDocument &text);
// The same for a document just made, which holds nothing to clear: clearing would lay its
// empty paragraph out once more for nothing, a cost that counts where every label of a merge
// gets a document of its own.
// editable false: for a document that is only laid out and painted, never edited nor read
// back into a model. It carries no styles and properties of the model, its runs no item ids
// (so that runs of one format share one), and its black text is painted with the painter's
// pen: paint it with a black Text in the palette.
// itemStarts, when given, tells where the text or the picture of each item of the model's body
// begins in text (-1 for an item with neither there), so that it can later be replaced in place.
void modelToNewTextDocument(const TDocument &model, QTextDocument &text, bool editable = true,
                            std::vector<int> *itemStarts = nullptr);
TDocument textDocumentToModel(const QTextDocument &text);

// Marks the sides of a cell drawn without a border (TCellSide bits), as the model keeps them.
class QTextTableCellFormat;
void setHiddenBorders(QTextTableCellFormat &format, int sides);

// QTextDocument draws no paragraph borders: the editor and the page renderer paint them with
// this over the laid-out text, in the document's coordinates, for the blocks meeting clip.
class QPainter;
void paintParagraphBorders(QPainter &painter, const QTextDocument &text, const QRectF &clip);

// The text format of a style, as the editor shows it.
QTextCharFormat charFormatForStyle(const TTextStyle &style);

// The style collection travelling with an editor document, and its replacement.
TStyleCollection editorStyles(const QTextDocument &text);
void setEditorStyles(QTextDocument &text, const TStyleCollection &styles);
// The template properties travelling with an editor document, and their replacement.
TPropertyList editorProperties(const QTextDocument &text);
void setEditorProperties(QTextDocument &text, const TPropertyList &properties);
// The model as a fragment ready to insert into target, with item ids that target has not
// used, so that pasted fields stay fields of their own.
class QTextDocumentFragment;
QTextDocumentFragment fragmentForModel(const TDocument &model, QTextDocument &target);
// The model of a part of an editor document (a selection), with the document's styles.
TDocument modelOfSelection(const QTextDocument &text, int from, int to);
// A fresh item id for something inserted into the editor document. An int, not a wider
// number: the text document files its formats by a hash that sees an int's value but only the
// type of a 64-bit one, and with every item's format hashed alike, building a document of
// many items took time growing with the square of their number.
int takeItemId(QTextDocument &text);
// A document whose painter draws pictures that paint themselves (a merged barcode) with their
// own drawing gets no bitmap of them: set before the model is converted into it.
void setPicturesPaintThemselves(QTextDocument &text, bool on);
bool picturesPaintThemselves(const QTextDocument &text);
// The image format of a picture item, its image registered with the document (unless the
// picture paints itself in a document marked so).
QTextImageFormat pictureFormat(QTextDocument &text, const TItem &picture);
// The picture item an image format stands for (graphic, name, alignment, properties, tag).
TItem pictureFromFormat(const QTextDocument &text, const QTextImageFormat &format);
// The text style number a run's format stands for, added to styles when none matches.
int styleForFormat(TStyleCollection &styles, const QTextCharFormat &format);
