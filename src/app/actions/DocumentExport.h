#pragma once

#include "Document.h"

#include <QString>
#include <QStringList>

// Writing a template into formats other programs read. Each replaces the file atomically and
// throws an Exception with the user's message when it cannot.

// HTML: hyperlinks open in a new window with the title "Click here!"; pictures are written
// next to the page as prefix1.png, prefix2.jpg ...
void exportHtml(const TDocument &document, const QString &path,
                const QString &imagePrefix = QStringLiteral("img"));
// OpenDocument text.
void exportOdt(const TDocument &document, const QString &path);
// Rich Text Format: styles, tables, pictures and hyperlinks (see RtfFormat.h).
void exportRtf(const TDocument &document, const QString &path);
// The template as XML under the root element "rvxml" (see XmlFormat.h).
void exportXml(const TDocument &document, const QString &path);
// Plain text in UTF-8, one line per paragraph or line break.
void exportText(const TDocument &document, const QString &path);

// Writes the document in the format the extension of path names (exportExtensions: .rtf, .xml,
// .html or .htm, .odt, .txt); false for any other extension, when nothing is written.
bool exportByExtension(const TDocument &document, const QString &path, const QString &imagePrefix);
QStringList exportExtensions();

// The attributes a hyperlink takes in exported HTML.
inline const QString HyperlinkTitle = QStringLiteral("Click here!");
