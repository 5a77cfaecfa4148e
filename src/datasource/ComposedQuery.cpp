#include "ComposedQuery.h"

#include "FieldTypes.h"

const TQueryOperator QueryOperators[10] = {
    {"EQUAL TO", "="},      {"NOT EQUAL TO", "<>"},
    {"LIKE", "LIKE"},       {"NOT LIKE", "NOT LIKE"},
    {"GREATER THAN", ">"},  {"GREATER OR EQUAL TO", ">="},
    {"LESS THAN", "<"},     {"LESS OR EQUAL TO", "<="},
    {"IS NULL", "IS NULL"}, {"IS NOT NULL", "IS NOT NULL"},
};

QString writtenOperator(const QString &shown)
{
    for (const TQueryOperator &op : QueryOperators) {
        if (shown == QLatin1String(op.shown))
            return QString::fromLatin1(op.written);
    }
    return QString();
}

QString sqlValue(const QString &typed, int fieldType)
{
    static const char *const quoted[] = {"String",    "Date",       "Time",     "DateTime",
                                         "FixedChar", "WideString", "TimeStamp"};
    const QString typeName = fieldTypeName(fieldType);
    for (const char *name : quoted) {
        if (typeName == QLatin1String(name)) {
            QString v = typed;
            v.replace(u'\'', QStringLiteral("''"));
            return u'\'' + v + u'\'';
        }
    }
    return typed;
}

QString parameterFor(const QString &field)
{
    // Besides the blanks, whatever would end the name early, quote it or make the colon a
    // literal one goes too: the rest of a column name must not reach the SQL as text.
    QString name = field;
    name.removeIf([](QChar c) {
        return c == u' ' || c == u',' || c == u';' || c == u')' || c == u'\r' || c == u'\n' ||
               c == u'\'' || c == u'"' || c == u'`' || c == u':';
    });
    return u':' + name;
}

namespace {

// A name from the data source between the quote pair. A closing quote inside the name is
// doubled, which is how both "[]" and '""' escape it, so that no name can end the quoting
// early and turn the rest of itself into SQL.
QString quotedName(const QString &q1, const QString &q2, const QString &name)
{
    QString n = name;
    if (q2 == QLatin1String("]") || q2 == QLatin1String("\""))
        n.replace(q2, q2 + q2);
    return q1 + n + q2;
}

QString condition(const QString &q1, const QString &q2, const TQueryCondition &c)
{
    QString op = writtenOperator(c.shownOperator);
    if (op.isEmpty())
        op = c.shownOperator; // a stored list from elsewhere: written as it stands
    QString text = quotedName(q1, q2, c.field) + u' ' + op;
    if (op == QLatin1String("IS NULL") || op == QLatin1String("IS NOT NULL"))
        return text;
    return text + u' ' + (c.askLater ? parameterFor(c.field) : sqlValue(c.value, c.fieldType));
}

} // namespace

QString composeQuery(const QString &quoteChars, const QString &table, const TQueryCondition &first,
                     const TQueryCondition &second, bool orJoin, const QString &sortField,
                     bool descending)
{
    const QString q1 = quoteChars.size() >= 2 ? QString(quoteChars[0]) : QStringLiteral(" ");
    const QString q2 = quoteChars.size() >= 2 ? QString(quoteChars[1]) : QStringLiteral(" ");
    QString sql = QStringLiteral("SELECT * FROM ") + quotedName(q1, q2, table);
    if (first.isComplete() && second.isComplete()) {
        sql += QStringLiteral(" WHERE ") + condition(q1, q2, first) +
               (orJoin ? QStringLiteral(" OR ") : QStringLiteral(" AND ")) +
               condition(q1, q2, second);
    } else if (first.isComplete()) {
        sql += QStringLiteral(" WHERE ") + condition(q1, q2, first);
    } else if (second.isComplete()) {
        sql += QStringLiteral(" WHERE ") + condition(q1, q2, second);
    }
    if (!sortField.isEmpty()) {
        sql += QStringLiteral(" ORDER BY ") + quotedName(q1, q2, sortField) + u' ';
        if (descending)
            sql += QStringLiteral("DESC");
    }
    return sql;
}

QString storedConditionValue(const TQueryCondition &condition)
{
    if (condition.askLater)
        return parameterFor(condition.field);
    QString v = condition.value;
    v.replace(u'\'', QStringLiteral("''"));
    return u'\'' + v + u'\'';
}
