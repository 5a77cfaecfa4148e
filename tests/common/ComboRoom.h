#pragma once

// How wide a combo box's text may be: what its style leaves for the text, inside its frame and
// arrow. Tests that a box shows its longest entry whole compare against it.

#include <QComboBox>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace fixture {

inline int textRoom(QComboBox *box)
{
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    return box->style()
        ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box)
        .width();
}

} // namespace fixture
