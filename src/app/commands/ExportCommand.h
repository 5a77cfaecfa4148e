#pragma once

#include <QStringList>

// vantero export TEMPLATE OUT [--force]
// Writes the template as another program's document, the format chosen by the extension of
// OUT: .rtf, .xml, .html or .htm, .odt, .txt. What the editor's Export writes, for scripts.
inline constexpr const char *ExportCommandSynopsis = "TEMPLATE OUT [--force]";
int runExportCommand(const QStringList &arguments);
