#pragma once

#include "Exception.h"
#include "LabelCatalogue.h"

#include <QIODevice>
#include <QStringList>

#include <vector>

// Rectangular label sheets from a gLabels template file ("*-templates.xml", root element
// Glabels-templates, the documented glabels-3.0 DTD; the 2.x files read the same). Each
// Template with one Label-rectangle laid out by one Layout becomes a sheet named
// "brand part - description"; an equiv template takes the geometry of the part it names.
// Lengths carry their unit (pt, in, mm, cm, pc; points when none).

class EImportError : public Exception
{
public:
    using Exception::Exception;
};

struct TGlabelsImport
{
    std::vector<TLabelSheet> sheets;
    // Templates left out, each with its reason (round labels, several layouts, a paper
    // without a printer paper code ...).
    QStringList skipped;
};

// Raises EImportError naming the file when it cannot be read or is not a gLabels template
// file.
TGlabelsImport importGlabelsTemplates(const QString &path);
// The same from an open device; name is the file's name for the messages.
TGlabelsImport importGlabelsTemplates(QIODevice &device, const QString &name);
