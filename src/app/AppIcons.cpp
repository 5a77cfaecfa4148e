#include "AppIcons.h"

#include <QFile>

QIcon appIcon(const QString &name)
{
    const QString path = QStringLiteral(":/icons/%1.svg").arg(name);
    // A name the build did not take into the resource is a slip of ours, not the user's.
    Q_ASSERT_X(QFile::exists(path), "appIcon", qPrintable(path));
    return QIcon(path);
}
