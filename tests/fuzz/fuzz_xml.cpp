// Feeds arbitrary bytes to the XML reader. Besides not crashing or hanging, whatever it reads
// must write as XML that reads back to the same document.
#include "XmlFormat.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    TDocument document;
    try {
        document = documentFromXml(bytes, QStringLiteral("fuzz.xml"));
    } catch (const EXmlError &) {
        return 0;
    }
    // What was read is written so that it reads again, to the same document.
    try {
        if (!(documentFromXml(documentToXml(document), QStringLiteral("again")) == document))
            std::abort();
    } catch (const EXmlError &) {
        std::abort();
    }
    return 0;
}
