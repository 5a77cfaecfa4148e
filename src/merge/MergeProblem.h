#pragma once

#include <QString>

#include <functional>

// Something the paper does not show as the data holds it: a field that could not be formatted
// (its placeholder is printed instead) or content cut at the edge of its label or page.
struct TMergeProblem
{
    enum Kind
    {
        FieldFailed,
        Overflow
    };
    Kind kind = FieldFailed;
    int record = 0; // the record counted as the merge dialog counts them; 0: not known
    QString where;  // the column of a field, the label or page of an overflow
    QString value;  // the value a field could not format
    QString reason;

    // One line for a person: "record 12, column "balance", value "abc": not a number".
    QString text() const;
};

using TProblemSink = std::function<void(const TMergeProblem &)>;
