#include "TemplateKeys.h"

#include "NumberText.h"

#include <array>
#include <cmath>
#include <utility>

using namespace TemplateKey;

bool TDataSourceDefinition::operator==(const TDataSourceDefinition &o) const
{
    return connectionString == o.connectionString && tableName == o.tableName &&
           sqlText == o.sqlText && paramValues == o.paramValues && quoteChars == o.quoteChars &&
           orderByList == o.orderByList && whereList == o.whereList &&
           advancedSQL == o.advancedSQL && whereOr == o.whereOr;
}

namespace {

struct LengthKey
{
    const QString *mm;
    const QString *um;
    double TPageSettings::*member;
};

// The six lengths in the order they are stored.
std::array<LengthKey, 6> lengthKeys()
{
    return {{{&BottomMargin, &BottomMarginUM, &TPageSettings::bottomMarginMM},
             {&TopMargin, &TopMarginUM, &TPageSettings::topMarginMM},
             {&LeftMargin, &LeftMarginUM, &TPageSettings::leftMarginMM},
             {&RightMargin, &RightMarginUM, &TPageSettings::rightMarginMM},
             {&FooterY, &FooterYUM, &TPageSettings::footerYMM},
             {&HeaderY, &HeaderYUM, &TPageSettings::headerYMM}}};
}

qint64 micrometres(double mm)
{
    return qint64(std::llround(mm * 1000));
}

qint64 wholeMillimetres(double mm)
{
    return qint64(std::llround(mm));
}

// The page keys are appended whole when absent (even with an empty value) and Set when present
// (where an empty value removes the entry).
void appendOrSet(TPropertyList &properties, const QString &name, const QString &value)
{
    if (properties.find(name) < 0)
        properties.append(name + QLatin1Char('=') + value);
    else
        properties.set(name, value);
}

} // namespace

void applyPageKeys(const TPropertyList &properties, TPageSettings &page)
{
    for (const auto &[mmKey, umKey, member] : lengthKeys()) {
        std::optional<int> mm;
        if (properties.find(*mmKey) >= 0)
            mm = tryStrToInt(properties.get(*mmKey));
        std::optional<int> um;
        if (properties.find(*umKey) >= 0)
            um = tryStrToInt(properties.get(*umKey));
        if (um && *um >= 0 && (!mm || wholeMillimetres(*um / 1000.0) == *mm))
            page.*member = *um / 1000.0;
        else if (mm)
            page.*member = *mm;
    }
    if (properties.find(Mirror) >= 0)
        page.mirrorMargins = strToIntDef(properties.get(Mirror), 0) > 0;
    if (properties.find(HeaderText) >= 0)
        page.headerText = properties.get(HeaderText);
    if (properties.find(FooterText) >= 0)
        page.footerText = properties.get(FooterText);
    if (properties.find(Orientation) >= 0)
        page.landscape = properties.get(Orientation) == QLatin1String("L");
    if (properties.find(PaperCode) >= 0 && properties.find(PaperSource) >= 0 &&
        page.hasDeviceMode) {
        page.paperCode = strToInt(properties.get(PaperCode));
        page.paperSource = strToInt(properties.get(PaperSource));
        page.customPaperMM = QSizeF();
        if (page.paperCode == DmPaperUser) {
            const auto width = tryStrToInt(properties.get(PaperWidth));
            const auto length = tryStrToInt(properties.get(PaperLength));
            if (width && length && *width > 0 && *length > 0)
                page.customPaperMM = QSizeF(*width / 1000.0, *length / 1000.0);
        }
    }
}

std::optional<TDataSourceDefinition> readDataSourceKeys(TPropertyList &properties)
{
    if (properties.find(ConnStr) < 0) {
        for (const QString &entry : {ConnStr, Table, SQL, QuoteTbl, OrderBy, Where})
            properties.append(entry + QLatin1Char('='));
        properties.append(SQLAdv + QLatin1String("=1"));
        properties.append(Parms + QLatin1Char('='));
        return std::nullopt;
    }
    TDataSourceDefinition definition;
    definition.connectionString = properties.get(ConnStr);
    definition.tableName = properties.get(Table);
    definition.sqlText = properties.get(SQL);
    definition.paramValues = properties.get(Parms);
    definition.quoteChars = properties.get(QuoteTbl);
    definition.orderByList = properties.get(OrderBy);
    definition.whereList = properties.get(Where);
    definition.advancedSQL = properties.get(SQLAdv) != QLatin1String("0");
    definition.whereOr =
        !definition.whereList.isEmpty() && properties.get(WhereOr) == definition.whereList;
    return definition;
}

std::optional<TDataSourceDefinition> applyTemplateProperties(TPropertyList &properties,
                                                             TPageSettings &page)
{
    applyPageKeys(properties, page);
    return readDataSourceKeys(properties);
}

void storeDataSourceKeys(TPropertyList &properties, const TDataSourceDefinition &definition)
{
    const std::pair<const QString &, QString> values[] = {
        {ConnStr, definition.connectionString},
        {Table, definition.tableName},
        {SQL, removeTrailingLineBreak(definition.sqlText)},
        {QuoteTbl, definition.quoteChars},
        {OrderBy, definition.orderByList},
        {Where, definition.whereList},
        {Parms, definition.paramValues},
        {SQLAdv, definition.advancedSQL ? QStringLiteral("1") : QStringLiteral("0")},
    };
    properties.set(WhereOr, definition.whereOr ? definition.whereList : QString());
    if (properties.find(ConnStr) < 0) {
        // A document that lost ADOConnStr may still hold the other keys: they get the new
        // values in place, so every key ends up with exactly one entry.
        for (const auto &[name, value] : values) {
            const int index = properties.find(name);
            if (index < 0)
                properties.append(name + QLatin1Char('=') + value);
            else
                properties.setValueAt(index, value);
        }
        return;
    }
    for (const auto &[name, value] : values)
        properties.set(name, value);
}

void storePageKeys(TPropertyList &properties, const TPageSettings &page)
{
    for (const auto &[mmKey, umKey, member] : lengthKeys()) {
        const double mm = page.*member;
        appendOrSet(properties, *mmKey, QString::number(wholeMillimetres(mm)));
        if (micrometres(mm) != wholeMillimetres(mm) * 1000 || properties.find(*umKey) >= 0)
            appendOrSet(properties, *umKey, QString::number(micrometres(mm)));
    }
    appendOrSet(properties, Mirror, page.mirrorMargins ? QStringLiteral("1") : QStringLiteral("0"));
    appendOrSet(properties, HeaderText, removeTrailingLineBreak(page.headerText));
    appendOrSet(properties, FooterText, removeTrailingLineBreak(page.footerText));
    if (!page.hasDeviceMode)
        return;
    appendOrSet(properties, PaperCode, QString::number(page.paperCode));
    appendOrSet(properties, PaperSource, QString::number(page.paperSource));
    appendOrSet(properties, Orientation,
                page.landscape ? QStringLiteral("L") : QStringLiteral("P"));
    if (page.hasCustomPaper()) {
        appendOrSet(properties, PaperWidth,
                    QString::number(micrometres(page.customPaperMM.width())));
        appendOrSet(properties, PaperLength,
                    QString::number(micrometres(page.customPaperMM.height())));
    } else {
        for (const QString &key : {PaperWidth, PaperLength}) {
            if (properties.find(key) >= 0)
                properties.set(key, QString()); // Set with nothing removes the entry
        }
    }
}
