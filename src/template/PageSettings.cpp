#include "PageSettings.h"

bool TPageSettings::operator==(const TPageSettings &o) const
{
    return topMarginMM == o.topMarginMM && bottomMarginMM == o.bottomMarginMM &&
           leftMarginMM == o.leftMarginMM && rightMarginMM == o.rightMarginMM &&
           headerYMM == o.headerYMM && footerYMM == o.footerYMM &&
           mirrorMargins == o.mirrorMargins && headerText == o.headerText &&
           footerText == o.footerText && hasDeviceMode == o.hasDeviceMode &&
           paperCode == o.paperCode && paperSource == o.paperSource && landscape == o.landscape;
}
