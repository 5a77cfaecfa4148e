/*
 * Joins the record, then a failed field's column and value or an overflow's place, with commas,
 * and puts the reason after a colon.
 */
#include "MergeProblem.h"

#include <QCoreApplication>

QString TMergeProblem::text() const
{
    QStringList parts;
    if (record > 0)
        parts << QCoreApplication::translate("TMergeProblem", "record %1").arg(record);
    if (kind == FieldFailed) {
        if (!where.isEmpty())
            parts << QCoreApplication::translate("TMergeProblem", "column \"%1\"").arg(where);
        // An empty but non-null value is still shown, as "".
        if (!value.isNull())
            parts << QCoreApplication::translate("TMergeProblem", "value \"%1\"").arg(value);
    } else if (!where.isEmpty()) {
        parts << where;
    }
    return parts.join(QLatin1String(", ")) + QLatin1String(": ") + reason;
}
