#pragma once

#include "Exception.h"
#include "MyStringList.h"

#include <QString>
#include <QtGlobal>

// What a tagged document item stands for.
enum TTagKind : quint8
{
    tkNone = 0,         // plain content; what a failed parse leaves; never written
    tkDataField = 1,    // merge field bound to a column
    tkContinuation = 2, // second and later line of a multi-line field
    tkActionMark = 3,   // plain text that only carries a record action
    tkLabelGrid = 4,    // the table that lays out a label sheet
    tkBarcode = 5,      // barcode with fixed text
    // Numbers the records as they are merged. Readers that stop at tkBarcode take it for plain
    // content and print the text it shows in the template: its first value.
    tkCounter = 6,
};

enum TRecordAction : quint8
{
    raNone = 0,
    raReadBefore = 1,
    raReadAfter = 2,
    // Written on the last continuation line of a field whose first item reads after; marks
    // where the field ends for display and does nothing in the merge.
    raAfterMark = 3,
};

// The order is that of the format pages of the field properties dialog.
enum TFormatKind : int
{
    fmNone = -1,
    fmImage = 0,
    fmBarcode = 1,
    fmNumber = 2,
    fmString = 3,
    fmDateTime = 4,
};

// The captions of the record actions, indexed by TRecordAction (raAfterMark has none).
QString recordActionCaption(TRecordAction action);

class ETagError : public Exception
{
public:
    ETagError();
};

// The item tag: a four-item delimited list "kind;count;data;action".
class TFieldTag
{
public:
    TFieldTag() = default;
    explicit TFieldTag(const QString &text) { parse(text); }

    bool parse(const QString &text);
    bool build(TTagKind kind, int count, const QString &data, int action);

    // Raise ETagError on a tag that is not valid.
    void setAction(int action);
    QString data() const;

    QString text() const { return m_list.delimitedText(); }
    TTagKind kind() const { return m_kind; }
    int count() const { return m_count; }
    TRecordAction action() const { return TRecordAction(m_action); }
    quint8 actionValue() const { return m_action; }
    bool valid() const { return m_valid; }

private:
    TMyStringList m_list;
    TTagKind m_kind = tkNone;
    int m_count = 0;
    bool m_valid = false;
    quint8 m_action = 0;
};

// The field option that removes a field's line when it and every other field on it merged
// empty.
constexpr const char *RemoveEmptyLineOption = "RemoveEmptyLine";
// The field option that lets a field's merged text shrink until its label's content fits,
// written with the smallest size in points: "ShrinkToFit:6".
constexpr const char *ShrinkToFitOption = "ShrinkToFit";
constexpr double DefaultShrinkToFitPoints = 6;

// The field definition held in the data item of a data field or fixed barcode:
// "column;data type;format kind;format parameters".
class TFieldDBTag
{
public:
    TFieldDBTag() = default;
    explicit TFieldDBTag(const QString &text) { parse(text); }

    bool parse(const QString &text);
    bool build(const QString &columnName, int dataType, int formatKind, const QString &parameters);

    QString text() const { return m_list.delimitedText(); }
    bool valid() const { return m_valid; }

    // The accessors do not look at valid: callers parse first. On a list too short for the
    // position asked, a read gives the empty item and a write first fills the list up to four
    // items, rather than reaching outside it.
    QString columnName() const { return item(0); }
    void setColumnName(const QString &name) { setItem(0, name); }
    int dataType() const;
    int formatKind() const;
    void setFormatKind(int kind) { setItem(2, QString::number(kind)); }
    QString formatParameters() const { return item(3); }
    void setFormatParameters(const QString &parameters) { setItem(3, parameters); }
    // Options added after the four items, as words separated by commas ("RemoveEmptyLine");
    // readers that know only four items read the rest as before and leave these alone.
    QStringList options() const;
    void setOption(const QString &option, bool on);
    // Whether the field's line goes when it and the line's other fields merged empty.
    bool removesEmptyLine() const;
    void setRemovesEmptyLine(bool on) { setOption(QLatin1String(RemoveEmptyLineOption), on); }
    // The smallest size in points the field's merged text may shrink to so that its label's
    // content fits; 0 when it keeps its size. setShrinkToFit(0) takes the option away.
    double shrinkToFit() const;
    void setShrinkToFit(double points);

private:
    QString item(int index) const { return m_list.value(index); }
    void setItem(int index, const QString &value);
    void setOptions(const QStringList &options);

    TMyStringList m_list;
    bool m_valid = false;
};

// A counter's definition, the data item of its tag: "start;step;width;prefix;suffix". The
// merge gives it the value start + step * n for the n-th record merged (from 0), counting every
// copy and every repeat, so that on a sheet with one record per label it numbers the labels.
struct TCounterDef
{
    // Far beyond any serial number, and small enough that no merge can overflow the sum.
    static constexpr qint64 Limit = 999999999999LL;
    static constexpr int StepLimit = 999999;
    static constexpr int WidthLimit = 18;

    qint64 start = 1;
    int step = 1;
    int width = 0; // at least this many digits, with leading zeros
    QString prefix;
    QString suffix;

    // Missing or unreadable items take their defaults; out-of-range ones their nearest limit.
    static TCounterDef read(const QString &data);
    QString write() const;
    // The value for the n-th record merged, from 0.
    QString text(qint64 n) const;

    bool operator==(const TCounterDef &other) const;
};
