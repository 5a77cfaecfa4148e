/*
 * Converts template item tags between text and typed values: TFieldTag is the outer four-item tag,
 * TFieldDBTag the field definition held in its data item, and TCounterDef a counter's definition.
 * Each keeps its items in a delimited list and reads them when asked. A TFieldTag must be parsed
 * or built before setAction or data, which throw ETagError otherwise.
 */
#include "FieldTag.h"

#include "NumberText.h"

#include <QCoreApplication>

// raAfterMark, and any value outside the enumeration, gives an empty caption.
QString recordActionCaption(TRecordAction action)
{
    switch (action) {
    case raNone:
        return QCoreApplication::translate("FieldTag", "Use current record (no action)");
    case raReadBefore:
        return QCoreApplication::translate("FieldTag", "Read next record BEFORE Format");
    case raReadAfter:
        return QCoreApplication::translate("FieldTag", "Read next record AFTER Format");
    case raAfterMark:
        break;
    }
    return QString();
}

ETagError::ETagError() : Exception(QCoreApplication::translate("FieldTag", "invalid tag")) {}

bool TFieldTag::parse(const QString &text)
{
    // Resetting every member first makes a failed parse leave an invalid, empty tag rather than
    // the previous one.
    m_valid = false;
    m_kind = tkNone;
    m_count = 0;
    m_action = 0;
    m_list.clear();
    if (text.isEmpty())
        return false;
    m_list.setDelimitedText(text);
    if (m_list.size() != 4)
        return false;
    const int kind = strToIntDef(m_list.at(0), 0);
    // A kind outside tkNone to tkCounter becomes tkNone, yet the tag still counts as valid; an
    // action of 258 keeps its low byte, 2.
    m_kind = kind >= tkNone && kind <= tkCounter ? TTagKind(kind) : tkNone;
    m_count = strToIntDef(m_list.at(1), 1);
    m_action = quint8(strToIntDef(m_list.at(3), 0) & 0xFF);
    m_valid = true;
    return true;
}

bool TFieldTag::build(TTagKind kind, int count, const QString &data, int action)
{
    m_list.clear();
    m_kind = kind;
    m_count = count;
    m_action = quint8(action & 0xFF);
    m_list << QString::number(int(kind)) << QString::number(count) << data
           << QString::number(m_action);
    m_valid = true;
    return true;
}

void TFieldTag::setAction(int action)
{
    if (!m_valid)
        throw ETagError();
    m_action = quint8(action & 0xFF);
    // Item 3 exists here: parse and build both leave exactly four items in a valid tag.
    m_list[3] = QString::number(m_action);
}

QString TFieldTag::data() const
{
    if (!m_valid)
        throw ETagError();
    return m_list.at(2);
}

bool TFieldDBTag::parse(const QString &text)
{
    m_list.setDelimitedText(text);
    // More than three items is enough, so options written after the four base items are kept.
    m_valid = m_list.size() > 3;
    return m_valid;
}

QStringList TFieldDBTag::options() const
{
    return item(4).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

void TFieldDBTag::setOption(const QString &option, bool on)
{
    QStringList list = options();
    // Removing every copy first keeps the option unique; switching it on again moves it to the
    // end.
    list.removeAll(option);
    if (on)
        list << option;
    setOptions(list);
}

void TFieldDBTag::setOptions(const QStringList &list)
{
    // Without options the list is the four items older readers write.
    if (list.isEmpty() && m_list.size() <= 5) {
        while (m_list.size() > 4)
            m_list.removeLast();
        return;
    }
    // Position 4 is written after padding, so an empty option list in front of later items leaves
    // an empty item and the later items keep their places.
    setItem(4, list.join(QLatin1Char(',')));
}

bool TFieldDBTag::removesEmptyLine() const
{
    return m_valid && options().contains(QLatin1String(RemoveEmptyLineOption));
}

namespace {

// The option word of a shrinking field, with or without its size.
bool isShrinkWord(const QString &word)
{
    const QLatin1String name(ShrinkToFitOption);
    return word == name || (word.startsWith(name) && word.at(name.size()) == QLatin1Char(':'));
}

} // namespace

double TFieldDBTag::shrinkToFit() const
{
    if (!m_valid)
        return 0;
    for (const QString &word : options()) {
        if (!isShrinkWord(word))
            continue;
        bool number = false;
        // "ShrinkToFit:1" gives 2, "ShrinkToFit:8" gives 8 and a bare "ShrinkToFit" gives 6; only
        // the first shrink word counts.
        const double points = word.section(QLatin1Char(':'), 1).toDouble(&number);
        // A size that cannot be read is the default one; a size too small to read is taken
        // as the least readable one, as for a label grid.
        return number && points > 0 ? qMax(points, 2.0) : DefaultShrinkToFitPoints;
    }
    return 0;
}

void TFieldDBTag::setShrinkToFit(double points)
{
    QStringList list = options();
    // Every shrink word goes, with or without a size, before at most one is appended: 7.5 gives
    // "ShrinkToFit:7.5".
    list.removeIf(isShrinkWord);
    if (points > 0)
        list << QLatin1String(ShrinkToFitOption) + QLatin1Char(':') + QString::number(points);
    setOptions(list);
}

bool TFieldDBTag::build(const QString &columnName, int dataType, int formatKind,
                        const QString &parameters)
{
    // Building drops any options the previous list held.
    m_list.clear();
    m_list << columnName << QString::number(dataType) << QString::number(formatKind) << parameters;
    m_valid = true;
    return true;
}

int TFieldDBTag::dataType() const
{
    const int type = strToIntDef(item(1), 0);
    // 0 to 37 are the indices of FieldTypeNames; anything else reads as 0.
    return type >= 0 && type <= 37 ? type : 0;
}

int TFieldDBTag::formatKind() const
{
    return strToIntDef(item(2), -1);
}

void TFieldDBTag::setItem(int index, const QString &value)
{
    // setItem(4, x) on a two-item list pads it to five items.
    while (m_list.size() <= index || m_list.size() < 4)
        m_list.append(QString());
    m_list[index] = value;
}

TCounterDef TCounterDef::read(const QString &data)
{
    const TMyStringList items = TMyStringList::fromDelimitedText(data);
    TCounterDef counter;
    bool ok = false;
    // Each item is read on its own and clamped, so a step of 5000000 becomes 999999 while an
    // unreadable start keeps 1.
    const qint64 start = items.value(0).trimmed().toLongLong(&ok);
    if (ok)
        counter.start = qBound(-Limit, start, Limit);
    const qint64 step = items.value(1).trimmed().toLongLong(&ok);
    if (ok)
        counter.step = int(qBound(-qint64(StepLimit), step, qint64(StepLimit)));
    const int width = items.value(2).trimmed().toInt(&ok);
    if (ok)
        counter.width = qBound(0, width, WidthLimit);
    counter.prefix = items.value(3);
    counter.suffix = items.value(4);
    return counter;
}

QString TCounterDef::write() const
{
    return TMyStringList{QString::number(start), QString::number(step), QString::number(width),
                         prefix, suffix}
        .delimitedText();
}

QString TCounterDef::text(qint64 n) const
{
    // Start 1, step 2, width 3, prefix "No." and n 4 give "No.009"; start -3 at n 0 gives
    // "No.-003", the sign before the padded digits.
    const qint64 value = start + qint64(step) * n;
    const QString digits =
        QString::number(value < 0 ? -value : value).rightJustified(width, QLatin1Char('0'));
    return prefix + (value < 0 ? QStringLiteral("-") : QString()) + digits + suffix;
}

bool TCounterDef::operator==(const TCounterDef &other) const
{
    return start == other.start && step == other.step && width == other.width &&
           prefix == other.prefix && suffix == other.suffix;
}
