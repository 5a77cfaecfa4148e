// Arbitrary bytes as the settings file: every key is read as text and as a stored integer.
#include "SettingsFile.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TSettingsFile settings;
    settings.parse(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    for (const char *key :
         {"FORMLEFT", "FORMHEIGHT", "FORMWIDTH", "FORMTOP", "TEMPLATE", "UNITS", "LANGUAGE"}) {
        settings.value(QLatin1String(key));
        settings.intValue(QLatin1String(key));
    }
    return 0;
}
