#pragma once

#include <QString>

// The program's web pages, on the site whose address the build sets (VANTERO_SITE_URL).
QString siteAddress();
QString helpPageAddress();
QString downloadPageAddress();
// The download page asking whether a version newer than this one exists.
QString updateCheckAddress(const QString &version);
