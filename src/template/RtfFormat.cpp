#include "RtfFormat.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QRegularExpression>
#include <QStringDecoder>

#include <QHash>

#include <cctype>
#include <cmath>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("RtfFormat", text);
}

constexpr int TwipsPerPoint = 20;
constexpr int TwipsPerPixel = 15; // pixels at 96 per inch
constexpr int CharStyleBase = 10; // character style numbers follow the paragraph styles'

// A length in points as RTF's whole twips; a length past what RTF's numbers hold (a damaged
// file's) is written as the largest it can hold rather than overflowing.
QByteArray twips(double points)
{
    return QByteArray::number(qRound(qBound(-1e9, points * TwipsPerPoint, 1e9)));
}
const QString LinkTitle = QStringLiteral("Click here!");

// ---------------------------------------------------------------------------------------
// Writing

class RtfWriter
{
public:
    explicit RtfWriter(const TDocument &document) : m_doc(document)
    {
        fontIndex(QStringLiteral("Arial"));
        for (const TTextStyle &style : m_doc.styles.textStyles) {
            fontIndex(style.fontName);
            colorIndex(style.color);
            if (style.backColor.isValid())
                colorIndex(style.backColor);
        }
    }

    QByteArray write()
    {
        QByteArray body;
        writeContainer(body, m_doc.body, false);
        QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
        for (int i = 0; i < int(m_fonts.size()); ++i)
            out += "{\\f" + QByteArray::number(i) + "\\fnil " + escape(m_fonts[i]) + ";}";
        out += "}\n{\\colortbl ;";
        for (const QColor &c : std::as_const(m_colors)) {
            out += "\\red" + QByteArray::number(c.red()) + "\\green" +
                   QByteArray::number(c.green()) + "\\blue" + QByteArray::number(c.blue()) + ";";
        }
        out += "}\n{\\stylesheet";
        const auto &paras = m_doc.styles.paraStyles;
        for (int i = 0; i < int(paras.size()); ++i) {
            const QString name =
                paras[size_t(i)].name.isEmpty()
                    ? (i == 0 ? QStringLiteral("Normal") : QStringLiteral("Paragraph %1").arg(i))
                    : paras[size_t(i)].name;
            out += "{" + paraProps(i) + " " + escape(name) + ";}";
        }
        const auto &texts = m_doc.styles.textStyles;
        for (int i = 0; i < int(texts.size()); ++i) {
            const QString name = texts[size_t(i)].name.isEmpty() ? QStringLiteral("Text %1").arg(i)
                                                                 : texts[size_t(i)].name;
            out += "{\\*\\cs" + QByteArray::number(CharStyleBase + i) + "\\additive" +
                   charProps(i, false) + " " + escape(name) + ";}";
        }
        out += "}\n";
        out += body;
        out += "}\n";
        return out;
    }

private:
    int fontIndex(const QString &name)
    {
        const int found = int(m_fonts.indexOf(name));
        if (found >= 0)
            return found;
        m_fonts.append(name);
        return int(m_fonts.size()) - 1;
    }

    // 1-based: entry 0 of the colour table is the automatic colour.
    int colorIndex(const QColor &color)
    {
        const QColor c = color.isValid() ? color.toRgb() : QColor(Qt::black);
        for (int i = 0; i < int(m_colors.size()); ++i) {
            if (m_colors[i].rgb() == c.rgb())
                return i + 1;
        }
        m_colors.append(c);
        return int(m_colors.size());
    }

    static QByteArray escape(const QString &text)
    {
        QByteArray out;
        for (const QChar ch : text) {
            const ushort u = ch.unicode();
            if (u == '\\' || u == '{' || u == '}') {
                out += '\\';
                out += char(u);
            } else if (u == '\t') {
                out += "\\tab ";
            } else if (u == 0x2028) {
                out += "\\line ";
            } else if (u == 0xFEFF || u == 0xFFFC || u == '\r' || u == '\n') {
                // marks of empty items and objects carry no text
            } else if (u >= 0x20 && u < 0x80) {
                out += char(u);
            } else {
                out += "\\u" + QByteArray::number(qint16(u)) + "?";
            }
        }
        return out;
    }

    QByteArray charProps(int styleNo, bool withStyle)
    {
        const TTextStyle &s = m_doc.styles.textStyle(styleNo);
        QByteArray out;
        if (withStyle)
            out += "\\cs" + QByteArray::number(CharStyleBase + styleNo);
        out += "\\f" + QByteArray::number(fontIndex(s.fontName));
        out += "\\fs" + QByteArray::number(qRound(qBound(0.0, s.fontSize * 2, 1e6)));
        if (s.bold)
            out += "\\b";
        if (s.italic)
            out += "\\i";
        if (s.underline)
            out += "\\ul";
        if (s.strikeOut)
            out += "\\strike";
        if (s.allCaps)
            out += "\\caps";
        if (s.vShift == 1)
            out += "\\super";
        else if (s.vShift == 2)
            out += "\\sub";
        out += "\\cf" + QByteArray::number(colorIndex(s.color));
        if (s.backColor.isValid())
            out += "\\chcbpat" + QByteArray::number(colorIndex(s.backColor));
        return out;
    }

    QByteArray paraProps(int paraNo, bool inTable = false, bool pageBreak = false) const
    {
        const auto &styles = m_doc.styles.paraStyles;
        const TParaStyle p =
            paraNo >= 0 && paraNo < int(styles.size()) ? styles[size_t(paraNo)] : TParaStyle{};
        QByteArray out = "\\s" + QByteArray::number(qMax(0, paraNo));
        static const char *const align[] = {"\\ql", "\\qr", "\\qc", "\\qj"};
        out += align[qBound(0, p.alignment, 3)];
        if (p.leftIndent != 0)
            out += "\\li" + twips(p.leftIndent);
        if (p.rightIndent != 0)
            out += "\\ri" + twips(p.rightIndent);
        if (p.firstIndent != 0)
            out += "\\fi" + twips(p.firstIndent);
        if (p.spaceBefore != 0)
            out += "\\sb" + twips(p.spaceBefore);
        if (p.spaceAfter != 0)
            out += "\\sa" + twips(p.spaceAfter);
        if (p.lineSpacing != 100 && p.lineSpacing > 0)
            out += "\\sl" + QByteArray::number(p.lineSpacing * 240 / 100) + "\\slmult1";
        if (inTable)
            out += "\\intbl";
        if (pageBreak)
            out += "\\pagebb";
        return out;
    }

    void writePicture(QByteArray &out, const TItem &item)
    {
        if (!item.graphic)
            return;
        QByteArray data = item.graphic->data();
        QByteArray kind = "\\pngblip";
        if (item.graphic->format() == "jpeg") {
            kind = "\\jpegblip";
        } else if (item.graphic->format() != "png") {
            QBuffer buffer(&data);
            data.clear();
            buffer.open(QIODevice::WriteOnly);
            item.graphic->image().save(&buffer, "PNG");
        }
        const QSize own = item.graphic->size();
        const int width =
            item.extraProperty(ppImageWidth) > 0 ? item.extraProperty(ppImageWidth) : own.width();
        const int height = item.extraProperty(ppImageHeight) > 0 ? item.extraProperty(ppImageHeight)
                                                                 : own.height();
        out += "{\\pict" + kind + "\\picw" + QByteArray::number(own.width()) + "\\pich" +
               QByteArray::number(own.height()) + "\\picwgoal" +
               QByteArray::number(width * TwipsPerPixel) + "\\pichgoal" +
               QByteArray::number(height * TwipsPerPixel) + "\n";
        const QByteArray hex = data.toHex();
        for (qsizetype i = 0; i < hex.size(); i += 128)
            out += hex.mid(i, 128) + "\n";
        out += "}";
    }

    void writeTable(QByteArray &out, const TTable &table)
    {
        const int columns = table.columnCount();
        if (columns <= 0)
            return;
        std::vector<double> widths(size_t(columns), 468.0 / columns); // 6.5 inches shared
        for (int r = 0; r < table.rowCount(); ++r) {
            for (int c = 0; c < columns; ++c) {
                const TCell *cell = table.cell(r, c);
                if (cell && cell->colSpan == 1 && cell->bestWidth > 0)
                    widths[size_t(c)] = cell->bestWidth;
            }
        }
        const bool borders = table.cellBorderWidth > 0;
        for (int r = 0; r < table.rowCount(); ++r) {
            out += "\\trowd\\trgaph" +
                   twips(table.cellPadding) + "\n";
            double x = 0;
            for (int c = 0; c < columns; ++c) {
                const TCell *cell = table.cell(r, c);
                if (!cell) {
                    // Covered by a neighbour: from the left when one spans it, else from above.
                    bool fromLeft = false;
                    for (int left = c - 1; left >= 0 && !fromLeft; --left) {
                        const TCell *owner = table.cell(r, left);
                        fromLeft = owner && left + owner->colSpan > c;
                        if (owner)
                            break;
                    }
                    out += fromLeft ? "\\clmrg" : "\\clvmrg";
                } else {
                    if (cell->colSpan > 1)
                        out += "\\clmgf";
                    if (cell->rowSpan > 1)
                        out += "\\clvmgf";
                }
                if (borders)
                    out += "\\clbrdrt\\brdrs\\clbrdrl\\brdrs\\clbrdrb\\brdrs\\clbrdrr\\brdrs";
                x += widths[size_t(c)];
                out += "\\cellx" + twips(x) + "\n";
            }
            for (int c = 0; c < columns; ++c) {
                const TCell *cell = table.cell(r, c);
                if (cell && !cell->content.items.empty())
                    writeContainer(out, cell->content, true);
                else
                    out += "\\pard\\intbl";
                out += "\\cell\n";
            }
            out += "\\row\n";
        }
        out += "\\pard\n";
    }

    void writeContainer(QByteArray &out, const TContainer &container, bool inTable)
    {
        bool open = false;
        for (const TItem &item : container.items) {
            if (item.isTable()) {
                if (open && !inTable)
                    out += "\\par\n";
                open = false;
                writeTable(out, *item.table);
                continue;
            }
            if (item.startsParagraph()) {
                if (open)
                    out += "\\par\n";
                out +=
                    "\\pard\\plain" + paraProps(item.paraNo, inTable, item.pageBreakBefore) + " ";
                open = true;
            } else if (item.lineBreak) {
                out += "\\line ";
            }
            if (item.isPicture()) {
                writePicture(out, item);
            } else if (item.isText()) {
                const TTextStyle &style = m_doc.styles.textStyle(item.styleNo);
                const QByteArray run =
                    "{" + charProps(item.styleNo, true) + " " + escape(item.text) + "}";
                if (style.hypertext && !item.tag.isEmpty()) {
                    QString target = item.tag;
                    target.replace(QLatin1Char('"'), QLatin1String("%22"));
                    out += "{\\field{\\*\\fldinst HYPERLINK \"" +
                           escape(target).replace("\\\\", "\\\\\\\\") + "\" \\\\o \"" +
                           escape(LinkTitle) + "\"}{\\fldrslt " + run + "}}";
                } else {
                    out += run;
                }
            }
        }
        if (open && !inTable)
            out += "\\par\n";
    }

    const TDocument &m_doc;
    QStringList m_fonts;
    QList<QColor> m_colors;
};

// ---------------------------------------------------------------------------------------
// Reading

enum class Destination
{
    Text,
    Skip,
    FontTable,
    ColorTable,
    StyleSheet,
    Picture,
    FieldInstruction,
    FieldResult,
};

struct CharState
{
    int font = -1;
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool caps = false;
    int vShift = 0;
    int color = 0;
    int back = 0;
    int charStyle = -1; // \cs: the style sheet's character style the run is in
};

struct ParaState
{
    int align = 0;
    int left = 0, right = 0, first = 0, before = 0, after = 0; // twips
    int lineSpacing = 100;
    bool inTable = false;
    int style = 0;
};

struct State
{
    Destination dest = Destination::Text;
    CharState ch;
    ParaState para;
    int uc = 1;
    QString link; // the hyperlink target text in this group belongs to
};

class RtfReader
{
public:
    RtfReader(const QByteArray &in, const QString &source) : m_in(in), m_source(source) {}

    TDocument read()
    {
        qsizetype start = 0;
        while (start < m_in.size() && QChar(m_in.at(start)).isSpace())
            ++start;
        if (!m_in.mid(start, 5).startsWith("{\\rtf"))
            throw ERtfError(tr("%1 is not an RTF document").arg(m_source));
        m_pos = start;
        m_doc = TDocument::makeEmpty();
        m_doc.body.items.clear();
        m_decoder = QStringDecoder("windows-1252");
        m_stack.push_back(State{});
        while (m_pos < m_in.size() && !m_stack.empty())
            step();
        // The document's group closed (what follows it is no part of it), or never did.
        if (m_stack.empty())
            m_stack.push_back(m_lastState);
        endParagraph(false);
        closeTable();
        if (m_doc.body.items.empty())
            m_doc.body.items.push_back(TItem::textItem(QString(), 0));
        return m_doc;
    }

private:
    State &state() { return m_stack.back(); }

    void step()
    {
        const char c = m_in.at(m_pos);
        if (c == '{') {
            flushBytes();
            ++m_pos;
            if (m_stack.size() > 2000)
                throw ERtfError(tr("%1 nests its groups too deeply").arg(m_source));
            m_stack.push_back(state());
            m_groupStart = true;
            return;
        }
        if (c == '}') {
            flushBytes();
            ++m_pos;
            endGroup();
            return;
        }
        if (c == '\\') {
            controlWord();
            m_groupStart = false;
            return;
        }
        m_groupStart = false;
        ++m_pos;
        if (c == '\r' || c == '\n')
            return;
        if (m_skipChars > 0) {
            --m_skipChars;
            return;
        }
        m_bytes += c;
    }

    void endGroup()
    {
        const State ended = m_stack.back();
        m_stack.pop_back();
        if (m_stack.empty())
            m_lastState = ended;
        switch (ended.dest) {
        case Destination::Picture:
            if (m_stack.empty() || m_stack.back().dest != Destination::Picture)
                finishPicture();
            break;
        case Destination::FieldInstruction:
            if (m_stack.empty() || m_stack.back().dest != Destination::FieldInstruction) {
                static const QRegularExpression hyperlink(
                    QStringLiteral("HYPERLINK\\s+\"([^\"]*)\""));
                const auto m = hyperlink.match(m_fieldInstruction);
                m_fieldLink = m.hasMatch() ? m.captured(1) : QString();
                m_fieldInstruction.clear();
            }
            break;
        case Destination::StyleSheet:
            if (!m_stack.empty() && m_stack.back().dest == Destination::StyleSheet &&
                !m_styleName.isEmpty()) {
                // One entry ends: its name is what it held as text.
                QString name = m_styleName.trimmed();
                if (name.endsWith(QLatin1Char(';')))
                    name.chop(1);
                if (m_styleIsChar)
                    m_charStyleNames[m_styleNumber] = name;
                else
                    m_paraStyleNames[m_styleNumber] = name;
            }
            m_styleName.clear();
            m_styleIsChar = false;
            m_styleNumber = 0;
            break;
        default:
            break;
        }
    }

    void controlWord()
    {
        ++m_pos; // the backslash
        if (m_pos >= m_in.size())
            return;
        const char c = m_in.at(m_pos);
        if (!std::isalpha(uchar(c))) {
            ++m_pos;
            if (c == '\'') {
                const QByteArray hex = m_in.mid(m_pos, 2);
                m_pos += hex.size();
                if (m_skipChars > 0) {
                    --m_skipChars;
                    return;
                }
                bool ok = false;
                const int value = hex.toInt(&ok, 16);
                if (ok)
                    m_bytes += char(value);
                return;
            }
            if (c == '*') {
                if (m_groupStart)
                    m_ignorable = true;
                return;
            }
            flushBytes();
            if (c == '\\' || c == '{' || c == '}')
                text(QString(QLatin1Char(c)));
            else if (c == '~')
                text(QString(QChar(0xA0)));
            else if (c == '_')
                text(QString(QChar(0x2011)));
            else if (c == '\r' || c == '\n')
                paragraph();
            return;
        }
        const qsizetype wordStart = m_pos;
        while (m_pos < m_in.size() && std::isalpha(uchar(m_in.at(m_pos))))
            ++m_pos;
        const QByteArray word = m_in.mid(wordStart, m_pos - wordStart);
        bool hasParam = false;
        int param = 0;
        const qsizetype numberStart = m_pos;
        if (m_pos < m_in.size() && (m_in.at(m_pos) == '-' || std::isdigit(uchar(m_in.at(m_pos))))) {
            ++m_pos;
            while (m_pos < m_in.size() && std::isdigit(uchar(m_in.at(m_pos))) &&
                   m_pos - numberStart < 11)
                ++m_pos;
            param = int(qBound(qint64(-2147483647),
                               m_in.mid(numberStart, m_pos - numberStart).toLongLong(),
                               qint64(2147483647)));
            hasParam = m_pos - numberStart > (m_in.at(numberStart) == '-' ? 1 : 0);
        }
        if (m_pos < m_in.size() && m_in.at(m_pos) == ' ')
            ++m_pos;
        if (word != "u" && word != "bin")
            flushBytes();
        const bool ignorable = m_ignorable;
        m_ignorable = false;
        handle(word, hasParam, param, ignorable);
    }

    void handle(const QByteArray &word, bool hasParam, int param, bool ignorable)
    {
        State &s = state();
        const bool on = !hasParam || param != 0;
        if (s.dest == Destination::Skip)
            return;
        if (word == "bin") {
            const qsizetype length = qBound(qsizetype(0), qsizetype(param), m_in.size() - m_pos);
            if (s.dest == Destination::Picture)
                m_pictureBinary += m_in.mid(m_pos, length);
            m_pos += length;
            return;
        }
        if (s.dest == Destination::Picture) {
            if (word == "pngblip")
                m_pictureFormat = "png";
            else if (word == "jpegblip")
                m_pictureFormat = "jpeg";
            else if (word == "picwgoal")
                m_pictureWidth = param;
            else if (word == "pichgoal")
                m_pictureHeight = param;
            return;
        }
        // Destinations.
        if (word == "fonttbl") {
            s.dest = Destination::FontTable;
            return;
        }
        if (word == "colortbl") {
            s.dest = Destination::ColorTable;
            m_colorPending = QColor(0, 0, 0);
            m_colorSeen = false;
            return;
        }
        if (word == "stylesheet") {
            s.dest = Destination::StyleSheet;
            return;
        }
        if (word == "pict") {
            s.dest = Destination::Picture;
            m_pictureFormat.clear();
            m_pictureHex.clear();
            m_pictureBinary.clear();
            m_pictureWidth = m_pictureHeight = 0;
            return;
        }
        if (word == "fldinst") {
            s.dest = Destination::FieldInstruction;
            return;
        }
        if (word == "fldrslt") {
            s.dest = Destination::FieldResult;
            s.link = m_fieldLink;
            return;
        }
        if (word == "field" || word == "shppict" || word == "shpinst" || word == "shp" ||
            word == "sp" || word == "sv" || word == "sn")
            return; // their content is read as it comes
        if (word == "nonshppict" || word == "info" || word == "header" || word == "footer" ||
            word == "headerl" || word == "headerr" || word == "footerl" || word == "footerr" ||
            word == "footnote" || word == "pn" || word == "listtable" ||
            word == "listoverridetable" || word == "xmlnstbl" || word == "themedata" ||
            word == "colorschememapping" || word == "latentstyles" || word == "datastore" ||
            word == "rsidtbl" || word == "generator" || word == "filetbl" || word == "revtbl" ||
            word == "pgdsctbl" || word == "bkmkstart" || word == "bkmkend" || ignorable) {
            if (!(ignorable && s.dest == Destination::StyleSheet && word == "cs")) {
                s.dest = Destination::Skip;
                return;
            }
        }
        if (s.dest == Destination::FontTable) {
            if (word == "f")
                m_fontNumber = param;
            return;
        }
        if (s.dest == Destination::ColorTable) {
            if (word == "red")
                m_colorPending.setRed(qBound(0, param, 255));
            else if (word == "green")
                m_colorPending.setGreen(qBound(0, param, 255));
            else if (word == "blue")
                m_colorPending.setBlue(qBound(0, param, 255));
            m_colorSeen = true;
            return;
        }
        if (s.dest == Destination::StyleSheet) {
            if (word == "s") {
                m_styleNumber = param;
                m_styleIsChar = false;
            } else if (word == "cs") {
                m_styleNumber = param;
                m_styleIsChar = true;
            }
            return;
        }
        // Document-wide.
        if (word == "ansicpg") {
            const QByteArray name = "windows-" + QByteArray::number(param);
            QStringDecoder decoder(name.constData());
            if (decoder.isValid())
                m_decoder = std::move(decoder);
            return;
        }
        if (word == "deff") {
            m_defaultFont = param;
            return;
        }
        if (word == "uc") {
            s.uc = qBound(0, param, 10);
            return;
        }
        if (word == "u") {
            flushBytes();
            text(QString(QChar(ushort(param < 0 ? param + 65536 : param))));
            m_skipChars = s.uc;
            return;
        }
        // Characters.
        if (word == "plain") {
            s.ch = CharState{};
            return;
        }
        if (word == "cs")
            s.ch.charStyle = param;
        else if (word == "f")
            s.ch.font = param;
        else if (word == "fs")
            s.ch.halfPoints = hasParam && param > 0 ? param : 24;
        else if (word == "b")
            s.ch.bold = on;
        else if (word == "i")
            s.ch.italic = on;
        else if (word == "ul")
            s.ch.underline = on;
        else if (word == "ulnone")
            s.ch.underline = false;
        else if (word == "strike")
            s.ch.strike = on;
        else if (word == "caps")
            s.ch.caps = on;
        else if (word == "super")
            s.ch.vShift = 1;
        else if (word == "sub")
            s.ch.vShift = 2;
        else if (word == "nosupersub")
            s.ch.vShift = 0;
        else if (word == "cf")
            s.ch.color = param;
        else if (word == "cb" || word == "chcbpat" || word == "highlight")
            s.ch.back = param;
        // Paragraphs.
        else if (word == "pard")
            s.para = ParaState{};
        else if (word == "s")
            s.para.style = param;
        else if (word == "ql")
            s.para.align = TParaStyle::Left;
        else if (word == "qr")
            s.para.align = TParaStyle::Right;
        else if (word == "qc")
            s.para.align = TParaStyle::Center;
        else if (word == "qj")
            s.para.align = TParaStyle::Justify;
        else if (word == "li")
            s.para.left = param;
        else if (word == "ri")
            s.para.right = param;
        else if (word == "fi")
            s.para.first = param;
        else if (word == "sb")
            s.para.before = param;
        else if (word == "sa")
            s.para.after = param;
        else if (word == "sl")
            s.para.lineSpacing = param > 0 ? qBound(50, param * 100 / 240, 500) : 100;
        else if (word == "intbl")
            s.para.inTable = true;
        else if (word == "pagebb" || word == "page")
            m_pageBreak = true;
        else if (word == "par")
            paragraph();
        else if (word == "line")
            lineBreak();
        else if (word == "tab")
            text(QStringLiteral("\t"));
        else if (word == "emdash")
            text(QString(QChar(0x2014)));
        else if (word == "endash")
            text(QString(QChar(0x2013)));
        else if (word == "bullet")
            text(QString(QChar(0x2022)));
        else if (word == "lquote")
            text(QString(QChar(0x2018)));
        else if (word == "rquote")
            text(QString(QChar(0x2019)));
        else if (word == "ldblquote")
            text(QString(QChar(0x201C)));
        else if (word == "rdblquote")
            text(QString(QChar(0x201D)));
        // Tables.
        else if (word == "trowd")
            m_cellEdges.clear();
        else if (word == "cellx")
            m_cellEdges.push_back(param);
        else if (word == "clbrdrt" || word == "clbrdrl" || word == "clbrdrb" || word == "clbrdrr")
            m_tableBorders = true;
        else if (word == "cell")
            endCell();
        else if (word == "row")
            endRow();
    }

    void flushBytes()
    {
        if (m_bytes.isEmpty())
            return;
        const QString decoded = m_decoder.decode(m_bytes);
        m_bytes.clear();
        text(decoded);
    }

    void text(const QString &t)
    {
        State &s = state();
        switch (s.dest) {
        case Destination::Text:
        case Destination::FieldResult:
            break;
        case Destination::FontTable: {
            QString name = m_fontName + t;
            if (name.contains(QLatin1Char(';'))) {
                name.truncate(name.indexOf(QLatin1Char(';')));
                m_fonts[m_fontNumber] = name.trimmed();
                m_fontName.clear();
            } else {
                m_fontName = name;
            }
            return;
        }
        case Destination::ColorTable:
            for (const QChar ch : t) {
                if (ch == QLatin1Char(';')) {
                    m_colors.append(m_colorSeen ? m_colorPending : QColor());
                    m_colorPending = QColor(0, 0, 0);
                    m_colorSeen = false;
                }
            }
            return;
        case Destination::StyleSheet:
            m_styleName += t;
            return;
        case Destination::Picture:
            for (const QChar ch : t) {
                if (std::isxdigit(ch.toLatin1()))
                    m_pictureHex += ch.toLatin1();
            }
            return;
        case Destination::FieldInstruction:
            m_fieldInstruction += t;
            return;
        case Destination::Skip:
            return;
        }
        if (m_skipChars > 0) {
            // What follows \u in its group stands for it in readers without Unicode.
            const qsizetype skip = qMin<qsizetype>(m_skipChars, t.size());
            m_skipChars -= int(skip);
            if (skip == t.size())
                return;
            addRun(t.mid(skip));
            return;
        }
        addRun(t);
    }

    TContainer &target() { return m_inCell ? m_cell : m_doc.body; }

    // Text goes into a new cell from here on; a paragraph standing open before it ends first,
    // in the container it began in.
    void enterCell()
    {
        endParagraph(false);
        m_inCell = true;
        m_cell = TContainer{};
    }

    // Enters or leaves the table cell the paragraph properties say the text is in.
    void placeText()
    {
        const ParaState &para = state().para;
        if (para.inTable && !m_inCell) {
            enterCell();
        } else if (!para.inTable && m_inCell) {
            endCell();
            endRow();
            m_inCell = false;
        }
        if (!para.inTable && !m_rows.empty())
            closeTable();
    }

    void beginItem(TItem &item)
    {
        placeText();
        if (!m_paragraphOpen) {
            item.sameAsPrev = false;
            item.lineBreak = false;
            item.pageBreakBefore = m_pageBreak;
            m_pageBreak = false;
            m_paragraphStart = target().count();
            m_paragraphOpen = true;
        } else {
            item.sameAsPrev = !m_lineBreak;
            item.lineBreak = m_lineBreak;
        }
        m_lineBreak = false;
    }

    void addRun(const QString &t)
    {
        if (t.isEmpty())
            return;
        const State &s = state();
        TTextStyle style;
        const CharState &c = s.ch;
        style.fontName =
            m_fonts.value(c.font >= 0 ? c.font : m_defaultFont, QStringLiteral("Arial"));
        if (style.fontName.isEmpty())
            style.fontName = QStringLiteral("Arial");
        style.fontSize = c.halfPoints / 2.0;
        style.bold = c.bold;
        style.italic = c.italic;
        style.underline = c.underline;
        style.strikeOut = c.strike;
        style.allCaps = c.caps;
        style.vShift = c.vShift;
        const QColor color = m_colors.value(c.color);
        style.color = color.isValid() ? color : QColor(Qt::black);
        if (c.back > 0)
            style.backColor = m_colors.value(c.back);
        style.hypertext = !s.link.isEmpty();
        // A new style takes the name of the sheet's character style the run is in.
        style.name = m_charStyleNames.value(c.charStyle);
        const int styleNo = textStyleFor(style);
        TItem item = TItem::textItem(t, styleNo);
        if (!s.link.isEmpty())
            item.tag = s.link;
        placeText();
        TContainer &into = target();
        // Text of one look continues the item before it.
        if (m_paragraphOpen && !m_lineBreak && !into.items.empty()) {
            TItem &last = into.items.back();
            if (last.isText() && last.styleNo == styleNo && last.tag == item.tag &&
                into.count() - 1 >= m_paragraphStart) {
                last.text += t;
                return;
            }
        }
        beginItem(item);
        into.items.push_back(std::move(item));
    }

    // A style that looks like one the collection holds is that one, whatever its name;
    // otherwise it is added.
    int textStyleFor(const TTextStyle &look)
    {
        const auto &styles = m_doc.styles.textStyles;
        for (size_t i = 0; i < styles.size(); ++i) {
            TTextStyle candidate = styles[i];
            candidate.name = look.name;
            if (candidate == look)
                return int(i);
        }
        return m_doc.styles.addTextStyle(look);
    }

    int paraStyleFor(const TParaStyle &look)
    {
        const auto &styles = m_doc.styles.paraStyles;
        for (size_t i = 0; i < styles.size(); ++i) {
            TParaStyle candidate = styles[i];
            candidate.name = look.name;
            if (candidate == look)
                return int(i);
        }
        return m_doc.styles.findOrAddParaStyle(look);
    }

    void finishPicture()
    {
        QByteArray data =
            m_pictureBinary.isEmpty() ? QByteArray::fromHex(m_pictureHex) : m_pictureBinary;
        if (m_pictureFormat.isEmpty() || data.isEmpty())
            return; // metafiles and device-dependent bitmaps are left out
        if (QImage::fromData(data).isNull())
            return;
        TItem item = TItem::pictureItem(std::make_shared<const TGraphic>(data, m_pictureFormat));
        if (m_pictureWidth > 0)
            item.setExtraProperty(ppImageWidth, qMax(1, m_pictureWidth / TwipsPerPixel));
        if (m_pictureHeight > 0)
            item.setExtraProperty(ppImageHeight, qMax(1, m_pictureHeight / TwipsPerPixel));
        beginItem(item);
        target().items.push_back(std::move(item));
    }

    void lineBreak()
    {
        if (!m_paragraphOpen) {
            TItem empty = TItem::textItem(QString(), 0);
            beginItem(empty);
            target().items.push_back(empty);
        }
        m_lineBreak = true;
    }

    // Ends the paragraph; emptyToo adds an empty item for a paragraph that holds nothing.
    void endParagraph(bool emptyToo)
    {
        if (!m_paragraphOpen && emptyToo) {
            TItem empty = TItem::textItem(QString(), 0);
            beginItem(empty);
            target().items.push_back(empty);
        }
        if (!m_paragraphOpen)
            return;
        if (m_lineBreak) {
            const auto &items = target().items;
            TItem empty = TItem::textItem(QString(), items.empty() ? 0 : items.back().styleNo);
            empty.lineBreak = true;
            target().items.push_back(empty);
            m_lineBreak = false;
        }
        const ParaState &p = state().para;
        TParaStyle style;
        style.name = m_paraStyleNames.value(p.style);
        style.alignment = p.align;
        style.leftIndent = p.left / double(TwipsPerPoint);
        style.rightIndent = p.right / double(TwipsPerPoint);
        style.firstIndent = p.first / double(TwipsPerPoint);
        style.spaceBefore = p.before / double(TwipsPerPoint);
        style.spaceAfter = p.after / double(TwipsPerPoint);
        style.lineSpacing = p.lineSpacing;
        const int paraNo = paraStyleFor(style);
        auto &items = target().items;
        for (qsizetype i = m_paragraphStart; i < qsizetype(items.size()); ++i)
            items[size_t(i)].paraNo = paraNo;
        m_paragraphOpen = false;
    }

    void paragraph()
    {
        if (state().dest != Destination::Text && state().dest != Destination::FieldResult)
            return;
        if (state().para.inTable && !m_inCell)
            enterCell();
        endParagraph(true);
    }

    void endCell()
    {
        if (!m_inCell)
            enterCell(); // a cell that held no paragraph of its own
        endParagraph(false);
        TCell cell;
        cell.content = std::move(m_cell);
        if (cell.content.items.empty())
            cell.content.items.push_back(TItem::textItem(QString(), 0));
        const size_t index = m_row.size();
        if (index < m_cellEdges.size()) {
            const int left = index == 0 ? 0 : m_cellEdges[index - 1];
            cell.bestWidth = qMax(1, m_cellEdges[index] - left) / double(TwipsPerPoint);
        }
        m_row.push_back(cell);
        m_cell = TContainer{};
    }

    void endRow()
    {
        if (m_row.empty())
            return;
        m_rows.push_back(std::move(m_row));
        m_row.clear();
        m_inCell = false;
    }

    void closeTable()
    {
        if (!m_row.empty())
            endRow();
        if (m_rows.empty())
            return;
        TTable table;
        size_t columns = 0;
        for (const auto &row : m_rows)
            columns = qMax(columns, row.size());
        for (auto &row : m_rows) {
            while (row.size() < columns) {
                TCell filler;
                filler.content.items.push_back(TItem::textItem(QString(), 0));
                row.push_back(filler);
            }
        }
        table.rows = std::move(m_rows);
        m_rows.clear();
        if (!m_tableBorders) {
            table.borderWidth = 0;
            table.cellBorderWidth = 0;
        }
        m_tableBorders = false;
        m_doc.body.items.push_back(TItem::tableItem(std::move(table)));
        m_paragraphOpen = false;
    }

    const QByteArray &m_in;
    QString m_source;
    qsizetype m_pos = 0;
    TDocument m_doc;
    std::vector<State> m_stack;
    State m_lastState;
    QStringDecoder m_decoder;
    QByteArray m_bytes;
    int m_skipChars = 0;
    bool m_groupStart = false;
    bool m_ignorable = false;

    QHash<int, QString> m_fonts;
    int m_fontNumber = 0;
    int m_defaultFont = 0;
    QString m_fontName;
    QList<QColor> m_colors;
    QColor m_colorPending;
    bool m_colorSeen = false;
    QHash<int, QString> m_paraStyleNames;
    QHash<int, QString> m_charStyleNames;
    QString m_styleName;
    int m_styleNumber = 0;
    bool m_styleIsChar = false;

    QByteArray m_pictureFormat;
    QByteArray m_pictureHex;
    QByteArray m_pictureBinary;
    int m_pictureWidth = 0;
    int m_pictureHeight = 0;
    QString m_fieldInstruction;
    QString m_fieldLink;

    bool m_paragraphOpen = false;
    qsizetype m_paragraphStart = 0;
    bool m_lineBreak = false;
    bool m_pageBreak = false;

    bool m_inCell = false;
    TContainer m_cell;
    std::vector<std::optional<TCell>> m_row;
    std::vector<std::vector<std::optional<TCell>>> m_rows;
    std::vector<int> m_cellEdges;
    bool m_tableBorders = false;
};

} // namespace

QByteArray documentToRtf(const TDocument &document)
{
    return RtfWriter(document).write();
}

TDocument documentFromRtf(const QByteArray &rtf, const QString &sourceName)
{
    return RtfReader(rtf, sourceName).read();
}
