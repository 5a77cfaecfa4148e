#pragma once

#include <QString>

class QCheckBox;
class QDoubleSpinBox;
class QHBoxLayout;
class QWidget;

// The row the labels dialog and Field Properties share: a check box that asks for text to shrink
// to fit its label, and the smallest size it may shrink to, usable only while the box is checked.
struct TShrinkToFitRow
{
    QCheckBox *check = nullptr;
    QDoubleSpinBox *points = nullptr;
    QHBoxLayout *layout = nullptr;

    // caption and suffix come translated in the dialog's own words.
    TShrinkToFitRow(QWidget *parent, const QString &caption, const QString &suffix,
                    double defaultPoints);
};
