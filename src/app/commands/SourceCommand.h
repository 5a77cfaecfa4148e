#pragma once

#include <QStringList>

// vantero source tables CONNSTR
// vantero source query CONNSTR SQL [--param VALUE]...
int runSourceCommand(const QStringList &arguments);
