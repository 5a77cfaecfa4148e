#pragma once

#include "Document.h"
#include "Exception.h"

#include <QByteArray>

// The template as XML under the root element "rvxml": the style collection with the styles'
// names, the items of the body with their tags, tables with their cells, pictures (their bytes
// in base64, in their own format), the page background and the property list. Every item and
// style keeps what the template file keeps, so a template read back is the template written.
//
// Written in UTF-8. Read in the encoding the declaration names (UTF-8 or an 8-bit code page
// such as windows-1250, which older files declare).

class EXmlError : public Exception
{
public:
    using Exception::Exception;
};

QByteArray documentToXml(const TDocument &document);

// Raises EXmlError naming sourceName and the line when the text is no such document.
TDocument documentFromXml(const QByteArray &xml, const QString &sourceName);
