// Arbitrary bytes as the Schema.ini of a folder of text files that holds two small tables, one
// delimited and one that a section may call fixed-length; every table is read.
#include "FuzzFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool tables = [] {
        const QByteArray people = "Name,Zip,Born\r\nAnn,01067,8/17/2010\r\nBob;x,,\r\n";
        const QByteArray fixed = "Ann  01067\r\nBob  20001\r\n";
        fuzzfiles::writeInput(QStringLiteral("people.csv"),
                              reinterpret_cast<const uint8_t *>(people.constData()),
                              size_t(people.size()));
        fuzzfiles::writeInput(QStringLiteral("fixed.txt"),
                              reinterpret_cast<const uint8_t *>(fixed.constData()),
                              size_t(fixed.size()));
        return true;
    }();
    (void)tables;
    fuzzfiles::writeInput(QStringLiteral("schema.ini"), data, size);
    fuzzfiles::readEverything(QStringLiteral("Driver={Microsoft Text Driver (*.txt; *.csv)};DBQ=%1")
                                  .arg(fuzzfiles::folder().path()));
    return 0;
}
