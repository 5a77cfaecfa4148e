#pragma once

#include <QString>
#include <QStringList>

// The SQL text with its ":name" parameters found. Every occurrence is a parameter of its own,
// in order of appearance; the provider receives "?" in their places and binds in that order.
struct TSqlParameters
{
    QStringList names;    // one per occurrence, quotes around a name removed
    QString positional;   // the text sent to the provider
    QList<int> positions; // where each one's colon stands in the SQL text
};

// A name ends at a blank, ",", ";", ")", CR, LF or the end of the text, or at its closing
// quote when written :'name', :"name" or :`name`. A colon inside a quoted literal starts
// nothing, and "::" stands for one literal colon.
TSqlParameters parseSqlParameters(const QString &sql);

// The column a parameter is compared with, as in "[Twice] < :Twice", "p.qty >= :min" or
// "Name LIKE :Name": the name before the comparison before the colon at `colon`, quotes or
// brackets and a table name in front removed; empty when the text there is no comparison.
QString comparedColumn(const QString &sql, int colon);
