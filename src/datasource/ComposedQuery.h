#pragma once

#include <QString>
#include <QStringList>

// One filter condition of the query wizard, as its stored list holds it (field, operator as
// shown, value) plus the field's data type index for quoting a typed value.
struct TQueryCondition
{
    QString field;         // empty: no field chosen
    QString shownOperator; // "EQUAL TO", ..., "IS NOT NULL"; empty: none chosen
    QString value;         // typed text; unused when askLater
    bool askLater = false;
    int fieldType = 0; // index of FieldTypeNames

    bool isComplete() const { return !field.isEmpty() && !shownOperator.isEmpty(); }
};

// The operators the wizard lists, in its order, shown form then written form.
struct TQueryOperator
{
    const char *shown;
    const char *written;
};
extern const TQueryOperator QueryOperators[10];
// The written form of an operator shown as given; empty when it is not one of the list.
QString writtenOperator(const QString &shown);

// The typed value as SQL: single-quoted with inner quotes doubled for the text and date
// types, inserted as typed for every other type.
QString sqlValue(const QString &typed, int fieldType);
// The parameter a condition asks for later: ":" + the field name with every space removed,
// and every character that would end, quote or escape a parameter name.
QString parameterFor(const QString &field);

// The composed query: SELECT * FROM table, the complete conditions joined by " AND " or
// " OR ", and the sort. quoteChars shorter than two characters counts as two spaces. A closing
// quote character inside a table or field name is doubled.
QString composeQuery(const QString &quoteChars, const QString &table, const TQueryCondition &first,
                     const TQueryCondition &second, bool orJoin, const QString &sortField,
                     bool descending);

// The value item of a condition as the stored filter list holds it: the parameter
// (":" + the field name without spaces) or the typed text in single quotes, each single quote
// doubled, whatever the field's type.
QString storedConditionValue(const TQueryCondition &condition);
