// Connect, import and run a filtered, sorted query over a big data source, reading every
// record; prints the time of each stage and the peak memory of the process.
//   bench_datasource csv FOLDER      (the folder is filled with a 100,000-row, 8-column CSV)
//   bench_datasource xls FILE.xls    (an existing workbook with a sheet "Data")
#include "DataAccess.h"
#include "ProviderError.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

#include <sys/resource.h>

#include <cstdio>

namespace {

void writeCsv(const QString &path, int rows)
{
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

long peakKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return 2;
    const QString kind = args[1];
    QString connection, table;
    if (kind == QLatin1String("csv")) {
        writeCsv(args[2] + QStringLiteral("/big.csv"), 100000);
        connection = QStringLiteral("Driver={Microsoft Text Driver (*.txt; *.csv)};DBQ=") + args[2];
        table = QStringLiteral("big#csv");
    } else {
        connection = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1;Extended "
                                    "Properties=excel 8.0")
                         .arg(args[2]);
        table = QStringLiteral("Data$");
    }
    const long before = peakKb();
    try {
        QElapsedTimer timer;
        timer.start();
        TDataConnection c;
        c.setConnectionString(connection);
        c.open();
        const qint64 connectMs = timer.restart();
        TDataQuery query;
        query.setConnection(&c);
        query.setSQL(QStringLiteral("SELECT * FROM [%1] WHERE [City] = :city AND [Qty] > :qty "
                                    "ORDER BY [Name] DESC")
                         .arg(table));
        query.parseParameters();
        query.setParamValue(0, QStringLiteral("Paris"));
        query.setParamValue(1, QStringLiteral("10"));
        query.open();
        int records = 0;
        qint64 checksum = 0;
        for (; !query.eof(); query.next()) {
            ++records;
            checksum += query.text(1).size();
        }
        const qint64 queryMs = timer.elapsed();
        std::printf("%s: connect+import %lld ms, query+read %lld ms (%d records, %lld chars), "
                    "total %lld ms, peak memory %.1f MB (%.1f MB before connecting)\n",
                    qPrintable(kind), connectMs, queryMs, records, checksum, connectMs + queryMs,
                    peakKb() / 1024.0, before / 1024.0);
    } catch (const EProviderError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
