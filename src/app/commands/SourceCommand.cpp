#include "SourceCommand.h"

#include "DataAccess.h"
#include "Parameters.h"
#include "ProviderError.h"

#include <QCoreApplication>
#include <QTextStream>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("SourceCommand", text);
}

// RFC 4180: a field is quoted when it holds the delimiter, a quote or a line break.
QString csvField(const QString &text)
{
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') &&
        !text.contains(u'\r'))
        return text;
    QString quoted = text;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

int usage(QTextStream &err)
{
    err << tr("Usage: vantero source tables CONNSTR\n"
              "       vantero source query CONNSTR SQL [--param VALUE]...\n");
    return 2;
}

} // namespace

int runSourceCommand(const QStringList &arguments)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QString action = arguments.value(0);
    if (arguments.size() < 2)
        return usage(err);
    TDataConnection connection;
    connection.setConnectionString(arguments[1]);
    try {
        if (action == QLatin1String("tables")) {
            if (arguments.size() != 2)
                return usage(err);
            for (const QString &name : connection.tableNames())
                out << name << '\n';
            return 0;
        }
        if (action != QLatin1String("query") || arguments.size() < 3)
            return usage(err);
        QStringList values;
        for (int i = 3; i < arguments.size(); ++i) {
            if (arguments[i] != QLatin1String("--param") || i + 1 >= arguments.size())
                return usage(err);
            values.append(arguments[++i]);
        }
        TDataQuery query;
        query.setSQL(arguments[2]);
        query.setConnection(&connection);
        query.parseParameters();
        if (query.paramCount() != values.size()) {
            err << tr("vantero source: the query has %1 parameters, %2 values were given\n")
                       .arg(query.paramCount())
                       .arg(values.size());
            return 1;
        }
        for (int i = 0; i < values.size(); ++i)
            query.setParamValue(i, values[i]);
        query.open();
        QStringList header;
        for (int i = 0; i < query.fieldCount(); ++i)
            header.append(csvField(query.fieldName(i)));
        out << header.join(u',') << "\r\n";
        for (; !query.eof(); query.next()) {
            QStringList row;
            for (int i = 0; i < query.fieldCount(); ++i)
                row.append(csvField(query.text(i)));
            out << row.join(u',') << "\r\n";
        }
        return 0;
    } catch (const EProviderError &e) {
        out.flush();
        err << "vantero source: " << e.message();
        if (e.code() != 0)
            err << " (" << e.code() << ")";
        err << '\n';
        return 1;
    }
}
