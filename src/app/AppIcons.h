#pragma once

#include <QIcon>
#include <QString>

// An icon of the program's own set, compiled into it (:/icons/NAME.svg), so that tool bars and
// menus look the same on every desktop whatever icon theme it has, or none.
QIcon appIcon(const QString &name);
