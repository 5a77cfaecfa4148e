/*
 * Holds the name and the proposed format of each of the 38 column data types, indexed as a field
 * definition stores them.
 */
#include "FieldTypes.h"

const char *const FieldTypeNames[FieldTypeCount] = {
    "Unknown",     "String",    "Smallint",  "Integer",    "Word",     "Boolean",    "Float",
    "Currency",    "BCD",       "Date",      "Time",       "DateTime", "Bytes",      "VarBytes",
    "AutoInc",     "Blob",      "Memo",      "Graphic",    "FmtMemo",  "ParadoxOle", "DBaseOle",
    "TypedBinary", "Cursor",    "FixedChar", "WideString", "Largeint", "ADT",        "Array",
    "Reference",   "DataSet",   "OraBlob",   "OraClob",    "Variant",  "Interface",  "IDispatch",
    "Guid",        "TimeStamp", "FMTBcd",
};

// Blob, Graphic, TypedBinary, OraBlob and OraClob propose fmImage; Unknown proposes fmString.
const TFormatKind DefaultFormatKinds[FieldTypeCount] = {
    fmString, fmString,   fmNumber,   fmNumber,   fmNumber,   fmString, fmNumber, // 0-6
    fmNumber, fmNumber,   fmDateTime, fmDateTime, fmDateTime, fmNumber, fmString, // 7-13
    fmNumber, fmImage,    fmString,   fmImage,    fmString,   fmString, fmString, // 14-20
    fmImage,  fmString,   fmString,   fmString,   fmNumber,   fmString, fmString, // 21-27
    fmString, fmString,   fmImage,    fmImage,    fmString,   fmString, fmString, // 28-34
    fmString, fmDateTime, fmNumber,                                               // 35-37
};

QString fieldTypeName(int index)
{
    // Falling back to index 0 keeps any stored index inside the table: -1 and 38 both give
    // "Unknown".
    return QString::fromLatin1(FieldTypeNames[index >= 0 && index < FieldTypeCount ? index : 0]);
}
