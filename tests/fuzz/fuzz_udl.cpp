// Arbitrary bytes as a data link file: a connection string or the error naming the file.
#include "ProviderError.h"
#include "Providers.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString file = QStringLiteral("/fuzz/link.udl");
    try {
        const QString cs = parseDataLinkText(
            QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)), file);
        if (cs.isEmpty())
            std::abort();
    } catch (const EProviderError &e) {
        if (!e.message().contains(file))
            std::abort();
    }
    return 0;
}
