#include "ProviderError.h"
#include "Providers.h"

#include <QCoreApplication>

void importXlsx(TSqliteProvider &, const QString &file)
{
    throw EProviderError(
        QCoreApplication::translate("TDataProvider", "%1: .xlsx workbooks cannot be read yet.")
            .arg(file));
}
