#pragma once

#include "PageSettings.h"
#include "PropertyList.h"

#include <optional>

// The definition of a template's data source as the data-source module holds it, in the
// stored text forms of its pieces.
struct TDataSourceDefinition
{
    QString connectionString;
    QString tableName;
    QString sqlText;
    QString paramValues; // delimited list, one value per query parameter
    QString quoteChars;  // opening and closing quote, or empty
    QString orderByList;
    QString whereList;
    bool advancedSQL = true;
    // The wizard's two conditions are joined by OR rather than AND.
    bool whereOr = false;

    bool operator==(const TDataSourceDefinition &other) const;
};

// Applies the page keys present in the properties to the page settings, in the documented
// order. A length's micrometre key wins over its whole-millimetre key while the two agree (the
// micrometres round to the millimetres); otherwise, as when a build that does not know the
// micrometre keys changed the length, the millimetres hold. A micrometre key that is not an
// integer or is negative is ignored. A PrnPAPERCODE or PrnPAPERSOURCE that is not an integer raises
// EConvertError once the keys before it are applied.
void applyPageKeys(const TPropertyList &properties, TPageSettings &page);

// Reads the data-source keys. A template without ADOConnStr gets the eight keys appended with
// their empty defaults and yields nullopt: the module is then reset to an empty connection and
// nothing else is read.
std::optional<TDataSourceDefinition> readDataSourceKeys(TPropertyList &properties);

// What opening a template does with its properties: the page keys, then the data-source keys.
// Raises EConvertError (and then applies no data-source key) as applyPageKeys does.
std::optional<TDataSourceDefinition> applyTemplateProperties(TPropertyList &properties,
                                                             TPageSettings &page);

// Writes the data-source definition. The caller marks the document modified.
void storeDataSourceKeys(TPropertyList &properties, const TDataSourceDefinition &definition);

// Writes the page setup. The caller marks the document modified. Each length is written in
// whole millimetres (rounded, halves away from zero); its micrometre key is written too when
// the length is not whole millimetres or the key is there already.
void storePageKeys(TPropertyList &properties, const TPageSettings &page);

namespace TemplateKey {
inline const QString ConnStr = QStringLiteral("ADOConnStr");
inline const QString Table = QStringLiteral("ADOTable");
inline const QString SQL = QStringLiteral("ADOSQL");
inline const QString QuoteTbl = QStringLiteral("ADOQUOTETBL");
inline const QString OrderBy = QStringLiteral("ADOORDERBY");
inline const QString Where = QStringLiteral("ADOWHERE");
inline const QString SQLAdv = QStringLiteral("ADOSQLADV");
inline const QString Parms = QStringLiteral("ADOPARMS");
// Present only when the wizard's conditions are joined by OR: its value is the ADOWHERE list
// that choice was made for, so that builds which do not know this key (and keep it while they
// change the conditions) leave a value that no longer matches and is then not read.
inline const QString WhereOr = QStringLiteral("ADOWHEREOR");

inline const QString BottomMargin = QStringLiteral("BottomMarginMM");
inline const QString TopMargin = QStringLiteral("TopMarginMM");
inline const QString LeftMargin = QStringLiteral("LeftMarginMM");
inline const QString RightMargin = QStringLiteral("RightMarginMM");
inline const QString FooterY = QStringLiteral("FooterYMM");
inline const QString HeaderY = QStringLiteral("HeaderYMM");
// The same six lengths in micrometres, beside the whole-millimetre keys that older builds read
// and write; see applyPageKeys for which one wins.
inline const QString BottomMarginUM = QStringLiteral("BottomMarginUM");
inline const QString TopMarginUM = QStringLiteral("TopMarginUM");
inline const QString LeftMarginUM = QStringLiteral("LeftMarginUM");
inline const QString RightMarginUM = QStringLiteral("RightMarginUM");
inline const QString FooterYUM = QStringLiteral("FooterYUM");
inline const QString HeaderYUM = QStringLiteral("HeaderYUM");
inline const QString Mirror = QStringLiteral("MirrorMargins");
inline const QString HeaderText = QStringLiteral("HeaderTxt");
inline const QString FooterText = QStringLiteral("FooterTxt");
inline const QString PaperCode = QStringLiteral("PrnPAPERCODE");
inline const QString PaperSource = QStringLiteral("PrnPAPERSOURCE");
inline const QString Orientation = QStringLiteral("PrnORIENTATION");
// A paper of its own (paper code 256): its width and length in portrait, in micrometres.
inline const QString PaperWidth = QStringLiteral("PrnPAPERWIDTHUM");
inline const QString PaperLength = QStringLiteral("PrnPAPERLENGTHUM");
} // namespace TemplateKey
