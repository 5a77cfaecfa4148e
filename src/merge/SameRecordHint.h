#pragma once

#include "Document.h"

#include <QString>

// A label sheet none of whose fields reads the next record prints the first record on every
// label: what the merge dialog tells the user before that happens, and the remedy it offers.
struct TSameRecordHint
{
    enum Kind
    {
        None,                // not a label sheet, or something in it reads records
        AddReadAfter,        // the first label has a field that can read the next record
        NoFieldInFirstLabel, // nothing in the first label could
    };
    Kind kind = None;
    QString column; // the column of that field
};

// A record action anywhere in the template (in the grid or around it, a field or a text mark)
// counts: a sheet per record is a design of its own.
TSameRecordHint sameRecordHint(const TDocument &templ);

// Gives the last data field of the first label the action "Read Record After" (a field of
// several lines marks its end on its last line), and every other label that held the same as
// the first label the same change, as All Labels Equal First would have copied it. False,
// and nothing changed, where the template has no label grid or its first label no field.
bool addReadAfterToFirstLabel(TDocument &templ);
