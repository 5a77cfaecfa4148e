// Feeds arbitrary bytes to the template loader. The checksum would turn away nearly every
// mutation before the reader sees it, so the input is taken as the body and wrapped in a
// correct header and checksum. A body that loads must save to bytes that load to the same
// document.
#include "DocumentFile.h"

#include <QtEndian>

#include <cstdint>
#include <cstdlib>

namespace {

QByteArray wrap(const QByteArray &body)
{
    QByteArray file("VNTF");
    char b[4];
    qToLittleEndian(DocumentFormatVersion, b);
    file.append(b, 4);
    qToLittleEndian(quint32(body.size()), b);
    file.append(b, 4);
    file.append(body);
    quint32 crc = 0xFFFFFFFF;
    for (char c : body) {
        crc ^= quint8(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc & 1) ? 0xEDB88320 ^ (crc >> 1) : crc >> 1;
    }
    qToLittleEndian(crc ^ 0xFFFFFFFF, b);
    file.append(b, 4);
    return file;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray body(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        const TDocument document = documentFromBytes(wrap(body), QStringLiteral("fuzz"));
        const TDocument again =
            documentFromBytes(documentToBytes(document), QStringLiteral("again"));
        if (!(again == document))
            std::abort();
    } catch (const EDocumentFileError &) {
    }
    return 0;
}
