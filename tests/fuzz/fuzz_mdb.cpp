// Arbitrary bytes as an Access database, read through the Access reader the program uses.
#include "FuzzFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = fuzzfiles::writeInput(QStringLiteral("base.mdb"), data, size);
    fuzzfiles::readEverything(
        QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=%1").arg(path));
    return 0;
}
