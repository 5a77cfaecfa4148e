/*
 * Keeps m_entries row for row beside the combo's items, so a row index gives the colour directly.
 * setColor looks a colour up by red, green and blue and appends an opaque custom row when none
 * matches.
 */
#include "TColorBox.h"

#include <QPixmap>

TColorBox::TColorBox(QWidget *parent) : QComboBox(parent)
{
    for (const TNamedColor &entry : standardColorEntries())
        addEntry(entry);
}

void TColorBox::addEntry(const TNamedColor &entry)
{
    QPixmap swatch(16, 12);
    swatch.fill(entry.color);
    m_entries.append(entry);
    addItem(QIcon(swatch), entry.name, entry.color);
}

QColor TColorBox::color() const
{
    const int index = currentIndex();
    // With no row selected the colour reads as black.
    return index >= 0 ? m_entries.at(index).color : QColor(Qt::black);
}

void TColorBox::setColor(const QColor &color)
{
    int index = colorEntryIndex(m_entries, color);
    if (index < 0) {
        const QColor opaque(color.red(), color.green(), color.blue());
        addEntry({customColorName(opaque), opaque});
        index = count() - 1;
    }
    setCurrentIndex(index);
}
