#include "ProviderError.h"
#include "Providers.h"

#include <QCoreApplication>

void importXls(TSqliteProvider &, const QString &file)
{
    throw EProviderError(
        QCoreApplication::translate("TDataProvider", "%1: Excel workbooks cannot be read yet.")
            .arg(file));
}
