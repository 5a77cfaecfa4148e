#pragma once

// The readers of outside files take a path: each input is written to a file of the name given
// in a folder of its own, and the program's own connection and query read it, as a user's
// template would.
#include "DataAccess.h"
#include "Exception.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace fuzzfiles {

inline QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

inline QString writeInput(const QString &name, const uint8_t *data, size_t size)
{
    const QString path = folder().filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
        std::abort();
    return path;
}

// Connects, lists the tables and reads every record of each; the errors the program reports
// to the user are the expected outcome of most inputs.
inline void readEverything(const QString &connectionString)
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    try {
        TDataConnection connection;
        connection.setConnectionString(connectionString);
        connection.open();
        for (const QString &table : connection.tableNames()) {
            TDataQuery query;
            query.setConnection(&connection);
            query.setSQL(QStringLiteral("SELECT * FROM [%1]").arg(table));
            try {
                query.open();
                for (int n = 0; !query.eof() && n < 100000; ++n) {
                    for (int i = 0; i < query.fieldCount(); ++i) {
                        query.text(i);
                        query.number(i);
                        query.dateTime(i);
                    }
                    query.next();
                }
            } catch (const Exception &) {
            }
        }
    } catch (const Exception &) {
    }
}

} // namespace fuzzfiles
