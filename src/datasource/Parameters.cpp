#include "Parameters.h"

#include "DataAccess.h"
#include "MyStringList.h"

#include <QCoreApplication>

bool AskParameters(TDataQuery &query, QString &values, const TParameterPromptFactory &factory)
{
    query.parseParameters();
    const int n = query.paramCount();
    if (n == 0) {
        values.clear();
        return true;
    }
    std::unique_ptr<TParameterPrompt> prompt = factory ? factory() : nullptr;
    const TMyStringList previous = TMyStringList::fromDelimitedText(values);
    const int p = int(previous.size());
    TMyStringList answers;
    bool completed = prompt != nullptr;
    for (int i = 0; prompt && i < n; ++i) {
        QString value = p >= n ? previous[i] : QString();
        const QString label = QCoreApplication::translate("TfrmGetParm", "%1 (%2 of %3)")
                                  .arg(query.paramName(i))
                                  .arg(i + 1)
                                  .arg(n);
        if (!prompt->ask(label, value)) {
            completed = false;
            break;
        }
        answers.append(value);
        query.setParamValue(i, value);
    }
    values = answers.delimitedText();
    return completed;
}

bool ApplyParameters(TDataQuery &query, const QString &values)
{
    query.parseParameters();
    const int n = query.paramCount();
    if (n == 0)
        return true;
    const TMyStringList list = TMyStringList::fromDelimitedText(values);
    if (list.size() != n)
        return false;
    for (int i = 0; i < n; ++i)
        query.setParamValue(i, list[i]);
    return true;
}
