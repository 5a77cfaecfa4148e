#pragma once

#include <QString>

// The symbology number stored in field tags is the ordinal of TBarcodeType: never reorder.
enum TBarcodeType : int
{
    bcCode_2_5_interleaved = 0,
    bcCode_2_5_industrial,
    bcCode_2_5_matrix,
    bcCode39,
    bcCode39Extended,
    bcCode128A,
    bcCode128B,
    bcCode128C,
    bcCode93,
    bcCode93Extended,
    bcCodeMSI,
    bcCodePostNet,
    bcCodeCodabar,
    bcCodeEAN8,
    bcCodeEAN13,
    bcCodeUPC_A,
    bcCodeUPC_E0,
    bcCodeUPC_E1,
    bcCodeUPC_Supp2,
    bcCodeUPC_Supp5,
    bcCodeEAN128A,
    bcCodeEAN128B,
    bcCodeEAN128C,
};
constexpr int BarcodeTypeCount = 23;

enum TBarcodeOption : int
{
    bcoNone = 0,
    bcoCode,
    bcoTyp,
    bcoBoth
};

enum TShowTextPosition : int
{
    stpTopLeft = 0,
    stpTopRight,
    stpTopCenter,
    stpBottomLeft,
    stpBottomRight,
    stpBottomCenter,
};

enum TCheckSumMethod : int
{
    csmNone = 0,
    csmModulo10
};

struct TBCdata
{
    const char *name;     // display name, as TypeName gives it
    bool digitsOnly;      // every non-digit is removed from Text before encoding
    const char *listText; // the text of the symbology in the dialogs' type lists
};

// Indexed by TBarcodeType; only 0..BarcodeTypeCount-1 are valid indices.
extern const TBCdata BCdata[BarcodeTypeCount];

inline bool isValidBarcodeType(int typ)
{
    return typ >= 0 && typ < BarcodeTypeCount;
}
