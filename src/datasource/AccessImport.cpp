#include "ProviderError.h"
#include "Providers.h"

#include <QCoreApplication>

void importAccess(TSqliteProvider &, const QString &file)
{
    throw EProviderError(
        QCoreApplication::translate("TDataProvider", "%1: Access databases cannot be read yet.")
            .arg(file));
}
