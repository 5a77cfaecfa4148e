#pragma once

#include "FieldTag.h"

#include <QString>

// The 38 column data types in the data-access layer's order; a field definition stores the
// index. Beside each, the format the field properties dialog proposes for a new field.
constexpr int FieldTypeCount = 38;
extern const char *const FieldTypeNames[FieldTypeCount];
extern const TFormatKind DefaultFormatKinds[FieldTypeCount];

// The name for a stored index; an index outside the table names type 0, as reading does.
QString fieldTypeName(int index);
