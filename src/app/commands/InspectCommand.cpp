#include "InspectCommand.h"

#include "DocumentFile.h"
#include "FieldTag.h"
#include "FieldTypes.h"
#include "MyStringList.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTextStream>

namespace {

QJsonValue colorValue(const QColor &color)
{
    return color.isValid() ? QJsonValue(color.name(QColor::HexArgb)) : QJsonValue();
}

const char *kindName(int kind)
{
    static const char *const names[] = {"tkNone",       "tkDataField", "tkContinuation",
                                        "tkActionMark", "tkLabelGrid", "tkBarcode",
                                        "tkCounter"};
    return kind >= 0 && kind < 7 ? names[kind] : "tkNone";
}

const char *actionName(int action)
{
    static const char *const names[] = {"raNone", "raReadBefore", "raReadAfter", "raAfterMark"};
    return action >= 0 && action < 4 ? names[action] : "unknown";
}

const char *formatName(int format)
{
    static const char *const names[] = {"fmImage", "fmBarcode", "fmNumber", "fmString",
                                        "fmDateTime"};
    return format >= 0 && format < 5 ? names[format] : "fmNone";
}

QJsonValue parsedTag(const QString &text)
{
    if (text.isEmpty())
        return QJsonValue();
    const TFieldTag tag(text);
    if (!tag.valid())
        return QJsonObject{{QStringLiteral("valid"), false}};
    QJsonObject out{{QStringLiteral("valid"), true},
                    {QStringLiteral("kind"), QLatin1String(kindName(tag.kind()))},
                    {QStringLiteral("count"), tag.count()},
                    {QStringLiteral("action"), QLatin1String(actionName(tag.action()))},
                    {QStringLiteral("data"), tag.data()}};
    if (tag.kind() == tkDataField || tag.kind() == tkBarcode) {
        const TFieldDBTag definition(tag.data());
        if (definition.valid()) {
            out.insert(
                QStringLiteral("definition"),
                QJsonObject{{QStringLiteral("column"), definition.columnName()},
                            {QStringLiteral("dataType"), definition.dataType()},
                            {QStringLiteral("dataTypeName"), fieldTypeName(definition.dataType())},
                            {QStringLiteral("formatKind"), definition.formatKind()},
                            {QStringLiteral("formatName"),
                             QLatin1String(formatName(definition.formatKind()))},
                            {QStringLiteral("parameters"),
                             QJsonArray::fromStringList(TMyStringList::fromDelimitedText(
                                 definition.formatParameters()))}});
        }
    } else if (tag.kind() == tkCounter) {
        const TCounterDef counter = TCounterDef::read(tag.data());
        out.insert(QStringLiteral("counter"),
                   QJsonObject{{QStringLiteral("start"), QString::number(counter.start)},
                               {QStringLiteral("step"), counter.step},
                               {QStringLiteral("width"), counter.width},
                               {QStringLiteral("prefix"), counter.prefix},
                               {QStringLiteral("suffix"), counter.suffix}});
    } else if (tag.kind() == tkLabelGrid) {
        out.insert(QStringLiteral("grid"),
                   QJsonArray::fromStringList(TMyStringList::fromDelimitedText(tag.data())));
    }
    return out;
}

class Inspector
{
public:
    QJsonArray items;

    void container(const TContainer &c, const QString &path)
    {
        for (int i = 0; i < c.count(); ++i)
            item(c.items[size_t(i)], path, i);
    }

private:
    void item(const TItem &item, const QString &path, int index)
    {
        QJsonObject out{{QStringLiteral("container"), path},
                        {QStringLiteral("index"), index},
                        {QStringLiteral("style"), item.styleNo},
                        {QStringLiteral("paraStyle"), item.paraNo},
                        {QStringLiteral("sameAsPrev"), item.sameAsPrev},
                        {QStringLiteral("lineBreak"), item.lineBreak},
                        {QStringLiteral("text"), item.text},
                        {QStringLiteral("tag"), item.tag},
                        {QStringLiteral("parsedTag"), parsedTag(item.tag)}};
        if (item.isText()) {
            out.insert(QStringLiteral("kind"), QStringLiteral("text"));
        } else if (item.isPicture()) {
            out.insert(QStringLiteral("kind"), QStringLiteral("picture"));
            QJsonArray extra;
            for (int v : item.extra)
                extra.append(v);
            QJsonObject picture{{QStringLiteral("vAlign"), item.vAlign},
                                {QStringLiteral("properties"), extra}};
            if (item.graphic) {
                const QSize size = item.graphic->size();
                picture.insert(QStringLiteral("format"),
                               QString::fromLatin1(item.graphic->format()));
                picture.insert(QStringLiteral("bytes"), item.graphic->data().size());
                picture.insert(QStringLiteral("width"), size.width());
                picture.insert(QStringLiteral("height"), size.height());
            }
            out.insert(QStringLiteral("picture"), picture);
        } else if (item.isListMarker()) {
            out.insert(QStringLiteral("kind"), QStringLiteral("listMarker"));
            out.insert(QStringLiteral("list"),
                       QJsonObject{{QStringLiteral("list"), item.listNo},
                                   {QStringLiteral("level"), item.level},
                                   {QStringLiteral("startFrom"), item.startFrom},
                                   {QStringLiteral("useStart"), item.useStart}});
        } else if (item.isTable()) {
            out.insert(QStringLiteral("kind"), QStringLiteral("table"));
        }
        items.append(out);
        if (!item.table)
            return;
        const TTable &t = *item.table;
        QJsonArray cells;
        for (int r = 0; r < t.rowCount(); ++r) {
            for (int c = 0; c < int(t.rows[size_t(r)].size()); ++c) {
                const TCell *cell = t.cell(r, c);
                cells.append(cell ? QJsonValue(QJsonObject{
                                        {QStringLiteral("row"), r},
                                        {QStringLiteral("column"), c},
                                        {QStringLiteral("colSpan"), cell->colSpan},
                                        {QStringLiteral("rowSpan"), cell->rowSpan},
                                        {QStringLiteral("bestWidth"), cell->bestWidth},
                                        {QStringLiteral("bestHeight"), cell->bestHeight},
                                        {QStringLiteral("color"), colorValue(cell->color)}})
                                  : QJsonValue(QJsonObject{{QStringLiteral("row"), r},
                                                           {QStringLiteral("column"), c},
                                                           {QStringLiteral("absent"), true}}));
            }
        }
        QJsonObject table{{QStringLiteral("rows"), t.rowCount()},
                          {QStringLiteral("columns"), t.columnCount()},
                          {QStringLiteral("cellPadding"), t.cellPadding},
                          {QStringLiteral("cellHSpacing"), t.cellHSpacing},
                          {QStringLiteral("cellVSpacing"), t.cellVSpacing},
                          {QStringLiteral("borderWidth"), t.borderWidth},
                          {QStringLiteral("bestWidth"), t.bestWidth},
                          {QStringLiteral("cells"), cells}};
        QJsonObject last = items.last().toObject();
        last.insert(QStringLiteral("table"), table);
        items.replace(items.size() - 1, last);
        for (int r = 0; r < t.rowCount(); ++r) {
            for (int c = 0; c < int(t.rows[size_t(r)].size()); ++c) {
                if (const TCell *cell = t.cell(r, c))
                    container(cell->content,
                              QStringLiteral("%1/%2/r%3c%4").arg(path).arg(index).arg(r).arg(c));
            }
        }
    }
};

} // namespace

QJsonObject inspectDocument(const TDocument &document)
{
    QJsonArray textStyles;
    for (const TTextStyle &s : document.styles.textStyles) {
        textStyles.append(QJsonObject{{QStringLiteral("name"), s.name},
                                      {QStringLiteral("font"), s.fontName},
                                      {QStringLiteral("size"), s.fontSize},
                                      {QStringLiteral("bold"), s.bold},
                                      {QStringLiteral("italic"), s.italic},
                                      {QStringLiteral("underline"), s.underline},
                                      {QStringLiteral("color"), colorValue(s.color)},
                                      {QStringLiteral("backColor"), colorValue(s.backColor)},
                                      {QStringLiteral("hypertext"), s.hypertext},
                                      {QStringLiteral("protection"), s.protection},
                                      {QStringLiteral("nextStyle"), s.nextStyle},
                                      {QStringLiteral("standard"), s.standard}});
    }
    QJsonArray paraStyles;
    for (const TParaStyle &p : document.styles.paraStyles) {
        paraStyles.append(QJsonObject{{QStringLiteral("alignment"), p.alignment},
                                      {QStringLiteral("leftIndent"), p.leftIndent},
                                      {QStringLiteral("firstIndent"), p.firstIndent},
                                      {QStringLiteral("spaceBefore"), p.spaceBefore},
                                      {QStringLiteral("spaceAfter"), p.spaceAfter},
                                      {QStringLiteral("lineSpacing"), p.lineSpacing}});
    }
    Inspector inspector;
    inspector.container(document.body, QStringLiteral("body"));
    return QJsonObject{
        {QStringLiteral("background"), colorValue(document.background)},
        {QStringLiteral("textStyles"), textStyles},
        {QStringLiteral("paraStyles"), paraStyles},
        {QStringLiteral("listStyles"), int(document.styles.listStyles.size())},
        {QStringLiteral("properties"), QJsonArray::fromStringList(document.properties.entries())},
        {QStringLiteral("items"), inspector.items}};
}

int runInspectCommand(const QStringList &arguments)
{
    QTextStream err(stderr);
    if (arguments.size() != 1) {
        err << QCoreApplication::translate("CommandLine", "usage: vantero inspect TEMPLATE\n");
        return 2;
    }
    try {
        const TDocument document = loadDocumentFile(arguments.first());
        QTextStream(stdout)
            << QJsonDocument(inspectDocument(document)).toJson(QJsonDocument::Indented);
        return 0;
    } catch (const Exception &error) {
        err << "vantero inspect: " << error.message() << '\n';
        return 1;
    }
}
