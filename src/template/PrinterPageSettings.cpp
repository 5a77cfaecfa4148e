#include "PrinterPageSettings.h"

#include <QPageLayout>
#include <QPageSize>

namespace {

struct SourceCode
{
    int dmBin;
    QPrinter::PaperSource source;
};

// DMBIN_ONLYONE shares code 1 with DMBIN_UPPER, as QPrinter::OnlyOne shares Upper's value.
constexpr SourceCode SourceCodes[] = {
    {DmBin::Upper, QPrinter::Upper},
    {DmBin::Lower, QPrinter::Lower},
    {DmBin::Middle, QPrinter::Middle},
    {DmBin::Manual, QPrinter::Manual},
    {DmBin::Envelope, QPrinter::Envelope},
    {DmBin::EnvelopeManual, QPrinter::EnvelopeManual},
    {DmBin::Auto, QPrinter::Auto},
    {DmBin::Tractor, QPrinter::Tractor},
    {DmBin::SmallFormat, QPrinter::SmallFormat},
    {DmBin::LargeFormat, QPrinter::LargeFormat},
    {DmBin::LargeCapacity, QPrinter::LargeCapacity},
    {DmBin::Cassette, QPrinter::Cassette},
    {DmBin::FormSource, QPrinter::FormSource},
};

} // namespace

QPrinter::PaperSource paperSourceFromDmBin(int code)
{
    for (const auto &entry : SourceCodes) {
        if (entry.dmBin == code)
            return entry.source;
    }
    return code >= DmBin::User ? QPrinter::CustomSource : QPrinter::FormSource;
}

int dmBinFromPaperSource(QPrinter::PaperSource source)
{
    for (const auto &entry : SourceCodes) {
        if (entry.source == source)
            return entry.dmBin;
    }
    return DmBin::User;
}

void applyToPrinter(const TPageSettings &page, QPrinter &printer)
{
    printer.setPageOrientation(page.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    if (!page.hasDeviceMode)
        return;
    const QPageSize::PageSizeId id = QPageSize::id(page.paperCode);
    if (page.hasCustomPaper())
        printer.setPageSize(page.pageSize());
    else if (id != QPageSize::Custom)
        printer.setPageSize(QPageSize(id));
    printer.setPaperSource(paperSourceFromDmBin(page.paperSource));
}

void readFromPrinter(TPageSettings &page, const QPrinter &printer)
{
    page.hasDeviceMode = printer.isValid();
    page.landscape = printer.pageLayout().orientation() == QPageLayout::Landscape;
    if (!page.hasDeviceMode)
        return;
    const QPageSize size = printer.pageLayout().pageSize();
    const QPageSize::PageSizeId id = size.id();
    if (id == QPageSize::Custom) {
        // A size Windows has no code for: the printer's own, kept with its measures.
        page.paperCode = DmPaperUser;
        page.customPaperMM = size.size(QPageSize::Millimeter);
    } else if (QPageSize::id(page.paperCode) != id || page.paperCode == DmPaperUser) {
        const int code = QPageSize::windowsId(id);
        page.paperCode = code > 0 ? code : DmPaperUser;
        if (page.paperCode != DmPaperUser)
            page.customPaperMM = QSizeF();
    }
    if (paperSourceFromDmBin(page.paperSource) != printer.paperSource())
        page.paperSource = dmBinFromPaperSource(printer.paperSource());
}
