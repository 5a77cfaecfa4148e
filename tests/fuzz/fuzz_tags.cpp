// Feeds arbitrary text to the delimited-list and tag parsers. Besides not crashing or hanging,
// every text must read to items that write back to a text reading to the same items, at each
// layer of a tag.
#include "FieldTag.h"
#include "FormatParams.h"
#include "MyStringList.h"

#include <QString>

#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

void checkListRoundTrip(const QString &text)
{
    const TMyStringList items = TMyStringList::fromDelimitedText(text);
    const QString written = items.delimitedText();
    check(TMyStringList::fromDelimitedText(written) == items);
    check(written == TMyStringList::fromDelimitedText(written).delimitedText());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    checkListRoundTrip(text);

    TFieldTag tag;
    if (tag.parse(text)) {
        check(tag.kind() <= tkCounter);
        const QString data = tag.data();
        checkListRoundTrip(data);
        TFieldTag again(tag.text());
        check(again.valid() && again.kind() == tag.kind() && again.count() == tag.count() &&
              again.action() == tag.action() && again.data() == data);
        tag.setAction(tag.actionValue() + 1);

        TFieldDBTag definition;
        if (definition.parse(data)) {
            check(definition.dataType() >= 0 && definition.dataType() < 38);
            const QString parameters = definition.formatParameters();
            checkListRoundTrip(parameters);
            TNumberFormatParams::read(parameters);
            TStringFormatParams::read(parameters);
            TDateTimeFormatParams::read(parameters);
            TTagImageFmt::read(parameters);
            TBarcodeFormatParams::read(parameters, QLocale::c());
        }
        // A counter reads from any text to values that write back to themselves.
        const TCounterDef counter = TCounterDef::read(data);
        check(TCounterDef::read(counter.write()) == counter);
        check(counter.width >= 0 && counter.width <= TCounterDef::WidthLimit);
        counter.text(1000000);
        if (const auto grid = TLabelGridList::read(data))
            check(TLabelGridList::read(grid->text()).has_value());
    }
    return 0;
}
