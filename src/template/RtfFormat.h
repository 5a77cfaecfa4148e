#pragma once

#include "Document.h"
#include "Exception.h"

#include <QByteArray>

// Rich Text Format, the format word processors exchange documents and clipboards in.
//
// Writing keeps text and paragraph styles (as character and paragraph styles of the style
// sheet, each run also carrying its formatting directly), Unicode text (\u with an 8-bit
// fallback), line and page breaks, tables (a row of \cell groups per table row), pictures as
// PNG or JPEG (other formats are converted to PNG) and hyperlinks as HYPERLINK fields with the
// switch \o "Click here!". Fields of the template are written as the text they show.
//
// Reading takes what such a file holds of the same: text in the file's code page mixed with
// \u characters, the character and paragraph formatting (added to the collection as text and
// paragraph styles where no equal one exists), tables, PNG and JPEG pictures, and hyperlinks
// (their text a link item carrying the target as its tag). What it does not know it skips.

class ERtfError : public Exception
{
public:
    using Exception::Exception;
};

QByteArray documentToRtf(const TDocument &document);

// Raises ERtfError naming sourceName when the bytes are no RTF document.
TDocument documentFromRtf(const QByteArray &rtf, const QString &sourceName);
