#include "PageSettings.h"

#include <QCoreApplication>
#include <QLocale>
#include <QPageSize>

bool TPageSettings::operator==(const TPageSettings &o) const
{
    return topMarginMM == o.topMarginMM && bottomMarginMM == o.bottomMarginMM &&
           leftMarginMM == o.leftMarginMM && rightMarginMM == o.rightMarginMM &&
           headerYMM == o.headerYMM && footerYMM == o.footerYMM &&
           mirrorMargins == o.mirrorMargins && headerText == o.headerText &&
           footerText == o.footerText && hasDeviceMode == o.hasDeviceMode &&
           paperCode == o.paperCode && customPaperMM == o.customPaperMM &&
           paperSource == o.paperSource && landscape == o.landscape;
}

bool TPageSettings::hasCustomPaper() const
{
    return paperCode == DmPaperUser && customPaperMM.width() > 0 && customPaperMM.height() > 0;
}

QPageSize TPageSettings::pageSize() const
{
    if (hasCustomPaper())
        return QPageSize(customPaperMM, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    const QPageSize::PageSizeId id = QPageSize::id(paperCode);
    return QPageSize(id == QPageSize::Custom ? QPageSize::A4 : id);
}

QString TPageSettings::customPaperName(QSizeF mm)
{
    return QCoreApplication::translate("PageSettings", "%1 x %2 mm (own size)")
        .arg(QLocale().toString(mm.width(), 'g', 6), QLocale().toString(mm.height(), 'g', 6));
}
