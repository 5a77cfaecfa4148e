#pragma once

#include <QStringList>

// The files and folders a connection string reads from (a SQLite or Access file, a workbook, a
// folder of text files, the data link files on the way), as absolute paths of those that exist.
// Servers have none. Used to keep outputs from overwriting their own inputs.
QStringList dataSourcePaths(const QString &connectionString);
