// Arbitrary bytes as a text file of a CSV folder: decoding, the RFC 4180 reader with each
// delimiter, and the type guess over every column. A file that parses must give every field
// back when its records are written out quoted and read again, and the quick count of fields
// must cover every record (the table is made that wide before the records stream in).
#include "CsvReader.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text =
        decodeText(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    for (QChar delimiter : {QChar(u','), QChar(u';'), QChar(u'\t')}) {
        std::vector<TCsvRecord> records;
        TCsvParser parser(delimiter);
        if (!parser.parse(text, records))
            continue;
        const size_t counted = size_t(parser.maxFields(text));
        QString written;
        size_t width = 0;
        for (const TCsvRecord &r : records) {
            QStringList fields;
            for (const TCsvField &f : r) {
                QString t = f.text;
                fields << (f.isNull() ? QString()
                                      : u'"' + t.replace(u'"', QStringLiteral("\"\"")) + u'"');
            }
            written += fields.join(delimiter) + QStringLiteral("\r\n");
            width = std::max(width, r.size());
            if (r.size() > counted)
                std::abort();
        }
        std::vector<TCsvRecord> again;
        if (!TCsvParser(delimiter).parse(written, again) || again.size() != records.size())
            std::abort();
        for (size_t i = 0; i < records.size(); ++i) {
            for (size_t j = 0; j < records[i].size() && j < again[i].size(); ++j) {
                if (records[i][j].text != again[i][j].text)
                    std::abort();
            }
        }
        for (size_t c = 0; c < width; ++c) {
            std::vector<const TCsvField *> column;
            for (const TCsvRecord &r : records) {
                if (c < r.size())
                    column.push_back(&r[c]);
            }
            const int type = guessColumnType(column);
            for (const TCsvField *f : column)
                typedValue(*f, type);
        }
    }
    return 0;
}
