#include "WebLinks.h"

#include <QUrl>

QString siteAddress()
{
    return QStringLiteral(VANTERO_SITE_URL);
}

QString helpPageAddress()
{
    return siteAddress() + QLatin1String("/en/vantero/help.php");
}

QString downloadPageAddress()
{
    return siteAddress() + QLatin1String("/en/vantero/download.php");
}

QString updateCheckAddress(const QString &version)
{
    // Appended as it is: a version is digits and dots.
    return downloadPageAddress() + QLatin1String("?verpre=") +
           QString::fromUtf8(QUrl::toPercentEncoding(version, "."));
}
