#pragma once

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>

class TDataQuery;

// What asks the user for one parameter value: the dialog TfrmGetParm in the editor, anything
// that answers in its place elsewhere.
class TParameterPrompt
{
public:
    virtual ~TParameterPrompt() = default;
    // Shows the prompt with the label text and value pre-filled; on OK the value is the
    // answer and the result true.
    virtual bool ask(const QString &label, QString &value) = 0;
    // The form the next value is read in ("Date as M/d/yyyy, for example 12/31/2000"), given
    // before each question; empty when any text will do.
    virtual void setExpectedForm(const QString &form) { Q_UNUSED(form) }
};
// Creates the prompt for one run of AskParameters; it is freed when the run ends.
using TParameterPromptFactory = std::function<std::unique_ptr<TParameterPrompt>()>;

// Asks for every parameter of the query's SQL text, each box pre-filled from the remembered
// values when they cover all parameters. values receives the answers as list text, after a
// cancel only those confirmed before it. Returns false on cancel.
bool AskParameters(TDataQuery &query, QString &values, const TParameterPromptFactory &factory);

// The locale's short date form with the year in four digits: how a date is typed for a
// parameter compared with a date column.
QString parameterDateForm();
// A date typed for a parameter: in the locale's short form (two- or four-digit year) or in ISO
// form, with or without a time; invalid when it is neither.
QDateTime readParameterDate(const QString &text);
// What the prompt says about a value compared with a column of this type (index of
// FieldTypeNames): the date form for dates, empty otherwise.
QString expectedParameterForm(int columnType);

// Gives the parameters their remembered values; false (and no value given) when the number
// of values is not the number of parameters.
bool ApplyParameters(TDataQuery &query, const QString &values);
