// Data sources at size; each mode runs in a process of its own, so that its peak memory is its
// own. Times are wall-clock, peak memory is the process's maximum resident set.
//   bench_datasource csv FOLDER [ROWS]  a ROWS-row (1,000,000), 8-column CSV: connect and read
//                                       every record of SELECT *, then sqlite3's own .import of
//                                       the same file into memory in a child process
//   bench_datasource query FOLDER       the same file: a filtered, sorted query with parameters
//   bench_datasource folder FOLDER      three 1,000,000-row files: list the tables
//   bench_datasource xls FILE           a workbook with a sheet "Data" (.xls or .xlsx): connect
//                                       and read every record
#include "DataAccess.h"
#include "ProviderError.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

namespace {

void writeCsv(const QString &path, int rows)
{
    if (QFileInfo(path).size() > 0)
        return;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw EProviderError(QStringLiteral("%1: cannot write").arg(path));
    QTextStream out(&file);
    static const char *const cities[] = {"Rome",   "Paris",  "Berlin", "Madrid",
                                         "Lisbon", "Vienna", "Prague", "Dublin"};
    out << "Id,Name,City,Zip,Amount,Qty,Code,Note\r\n";
    for (int r = 1; r <= rows; ++r) {
        out << r << ",\"Name " << r << "\"," << cities[r % 8] << ','
            << QStringLiteral("%1").arg(r % 99999, 5, 10, QLatin1Char('0')) << ','
            << (r * 37 % 10000) / 100.0 << ',' << r % 50 << ",C" << r % 1000 << ",\"note, " << r
            << "\"\r\n";
    }
}

double peakMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// Every record of the query read once, every field as text: what a merge does.
qint64 readAll(TDataQuery &query, int *records)
{
    qint64 chars = 0;
    *records = 0;
    for (; !query.eof(); query.next()) {
        ++*records;
        for (int i = 0; i < query.fieldCount(); ++i)
            chars += query.text(i).size();
    }
    return chars;
}

int connectAndRead(const QString &kind, const QString &connection, const QString &sql)
{
    const double before = peakMb();
    QElapsedTimer timer;
    timer.start();
    TDataConnection c;
    c.setConnectionString(connection);
    c.open();
    const qint64 connectMs = timer.restart();
    TDataQuery query;
    query.setConnection(&c);
    query.setSQL(sql);
    query.parseParameters();
    query.setParamValue(0, QStringLiteral("Paris"));
    query.setParamValue(1, QStringLiteral("10"));
    query.open();
    int records = 0;
    const qint64 chars = readAll(query, &records);
    const qint64 queryMs = timer.elapsed();
    std::printf("%s: connect %lld ms, query+read %lld ms (%d records, %lld chars), total %lld "
                "ms, peak memory %.1f MB (%.1f MB before connecting)\n",
                qPrintable(kind), connectMs, queryMs, records, chars, connectMs + queryMs, peakMb(),
                before);
    std::fflush(stdout);
    return 0;
}

// sqlite3's own import of the same file into an in-memory database, in a child process.
void sqliteImport(const QString &file)
{
    const QByteArray script =
        ".mode csv\n.import '" + QFile::encodeName(file) + "' t\nSELECT count(*) FROM t;\n";
    int input[2];
    if (pipe(input) != 0)
        return;
    QElapsedTimer timer;
    timer.start();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(input[0], 0);
        close(input[1]);
        const int null = ::open("/dev/null", O_WRONLY);
        dup2(null, 1);
        execlp("sqlite3", "sqlite3", ":memory:", static_cast<char *>(nullptr));
        _exit(127);
    }
    close(input[0]);
    if (write(input[1], script.constData(), size_t(script.size())) < 0)
        std::perror("write");
    close(input[1]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::printf("sqlite3 .import: not run (is the sqlite3 command installed?)\n");
        return;
    }
    std::printf("sqlite3 .import of the same file: %lld ms, peak memory %.1f MB\n", timer.elapsed(),
                usage.ru_maxrss / 1024.0);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 2;
    const QString kind = args[1];
    const QString text = QStringLiteral("Driver={Microsoft Text Driver (*.txt; *.csv)};DBQ=");
    try {
        if (kind == QLatin1String("csv") || kind == QLatin1String("query")) {
            const int rows = args.size() > 3 ? args[3].toInt() : 1000000;
            const QString file = args[2] + QStringLiteral("/big.csv");
            writeCsv(file, rows);
            if (kind == QLatin1String("query"))
                return connectAndRead(kind, text + args[2],
                                      QStringLiteral("SELECT * FROM [big#csv] WHERE [City] = "
                                                     ":city AND [Qty] > :qty ORDER BY [Name] "
                                                     "DESC"));
            connectAndRead(QStringLiteral("csv SELECT *"), text + args[2],
                           QStringLiteral("SELECT * FROM [big#csv]"));
            sqliteImport(file);
            return 0;
        }
        if (kind == QLatin1String("folder")) {
            for (const char *name : {"/a.csv", "/b.csv", "/c.csv"})
                writeCsv(args[2] + QLatin1String(name), 1000000);
            QElapsedTimer timer;
            timer.start();
            TDataConnection c;
            c.setConnectionString(text + args[2]);
            const QStringList tables = c.tableNames();
            std::printf("folder of three 1,000,000-row files: %lld tables listed in %lld ms, peak "
                        "memory %.1f MB\n",
                        qlonglong(tables.size()), timer.elapsed(), peakMb());
            return 0;
        }
        return connectAndRead(kind,
                              QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1;"
                                             "Extended Properties=excel 8.0")
                                  .arg(args[2]),
                              QStringLiteral("SELECT * FROM [Data$]"));
    } catch (const EProviderError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
}
