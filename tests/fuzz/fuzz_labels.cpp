// Arbitrary bytes as the outside input of the label catalogue: one line of labels.ini or
// userlbls.ini, and a gLabels template file. A note line is no sheet; every sheet that passes
// the measure check must write a line that is no note and reads back to the same sheet, and
// the import keeps only sheets that pass.
#include "CommaText.h"
#include "GlabelsImport.h"
#include "LabelCatalogue.h"

#include <QBuffer>

#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString line = QString::fromUtf8(bytes);
    const QStringList fields = isCatalogueNote(line) ? QStringList() : commaTextFields(line);
    if (fields.size() == 12) {
        const TLabelSheet sheet = TLabelSheet::fromFields(fields);
        if (sheet.measureFault().isEmpty()) {
            check(!isCatalogueNote(sheet.line()));
            const TLabelSheet again = TLabelSheet::fromFields(commaTextFields(sheet.line()));
            check(again.line() == sheet.line());
        }
    }
    QBuffer device;
    device.setData(bytes);
    device.open(QIODevice::ReadOnly);
    try {
        const TGlabelsImport result = importGlabelsTemplates(device, QStringLiteral("fuzz.xml"));
        for (const TLabelSheet &sheet : result.sheets)
            check(sheet.measureFault().isEmpty());
    } catch (const EImportError &) {
    }
    return 0;
}
