#pragma once

#include <QStringList>

// The comma text the label catalogue files are written in: fields joined by ",", a field
// holding a blank, a control character, "," or '"' written inside '"' with its quotes doubled.
// Reading skips blanks and control characters around fields, ends an unquoted field at a
// comma or at any blank, and adds one empty field for a comma at the very end; so a name with
// an unquoted space splits into two fields.
QString commaText(const QStringList &fields);
QStringList commaTextFields(const QString &line);
