// Arbitrary bytes as an .xlsx workbook (a zip of XML parts), read as a template's data source.
#include "FuzzFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = fuzzfiles::writeInput(QStringLiteral("book.xlsx"), data, size);
    fuzzfiles::readEverything(QStringLiteral("Provider=Microsoft.ACE.OLEDB.12.0;Data Source=%1;"
                                             "Extended Properties=\"Excel 12.0 Xml;HDR=Yes\"")
                                  .arg(path));
    return 0;
}
