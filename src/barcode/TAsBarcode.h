#pragma once

#include "BarcodeEncoder.h"
#include "BarcodeTypes.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPoint>
#include <QString>

#include <array>

class QPainter;

// The barcode component: a text, a symbology and the drawing settings. It has no window; the
// caller makes an image of BoundsWidth() x BoundsHeight() (Left and Top at 0) and paints on it
// with PaintBarcode(). Nothing is cached: every width, bounds and paint call encodes again.
class TAsBarcode : public QObject
{
    Q_OBJECT
public:
    enum TElementKind
    {
        ekSpace,
        ekBar,
        ekShortBar
    };
    struct TElement
    {
        int width; // pixels, the element's width class
        TElementKind kind;
    };

    explicit TAsBarcode(QObject *parent = nullptr);

    // Setters of the notifying properties call OnChange only when the value changes; setModul
    // accepts 1..49 only and notifies on every accepted value; setShowTextFont always
    // notifies; Color, ColorBar and CheckSumMethod never do.
    int Height() const { return m_height; }
    void setHeight(int height);
    QString Text() const { return m_text; }
    void setText(const QString &text);
    int Top() const { return m_top; }
    void setTop(int top);
    int Left() const { return m_left; }
    void setLeft(int left);
    int Modul() const { return m_modul; }
    void setModul(int modul);
    double Ratio() const { return m_ratio; }
    void setRatio(double ratio);
    TBarcodeType Typ() const { return m_typ; }
    void setTyp(TBarcodeType typ);
    bool Checksum() const { return m_checksum; }
    void setChecksum(bool checksum);
    TCheckSumMethod CheckSumMethod() const { return m_checkSumMethod; }
    void setCheckSumMethod(TCheckSumMethod method) { m_checkSumMethod = method; }
    double Angle() const { return m_angle; }
    void setAngle(double angle);
    TBarcodeOption ShowText() const { return m_showText; }
    void setShowText(TBarcodeOption showText);
    // The caption font; its colour is the pen colour of the caption.
    const QFont &ShowTextFont() const { return m_font; }
    const QColor &ShowTextFontColor() const { return m_fontColor; }
    void setShowTextFont(const QFont &font, const QColor &color = QColor(Qt::black));
    TShowTextPosition ShowTextPosition() const { return m_showTextPosition; }
    void setShowTextPosition(TShowTextPosition position);
    QColor Color() const { return m_color; }
    void setColor(const QColor &color) { m_color = color; }
    QColor ColorBar() const { return m_colorBar; }
    void setColorBar(const QColor &color) { m_colorBar = color; }

    // Total width in pixels of the encoded barcode (encodes).
    int Width();
    // Changes Modul so that the width comes near `width`, as far as a whole Modul allows.
    void setWidth(int width);

    // Applies the symbology's ratio limits (through setRatio), recomputes the width classes and
    // encodes Text, which may be rewritten. Raises EBarcodeError or EConvertError.
    QByteArray EncodeElements();
    // The text the caption shows, as the last encoding left it.
    QString printedText() const { return m_printedText; }
    // Width in pixels (by the width classes of the last encoding) and kind of one element.
    TElement ElementWidth(char element) const;
    // Width class 0..3 in pixels, as the last encoding computed it.
    int widthClass(int widthClass) const { return m_widthClasses.at(widthClass); }
    QString TypeName() const;
    QString AppendCheckDigit(const QString &digits) const;
    QString PadDigits(int n) const;

    int BoundsWidth();
    int BoundsHeight();
    // Encodes and paints the bars and, unless ShowText is bcoNone, the caption. The painter's
    // pen, brush, font and transformation are as before afterwards. An encoding error leaves
    // the canvas untouched.
    void PaintBarcode(QPainter &canvas);

    // Barcode coordinates rotated by Angle, rounded to whole pixels (halves to even).
    QPoint RotatePoint(int x, int y) const;
    // The shift that brings a rotated W x H barcode into the positive quadrant.
    QPoint QuadrantOffset(int w, int h) const;

signals:
    void OnChange(TAsBarcode *sender);

private:
    void changed();
    void computeModuleWidths();
    int widthOf(const QByteArray &elements) const;
    void paintBars(const QByteArray &elements, QPainter &canvas, int w);
    void paintCaption(QPainter &canvas, int w);

    int m_height = 50;
    QString m_text;
    int m_top = 0;
    int m_left = 0;
    int m_modul = 1;
    double m_ratio = 2.0;
    TBarcodeType m_typ = bcCodeEAN13;
    bool m_checksum = false;
    TCheckSumMethod m_checkSumMethod = csmModulo10;
    double m_angle = 0.0;
    TBarcodeOption m_showText = bcoNone;
    QFont m_font;
    QColor m_fontColor = Qt::black;
    TShowTextPosition m_showTextPosition = stpTopLeft;
    QColor m_color = Qt::white;
    QColor m_colorBar = Qt::black;

    std::array<int, 4> m_widthClasses{};
    QString m_printedText;
};

// Rounds to the nearest integer, halves to even; NaN gives 0 and values beyond the int range
// the nearest end of it.
int roundHalfEven(double value);
