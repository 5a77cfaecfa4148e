#include "XmlFormat.h"

#include <QCoreApplication>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cmath>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("XmlFormat", text);
}

const QString Root = QStringLiteral("rvxml");

QString number(double value)
{
    return QString::number(value, 'g', 17);
}

QString flag(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

QString colorText(const QColor &color)
{
    return color.isValid() ? color.name(QColor::HexArgb) : QString();
}

// Characters XML 1.0 cannot hold at all.
bool xmlSafe(const QString &text)
{
    for (const QChar ch : text) {
        const ushort u = ch.unicode();
        if ((u < 0x20 && u != '\t' && u != '\n' && u != '\r') || u == 0xFFFE || u == 0xFFFF)
            return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------

class XmlWriter
{
public:
    explicit XmlWriter(QByteArray &out) : m_xml(&out) { m_xml.setAutoFormatting(true); }

    void write(const TDocument &d)
    {
        m_xml.writeStartDocument();
        m_xml.writeStartElement(Root);
        m_xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1"));
        m_xml.writeAttribute(QStringLiteral("background"), colorText(d.background));
        m_xml.writeStartElement(QStringLiteral("textstyles"));
        for (const TTextStyle &s : d.styles.textStyles) {
            m_xml.writeStartElement(QStringLiteral("style"));
            attribute("name", s.name);
            attribute("font", s.fontName);
            attribute("size", number(s.fontSize));
            attribute("bold", flag(s.bold));
            attribute("italic", flag(s.italic));
            attribute("underline", flag(s.underline));
            attribute("strike", flag(s.strikeOut));
            attribute("overline", flag(s.overline));
            attribute("caps", flag(s.allCaps));
            attribute("color", colorText(s.color));
            attribute("backcolor", colorText(s.backColor));
            attribute("vshift", QString::number(s.vShift));
            attribute("hypertext", flag(s.hypertext));
            attribute("protection", QString::number(s.protection));
            attribute("next", QString::number(s.nextStyle));
            attribute("standard", flag(s.standard));
            m_xml.writeEndElement();
        }
        m_xml.writeEndElement();
        m_xml.writeStartElement(QStringLiteral("parastyles"));
        for (const TParaStyle &s : d.styles.paraStyles) {
            m_xml.writeStartElement(QStringLiteral("style"));
            attribute("name", s.name);
            attribute("align", QString::number(s.alignment));
            attribute("left", number(s.leftIndent));
            attribute("right", number(s.rightIndent));
            attribute("first", number(s.firstIndent));
            attribute("before", number(s.spaceBefore));
            attribute("after", number(s.spaceAfter));
            attribute("linespacing", QString::number(s.lineSpacing));
            attribute("backcolor", colorText(s.backColor));
            attribute("border", number(s.borderWidth));
            attribute("bordercolor", colorText(s.borderColor));
            attribute("borderpadding", number(s.borderPadding));
            attribute("rule", flag(s.horizontalRule));
            attribute("nowrap", flag(s.noWrap));
            attribute("standard", flag(s.standard));
            for (const TTabStop &tab : s.tabs) {
                m_xml.writeStartElement(QStringLiteral("tab"));
                attribute("position", number(tab.position));
                attribute("align", QString::number(tab.align));
                m_xml.writeEndElement();
            }
            m_xml.writeEndElement();
        }
        m_xml.writeEndElement();
        m_xml.writeStartElement(QStringLiteral("liststyles"));
        for (const TListStyle &s : d.styles.listStyles) {
            m_xml.writeStartElement(QStringLiteral("style"));
            attribute("name", s.name);
            for (const TListLevel &level : s.levels) {
                m_xml.writeStartElement(QStringLiteral("level"));
                attribute("kind", QString::number(level.kind));
                attribute("prefix", level.prefix);
                attribute("suffix", level.suffix);
                attribute("bullet", QString::number(level.bullet.unicode()));
                attribute("indent", number(level.indent));
                m_xml.writeEndElement();
            }
            m_xml.writeEndElement();
        }
        m_xml.writeEndElement();
        m_xml.writeStartElement(QStringLiteral("properties"));
        for (const QString &entry : d.properties.entries())
            text(QStringLiteral("property"), entry);
        m_xml.writeEndElement();
        m_xml.writeStartElement(QStringLiteral("body"));
        container(d.body);
        m_xml.writeEndElement();
        m_xml.writeEndElement();
        m_xml.writeEndDocument();
    }

private:
    void attribute(const char *name, const QString &value)
    {
        m_xml.writeAttribute(QLatin1String(name), value);
    }

    // An element holding text; text XML cannot hold goes in base64 of its UTF-8.
    void text(const QString &element, const QString &value)
    {
        m_xml.writeStartElement(element);
        if (xmlSafe(value)) {
            m_xml.writeCharacters(value);
        } else {
            attribute("encoding", QStringLiteral("base64"));
            m_xml.writeCharacters(QString::fromLatin1(value.toUtf8().toBase64()));
        }
        m_xml.writeEndElement();
    }

    void common(const TItem &item)
    {
        attribute("style", QString::number(item.styleNo));
        attribute("para", QString::number(item.paraNo));
        if (!item.tag.isEmpty())
            attribute("tag", item.tag);
        if (item.sameAsPrev)
            attribute("same", QStringLiteral("1"));
        if (item.lineBreak)
            attribute("br", QStringLiteral("1"));
        if (item.pageBreakBefore)
            attribute("pagebreak", QStringLiteral("1"));
    }

    void container(const TContainer &c)
    {
        for (const TItem &item : c.items) {
            if (item.isTable()) {
                const TTable &t = *item.table;
                m_xml.writeStartElement(QStringLiteral("table"));
                common(item);
                attribute("name", item.text);
                attribute("padding", number(t.cellPadding));
                attribute("hspacing", number(t.cellHSpacing));
                attribute("vspacing", number(t.cellVSpacing));
                attribute("border", number(t.borderWidth));
                attribute("cellborder", number(t.cellBorderWidth));
                attribute("bordercolor", colorText(t.borderColor));
                attribute("color", colorText(t.color));
                attribute("width", number(t.bestWidth));
                attribute("align", QString::number(t.alignment));
                for (const auto &row : t.rows) {
                    m_xml.writeStartElement(QStringLiteral("row"));
                    for (const auto &cell : row) {
                        if (!cell) {
                            m_xml.writeEmptyElement(QStringLiteral("covered"));
                            continue;
                        }
                        m_xml.writeStartElement(QStringLiteral("cell"));
                        attribute("colspan", QString::number(cell->colSpan));
                        attribute("rowspan", QString::number(cell->rowSpan));
                        attribute("color", colorText(cell->color));
                        attribute("valign", QString::number(cell->vAlign));
                        attribute("width", number(cell->bestWidth));
                        attribute("height", number(cell->bestHeight));
                        attribute("border", number(cell->borderWidth));
                        attribute("hidden", QString::number(cell->hiddenBorders));
                        container(cell->content);
                        m_xml.writeEndElement();
                    }
                    m_xml.writeEndElement();
                }
                m_xml.writeEndElement();
            } else if (item.isPicture()) {
                m_xml.writeStartElement(QStringLiteral("picture"));
                common(item);
                attribute("name", item.text);
                attribute("valign", QString::number(item.vAlign));
                QStringList extra;
                for (int value : item.extra)
                    extra << QString::number(value);
                attribute("extra", extra.join(QLatin1Char(',')));
                if (item.graphic) {
                    attribute("format", QString::fromLatin1(item.graphic->format()));
                    m_xml.writeCharacters(QString::fromLatin1(item.graphic->data().toBase64()));
                }
                m_xml.writeEndElement();
            } else if (item.isListMarker()) {
                m_xml.writeStartElement(QStringLiteral("marker"));
                common(item);
                attribute("name", item.text);
                attribute("list", QString::number(item.listNo));
                attribute("level", QString::number(item.level));
                attribute("start", QString::number(item.startFrom));
                attribute("usestart", flag(item.useStart));
                m_xml.writeEndElement();
            } else {
                m_xml.writeStartElement(QStringLiteral("text"));
                common(item);
                if (xmlSafe(item.text)) {
                    m_xml.writeCharacters(item.text);
                } else {
                    attribute("encoding", QStringLiteral("base64"));
                    m_xml.writeCharacters(QString::fromLatin1(item.text.toUtf8().toBase64()));
                }
                m_xml.writeEndElement();
            }
        }
    }

    QXmlStreamWriter m_xml;
};

// ---------------------------------------------------------------------------------------

class XmlReader
{
public:
    XmlReader(const QByteArray &xml, const QString &source) : m_xml(xml), m_source(source) {}

    TDocument read()
    {
        TDocument d;
        if (!m_xml.readNextStartElement() || m_xml.name() != Root)
            fail(tr("it has no \"%1\" element").arg(Root));
        d.background = color(QStringLiteral("background"));
        while (m_xml.readNextStartElement()) {
            const auto name = m_xml.name();
            if (name == QLatin1String("textstyles")) {
                while (m_xml.readNextStartElement()) {
                    TTextStyle s;
                    s.name = attr("name");
                    s.fontName = attr("font");
                    s.fontSize = real("size");
                    s.bold = on("bold");
                    s.italic = on("italic");
                    s.underline = on("underline");
                    s.strikeOut = on("strike");
                    s.overline = on("overline");
                    s.allCaps = on("caps");
                    s.color = color(QStringLiteral("color"));
                    s.backColor = color(QStringLiteral("backcolor"));
                    s.vShift = integer("vshift");
                    s.hypertext = on("hypertext");
                    s.protection = quint8(integer("protection"));
                    s.nextStyle = integer("next");
                    s.standard = on("standard");
                    d.styles.textStyles.push_back(s);
                    m_xml.skipCurrentElement();
                }
            } else if (name == QLatin1String("parastyles")) {
                while (m_xml.readNextStartElement()) {
                    TParaStyle s;
                    s.name = attr("name");
                    s.alignment = integer("align");
                    s.leftIndent = real("left");
                    s.rightIndent = real("right");
                    s.firstIndent = real("first");
                    s.spaceBefore = real("before");
                    s.spaceAfter = real("after");
                    s.lineSpacing = integer("linespacing");
                    s.backColor = color(QStringLiteral("backcolor"));
                    s.borderWidth = real("border");
                    s.borderColor = color(QStringLiteral("bordercolor"));
                    s.borderPadding = real("borderpadding");
                    s.horizontalRule = on("rule");
                    s.noWrap = on("nowrap");
                    s.standard = on("standard");
                    while (m_xml.readNextStartElement()) {
                        s.tabs.push_back({real("position"), integer("align")});
                        m_xml.skipCurrentElement();
                    }
                    d.styles.paraStyles.push_back(s);
                }
            } else if (name == QLatin1String("liststyles")) {
                while (m_xml.readNextStartElement()) {
                    TListStyle s;
                    s.name = attr("name");
                    while (m_xml.readNextStartElement()) {
                        TListLevel level;
                        level.kind = integer("kind");
                        level.prefix = attr("prefix");
                        level.suffix = attr("suffix");
                        level.bullet = QChar(ushort(integer("bullet")));
                        level.indent = real("indent");
                        s.levels.push_back(level);
                        m_xml.skipCurrentElement();
                    }
                    d.styles.listStyles.push_back(s);
                }
            } else if (name == QLatin1String("properties")) {
                while (m_xml.readNextStartElement())
                    d.properties.append(elementText());
            } else if (name == QLatin1String("body")) {
                container(d.body, 0);
            } else {
                m_xml.skipCurrentElement();
            }
        }
        if (m_xml.hasError())
            fail(m_xml.errorString());
        if (d.styles.textStyles.empty())
            d.styles.textStyles.push_back(TTextStyle{});
        if (d.styles.paraStyles.empty())
            d.styles.paraStyles.push_back(TParaStyle{});
        if (d.body.items.empty())
            d.body.items.push_back(TItem::textItem(QString(), 0));
        return d;
    }

private:
    [[noreturn]] void fail(const QString &why)
    {
        throw EXmlError(tr("%1 is no template in XML: line %2: %3")
                            .arg(m_source)
                            .arg(m_xml.lineNumber())
                            .arg(why));
    }

    QString attr(const char *name) const
    {
        return m_xml.attributes().value(QLatin1String(name)).toString();
    }
    bool on(const char *name) const { return attr(name) == QLatin1String("1"); }
    int integer(const char *name) const { return attr(name).toInt(); }
    double real(const char *name) const
    {
        const double value = attr(name).toDouble();
        return std::isfinite(value) ? value : 0;
    }
    QColor color(const QString &name) const
    {
        const QString text = m_xml.attributes().value(name).toString();
        if (text.isEmpty())
            return QColor();
        // Colours are held to eight bits a channel, as they are written.
        const QColor color = QColor::fromString(text);
        return color.isValid() ? QColor::fromRgba(color.rgba()) : QColor();
    }

    QString elementText()
    {
        const bool base64 = attr("encoding") == QLatin1String("base64");
        const QString text = m_xml.readElementText();
        return base64 ? QString::fromUtf8(QByteArray::fromBase64(text.toLatin1())) : text;
    }

    void common(TItem &item)
    {
        item.styleNo = integer("style");
        item.paraNo = qMax(0, integer("para"));
        item.tag = attr("tag");
        item.sameAsPrev = on("same");
        item.lineBreak = on("br");
        item.pageBreakBefore = on("pagebreak");
    }

    void container(TContainer &c, int depth)
    {
        if (depth > 64)
            fail(tr("tables nest too deeply"));
        while (m_xml.readNextStartElement()) {
            const auto name = m_xml.name();
            TItem item;
            if (name == QLatin1String("text")) {
                common(item);
                if (item.styleNo < 0)
                    item.styleNo = 0;
                item.text = elementText();
            } else if (name == QLatin1String("picture")) {
                common(item);
                item.styleNo = StylePicture;
                item.text = attr("name");
                item.vAlign = integer("valign");
                const QStringList extra = attr("extra").split(QLatin1Char(','));
                for (size_t i = 0; i < item.extra.size() && i < size_t(extra.size()); ++i)
                    item.extra[i] = extra[qsizetype(i)].toInt();
                const QByteArray format = attr("format").toLatin1();
                const QByteArray data = QByteArray::fromBase64(m_xml.readElementText().toLatin1());
                if (!format.isEmpty())
                    item.graphic = std::make_shared<const TGraphic>(data, format);
            } else if (name == QLatin1String("marker")) {
                common(item);
                item.styleNo = StyleListMarker;
                item.text = attr("name");
                item.listNo = integer("list");
                item.level = integer("level");
                item.startFrom = integer("start");
                item.useStart = on("usestart");
                m_xml.skipCurrentElement();
            } else if (name == QLatin1String("table")) {
                common(item);
                item.text = attr("name");
                TTable t;
                t.cellPadding = real("padding");
                t.cellHSpacing = real("hspacing");
                t.cellVSpacing = real("vspacing");
                t.borderWidth = real("border");
                t.cellBorderWidth = real("cellborder");
                t.borderColor = color(QStringLiteral("bordercolor"));
                t.color = color(QStringLiteral("color"));
                t.bestWidth = real("width");
                t.alignment = integer("align");
                while (m_xml.readNextStartElement()) {
                    std::vector<std::optional<TCell>> row;
                    while (m_xml.readNextStartElement()) {
                        if (m_xml.name() == QLatin1String("covered")) {
                            row.push_back(std::nullopt);
                            m_xml.skipCurrentElement();
                            continue;
                        }
                        TCell cell;
                        cell.colSpan = qMax(1, integer("colspan"));
                        cell.rowSpan = qMax(1, integer("rowspan"));
                        cell.color = color(QStringLiteral("color"));
                        cell.vAlign = integer("valign");
                        cell.bestWidth = real("width");
                        cell.bestHeight = real("height");
                        cell.borderWidth = real("border");
                        cell.hiddenBorders = quint8(integer("hidden") & csAll);
                        container(cell.content, depth + 1);
                        row.push_back(std::move(cell));
                    }
                    t.rows.push_back(std::move(row));
                }
                item.table = std::make_unique<TTable>(std::move(t));
                item.styleNo = StyleTable;
            } else {
                m_xml.skipCurrentElement();
                continue;
            }
            c.items.push_back(std::move(item));
        }
    }

    QXmlStreamReader m_xml;
    QString m_source;
};

} // namespace

QByteArray documentToXml(const TDocument &document)
{
    QByteArray out;
    XmlWriter(out).write(document);
    return out;
}

TDocument documentFromXml(const QByteArray &xml, const QString &sourceName)
{
    return XmlReader(xml, sourceName).read();
}
