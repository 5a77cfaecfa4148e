#pragma once

#include "FieldPropLists.h"

#include <QComboBox>

// A colour list: the named and system colours, each with a swatch, and custom entries added
// under their "R,G,B" names.
class TColorBox : public QComboBox
{
    Q_OBJECT
public:
    explicit TColorBox(QWidget *parent = nullptr);

    QColor color() const;
    // Selects the colour, adding it as a custom entry first when no entry has it.
    void setColor(const QColor &color);

private:
    void addEntry(const TNamedColor &entry);
    QList<TNamedColor> m_entries;
};
