#pragma once

#include <QStringList>

// vantero barcode --type N --text T [options] (-o OUT.png | --elements)
int runBarcodeCommand(const QStringList &arguments);
extern const char BarcodeCommandSynopsis[];
