#include "TAsBarcode.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <climits>
#include <cmath>

int roundHalfEven(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= double(INT_MAX))
        return INT_MAX;
    if (value <= double(INT_MIN))
        return INT_MIN;
    const double floor = std::floor(value);
    const double fraction = value - floor;
    double result = floor;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(floor, 2.0) != 0.0))
        result += 1.0;
    return int(result);
}

namespace {

struct SinCos
{
    double s;
    double c;
};

// Whole quarter turns are exact: cos(90 degrees) computed in radians is 6e-17, not 0, and
// that would tip the half-pixel roundings of the bounds and the quadrant offset.
SinCos sinCosDegrees(double degrees)
{
    const double turn = std::fmod(degrees, 360.0);
    if (std::isfinite(turn) && std::fmod(turn, 90.0) == 0.0) {
        static const SinCos quarter[4] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
        return quarter[(int(turn / 90.0) + 4) % 4];
    }
    const double alpha = degrees / 180.0 * M_PI;
    return {std::sin(alpha), std::cos(alpha)};
}

int clampToInt(qint64 value)
{
    return int(qBound(qint64(INT_MIN), value, qint64(INT_MAX)));
}

struct RatioLimits
{
    double minimum;
    double maximum;
};

// The narrow/wide symbologies keep Ratio within limits; MSI and PostNet take any ratio.
// EAN/UPC, Code 128 and Code 93 write elements of one to four modules as width classes 0..3:
// they stay whole modules (class 1 two, class 2 three, class 3 four) only at Ratio 2, and any
// other ratio paints bars that no scanner reads as the data, so Ratio is held at 2 for them.
bool ratioLimits(int typ, RatioLimits &limits)
{
    switch (typ) {
    case bcCode_2_5_interleaved:
    case bcCode_2_5_industrial:
    case bcCode39:
    case bcCode39Extended:
    case bcCodeCodabar:
        limits = {2.0, 3.0};
        return true;
    case bcCode_2_5_matrix:
        limits = {2.25, 3.0};
        return true;
    case bcCodeEAN8:
    case bcCodeEAN13:
    case bcCodeUPC_A:
    case bcCodeUPC_E0:
    case bcCodeUPC_E1:
    case bcCodeUPC_Supp2:
    case bcCodeUPC_Supp5:
    case bcCode128A:
    case bcCode128B:
    case bcCode128C:
    case bcCode93:
    case bcCode93Extended:
    case bcCodeEAN128A:
    case bcCodeEAN128B:
    case bcCodeEAN128C:
        limits = {2.0, 2.0};
        return true;
    default:
        return false;
    }
}

// The width classes were signed 8-bit values; they saturate at 0..127 instead of wrapping,
// so that no element gets a negative width.
int limitWidthClass(qint64 value)
{
    return int(qBound(qint64(0), value, qint64(127)));
}

} // namespace

TAsBarcode::TAsBarcode(QObject *parent) : QObject(parent)
{
    m_font.setFamily(QStringLiteral("Arial"));
    computeModuleWidths();
}

void TAsBarcode::changed()
{
    emit OnChange(this);
}

void TAsBarcode::setHeight(int height)
{
    if (height != m_height) {
        m_height = height;
        changed();
    }
}

void TAsBarcode::setText(const QString &text)
{
    if (text != m_text) {
        m_text = text;
        changed();
    }
}

void TAsBarcode::setTop(int top)
{
    if (top != m_top) {
        m_top = top;
        changed();
    }
}

void TAsBarcode::setLeft(int left)
{
    if (left != m_left) {
        m_left = left;
        changed();
    }
}

void TAsBarcode::setModul(int modul)
{
    if (modul >= 1 && modul <= 49) {
        m_modul = modul;
        changed();
    }
}

void TAsBarcode::setRatio(double ratio)
{
    if (ratio != m_ratio) {
        m_ratio = ratio;
        changed();
    }
}

void TAsBarcode::setTyp(TBarcodeType typ)
{
    if (typ != m_typ) {
        m_typ = typ;
        changed();
    }
}

void TAsBarcode::setChecksum(bool checksum)
{
    if (checksum != m_checksum) {
        m_checksum = checksum;
        changed();
    }
}

void TAsBarcode::setAngle(double angle)
{
    if (angle != m_angle) {
        m_angle = angle;
        changed();
    }
}

void TAsBarcode::setShowText(TBarcodeOption showText)
{
    if (showText != m_showText) {
        m_showText = showText;
        changed();
    }
}

void TAsBarcode::setShowTextFont(const QFont &font, const QColor &color)
{
    m_font = font;
    m_fontColor = color;
    changed();
}

void TAsBarcode::setShowTextPosition(TShowTextPosition position)
{
    if (position != m_showTextPosition) {
        m_showTextPosition = position;
        changed();
    }
}

void TAsBarcode::computeModuleWidths()
{
    RatioLimits limits;
    if (ratioLimits(m_typ, limits)) {
        if (m_ratio < limits.minimum)
            setRatio(limits.minimum);
        if (m_ratio > limits.maximum)
            setRatio(limits.maximum);
    }
    // A ratio without limits may be anything, NaN included; limit before converting.
    const double wide = double(m_modul) * m_ratio;
    const qint64 wideClass =
        std::isnan(wide) ? 0 : qint64(roundHalfEven(qBound(-1.0, wide, 128.0)));
    m_widthClasses[0] = limitWidthClass(m_modul);
    m_widthClasses[1] = limitWidthClass(wideClass);
    m_widthClasses[2] = limitWidthClass(qint64(m_widthClasses[1]) * 3 / 2);
    m_widthClasses[3] = limitWidthClass(qint64(m_widthClasses[1]) * 2);
}

QByteArray TAsBarcode::EncodeElements()
{
    computeModuleWidths();
    // The digits-only filter sticks to Text even when the symbology then refuses the text;
    // a letter is refused before it (the encoder says why) and Text keeps it.
    if (isValidBarcodeType(m_typ) && BCdata[m_typ].digitsOnly &&
        std::none_of(m_text.begin(), m_text.end(), [](QChar c) { return c.isLetter(); })) {
        m_text.removeIf([](QChar c) { return c < QLatin1Char('0') || c > QLatin1Char('9'); });
    }
    TEncodedBarcode encoded = encodeBarcode(m_typ, m_text, m_checksum, m_checkSumMethod);
    m_text = encoded.text;
    m_printedText = encoded.printedText;
    return encoded.elements;
}

TAsBarcode::TElement TAsBarcode::ElementWidth(char element) const
{
    if (element >= '0' && element <= '3')
        return {m_widthClasses[element - '0'], ekSpace};
    if (element >= '5' && element <= '8')
        return {m_widthClasses[element - '5'], ekBar};
    if (element >= 'A' && element <= 'D')
        return {m_widthClasses[element - 'A'], ekShortBar};
    throw EBarcodeError(
        QCoreApplication::translate("TAsBarcode", "%1: internal error").arg(barcodeClassName()));
}

QString TAsBarcode::TypeName() const
{
    if (!isValidBarcodeType(m_typ)) {
        throw EBarcodeError(QCoreApplication::translate("TAsBarcode", "%1: invalid bar code")
                                .arg(barcodeClassName()));
    }
    return QString::fromLatin1(BCdata[m_typ].name);
}

QString TAsBarcode::AppendCheckDigit(const QString &digits) const
{
    return appendCheckDigit(digits, m_checkSumMethod);
}

QString TAsBarcode::PadDigits(int n) const
{
    return padDigits(m_text, n);
}

int TAsBarcode::widthOf(const QByteArray &elements) const
{
    qint64 total = 0;
    for (const char element : elements)
        total += ElementWidth(element).width;
    return clampToInt(total);
}

int TAsBarcode::Width()
{
    return widthOf(EncodeElements());
}

void TAsBarcode::setWidth(int width)
{
    const int current = Width();
    if (current > 0) {
        // A quotient outside 1..49 leaves Modul as it is; so does one beyond int.
        const qint64 modul = qint64(width) * m_modul / current;
        if (modul >= INT_MIN && modul <= INT_MAX)
            setModul(int(modul));
    }
}

int TAsBarcode::BoundsWidth()
{
    const int w = Width();
    const SinCos a = sinCosDegrees(m_angle);
    return roundHalfEven(w * std::fabs(a.c) + m_height * std::fabs(a.s) + 0.5);
}

int TAsBarcode::BoundsHeight()
{
    const int w = Width();
    const SinCos a = sinCosDegrees(m_angle);
    return roundHalfEven(w * std::fabs(a.s) + m_height * std::fabs(a.c) + 0.5);
}

QPoint TAsBarcode::RotatePoint(int x, int y) const
{
    const SinCos a = sinCosDegrees(m_angle);
    return QPoint(roundHalfEven(x * a.c + y * a.s), roundHalfEven(-x * a.s + y * a.c));
}

QPoint TAsBarcode::QuadrantOffset(int w, int h) const
{
    const SinCos a = sinCosDegrees(m_angle);
    const double s = a.s;
    const double c = a.c;
    qint64 dx;
    qint64 dy;
    if (s >= 0 && c >= 0) {
        dx = 0;
        dy = roundHalfEven(w * s);
    } else if (s >= 0) {
        dx = -qint64(roundHalfEven(w * c));
        dy = roundHalfEven(w * s - h * c);
    } else if (c >= 0) {
        dx = -qint64(roundHalfEven(h * s));
        dy = 0;
    } else {
        dx = -qint64(roundHalfEven(w * c)) - roundHalfEven(h * s);
        dy = -qint64(roundHalfEven(h * c));
    }
    return QPoint(clampToInt(dx), clampToInt(dy));
}

void TAsBarcode::PaintBarcode(QPainter &canvas)
{
    // Encoding first: an error leaves the canvas as it was.
    const QByteArray elements = EncodeElements();
    const int w = widthOf(elements);
    // Saves pen, brush and font (and the transformation the caption rotates).
    struct Restore
    {
        QPainter &painter;
        ~Restore() { painter.restore(); }
    };
    canvas.save();
    const Restore restore{canvas};
    paintBars(elements, canvas, w);
    if (m_showText != bcoNone)
        paintCaption(canvas, w);
}

void TAsBarcode::paintBars(const QByteArray &elements, QPainter &canvas, int w)
{
    const int h = m_height;
    // The bars cover the pixel columns 0 .. W - 1, so their rotated extent is W - 1 long:
    // shifting by the offset of W would push the first column out of the bounds whenever
    // W + 0.5 rounds down (at 90 degrees, the whole first module of an even-width symbol).
    const QPoint offset = QuadrantOffset(qMax(w - 1, 0), h);
    const int originX = clampToInt(qint64(m_left) + offset.x());
    const int originY = clampToInt(qint64(m_top) + offset.y());

    canvas.setRenderHint(QPainter::Antialiasing, false);
    // Unrotated, each element's polygon is an axis-aligned rectangle: filling it directly is
    // the same pixels (outline included) at a fraction of the cost.
    const bool upright = m_angle == 0.0;
    // The background rectangle stays at the canvas origin, unrotated, whatever Left, Top and
    // Angle say. Upright, it is painted with the elements below.
    if (!upright)
        canvas.fillRect(QRect(0, 0, w, h), m_color);

    // Any int is a valid Height, so the arithmetic runs in 64 bits.
    const qint64 shortTop = h - (2 * qint64(h)) / 5;
    QPen pen(m_colorBar, 1);
    if (!upright) {
        canvas.setPen(pen);
        canvas.setBrush(m_colorBar);
    }
    QColor current = m_colorBar;
    // Upright elements are filled in two batches, one per colour: on a PDF or a printer each
    // batch is a single path instead of a graphics state and a fill for every element.
    QList<QRect> bars;
    QList<QRect> spaces;
    qint64 x = 0;
    for (const char element : elements) {
        const TElement e = ElementWidth(element);
        if (e.width <= 0)
            continue;
        const QColor &color = e.kind == ekSpace ? m_color : m_colorBar;
        const int y0 = clampToInt(e.kind == ekShortBar ? shortTop : 0);
        const int x0 = clampToInt(x);
        const int x1 = clampToInt(x + e.width - 1);
        if (upright) {
            (e.kind == ekSpace ? spaces : bars)
                .append(QRect(
                    QPoint(clampToInt(qint64(originX) + x0), clampToInt(qint64(originY) + y0)),
                    QPoint(clampToInt(qint64(originX) + x1), clampToInt(qint64(originY) + h))));
        } else {
            if (color != current) {
                current = color;
                pen.setColor(color);
                canvas.setPen(pen);
                canvas.setBrush(color);
            }
            const QPoint corners[4] = {RotatePoint(x0, y0), RotatePoint(x0, h), RotatePoint(x1, h),
                                       RotatePoint(x1, y0)};
            QPoint moved[4];
            for (int i = 0; i < 4; ++i) {
                moved[i] = QPoint(clampToInt(qint64(corners[i].x()) + originX),
                                  clampToInt(qint64(corners[i].y()) + originY));
            }
            canvas.drawPolygon(moved, 4);
        }
        x += e.width;
    }
    if (upright) {
        canvas.setPen(Qt::NoPen);
        canvas.setBrush(m_color);
        if (originX == 0 && originY == 0) {
            // The background holds the spaces but for their last row (the elements reach one
            // row below it): one row more paints the same.
            canvas.drawRect(QRect(0, 0, w, h + 1));
        } else {
            canvas.drawRect(QRect(0, 0, w, h));
            canvas.drawRects(spaces.constData(), int(spaces.size()));
        }
        canvas.setBrush(m_colorBar);
        canvas.drawRects(bars.constData(), int(bars.size()));
    }
}

void TAsBarcode::paintCaption(QPainter &canvas, int w)
{
    const QFont &font = m_font;
    canvas.setFont(font);
    const QFontMetrics metrics(font, canvas.device());
    // The font is rotated with the bars, in whole tenths of a degree.
    const double rotation = roundHalfEven(m_angle * 10.0) / 10.0;

    const qint64 l = m_left;
    const qint64 t = m_top;
    const qint64 h = m_height;
    const QString code = m_printedText;
    const qint64 tw = metrics.horizontalAdvance(code);
    const qint64 th = metrics.height();
    const qint64 half = (qint64(w) - tw) / 2;

    const auto draw = [&](qint64 x, qint64 y, const QString &text) {
        const int width = metrics.horizontalAdvance(text);
        canvas.save();
        canvas.translate(clampToInt(x), clampToInt(y));
        canvas.rotate(-rotation);
        // The text cell stands on the background colour, over the bars.
        canvas.fillRect(QRect(0, 0, width, int(th)), m_color);
        canvas.setPen(m_fontColor);
        canvas.setBrush(m_color);
        canvas.drawText(QPoint(0, metrics.ascent()), text);
        canvas.restore();
    };

    if (m_showText == bcoCode || m_showText == bcoBoth) {
        qint64 x = 0;
        qint64 y = 0;
        const bool top = m_showTextPosition == stpTopLeft || m_showTextPosition == stpTopRight ||
                         m_showTextPosition == stpTopCenter;
        const int column = m_showTextPosition % 3; // 0 left, 1 right, 2 centre
        if (m_angle == 90.0) {
            x = top ? l : l + h - th;
            y = column == 0 ? t + w : column == 1 ? t + tw : t + w - half;
        } else if (m_angle == -90.0) {
            x = top ? l + h : l + th;
            y = column == 0 ? t : column == 1 ? t + w - tw : t + half;
        } else {
            x = column == 0 ? l : column == 1 ? l + w - tw : l + half;
            y = top ? t : t + h - th;
        }
        draw(x, y, code);
    }
    if (m_showText == bcoTyp || m_showText == bcoBoth) {
        // A font given in points has a negative height attribute, as the platform defines it,
        // which puts the name above Top.
        const int dpi = canvas.device() ? canvas.device()->logicalDpiY() : 96;
        const int heightAttribute = font.pixelSize() > 0
                                        ? font.pixelSize()
                                        : -roundHalfEven(font.pointSizeF() * dpi / 72.0);
        draw(l, t + roundHalfEven(2.5 * heightAttribute), TypeName());
    }
}
