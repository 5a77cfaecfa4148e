#include "FieldFormatter.h"

#include "DataAccess.h"
#include "DocumentOps.h"
#include "FieldTag.h"
#include "FormatParams.h"
#include "Symbol2D.h"
#include "TAsBarcode.h"
#include "UserPrompts.h"

#include <QCoreApplication>
#include <QDir>
#include <QPainter>

namespace {

// A field that could not be read: the placeholder takes its place and the reason goes to the
// failure sink with the value that caused it.
struct FieldFailure
{
    QString reason;
    QString value; // null: there was no value to show
};

QString tr(const char *text)
{
    return QCoreApplication::translate("TFieldFormatter", text);
}

int columnOf(const TDataRecord &record, const QString &column)
{
    const int index = record.indexOf(column);
    if (index < 0)
        throw FieldFailure{tr("the data source has no column \"%1\"").arg(column), QString()};
    return index;
}

// The value of a column as text for a report; null when it cannot be had.
QString valueText(const TDataRecord &record, const QString &column)
{
    const int index = record.indexOf(column);
    if (index < 0 || record.isNull(index))
        return QString();
    try {
        return record.text(index);
    } catch (const Exception &) {
        return QString();
    }
}

} // namespace

TFieldFormatter::TFieldFormatter(TStyleCollection &styles, const TFormatSettings &settings,
                                 TMergeFlags &flags, Clock clock)
    : m_styles(styles), m_settings(settings), m_flags(flags), m_clock(std::move(clock))
{}

void TFieldFormatter::errorPrompt(const QString &fieldName, const QString &kindWord)
{
    if (m_flags.yesToAll)
        return;
    const auto answer = TUserPrompts::current().message(
        TUserPrompts::Confirmation,
        fieldName + QStringLiteral(" - error reading this field as ") + kindWord +
            QStringLiteral("!\r\nContinue execution?"),
        TUserPrompts::Yes | TUserPrompts::No | TUserPrompts::YesToAll, TUserPrompts::Yes);
    if (answer == TUserPrompts::No)
        m_flags.cancel = true;
    else if (answer == TUserPrompts::YesToAll)
        m_flags.yesToAll = true;
}

void TFieldFormatter::failed(const QString &column, const QString &value, const QString &reason)
{
    if (m_failed)
        m_failed(column, value, reason);
}

int TFieldFormatter::placeholder(const QString &text, TContainer &c, int &index)
{
    // A picture field's placeholder is written in text style 0.
    return replaceByText(text, c, index, -1, false);
}

int TFieldFormatter::formatField(const QString &definitionText, TContainer &container, int &index,
                                 const TDataRecord &record)
{
    const Definition &definition = this->definition(definitionText);
    if (!definition.valid) {
        const int added = placeholder(QStringLiteral("<<DBFldError>>"), container, index);
        failed(QString(), QString(),
               tr("the field definition \"%1\" cannot be read").arg(definitionText));
        errorPrompt(QStringLiteral("Unknown"), QStringLiteral("unknown"));
        return added;
    }
    const QString column = definition.column;
    const QString params = definition.params;
    switch (definition.kind) {
    case fmImage:
        return formatImage(column, params, container, index, record);
    case fmBarcode:
        return formatBarcode(column, params, container, index, record);
    case fmNumber:
        return formatNumber(column, params, container, index, record);
    case fmString:
        return formatString(column, params, container, index, record);
    case fmDateTime:
        return formatDateTime(column, params, container, index, record);
    default:
        return 0; // never formatted: the field keeps its display text
    }
}

const TFieldFormatter::Definition &TFieldFormatter::definition(const QString &text)
{
    auto it = m_definitions.find(text);
    if (it == m_definitions.end()) {
        const TFieldDBTag tag(text);
        Definition read;
        read.valid = tag.valid();
        if (read.valid) {
            read.kind = tag.formatKind();
            read.column = tag.columnName();
            read.params = tag.formatParameters();
        }
        it = m_definitions.insert(text, read);
    }
    return *it;
}

int TFieldFormatter::formatNumber(const QString &column, const QString &params, TContainer &c,
                                  int &index, const TDataRecord &record)
{
    try {
        const TNumberFormatParams number = TNumberFormatParams::read(params);
        if (number.applies) {
            // These four stay as set for the number fields that follow.
            m_settings.currencySymbol = number.currencySymbol;
            m_settings.thousandSeparator = number.thousandsSeparator;
            m_settings.currencyDecimals = number.decimals;
            m_settings.negCurrFormat = number.negativePattern;
        }
        const int field = columnOf(record, column);
        QString text = number.nullText;
        bool negative = false;
        if (!record.isNull(field)) {
            bool ok = false;
            const double value = record.number(field, &ok);
            if (!ok)
                throw FieldFailure{tr("not a number"), record.text(field)};
            negative = value < 0;
            text = formatCurrency(value, m_settings);
        }
        const int itemStyle = c.items.at(size_t(index)).styleNo;
        const int style =
            number.negativeRed && negative && itemStyle >= 0 ? redStyle(m_styles, itemStyle) : -1;
        return replaceByText(text, c, index, style, false);
    } catch (const FieldFailure &failure) {
        failed(column, failure.value, failure.reason);
    } catch (const Exception &error) {
        failed(column, valueText(record, column), error.message());
    }
    const int added = placeholder(QStringLiteral("<<NumberFldError>>"), c, index);
    errorPrompt(column, QStringLiteral("number"));
    return added;
}

int TFieldFormatter::formatString(const QString &column, const QString &params, TContainer &c,
                                  int &index, const TDataRecord &record)
{
    try {
        const TStringFormatParams string = TStringFormatParams::read(params);
        const int field = columnOf(record, column);
        QString text;
        if (!record.isNull(field)) {
            text = record.text(field);
            if (!string.mask.isEmpty()) {
                text = string.rightToLeft ? maskRightToLeft(text, string.mask)
                                          : maskLeftToRight(text, string.mask);
            }
        }
        if (text.isEmpty())
            text = string.nullText;
        return replaceByText(text, c, index, -1, false);
    } catch (const FieldFailure &failure) {
        failed(column, failure.value, failure.reason);
    } catch (const Exception &error) {
        failed(column, valueText(record, column), error.message());
    }
    errorPrompt(column, QStringLiteral("string"));
    return placeholder(QStringLiteral("<<StringFldError>>"), c, index);
}

int TFieldFormatter::formatDateTime(const QString &column, const QString &params, TContainer &c,
                                    int &index, const TDataRecord &record)
{
    const TDateTimeFormatParams dateTime = TDateTimeFormatParams::read(params);
    try {
        const int field = columnOf(record, column);
        QString text;
        if (!record.isNull(field)) {
            QDateTime moment;
            bool ok = false;
            if (dateTime.expiration) {
                const qint64 days = record.integer(field, &ok);
                if (ok)
                    moment = m_clock().addDays(days);
            } else {
                moment = record.dateTime(field, &ok);
            }
            if (!ok || !moment.isValid())
                throw FieldFailure{dateTime.expiration ? tr("not a whole number of days")
                                                       : tr("not a date and time"),
                                   record.text(field)};
            text = ::formatDateTime(dateTime.format.value_or(QString()), moment, m_settings);
        }
        if (text.isEmpty())
            text = dateTime.nullText;
        return replaceByText(text, c, index, -1, false);
    } catch (const FieldFailure &failure) {
        failed(column, failure.value, failure.reason);
    } catch (const Exception &error) {
        failed(column, valueText(record, column), error.message());
    }
    const int added = placeholder(QStringLiteral("<<DateTimeFldError>>"), c, index);
    errorPrompt(column,
                dateTime.expiration ? QStringLiteral("integer") : QStringLiteral("date/time"));
    return added;
}

QString fieldPicturePath(const TTagImageFmt &image, const QString &text)
{
    if (image.contentKind != TTagImageFmt::RelativePath)
        return text;
    QString root = image.rootFolder;
    if (!root.isEmpty() && !root.endsWith(u'/') && !root.endsWith(u'\\'))
        root += QDir::separator();
    return root + text;
}

int TFieldFormatter::formatImage(const QString &column, const QString &params, TContainer &c,
                                 int &index, const TDataRecord &record)
{
    try {
        const TTagImageFmt image = TTagImageFmt::read(params);
        const int field = columnOf(record, column);
        TPicture picture;
        bool loaded = false;
        if (!record.isNull(field)) {
            if (image.contentKind == TTagImageFmt::ColumnHoldsImage) {
                loaded = loadPictureFromBytes(picture, record.bytes(field));
            } else {
                loaded = loadPictureFromFile(picture, fieldPicturePath(image, record.text(field)));
            }
        }
        if (!loaded)
            loaded = loadPictureFromFile(picture, image.defaultImage);
        if (loaded) {
            replacePicture(c, index, picture.graphic);
            return 0;
        }
        const int added = placeholder(QStringLiteral("<<ImgFldError>>"), c, index);
        failed(
            column, valueText(record, column),
            image.defaultImage.isEmpty()
                ? tr("no picture could be loaded from it")
                : tr("no picture could be loaded from it nor from \"%1\"").arg(image.defaultImage));
        errorPrompt(column, QStringLiteral("image"));
        return added;
    } catch (const FieldFailure &failure) {
        failed(column, failure.value, failure.reason);
    } catch (const Exception &error) {
        failed(column, valueText(record, column), error.message());
    }
    const int added = placeholder(QStringLiteral("<<ImageFldError>>"), c, index);
    errorPrompt(column, QStringLiteral("image"));
    return added;
}

void applyBarcodeParams(TAsBarcode &barcode, const TBarcodeFormatParams &params)
{
    if (params.appliesProperties) {
        barcode.setTyp(TBarcodeType(params.typ));
        barcode.setChecksum(params.checksum);
        barcode.setWidth(params.width);
        barcode.setHeight(params.height);
        barcode.setRatio(params.ratio);
        barcode.setModul(params.modul);
        barcode.setAngle(params.angle);
        if (params.textPosition >= 0 && params.textPosition <= 5) {
            barcode.setShowText(bcoCode);
            barcode.setShowTextPosition(TShowTextPosition(params.textPosition));
        } else {
            barcode.setShowText(bcoNone);
        }
        QFont font = barcode.ShowTextFont();
        if (!params.fontName.isEmpty())
            font.setFamily(params.fontName);
        font.setPointSize(qMax(1, params.fontSize));
        barcode.setShowTextFont(font, barcode.ShowTextFontColor());
    }
    barcode.setColorBar(colorFromWindowsValue(params.colorBar));
    barcode.setColor(colorFromWindowsValue(params.color));
}

QImage paintBarcodeImage(TAsBarcode &barcode)
{
    QImage image(qMax(1, barcode.BoundsWidth()), qMax(1, barcode.BoundsHeight()),
                 QImage::Format_RGB32);
    image.fill(barcode.Color());
    QPainter painter(&image);
    barcode.PaintBarcode(painter);
    return image;
}

T2DOptions options2DOf(const TBarcodeFormatParams &params)
{
    T2DOptions options;
    options.symbology = params.symbology2D;
    options.errorCorrection = params.errorCorrection2D;
    options.moduleSize = params.moduleSize2D;
    options.quietZone = params.quietZone2D;
    return options;
}

namespace {

// A two-dimensional code at its module size, turned by the stored angle (0, 90 or -90).
TGraphicPtr graphic2D(const TBarcodeFormatParams &params, const QString &text)
{
    const T2DOptions options = options2DOf(params);
    auto symbol = std::make_shared<const T2DSymbol>(encode2D(options, text));
    const QSize upright = symbol2DPixelSize(*symbol, options);
    const int angle = params.angle == 90 || params.angle == -90 ? params.angle : 0;
    const QSize size = angle ? upright.transposed() : upright;
    const QColor dark = colorFromWindowsValue(params.colorBar);
    const QColor light = colorFromWindowsValue(params.color);
    return TGraphic::fromDrawing(
        size, [symbol, options, upright, size, angle, dark, light](QPainter &painter) {
            painter.save();
            // Counter-clockwise like the linear codes: 90 reads upward.
            painter.translate(size.width() / 2.0, size.height() / 2.0);
            painter.rotate(-angle);
            paint2DSymbol(
                painter, *symbol, options,
                QRectF(QPointF(-upright.width() / 2.0, -upright.height() / 2.0), QSizeF(upright)),
                dark, light);
            painter.restore();
        });
}

} // namespace

TGraphicPtr barcodeGraphic(const TBarcodeFormatParams &params, const QString &text)
{
    if (params.symbology2D != 0)
        return graphic2D(params, text);
    auto barcode = std::make_shared<TAsBarcode>();
    applyBarcodeParams(*barcode, params);
    barcode->setText(text);
    // Measuring encodes: a text the symbology refuses fails here, not when a page is painted.
    const QSize size(qMax(1, barcode->BoundsWidth()), qMax(1, barcode->BoundsHeight()));
    const QFont font = barcode->ShowTextFont();
    return TGraphic::fromDrawing(size, [barcode, font, size](QPainter &painter) {
        // The caption's points are those of the 96-dpi bitmap; the painter's scale already
        // carries them to the device, so its own resolution must not enlarge them again.
        const QPaintDevice *device = painter.device();
        QFont scaled = font;
        if (device && device->logicalDpiY() > 0)
            scaled.setPointSizeF(font.pointSizeF() * 96.0 / device->logicalDpiY());
        barcode->setShowTextFont(scaled, barcode->ShowTextFontColor());
        painter.setPen(Qt::NoPen);
        painter.setBrush(barcode->Color());
        painter.drawRect(QRect(QPoint(0, 0), size));
        // A caption wider than the bars would reach beyond the picture, where its bitmap ends.
        const bool caption = barcode->ShowText() != bcoNone;
        if (caption) {
            painter.save();
            painter.setClipRect(QRect(QPoint(0, 0), size), Qt::IntersectClip);
        }
        try {
            barcode->PaintBarcode(painter);
        } catch (const Exception &) {
            // The text encoded when the picture was made; should it ever stop doing so, the
            // picture stays blank rather than breaking the page around it.
        }
        if (caption)
            painter.restore();
    });
}

int TFieldFormatter::formatBarcode(const QString &column, const QString &params, TContainer &c,
                                   int &index, const TDataRecord &record)
{
    try {
        const int field = columnOf(record, column);
        const TGraphicPtr graphic =
            barcodeGraphic(TBarcodeFormatParams::read(params, QLocale()),
                           record.isNull(field) ? QStringLiteral("0") : record.text(field));
        TItem &item = c.items.at(size_t(index));
        if (!item.isPicture())
            throw FieldFailure{tr("the barcode field is not a picture"), QString()};
        // The bitmap is the barcode's own size: only name and alignment of the field carry over.
        item.extra = {};
        replacePicture(c, index, graphic);
        return 0;
    } catch (const FieldFailure &failure) {
        failed(column, failure.value, failure.reason);
    } catch (const Exception &error) {
        failed(column, valueText(record, column), error.message());
    }
    const int added = placeholder(QStringLiteral("<<BarCodeFldError>>"), c, index);
    errorPrompt(column, QStringLiteral("barcode"));
    return added;
}
