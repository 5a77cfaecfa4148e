#pragma once

#include "Document.h"
#include "Exception.h"

#include <QIODevice>

// The operations on a template document that concern fields, shared by the merge and the
// editor.

// The display attributes of a picture item, taken before its picture is replaced and put
// back afterwards. values holds the extra properties in the order 3, 4, 1, 2, 5, 6, 7, 8, 9.
struct TImgAttrib
{
    QString name;
    TGraphicPtr graphic;
    QString tag;
    int vAlign = vaBaseline;
    std::array<int, 9> values{};
};

// The property numbers in the order TImgAttrib keeps them.
constexpr std::array<int, 9> ImgAttribPropertyOrder = {3, 4, 1, 2, 5, 6, 7, 8, 9};

class ENotAPicture : public Exception
{
public:
    ENotAPicture();
};

// A place inside a container: the item and the offset in it. Text items have offsets 1 (before
// the first character) to length + 1; other items 0 (before) and 1 (after).
struct TItemPosition
{
    int item = 0;
    int offset = 0;
    bool operator==(const TItemPosition &o) const { return item == o.item && offset == o.offset; }
    bool operator<(const TItemPosition &o) const
    {
        return item < o.item || (item == o.item && offset < o.offset);
    }
};

// What the field rules need to know of a run of items, so that the same rules serve the model
// and the editor's view of it.
class TItemSequence
{
public:
    virtual ~TItemSequence() = default;
    virtual int itemCount() const = 0;
    virtual bool isTextItem(int item) const = 0;
    virtual int textLength(int item) const = 0;
    virtual QString itemTag(int item) const = 0;
    virtual bool continuesLine(int item) const = 0; // sameAsPrev
};

class TContainerSequence : public TItemSequence
{
public:
    explicit TContainerSequence(const TContainer &container) : m_c(container) {}
    int itemCount() const override { return m_c.count(); }
    bool isTextItem(int item) const override { return m_c.items[size_t(item)].isText(); }
    int textLength(int item) const override { return int(m_c.items[size_t(item)].text.size()); }
    QString itemTag(int item) const override { return m_c.items[size_t(item)].tag; }
    bool continuesLine(int item) const override { return m_c.items[size_t(item)].sameAsPrev; }

private:
    const TContainer &m_c;
};

// True when the item does not continue the previous one on its line; a continuation line of a
// field counts as not starting one.
bool startsLine(const TItemSequence &items, int item);

// Widens position to the start of the whole field holding its item and sets end to the field's
// end. Items without a tag are taken whole only when includePlain is set; returns whether
// anything was taken.
bool expandToField(const TItemSequence &items, TItemPosition &position, TItemPosition &end,
                   bool includePlain);

TImgAttrib readPictureAttributes(const TContainer &container, int item);
void writePictureAttributes(TContainer &container, int item, const TImgAttrib &attributes);

// Splits a text at CR LF, LF or CR; a final line break adds no empty line.
QStringList splitLines(const QString &text);

// Puts the lines of text in place of the item at index (which ends on the last item inserted).
// styleNo -1 keeps the item's own text style (text style 0 for a non-text item). Returns the
// number of items added beyond the one replaced, list markers included.
int replaceByText(const QString &text, TContainer &container, int &index, int styleNo,
                  bool noMarkers);

// Gives a picture field a new graphic, keeping its look, and makes it plain content.
void replacePicture(TContainer &container, int item, const TGraphicPtr &graphic);

// The index of a red copy of the style, reusing an equal style of the collection.
int redStyle(TStyleCollection &styles, int styleNo);

// The index of the protected variant of a text style (no editing, no joining, no automatic
// switching, the given style as next style), reusing an equal style of the collection.
int protectedStyle(TStyleCollection &styles, int styleNo);

// Deletes the continuation lines of every field, in tables at every depth.
void removeContinuationLines(TContainer &container, const TStyleCollection &styles);

// Clears the protection options (and the hypertext flag) of every protected text style.
void removeProtection(TStyleCollection &styles);

// The first top-level table tagged as the label grid; -1 when there is none.
int findLabelGrid(const TContainer &container);

void emptyContainer(TContainer &container);

// Joins adjacent text items that can be joined and drops empty text items that share their
// line with other items.
void normalizeContainer(TContainer &container, const TStyleCollection &styles);

// A picture as the loaders see it: a graphic of some format, or none yet.
struct TPicture
{
    TGraphicPtr graphic;
};

// The picture formats known by file name extension.
QByteArray pictureFormatForFile(const QString &path);
bool loadPictureFromFile(TPicture &picture, const QString &path);
// Decodes in the format of the picture's current graphic; fails when it has none.
bool loadPictureFromStream(QIODevice &stream, TPicture &picture);
// Decodes as JPEG; the picture becomes a bitmap of the decoded image.
bool loadPictureFromJpegStream(QIODevice &stream, TPicture &picture);
// A column's binary content: tried in the picture's own format, then as JPEG.
bool loadPictureFromBytes(TPicture &picture, const QByteArray &bytes);
