#pragma once

#include <QString>
#include <QStringList>

// The SQL text with its ":name" parameters found. Every occurrence is a parameter of its own,
// in order of appearance; the provider receives "?" in their places and binds in that order.
struct TSqlParameters
{
    QStringList names;  // one per occurrence, quotes around a name removed
    QString positional; // the text sent to the provider
};

// A name ends at a blank, ",", ";", ")", CR, LF or the end of the text, or at its closing
// quote when written :'name', :"name" or :`name`. A colon inside a quoted literal starts
// nothing, and "::" stands for one literal colon.
TSqlParameters parseSqlParameters(const QString &sql);
