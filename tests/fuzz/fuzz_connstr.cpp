// Arbitrary connection strings: parsing either succeeds or raises the parse error; a parsed
// string writes back to one that parses to the same values, and removing passwords leaves no
// password value behind.
#include "ConnectionString.h"
#include "ProviderError.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    TConnectionString cs;
    try {
        cs = TConnectionString::parse(text);
    } catch (const EConnectionStringError &) {
        return 0;
    }
    const TConnectionString again = TConnectionString::parse(cs.toString());
    for (const auto &entry : cs.entries()) {
        if (again.value(entry.key) != cs.value(entry.key))
            std::abort();
    }
    if (!TConnectionString::parse(cs.withoutPasswords().toString()).password().isEmpty())
        std::abort();
    return 0;
}
