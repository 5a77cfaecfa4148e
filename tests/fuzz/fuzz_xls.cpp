// Arbitrary bytes as an .xls file through our compound-file and BIFF8 reader: sheets, or the
// error naming the file; never a crash, a hang or unbounded memory.
#include "BiffReader.h"
#include "ProviderError.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString file = QStringLiteral("/fuzz/book.xls");
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    for (bool formulasOnly : {false, true}) {
        try {
            readBiffWorkbook(readWorkbookStream(bytes, file), file, formulasOnly);
        } catch (const EProviderError &e) {
            if (!e.message().contains(file))
                std::abort();
        }
    }
    // The stream alone, as if the compound file had been sound.
    try {
        readBiffWorkbook(bytes, file);
    } catch (const EProviderError &e) {
        if (!e.message().contains(file))
            std::abort();
    }
    return 0;
}
