// Arbitrary SQL text through the parameter parser: every parameter leaves a "?" in the text
// sent (a "?" inside a name goes with the name), and text without ":" is passed as is.
#include "SqlParameters.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString sql = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const TSqlParameters p = parseSqlParameters(sql);
    if (p.positional.count(u'?') < p.names.size())
        std::abort();
    if (!sql.contains(u':') && p.positional != sql)
        std::abort();
    return 0;
}
