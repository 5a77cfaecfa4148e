/*
 * Carries out the model-level edits behind fields: finding a field's extent in any TItemSequence,
 * reading and restoring picture display attributes, putting merged text or graphics in place of
 * field items, deriving red and protected style variants, and stripping continuation lines and
 * protection. replaceByText, removeContinuationLines and emptyContainer leave the container in the
 * form normalizeContainer keeps, which joins untagged runs on a line and drops redundant empty
 * text items. The picture loaders first decode the bytes in a fixed format, then store a shared
 * graphic; on failure they leave the picture untouched.
 */
#include "DocumentOps.h"

#include "FieldTag.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

ENotAPicture::ENotAPicture()
    : Exception(QCoreApplication::translate("DocumentOps", "The item is not a picture."))
{}

// The tag test comes first, so a continuation item reports false even when it does not continue
// the previous item.
bool startsLine(const TItemSequence &items, int item)
{
    if (items.isTextItem(item)) {
        const TFieldTag tag(items.itemTag(item));
        if (tag.kind() == tkContinuation)
            return false;
    }
    return !items.continuesLine(item);
}

namespace {

// Offsets follow TItemPosition: a text item starts at 1 and ends at length + 1, and any other item
// spans 0 to 1. For the text "abc" this gives {item, 1} and {item, 4}.
TItemPosition itemStart(const TItemSequence &items, int item)
{
    return {item, items.isTextItem(item) ? 1 : 0};
}

TItemPosition itemEnd(const TItemSequence &items, int item)
{
    return {item, items.isTextItem(item) ? items.textLength(item) + 1 : 1};
}

} // namespace

bool expandToField(const TItemSequence &items, TItemPosition &position, TItemPosition &end,
                   bool includePlain)
{
    const int item = position.item;
    if (item < 0 || item >= items.itemCount())
        return false;
    const QString tagText = items.itemTag(item);
    // Untagged items and tagged non-text items are taken as one whole item. A tagged non-text item
    // is taken even without includePlain.
    if (tagText.isEmpty() || !items.isTextItem(item)) {
        if (tagText.isEmpty() && !includePlain)
            return false;
        position = itemStart(items, item);
        end = itemEnd(items, item);
        return true;
    }
    const TFieldTag tag(tagText);
    // A continuation's count is its distance back to the field's first item, and a first item with
    // a count above 1 spans that many items. Any other tagged text item, or a first item whose own
    // count is not above 1, falls through and is taken alone.
    if (tag.kind() == tkContinuation || tag.count() > 1) {
        const int first = tag.kind() == tkContinuation ? item - tag.count() : item;
        // A continuation whose distance leads outside the container belongs to no field we
        // can find: leave the position alone.
        if (first < 0 || first >= items.itemCount())
            return false;
        const TFieldTag firstTag(items.itemTag(first));
        if (firstTag.count() > 1) {
            // Example: a field on items 5, 6 and 7, where item 5 has count 3 and item 7 is a
            // continuation with count 2. From item 7, first is 5 and last is min(5 + 3 - 1, count
            // - 1) = 7, so position becomes {5, 1} and end {7, length + 1}. The clamp stops a
            // count that runs past the end.
            const int last = qMin(first + firstTag.count() - 1, items.itemCount() - 1);
            position = itemStart(items, first);
            end = itemEnd(items, last);
            return true;
        }
    }
    position = itemStart(items, item);
    end = itemEnd(items, item);
    return true;
}

TImgAttrib readPictureAttributes(const TContainer &container, int item)
{
    const TItem &picture = container.items.at(size_t(item));
    if (!picture.isPicture())
        throw ENotAPicture();
    TImgAttrib attributes;
    attributes.name = picture.text;
    attributes.graphic = picture.graphic;
    attributes.tag = picture.tag;
    attributes.vAlign = picture.vAlign;
    // values[i] holds property ImgAttribPropertyOrder[i], so values[0] is property 3 and values[2]
    // is property 1.
    for (size_t i = 0; i < ImgAttribPropertyOrder.size(); ++i)
        attributes.values[i] = picture.extraProperty(ImgAttribPropertyOrder[i]);
    return attributes;
}

// Uses the same property order as readPictureAttributes, so attributes read before a graphic is
// replaced can be put back whole.
void writePictureAttributes(TContainer &container, int item, const TImgAttrib &attributes)
{
    TItem &picture = container.items.at(size_t(item));
    if (!picture.isPicture())
        throw ENotAPicture();
    picture.text = attributes.name;
    picture.graphic = attributes.graphic;
    picture.vAlign = attributes.vAlign;
    picture.tag = attributes.tag;
    for (size_t i = 0; i < ImgAttribPropertyOrder.size(); ++i)
        picture.setExtraProperty(ImgAttribPropertyOrder[i], attributes.values[i]);
}

// Example: "a\r\nb\n" yields "a" and "b", and the final break adds nothing. "a\r\rb" yields "a",
// "", "b". "\n" yields one empty line, and an empty text yields no lines.
QStringList splitLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines.append(text.mid(start, i - start));
        // A CR directly followed by LF is one break. Skipping the LF here stops it from ending an
        // extra empty line.
        if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

namespace {

// The index of the item that starts the paragraph holding item.
int paragraphStart(const TContainer &container, int item)
{
    // Item 0 is taken as the paragraph start even if it does not report starting one.
    while (item > 0 && !container.items[size_t(item)].startsParagraph())
        --item;
    return item;
}

} // namespace

int replaceByText(const QString &text, TContainer &container, int &index, int styleNo,
                  bool noMarkers)
{
    TItem &old = container.items.at(size_t(index));
    const QStringList lines = splitLines(text);
    // Only an empty text gives no lines. The item then keeps its place with its text cleared,
    // index does not move and nothing is added.
    if (lines.isEmpty()) {
        old.text.clear();
        return 0;
    }
    // A negative style number, such as a non-text item's, falls back to text style 0.
    int style = styleNo == -1 ? old.styleNo : styleNo;
    if (style < 0)
        style = 0;

    std::optional<TItem> marker;
    // When the paragraph of the replaced item starts with a list marker, a fresh marker is made
    // with the same paragraph style, list, level and start settings. One goes before each extra
    // line, so every line becomes its own item of that list.
    if (!noMarkers) {
        const TItem &start = container.items[size_t(paragraphStart(container, index))];
        if (start.isListMarker()) {
            TItem copy;
            copy.styleNo = StyleListMarker;
            copy.paraNo = start.paraNo;
            copy.listNo = start.listNo;
            copy.level = start.level;
            copy.startFrom = start.startFrom;
            copy.useStart = start.useStart;
            marker = copy;
        }
    }

    // paraNo and the line flags are read from old before the assignment below, because old refers
    // to the same slot that the new first item overwrites.
    const int paraNo = old.paraNo;
    TItem first = TItem::textItem(lines.first(), style, paraNo);
    first.sameAsPrev = old.sameAsPrev;
    first.lineBreak = old.lineBreak;
    first.pageBreakBefore = old.pageBreakBefore;
    container.items[size_t(index)] = std::move(first);

    std::vector<TItem> added;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        TItem line = TItem::textItem(lines.at(i), style, paraNo);
        // A marker goes before the line, and the line is set to continue it. Without a marker, the
        // line keeps the flags textItem gave it.
        if (marker) {
            added.push_back(*marker);
            line.sameAsPrev = true;
        }
        added.push_back(std::move(line));
    }
    container.items.insert(container.items.begin() + index + 1,
                           std::make_move_iterator(added.begin()),
                           std::make_move_iterator(added.end()));
    // Example: "A\nB\nC" in a list paragraph adds marker, "B", marker, "C". That returns 4 and
    // moves index by 4 to "C". Outside a list only 2 items are added.
    index += int(added.size());
    return int(added.size());
}

void replacePicture(TContainer &container, int item, const TGraphicPtr &graphic)
{
    TItem &picture = container.items.at(size_t(item));
    if (!picture.isPicture())
        throw ENotAPicture();
    // Graphics are immutable and shared: the item's own copy is the same bytes, same format.
    picture.graphic = graphic;
    // Clearing the tag makes the item stop being a field, while its display attributes stay as
    // they were.
    picture.tag.clear();
}

int redStyle(TStyleCollection &styles, int styleNo)
{
    TTextStyle red = styles.textStyle(styleNo);
    red.color = QColor(Qt::red);
    // findOrAddTextStyle returns the index of an equal style already present, so repeated calls on
    // one style share one red copy.
    return styles.findOrAddTextStyle(red);
}

int protectedStyle(TStyleCollection &styles, int styleNo)
{
    TTextStyle copy = styles.textStyle(styleNo);
    copy.protection = rvprModifyProtect | rvprConcateProtect | rvprDoNotAutoSwitch;
    copy.nextStyle = styleNo;
    // Added copies are not standard styles; compare as such, or every field inserted on a
    // standard style would add one more identical protected style.
    copy.standard = false;
    return styles.findOrAddTextStyle(copy);
}

void removeContinuationLines(TContainer &container, const TStyleCollection &styles)
{
    // Walking backwards lets item i be erased without shifting the items still to visit.
    for (int i = container.count() - 1; i >= 0; --i) {
        TItem &item = container.items[size_t(i)];
        // Table items are never erased. Each present cell is cleaned and normalized by the
        // recursive call, and absent cells are skipped.
        if (item.isTable()) {
            for (auto &row : item.table->rows) {
                for (auto &cell : row) {
                    if (cell)
                        removeContinuationLines(cell->content, styles);
                }
            }
            continue;
        }
        if (!item.tag.isEmpty() && TFieldTag(item.tag).kind() == tkContinuation)
            container.items.erase(container.items.begin() + i);
    }
    // Normalizing afterwards can join text that the removed lines had kept apart. It also restores
    // an empty paragraph if the container became empty.
    normalizeContainer(container, styles);
}

void removeProtection(TStyleCollection &styles)
{
    for (TTextStyle &style : styles.textStyles) {
        // Only protected styles lose the hypertext flag; unprotected styles keep it.
        if (style.protection != 0) {
            style.protection = 0;
            style.hypertext = false;
        }
    }
}

int findLabelGrid(const TContainer &container)
{
    // Only the container's own items are searched, not the contents of table cells.
    for (int i = 0; i < container.count(); ++i) {
        const TItem &item = container.items[size_t(i)];
        if (item.isTable() && TFieldTag(item.tag).kind() == tkLabelGrid)
            return i;
    }
    return -1;
}

void emptyContainer(TContainer &container)
{
    // An already empty container returns at once, so it stays empty instead of gaining the empty
    // paragraph that normalizeContainer adds.
    if (container.items.empty())
        return;
    container.items.clear();
    // An emptied container never reaches the style lookups, so a default collection serves.
    normalizeContainer(container, TStyleCollection{});
}

void normalizeContainer(TContainer &container, const TStyleCollection &styles)
{
    auto &items = container.items;
    // A container always holds at least one item: an empty paragraph.
    if (items.empty()) {
        items.push_back(TItem::textItem(QString(), 0));
        return;
    }
    // i advances only when nothing was erased, so the item now at i, either a shifted one or a
    // grown join, is examined again.
    for (size_t i = 0; i < items.size();) {
        TItem &item = items[i];
        const bool hasNext = i + 1 < items.size();
        // Only untagged empty text is removed; an empty field keeps its place. One that continues
        // the line is simply dropped.
        if (item.isText() && item.text.isEmpty() && item.tag.isEmpty()) {
            if (item.sameAsPrev) {
                items.erase(items.begin() + qsizetype(i));
                continue;
            }
            // One that starts a line but has a continuing successor hands its line start, line
            // break and page break to that successor. An empty item alone on its line stays as an
            // empty paragraph.
            if (hasNext && items[i + 1].sameAsPrev) {
                items[i + 1].sameAsPrev = false;
                items[i + 1].lineBreak = item.lineBreak;
                items[i + 1].pageBreakBefore = item.pageBreakBefore;
                items.erase(items.begin() + qsizetype(i));
                continue;
            }
        }
        if (hasNext) {
            TItem &next = items[i + 1];
            // Joining is refused when the first item's style forbids concatenation, as the styles
            // from protectedStyle do. The isTextStyle test runs before textStyle is looked up.
            const bool protectedJoin =
                styles.isTextStyle(item.styleNo) &&
                (styles.textStyle(item.styleNo).protection & rvprConcateProtect);
            if (item.isText() && next.isText() && next.sameAsPrev && item.styleNo == next.styleNo &&
                item.tag.isEmpty() && next.tag.isEmpty() && item.shrinkTo == next.shrinkTo &&
                !protectedJoin) {
                // Example: "ab" and a line-continuing "cd" of one style become "abcd". The loop
                // then tries the following item against the grown one.
                item.text += next.text;
                items.erase(items.begin() + qsizetype(i) + 1);
                continue;
            }
        }
        ++i;
    }
}

QByteArray pictureFormatForFile(const QString &path)
{
    // The suffix is lowercased, so "Photo.JPG" maps to "jpeg". An unknown suffix gives an empty
    // format, which loadPictureFromFile treats as failure.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("bmp") || suffix == QLatin1String("dib"))
        return "bmp";
    if (suffix == QLatin1String("ico"))
        return "ico";
    if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg") ||
        suffix == QLatin1String("jpe") || suffix == QLatin1String("jfif"))
        return "jpeg";
    if (suffix == QLatin1String("gif"))
        return "gif";
    if (suffix == QLatin1String("png"))
        return "png";
    return QByteArray();
}

namespace {

bool decodes(const QByteArray &bytes, const QByteArray &format)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    // Fixing the format stops the reader from guessing it from the bytes, so data of another kind
    // fails instead of being stored under the wrong format name. The full read checks that the
    // whole image decodes.
    reader.setDecideFormatFromContent(false);
    return !reader.read().isNull();
}

} // namespace

bool loadPictureFromFile(TPicture &picture, const QString &path)
{
    if (path.isEmpty())
        return false;
    const QByteArray format = pictureFormatForFile(path);
    if (format.isEmpty())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The file's own bytes are kept, not a re-encoded image, and the picture changes only after
    // they decode.
    QByteArray bytes = file.readAll();
    if (!decodes(bytes, format))
        return false;
    picture.graphic = std::make_shared<const TGraphic>(std::move(bytes), format);
    return true;
}

bool loadPictureFromStream(QIODevice &stream, TPicture &picture)
{
    // The format comes from the current graphic, so a picture without one fails. seek(0) makes the
    // read start at the beginning of the stream.
    if (!picture.graphic || !stream.seek(0))
        return false;
    QByteArray bytes = stream.readAll();
    const QByteArray format = picture.graphic->format();
    if (!decodes(bytes, format))
        return false;
    picture.graphic = std::make_shared<const TGraphic>(std::move(bytes), format);
    return true;
}

bool loadPictureFromJpegStream(QIODevice &stream, TPicture &picture)
{
    // Seeking back matters when loadPictureFromStream has already read this stream.
    if (!stream.seek(0))
        return false;
    QImageReader reader(&stream, "jpeg");
    reader.setDecideFormatFromContent(false);
    const QImage image = reader.read();
    if (image.isNull())
        return false;
    // Unlike the other loaders, this one stores a graphic made from the decoded image rather than
    // the bytes read. A null result from fromImage counts as failure.
    TGraphicPtr bitmap = TGraphic::fromImage(image);
    if (!bitmap)
        return false;
    picture.graphic = std::move(bitmap);
    return true;
}

bool loadPictureFromBytes(TPicture &picture, const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return false;
    QBuffer stream;
    stream.setData(bytes);
    if (!stream.open(QIODevice::ReadOnly))
        return false;
    // The JPEG attempt runs only when the first fails, for a picture with no graphic or bytes not
    // in its format. An empty array fails before either attempt.
    return loadPictureFromStream(stream, picture) || loadPictureFromJpegStream(stream, picture);
}
