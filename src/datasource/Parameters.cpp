#include "Parameters.h"

#include "DataAccess.h"
#include "FieldTypes.h"
#include "MyStringList.h"
#include "ProviderError.h"

#include <QCoreApplication>
#include <QLocale>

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
        int type = 0;
        try {
            type = query.paramColumnType(i);
        } catch (const EProviderError &) {
            // A source that cannot be reached says so when the query opens.
        }
        prompt->setExpectedForm(expectedParameterForm(type));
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

QString parameterDateForm()
{
    QString form = QLocale().dateFormat(QLocale::ShortFormat);
    if (!form.contains(QLatin1String("yyyy")))
        form.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return form;
}

QDateTime readParameterDate(const QString &text)
{
    const QString s = text.trimmed();
    const QString local = parameterDateForm();
    const QString localTwoDigits = QLocale().dateFormat(QLocale::ShortFormat);
    for (const QString &form : {local, localTwoDigits}) {
        QDate d = QDate::fromString(s, form);
        if (d.isValid()) {
            // A two-digit year reads as one of 1950 to 2049.
            if (!form.contains(QLatin1String("yyyy")) && d.year() < 1950)
                d = d.addYears(100);
            return d.startOfDay();
        }
        for (const char *time : {" H:mm:ss", " H:mm", " h:mm:ss AP", " h:mm AP"}) {
            const QDateTime dt = QDateTime::fromString(s, form + QLatin1String(time));
            if (dt.isValid())
                return dt;
        }
    }
    for (const char *form :
         {"yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-ddTHH:mm:ss"}) {
        const QDateTime dt = QDateTime::fromString(s, QLatin1String(form));
        if (dt.isValid())
            return dt;
        const QDate d = QDate::fromString(s, QLatin1String(form));
        if (d.isValid())
            return d.startOfDay();
    }
    return QDateTime();
}

QString expectedParameterForm(int columnType)
{
    const QString name = fieldTypeName(columnType);
    if (name != QLatin1String("Date") && name != QLatin1String("DateTime") &&
        name != QLatin1String("TimeStamp"))
        return QString();
    const QString form = parameterDateForm();
    return QCoreApplication::translate("TfrmGetParm", "Date as %1, for example %2")
        .arg(form, QLocale().toString(QDate(2000, 12, 31), form));
}
