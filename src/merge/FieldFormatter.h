#pragma once

#include "Document.h"
#include "FieldTag.h"
#include "FormatSettings.h"
#include "Symbol2D.h"

#include <QDateTime>
#include <QHash>

#include <functional>

class TDataRecord;
class TAsBarcode;
struct TBarcodeFormatParams;
struct TTagImageFmt;

// The two flags of the error prompt, shared with the merge: no more prompts in this merge, and
// stop the merge.
struct TMergeFlags
{
    bool yesToAll = false;
    bool cancel = false;
};

// Puts a field's value from the current record in place of the field item.
class TFieldFormatter
{
public:
    using Clock = std::function<QDateTime()>;

    // styles: where red variants are found or added (the merge document's). clock: "now" for
    // expiration dates.
    TFieldFormatter(TStyleCollection &styles, const TFormatSettings &settings, TMergeFlags &flags,
                    Clock clock = &QDateTime::currentDateTime);

    // Replaces the field at index by its formatted value; index ends on the last item put in
    // its place. Returns how many items the replacement added beyond the one it replaced.
    int formatField(const QString &definitionText, TContainer &container, int &index,
                    const TDataRecord &record);

    // Asks whether to go on after a field could not be formatted.
    void errorPrompt(const QString &fieldName, const QString &kindWord);

    // Told of every field that could not be formatted: its column, the value it held (null
    // when it could not be read at all) and why.
    using FailureSink =
        std::function<void(const QString &column, const QString &value, const QString &reason)>;
    void setFailureSink(FailureSink sink) { m_failed = std::move(sink); }

    const TFormatSettings &settings() const { return m_settings; }

private:
    int formatNumber(const QString &column, const QString &params, TContainer &c, int &index,
                     const TDataRecord &record);
    int formatString(const QString &column, const QString &params, TContainer &c, int &index,
                     const TDataRecord &record);
    int formatDateTime(const QString &column, const QString &params, TContainer &c, int &index,
                       const TDataRecord &record);
    int formatImage(const QString &column, const QString &params, TContainer &c, int &index,
                    const TDataRecord &record);
    int formatBarcode(const QString &column, const QString &params, TContainer &c, int &index,
                      const TDataRecord &record);
    // A field definition as read from its text: read once per merge, since every label and
    // copy repeats it.
    struct Definition
    {
        bool valid = false;
        int kind = fmNone;
        QString column;
        QString params;
    };
    const Definition &definition(const QString &text);
    int placeholder(const QString &text, TContainer &c, int &index);
    void failed(const QString &column, const QString &value, const QString &reason);

    TStyleCollection &m_styles;
    TFormatSettings m_settings;
    TMergeFlags &m_flags;
    Clock m_clock;
    FailureSink m_failed;
    QHash<QString, Definition> m_definitions;
};

// The file a field's text names under an image format: the text itself, or for a relative
// path the text after the root folder.
QString fieldPicturePath(const TTagImageFmt &image, const QString &text);

// Sets a barcode's properties from its twelve-item parameter list, in the order of the list.
void applyBarcodeParams(TAsBarcode &barcode, const TBarcodeFormatParams &params);
// The two-dimensional settings of a stored barcode format.
T2DOptions options2DOf(const TBarcodeFormatParams &params);
// The painted barcode, BoundsWidth by BoundsHeight.
QImage paintBarcodeImage(TAsBarcode &barcode);
// The barcode of text with the given settings as a picture that paints itself as shapes on any
// device; throws the barcode component's error when the text cannot be encoded.
TGraphicPtr barcodeGraphic(const TBarcodeFormatParams &params, const QString &text);
