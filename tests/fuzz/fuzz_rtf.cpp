// Feeds arbitrary bytes to the RTF reader (what a paste or drop from another program brings).
// Besides not crashing or hanging, whatever it reads must write as RTF that reads again to a
// document of the same text.
#include "RtfFormat.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

QString plainText(const TContainer &container)
{
    QString text;
    for (const TItem &item : container.items) {
        if (item.isTable()) {
            for (int r = 0; r < item.table->rowCount(); ++r)
                for (int c = 0; c < item.table->columnCount(); ++c)
                    if (const TCell *cell = item.table->cell(r, c))
                        text += plainText(cell->content);
        } else if (item.isText()) {
            text += item.text;
        }
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        const TDocument document = documentFromRtf(bytes, QStringLiteral("fuzz.rtf"));
        const TDocument again = documentFromRtf(documentToRtf(document), QStringLiteral("again"));
        QString before = plainText(document.body);
        // Marks of empty items and line ends inside text carry nothing in RTF.
        for (const QChar mark : {QChar(0xFEFF), QChar(0xFFFC), QChar('\r'), QChar('\n')})
            before.remove(mark);
        before.remove(QChar(0x2028));
        if (plainText(again.body) != before) {
            fprintf(stderr, "read: \"%s\"\nagain: \"%s\"\n", qPrintable(before),
                    qPrintable(plainText(again.body)));
            std::abort();
        }
    } catch (const ERtfError &) {
    }
    return 0;
}
