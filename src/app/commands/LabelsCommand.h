#pragma once

#include <QStringList>

// vantero labels list [--user FILE]
// vantero labels import [--user FILE] FILE...
// Lists the label sheet catalogue, or adds the rectangular sheets of gLabels template files to
// the user's catalogue (or to the file --user names).
int runLabelsCommand(const QStringList &arguments);

inline constexpr const char *LabelsCommandSynopsis =
    "list [--user FILE] | import [--user FILE] FILE...";
