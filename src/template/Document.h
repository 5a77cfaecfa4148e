#pragma once

#include "PropertyList.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The template document: containers of items, tables of cells, the style collection and the
// property list. It is the source of truth; the editor works on a QTextDocument made from it,
// and the merge edits it directly.

// Style numbers of items that are not text; text items carry a text style index (0 or more).
enum TItemKindStyle : int
{
    StylePicture = -3,
    StyleListMarker = -11,
    StyleTable = -60,
};

// Protection options of a text style.
enum TProtection : quint8
{
    rvprModifyProtect = 0x01,   // the text cannot be edited
    rvprConcateProtect = 0x02,  // never joined with its neighbours
    rvprDoNotAutoSwitch = 0x04, // typing next to it does not take its style
};

struct TTextStyle
{
    QString name;
    QString fontName = QStringLiteral("Arial");
    double fontSize = 10; // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    bool overline = false;
    bool allCaps = false;
    QColor color = Qt::black;
    QColor backColor; // invalid: transparent
    int vShift = 0;   // 0 normal, 1 superscript, 2 subscript
    bool hypertext = false;
    quint8 protection = 0;
    int nextStyle = -1; // -1: the same style
    bool standard = true;

    bool operator==(const TTextStyle &o) const;
    bool operator!=(const TTextStyle &o) const { return !(*this == o); }
};

struct TTabStop
{
    enum Align
    {
        Left = 0,
        Center = 1,
        Right = 2,
        Decimal = 3
    };
    double position = 0; // points from the left indent's origin
    int align = Left;

    bool operator==(const TTabStop &o) const { return position == o.position && align == o.align; }
};

struct TParaStyle
{
    enum Alignment
    {
        Left = 0,
        Right = 1,
        Center = 2,
        Justify = 3
    };

    QString name;
    int alignment = Left;
    double leftIndent = 0; // points
    double rightIndent = 0;
    double firstIndent = 0;
    double spaceBefore = 0;
    double spaceAfter = 0;
    int lineSpacing = 100; // percent
    QColor backColor;
    double borderWidth = 0; // points; 0: no border
    QColor borderColor = Qt::black;
    double borderPadding = 0;    // points between the border and the text
    bool horizontalRule = false; // the paragraph is drawn as a horizontal line
    bool noWrap = false;         // lines are not wrapped at the right margin
    std::vector<TTabStop> tabs;
    bool standard = true;

    bool operator==(const TParaStyle &o) const;
    bool operator!=(const TParaStyle &o) const { return !(*this == o); }
};

struct TListLevel
{
    enum Kind
    {
        Bullet = 0,
        Decimal,
        LowerAlpha,
        UpperAlpha,
        LowerRoman,
        UpperRoman
    };

    int kind = Bullet;
    QString prefix;                       // text before the number
    QString suffix = QStringLiteral("."); // text after the number
    QChar bullet = QChar(0x2022);
    double indent = 24; // points from the margin to the text

    bool operator==(const TListLevel &o) const;
};

struct TListStyle
{
    QString name;
    std::vector<TListLevel> levels;

    bool operator==(const TListStyle &o) const { return name == o.name && levels == o.levels; }
};

class TStyleCollection
{
public:
    std::vector<TTextStyle> textStyles;
    std::vector<TParaStyle> paraStyles;
    std::vector<TListStyle> listStyles;

    // Index of the first text style equal to this one in all properties, or -1.
    int findTextStyle(const TTextStyle &style) const;
    int addTextStyle(const TTextStyle &style);
    // The existing equal style's index, or the index of the style just added.
    int findOrAddTextStyle(const TTextStyle &style);
    int findOrAddParaStyle(const TParaStyle &style);

    bool isTextStyle(int styleNo) const { return styleNo >= 0 && styleNo < int(textStyles.size()); }
    // The style of a text item; style 0 for a number the collection does not hold.
    const TTextStyle &textStyle(int styleNo) const;

    bool operator==(const TStyleCollection &o) const;
};

// A picture's graphic: the image bytes as read, in their own format, never re-encoded, so a
// JPEG stays the JPEG it was.
class QPainter;
class TGraphic;
using TGraphicPtr = std::shared_ptr<const TGraphic>;

class TGraphic
{
public:
    TGraphic(QByteArray data, QByteArray format)
        : m_data(std::move(data)), m_format(std::move(format))
    {}
    // An image encoded in the given format ("bmp" keeps every pixel as it is).
    static TGraphicPtr fromImage(const QImage &image, const QByteArray &format = "bmp");
    // Paints the picture into the rectangle from (0, 0) to its size() in the painter's current
    // coordinates.
    using Drawing = std::function<void(QPainter &)>;
    // A picture that can also paint itself: a barcode drawn in a merge prints as sharp shapes
    // on a PDF or a printer, where its bitmap would be scaled and compressed page after page.
    // Its bitmap (size, white where the drawing leaves it) is drawn on first use.
    static TGraphicPtr fromDrawing(QSize size, Drawing drawing, const QByteArray &format = "bmp");
    // Empty for a graphic that is only its image.
    const Drawing &drawing() const { return m_drawing; }

    // The bytes in the graphic's format; a graphic made from an image encodes them on first use.
    const QByteArray &data() const;
    // Lower-case format name: "png", "jpeg", "bmp", "gif", "ico".
    const QByteArray &format() const { return m_format; }
    // Decoded on demand; a null image when the bytes do not decode.
    QImage image() const;
    QSize size() const;

    bool operator==(const TGraphic &o) const
    {
        return m_format == o.m_format && data() == o.data();
    }

private:
    TGraphic(QImage image, QByteArray format)
        : m_format(std::move(format)), m_image(std::move(image))
    {}

    mutable QByteArray m_data;
    QByteArray m_format;
    // A graphic made from an image or a drawing (a barcode drawn in a merge) keeps the image:
    // painting it needs no decoding, and most such graphics are never saved, so never encoded.
    mutable QImage m_image;
    Drawing m_drawing;
    QSize m_drawingSize;
};

// The extra integer properties of a picture item, numbered 1 to 9 as the file stores them.
enum TPictureProperty : int
{
    ppSpacing = 1,     // blank space around the picture, pixels
    ppBorderWidth = 2, // frame around the picture, pixels
    ppImageWidth = 3,  // shown width in pixels; 0: the graphic's own
    ppImageHeight = 4, // shown height in pixels; 0: the graphic's own
    ppVShift = 5,      // vertical shift from the alignment, pixels
    ppTransparent = 6,
    ppTransparentColor = 7,
    ppMinHeightOnPage = 8,
    ppResizable = 9,
};

// Vertical alignment of a picture in its line.
enum TVAlign : int
{
    vaBaseline = 0,
    vaMiddle = 1,
    vaAbsTop = 2,
    vaAbsBottom = 3,
    vaAbsMiddle = 4
};

struct TTable;
struct TItem;

struct TContainer
{
    std::vector<TItem> items;

    int count() const { return int(items.size()); }
    bool operator==(const TContainer &o) const;
};

enum TCellSide : quint8
{
    csLeft = 1,
    csTop = 2,
    csRight = 4,
    csBottom = 8,
    csAll = 15
};

struct TCell
{
    TContainer content;
    int colSpan = 1;
    int rowSpan = 1;
    QColor color;             // invalid: the table's
    int vAlign = 0;           // 0 top, 1 middle, 2 bottom
    double bestWidth = 0;     // points; 0: automatic
    double bestHeight = 0;    // points; 0: automatic
    double borderWidth = -1;  // -1: the table's cell border
    quint8 hiddenBorders = 0; // TCellSide bits of the sides drawn without a border

    bool operator==(const TCell &o) const;
};

struct TTable
{
    // rows of cells; an absent cell (nullopt) is covered by a merged neighbour
    std::vector<std::vector<std::optional<TCell>>> rows;
    double cellPadding = 2;     // points
    double cellHSpacing = 2;    // points between cells across
    double cellVSpacing = 2;    // points between cells down
    double borderWidth = 1;     // outer border, points
    double cellBorderWidth = 1; // points
    QColor borderColor = Qt::black;
    QColor color;         // invalid: transparent
    double bestWidth = 0; // points; 0 automatic, negative: percent of the page width
    int alignment = 0;    // 0 left, 1 center, 2 right

    int rowCount() const { return int(rows.size()); }
    int columnCount() const;
    TCell *cell(int row, int column);
    const TCell *cell(int row, int column) const;
    bool operator==(const TTable &o) const;
};

struct TItem
{
    int styleNo = 0;
    QString tag;
    QString text; // a text item's characters; other items keep a name here
    int paraNo = 0;
    bool sameAsPrev = false;      // continues the previous item on the same line
    bool lineBreak = false;       // starts a new line within the same paragraph
    bool pageBreakBefore = false; // a paragraph's first item: the paragraph starts a new page
    // Merged text of a field that may shrink so that its label's content fits: the smallest
    // size in points, 0 for text that keeps its size. Only the merge sets it; never saved.
    double shrinkTo = 0;

    // pictures
    TGraphicPtr graphic;
    int vAlign = vaBaseline;
    std::array<int, 9> extra{}; // properties 1 to 9

    // list markers
    int listNo = 0;
    int level = 0;
    int startFrom = 1;
    bool useStart = false;

    // tables
    std::unique_ptr<TTable> table;

    TItem() = default;
    TItem(const TItem &other);
    TItem &operator=(const TItem &other);
    TItem(TItem &&) noexcept = default;
    TItem &operator=(TItem &&) noexcept = default;
    ~TItem();

    static TItem textItem(const QString &text, int styleNo, int paraNo = 0);
    static TItem pictureItem(TGraphicPtr graphic, int paraNo = 0);
    static TItem tableItem(TTable table, int paraNo = 0);

    bool isText() const { return styleNo >= 0; }
    bool isPicture() const { return styleNo == StylePicture; }
    bool isListMarker() const { return styleNo == StyleListMarker; }
    bool isTable() const { return styleNo == StyleTable; }
    // Starts a new paragraph (neither continues the line nor breaks it inside the paragraph).
    bool startsParagraph() const { return !sameAsPrev && !lineBreak; }
    int extraProperty(int number) const { return extra.at(size_t(number - 1)); }
    void setExtraProperty(int number, int value) { extra.at(size_t(number - 1)) = value; }

    bool operator==(const TItem &o) const;
    bool operator!=(const TItem &o) const { return !(*this == o); }
};

struct TDocument
{
    TContainer body;
    TStyleCollection styles;
    TPropertyList properties;
    QColor background; // invalid: white paper

    // A document with the default text and paragraph style, as a new template starts.
    static TDocument makeEmpty();

    bool operator==(const TDocument &o) const;
};
