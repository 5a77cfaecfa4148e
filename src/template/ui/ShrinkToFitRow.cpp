/*
 * Builds the row's widgets under parent and lays them out left-aligned; the spin box starts
 * disabled and follows the check box through toggled, so checking the box later, by the user or by
 * setChecked, enables it.
 */
#include "ShrinkToFitRow.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>

TShrinkToFitRow::TShrinkToFitRow(QWidget *parent, const QString &caption, const QString &suffix,
                                 double defaultPoints)
    : check(new QCheckBox(caption, parent)), points(new QDoubleSpinBox(parent)),
      layout(new QHBoxLayout)
{
    points->setObjectName(QStringLiteral("spnShrinkPT"));
    points->setRange(2, 72);
    points->setDecimals(1);
    points->setSingleStep(0.5);
    points->setValue(defaultPoints);
    points->setSuffix(suffix);
    points->setEnabled(false);
    QObject::connect(check, &QCheckBox::toggled, points, &QWidget::setEnabled);
    layout->addWidget(check);
    layout->addWidget(points);
    layout->addStretch();
}
