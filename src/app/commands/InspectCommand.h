#pragma once

#include "Document.h"

#include <QJsonObject>
#include <QStringList>

// vantero inspect TEMPLATE: the template as JSON on stdout.
int runInspectCommand(const QStringList &arguments);

// Items in document order, each with its container path; tags with their parsed layers.
QJsonObject inspectDocument(const TDocument &document);
