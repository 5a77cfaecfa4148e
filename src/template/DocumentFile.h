#pragma once

#include "Document.h"
#include "Exception.h"

// The .vnt template file: the whole document model, pictures embedded, in a binary form that
// reads back exactly what was written.
//
//   "VNTF" magic, u32 format version, u32 length of the body, body, u32 CRC-32 of the body
//
// Everything is little-endian. Strings are a u32 count of UTF-16 units and the units; byte
// arrays a u32 count and the bytes; colours a validity byte and a u32 ARGB value.
// The body holds, in order: the text, paragraph and list styles; the background; the
// property list; the picture table (format name and bytes, each graphic once); the body
// container. An item writes its style number, tag, text, paragraph style and line flags,
// then what its kind needs: a picture its graphic index, alignment and nine properties, a list
// marker its list, level and start, a table its settings and rows of present or absent cells,
// each cell its settings and container.

class EDocumentFileError : public Exception
{
public:
    using Exception::Exception;
};

// 2: overline and all capitals, paragraph borders, horizontal lines, no-wrap and tab stops,
// page breaks, hidden cell border sides. Files of format 1 still load.
// 3: merged text that shrinks to fit its label (a merged document held whole); a document
// without it is written as format 2.
constexpr quint32 DocumentFormatVersion = 3;

QByteArray documentToBytes(const TDocument &document);
// sourceName names the file in error messages.
TDocument documentFromBytes(const QByteArray &bytes, const QString &sourceName);

// Both raise EDocumentFileError with a message naming the file and the fault. Saving goes
// through a temporary file, so a failed save leaves the old file as it was.
void saveDocumentFile(const TDocument &document, const QString &path);
TDocument loadDocumentFile(const QString &path);
