// The component around the encoders: properties and notification, widths and bounds, and the
// pixels PaintBarcode leaves on an image.
#include "TAsBarcode.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>

namespace {

const QRgb Untouched = qRgb(128, 128, 128);

// The image every caller makes: BoundsWidth x BoundsHeight. Filled grey so that pixels the
// barcode leaves alone can be told apart from its white spaces.
QImage paint(TAsBarcode &barcode, QSize size = QSize())
{
    // The default size is invalid and gives the bounds; callers pass a size to see pixels outside
    // the bounds or past the bars.
    if (!size.isValid())
        size = QSize(barcode.BoundsWidth(), barcode.BoundsHeight());
    QImage image(size, QImage::Format_RGB32);
    image.fill(Untouched);
    QPainter painter(&image);
    barcode.PaintBarcode(painter);
    return image;
}

// Per column of the unrotated barcode: its element, widened to pixels.
QByteArray elementPerPixel(TAsBarcode &barcode)
{
    const QByteArray elements = barcode.EncodeElements();
    QByteArray columns;
    // Each element character is repeated by its pixel width, so an element two pixels wide yields
    // two equal bytes and the result has one byte per column.
    for (const char e : elements)
        columns += QByteArray(barcode.ElementWidth(e).width, e);
    return columns;
}

bool isBar(char element)
{
    // Element characters from '5' upward are bars; lower ones are spaces.
    return element >= '5';
}

bool isShortBar(char element)
{
    // Since 'A' sorts after '5', every short bar also counts as a bar.
    return element >= 'A';
}

} // namespace

class TestAsBarcode : public QObject
{
    Q_OBJECT
private slots:
    void defaults();
    void changeNotification();
    void width_data();
    void width();
    void assignWidth();
    void roundHalfEven_data();
    void roundHalfEven();
    void bounds_data();
    void bounds();
    void rotation_data();
    void rotation();
    void pixelsAtRightAngles_data();
    void pixelsAtRightAngles();
    void startBarInsideTheBounds_data();
    void startBarInsideTheBounds();
    void leftAndTopShiftTheBars();
    void postNetShortBars();
    void uprightMatchesFullTurn();
    void captionPositions_data();
    void captionPositions();
    void captionWiderThanBarcode();
    void typeNameBelowOrAboveTop();
    void painterStateRestored();
    void errorPaintsNothing();
};

void TestAsBarcode::defaults()
{
    // A const object, so each of these getters must be callable on a const barcode.
    const TAsBarcode barcode;
    QCOMPARE(barcode.Height(), 50);
    QCOMPARE(barcode.Text(), QString());
    QCOMPARE(barcode.Top(), 0);
    QCOMPARE(barcode.Left(), 0);
    QCOMPARE(barcode.Modul(), 1);
    QCOMPARE(barcode.Ratio(), 2.0);
    QCOMPARE(barcode.Typ(), bcCodeEAN13);
    QCOMPARE(barcode.Checksum(), false);
    QCOMPARE(barcode.CheckSumMethod(), csmModulo10);
    QCOMPARE(barcode.Angle(), 0.0);
    QCOMPARE(barcode.ShowText(), bcoNone);
    QCOMPARE(barcode.ShowTextFont().family(), QStringLiteral("Arial"));
    QCOMPARE(barcode.ShowTextPosition(), stpTopLeft);
    QCOMPARE(barcode.Color(), QColor(Qt::white));
    QCOMPARE(barcode.ColorBar(), QColor(Qt::black));
}

void TestAsBarcode::changeNotification()
{
    TAsBarcode barcode;
    QSignalSpy spy(&barcode, &TAsBarcode::OnChange);
    // Clears the spy, runs the assignment and returns how many change signals it emitted.
    const auto count = [&](const std::function<void()> &assign) {
        spy.clear();
        assign();
        return int(spy.count());
    };
    // Notifying properties: once for a new value, never for the same one.
    QCOMPARE(count([&] { barcode.setHeight(50); }), 0);
    QCOMPARE(count([&] { barcode.setHeight(60); }), 1);
    QCOMPARE(count([&] { barcode.setText(QString()); }), 0);
    QCOMPARE(count([&] { barcode.setText(QStringLiteral("1")); }), 1);
    QCOMPARE(count([&] { barcode.setTop(0); }), 0);
    QCOMPARE(count([&] { barcode.setTop(3); }), 1);
    QCOMPARE(count([&] { barcode.setLeft(0); }), 0);
    QCOMPARE(count([&] { barcode.setLeft(3); }), 1);
    QCOMPARE(count([&] { barcode.setRatio(2.0); }), 0);
    QCOMPARE(count([&] { barcode.setRatio(2.5); }), 1);
    QCOMPARE(count([&] { barcode.setTyp(bcCodeEAN13); }), 0);
    QCOMPARE(count([&] { barcode.setTyp(bcCode39); }), 1);
    QCOMPARE(count([&] { barcode.setChecksum(false); }), 0);
    QCOMPARE(count([&] { barcode.setChecksum(true); }), 1);
    QCOMPARE(count([&] { barcode.setAngle(0.0); }), 0);
    QCOMPARE(count([&] { barcode.setAngle(90.0); }), 1);
    QCOMPARE(count([&] { barcode.setShowText(bcoNone); }), 0);
    QCOMPARE(count([&] { barcode.setShowText(bcoCode); }), 1);
    QCOMPARE(count([&] { barcode.setShowTextPosition(stpTopLeft); }), 0);
    QCOMPARE(count([&] { barcode.setShowTextPosition(stpBottomRight); }), 1);
    // Modul notifies on every accepted value, equal or not, and ignores the rest.
    QCOMPARE(count([&] { barcode.setModul(1); }), 1);
    QCOMPARE(count([&] { barcode.setModul(49); }), 1);
    QCOMPARE(count([&] { barcode.setModul(0); }), 0);
    QCOMPARE(count([&] { barcode.setModul(50); }), 0);
    // 1 and 49 are accepted and 0 and 50 refused, so the last accepted value stays.
    QCOMPARE(barcode.Modul(), 49);
    // The font always notifies; plain fields never do.
    QCOMPARE(count([&] { barcode.setShowTextFont(barcode.ShowTextFont()); }), 1);
    QCOMPARE(count([&] { barcode.setColor(Qt::red); }), 0);
    QCOMPARE(count([&] { barcode.setColorBar(Qt::blue); }), 0);
    QCOMPARE(count([&] { barcode.setCheckSumMethod(csmNone); }), 0);
    // The notification names its sender.
    spy.clear();
    barcode.setHeight(70);
    QCOMPARE(spy.count(), 1);
    // The signal's first argument is the barcode itself.
    QCOMPARE(spy.first().first().value<TAsBarcode *>(), &barcode);
}

void TestAsBarcode::width_data()
{
    QTest::addColumn<int>("typ");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("modul");
    QTest::addColumn<int>("expected");

    // Module counts of the published symbols at Ratio 2.
    QTest::newRow("EAN-13 95 modules") << int(bcCodeEAN13) << "" << 1 << 95;
    QTest::newRow("EAN-8 67 modules") << int(bcCodeEAN8) << "" << 1 << 67;
    QTest::newRow("UPC-E 51 modules") << int(bcCodeUPC_E0) << "" << 1 << 51;
    QTest::newRow("Code 128 B A: 3 x 11 + 13") << int(bcCode128B) << "A" << 1 << 46;
    // Modul multiplies every width: 2 x 95 = 190.
    QTest::newRow("EAN-13 at Modul 2") << int(bcCodeEAN13) << "" << 2 << 190;
    // 3 + 15 per digit + 1 (narrow bars, spaces of two).
    QTest::newRow("PostNet six digits") << int(bcCodePostNet) << "123456" << 1 << 94;
}

void TestAsBarcode::width()
{
    QFETCH(int, typ);
    QFETCH(QString, text);
    QFETCH(int, modul);
    QFETCH(int, expected);
    TAsBarcode barcode;
    barcode.setTyp(TBarcodeType(typ));
    barcode.setText(text);
    barcode.setModul(modul);
    QCOMPARE(barcode.Width(), expected);
    // The painted bars end in the last column of the width and not one further.
    const QImage image = paint(barcode, QSize(expected + 2, 51));
    // The last column of the width is black, and the next one stays grey.
    QCOMPARE(image.pixel(expected - 1, 0), qRgb(0, 0, 0));
    QCOMPARE(image.pixel(expected, 0), Untouched);
}

void TestAsBarcode::assignWidth()
{
    TAsBarcode barcode;
    QSignalSpy spy(&barcode, &TAsBarcode::OnChange);
    barcode.setWidth(200); // 200 * 1 / 95 = 2
    QCOMPARE(barcode.Modul(), 2);
    QCOMPARE(barcode.Width(), 190);
    QCOMPARE(spy.count(), 1);
    barcode.setWidth(50); // 50 * 2 / 190 = 0: refused
    QCOMPARE(barcode.Modul(), 2);
    // Back at Modul 1, width 50 gives 0 again and is refused, so Modul stays 1.
    barcode.setModul(1);
    barcode.setWidth(50);
    QCOMPARE(barcode.Modul(), 1);
    // A product beyond 32 bits must not wrap into the accepted range.
    barcode.setModul(49);
    barcode.setWidth(INT_MAX);
    QCOMPARE(barcode.Modul(), 49);
}

void TestAsBarcode::roundHalfEven_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("expected");
    // Halves go to the even neighbour: 0.5 to 0, 1.5 and 2.5 to 2, -27.5 to -28; other values
    // round to the nearest.
    QTest::newRow("0.5") << 0.5 << 0;
    QTest::newRow("1.5") << 1.5 << 2;
    QTest::newRow("2.5") << 2.5 << 2;
    QTest::newRow("2.51") << 2.51 << 3;
    QTest::newRow("-0.5") << -0.5 << 0;
    QTest::newRow("-1.5") << -1.5 << -2;
    QTest::newRow("-27.5") << -27.5 << -28;
    QTest::newRow("-2.4") << -2.4 << -2;
    // NaN gives 0, and values beyond the int range clamp to INT_MAX or INT_MIN.
    QTest::newRow("NaN") << std::nan("") << 0;
    QTest::newRow("huge") << 1e300 << INT_MAX;
    QTest::newRow("-huge") << -1e300 << INT_MIN;
}

void TestAsBarcode::roundHalfEven()
{
    QFETCH(double, value);
    QFETCH(int, expected);
    // The global prefix is needed because inside this slot the unqualified name would find the
    // slot itself.
    QCOMPARE(::roundHalfEven(value), expected);
}

void TestAsBarcode::bounds_data()
{
    QTest::addColumn<int>("typ");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("angle");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");

    // W + 0.5 rounded with halves to even: 95.5 -> 96, 94.5 -> 94.
    QTest::newRow("95 wide at 0") << int(bcCodeEAN13) << "" << 0.0 << 96 << 50;
    QTest::newRow("94 wide at 0") << int(bcCodePostNet) << "123456" << 0.0 << 94 << 50;
    // At 90 and -90 degrees width and height swap: 50 wide and 96 high.
    QTest::newRow("95 wide at 90") << int(bcCodeEAN13) << "" << 90.0 << 50 << 96;
    QTest::newRow("95 wide at -90") << int(bcCodeEAN13) << "" << -90.0 << 50 << 96;
    QTest::newRow("95 wide at 180") << int(bcCodeEAN13) << "" << 180.0 << 96 << 50;
    // 450 degrees behaves like 90.
    QTest::newRow("95 wide at 450") << int(bcCodeEAN13) << "" << 450.0 << 50 << 96;
    // (95 + 50) * 0.7071 + 0.5 = 103.03
    QTest::newRow("95 wide at 45") << int(bcCodeEAN13) << "" << 45.0 << 103 << 103;
}

void TestAsBarcode::bounds()
{
    QFETCH(int, typ);
    QFETCH(QString, text);
    QFETCH(double, angle);
    QFETCH(int, width);
    QFETCH(int, height);
    TAsBarcode barcode;
    barcode.setTyp(TBarcodeType(typ));
    barcode.setText(text);
    barcode.setAngle(angle);
    QCOMPARE(barcode.BoundsWidth(), width);
    QCOMPARE(barcode.BoundsHeight(), height);
}

void TestAsBarcode::rotation_data()
{
    QTest::addColumn<double>("angle");
    QTest::addColumn<QPoint>("rotated");  // RotatePoint(10, 3)
    QTest::addColumn<QPoint>("quadrant"); // QuadrantOffset(95, 50)

    // The rows fit X = x cos a + y sin a and Y = y cos a - x sin a, rounded. At 90, (10, 3) gives
    // (3, -10); at -30 it gives (8.66 - 1.5, 2.6 + 5), so (7, 8).
    QTest::newRow("0") << 0.0 << QPoint(10, 3) << QPoint(0, 0);
    // Quadrant offsets move the turned symbol back into positive coordinates: (0, 95) at 90, (50,
    // 0) at -90 and (95, 50) at 180.
    QTest::newRow("90: start at the bottom") << 90.0 << QPoint(3, -10) << QPoint(0, 95);
    QTest::newRow("-90: start at the top") << -90.0 << QPoint(-3, 10) << QPoint(50, 0);
    QTest::newRow("180") << 180.0 << QPoint(-10, -3) << QPoint(95, 50);
    QTest::newRow("270 is -90") << 270.0 << QPoint(-3, 10) << QPoint(50, 0);
    // s = c = 0.7071: X = 9.19, Y = -4.95; dy = 95 s = 67.18.
    QTest::newRow("45") << 45.0 << QPoint(9, -5) << QPoint(0, 67);
    // s = c = -0.7071: dx = 67 + 35, dy = 35.36.
    QTest::newRow("225") << 225.0 << QPoint(-9, 5) << QPoint(102, 35);
    // s = -0.5, c = 0.866: dx = -round(50 * -0.5) = 25.
    QTest::newRow("-30") << -30.0 << QPoint(7, 8) << QPoint(25, 0);
}

void TestAsBarcode::rotation()
{
    QFETCH(double, angle);
    QFETCH(QPoint, rotated);
    QFETCH(QPoint, quadrant);
    TAsBarcode barcode;
    barcode.setAngle(angle);
    QCOMPARE(barcode.RotatePoint(10, 3), rotated);
    QCOMPARE(barcode.QuadrantOffset(95, 50), quadrant);
}

void TestAsBarcode::pixelsAtRightAngles_data()
{
    QTest::addColumn<double>("angle");
    QTest::newRow("0") << 0.0;
    QTest::newRow("90") << 90.0;
    QTest::newRow("-90") << -90.0;
}

void TestAsBarcode::pixelsAtRightAngles()
{
    QFETCH(double, angle);
    TAsBarcode barcode;
    // Twelve digits with the checksum on; the symbol must come out 95 columns wide.
    barcode.setText(QStringLiteral("590123412345"));
    barcode.setChecksum(true);
    barcode.setAngle(angle);
    const QByteArray columns = elementPerPixel(barcode);
    const int w = int(columns.size());
    const int h = barcode.Height();
    QCOMPARE(w, 95);
    // The bars cover H + 1 rows, one more than the bounds: paint one pixel wider and higher.
    const QImage image =
        paint(barcode, QSize(barcode.BoundsWidth() + 1, barcode.BoundsHeight() + 1));
    // Where the pixel of barcode point (x, y) lands: at 90 x runs upward from row W - 1 (the
    // last row inside the bounds); at -90 the origin is (H, 0) and x runs downward, y leftward.
    const auto at = [&](int x, int y) {
        if (angle == 90.0)
            return image.pixel(y, w - 1 - x);
        if (angle == -90.0)
            return image.pixel(h - y, x);
        return image.pixel(x, y);
    };
    for (int x = 0; x < w; ++x) {
        const QRgb expected = isBar(columns.at(x)) ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
        // Rows 0 and h are the first row and the extra last row of the bars, and h / 2 is the
        // middle.
        for (const int y : {0, 1, h / 2, h - 1, h}) {
            if (at(x, y) != expected)
                QFAIL(qPrintable(QStringLiteral("x %1 y %2").arg(x).arg(y)));
        }
    }
}

void TestAsBarcode::startBarInsideTheBounds_data()
{
    QTest::addColumn<int>("typ");
    QTest::addColumn<double>("angle");
    // Code 128 B "A" is 46 wide: W + 0.5 rounds down to 46, so the bounds hold exactly the
    // bars; EAN-13 is 95 wide and gets one spare row.
    for (const double angle : {0.0, 90.0, -90.0, 180.0}) {
        QTest::addRow("Code 128 at %d", int(angle)) << int(bcCode128B) << angle;
        QTest::addRow("EAN-13 at %d", int(angle)) << int(bcCodeEAN13) << angle;
    }
}

void TestAsBarcode::startBarInsideTheBounds()
{
    // Every bar pixel of the symbol lands inside the bounds-sized image: the count of bar
    // pixels across the middle is the same at every right angle.
    QFETCH(int, typ);
    QFETCH(double, angle);
    TAsBarcode barcode;
    barcode.setTyp(TBarcodeType(typ));
    // Valid text for each type: digits for EAN-13, a letter for Code 128 B.
    barcode.setText(typ == bcCodeEAN13 ? QStringLiteral("1") : QStringLiteral("A"));
    const QByteArray columns = elementPerPixel(barcode);
    const int expected = int(std::count_if(columns.begin(), columns.end(), isBar));
    barcode.setAngle(angle);
    const QImage image = paint(barcode);
    // The middle line is row 25 upright or column 25 turned, half the default height of 50.
    const bool across = angle == 90.0 || angle == -90.0;
    int bars = 0;
    const int length = across ? image.height() : image.width();
    for (int i = 0; i < length; ++i) {
        const QRgb p = across ? image.pixel(25, i) : image.pixel(i, 25);
        // Only pure black counts, so white spaces and grey margins are left out.
        bars += p == qRgb(0, 0, 0);
    }
    QCOMPARE(bars, expected);
}

void TestAsBarcode::leftAndTopShiftTheBars()
{
    TAsBarcode barcode;
    barcode.setLeft(10);
    barcode.setTop(5);
    const QByteArray columns = elementPerPixel(barcode);
    // The canvas is larger than the bounds, so the shift of 10 and 5 stays visible.
    const QImage image = paint(barcode, QSize(120, 60));
    for (int x = 0; x < 95; ++x) {
        const QRgb expected = isBar(columns.at(x)) ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
        QCOMPARE(image.pixel(10 + x, 5), expected);
        // Rows 5 and 55 are the first and last of the 51 rows the bars cover from Top 5.
        QCOMPARE(image.pixel(10 + x, 55), expected);
    }
    // Row 56 below the bars and column 105 right of the 95 columns stay grey.
    QCOMPARE(image.pixel(10, 56), Untouched);
    QCOMPARE(image.pixel(105, 30), Untouched);
    // The background rectangle stays at the canvas origin.
    QCOMPARE(image.pixel(3, 3), qRgb(255, 255, 255));
}

void TestAsBarcode::postNetShortBars()
{
    TAsBarcode barcode;
    barcode.setTyp(bcCodePostNet);
    barcode.setText(QStringLiteral("1"));
    const QByteArray columns = elementPerPixel(barcode);
    // Height 51, so row 50, the last one the bars reach, is inside the image.
    const QImage image = paint(barcode, QSize(barcode.BoundsWidth(), 51));
    int shortBars = 0;
    for (int x = 0; x < columns.size(); ++x) {
        const char e = columns.at(x);
        if (!isShortBar(e))
            continue;
        ++shortBars;
        // 50 - (2 * 50) / 5 = 30: rows 30 .. 50.
        QCOMPARE(image.pixel(x, 29), qRgb(255, 255, 255));
        QCOMPARE(image.pixel(x, 30), qRgb(0, 0, 0));
        QCOMPARE(image.pixel(x, 50), qRgb(0, 0, 0));
    }
    QCOMPARE(shortBars, 3); // digit 1 is three short bars and two full ones
}

void TestAsBarcode::uprightMatchesFullTurn()
{
    // Angle 0 fills rectangles directly; 360 goes through rotated polygons. Same pixels.
    TAsBarcode barcode;
    barcode.setTyp(bcCode128B);
    barcode.setText(QStringLiteral("Pixels 123"));
    barcode.setModul(3);
    barcode.setRatio(2.5);
    const QImage upright = paint(barcode);
    barcode.setAngle(360.0);
    QCOMPARE(paint(barcode), upright);
    // -720 is also a whole number of turns and must give the same pixels.
    barcode.setAngle(-720.0);
    QCOMPARE(paint(barcode), upright);
}

void TestAsBarcode::captionPositions_data()
{
    QTest::addColumn<double>("angle");
    QTest::addColumn<int>("position");
    for (const double angle : {0.0, 90.0, -90.0}) {
        // Every position from stpTopLeft to stpBottomCenter, at each of three angles.
        for (int position = stpTopLeft; position <= stpBottomCenter; ++position) {
            QTest::addRow("angle %d position %d", int(angle), position) << angle << position;
        }
    }
}

void TestAsBarcode::captionPositions()
{
    QFETCH(double, angle);
    QFETCH(int, position);

    TAsBarcode barcode;
    barcode.setText(QStringLiteral("590123412345"));
    barcode.setModul(2);
    barcode.setHeight(60);
    barcode.setAngle(angle);
    barcode.setShowText(bcoCode);
    barcode.setShowTextPosition(TShowTextPosition(position));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    font.setStyleStrategy(QFont::NoAntialias);
    barcode.setShowTextFont(font, Qt::red);
    const QImage image = paint(barcode);

    const QFontMetrics metrics(font, &image);
    const int tw = metrics.horizontalAdvance(barcode.printedText());
    const int th = metrics.height();
    // 95 modules at Modul 2, and the height set above.
    const int w = 190;
    const int h = 60;
    const int half = (w - tw) / 2;
    // Positions up to stpTopCenter are top ones. position % 3 gives the column: 0 starts at the
    // left, 1 ends at the right and 2 is centred, as the formulas below place it. With w 190 and a
    // 70-pixel text, half is 60.
    const bool top = position <= stpTopCenter;
    const int column = position % 3;
    // The text cell, from the reference point of the position tables.
    QRect cell;
    // Turned by 90 degrees the cell is th wide and tw high, with its reference point at the bottom
    // left of the text; at -90 the reference point is the top right.
    if (angle == 90.0) {
        const int x = top ? 0 : h - th;
        const int y = column == 0 ? w : column == 1 ? tw : w - half;
        cell = QRect(x, y - tw, th, tw);
    } else if (angle == -90.0) {
        const int x = top ? h : th;
        const int y = column == 0 ? 0 : column == 1 ? w - tw : half;
        cell = QRect(x - th, y, th, tw);
    } else {
        const int x = column == 0 ? 0 : column == 1 ? w - tw : half;
        const int y = top ? 0 : h - th;
        cell = QRect(x, y, tw, th);
    }
    // One pixel of slack outward for glyph edges, and one pixel inward, so bars may touch the
    // cell's border but not its inside.
    const QRect allowed = cell.adjusted(-1, -1, 1, 1);
    const QRect inner = cell.adjusted(1, 1, -1, -1);
    int red = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (p == qRgb(255, 0, 0)) {
                ++red;
                if (!allowed.contains(x, y))
                    QFAIL(
                        qPrintable(QStringLiteral("text at %1,%2 outside the cell").arg(x).arg(y)));
            } else if (inner.contains(x, y) && p == qRgb(0, 0, 0)) {
                QFAIL(
                    qPrintable(QStringLiteral("bar at %1,%2 inside the text cell").arg(x).arg(y)));
            }
        }
    }
    // At least 21 red pixels, so the caption was really drawn.
    QVERIFY(red > 20);
}

void TestAsBarcode::captionWiderThanBarcode()
{
    // A two-digit supplement is 20 pixels wide: centred, its caption starts left of Left.
    TAsBarcode barcode;
    barcode.setTyp(bcCodeUPC_Supp2);
    barcode.setText(QStringLiteral("12"));
    barcode.setLeft(60);
    barcode.setShowText(bcoCode);
    barcode.setShowTextPosition(stpBottomCenter);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(30);
    font.setStyleStrategy(QFont::NoAntialias);
    barcode.setShowTextFont(font, Qt::red);
    const QImage image = paint(barcode, QSize(140, 60));
    int leftmost = INT_MAX;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == qRgb(255, 0, 0))
                leftmost = qMin(leftmost, x);
        }
    }
    const int tw = QFontMetrics(font, &image).horizontalAdvance(QStringLiteral("12"));
    QVERIFY(tw > 20);
    // Centred, the text starts at Left + (20 - tw) / 2; with tw 34 that is 53, so the leftmost red
    // pixel must lie from 52 to 59.
    QVERIFY2(leftmost < 60 && leftmost >= 60 + (20 - tw) / 2 - 1,
             qPrintable(QString::number(leftmost)));
}

void TestAsBarcode::typeNameBelowOrAboveTop()
{
    // The name goes to Top + 2.5 x the font's height attribute: positive for a pixel size,
    // negative (-round(8 pt * 96 / 72) = -11) for a point size: 2.5 * -11 = -27.5 -> -28.
    for (const bool pixels : {true, false}) {
        TAsBarcode barcode;
        barcode.setTop(60);
        barcode.setShowText(bcoTyp);
        QFont font(QStringLiteral("Arial"));
        if (pixels)
            font.setPixelSize(10);
        else
            font.setPointSize(8);
        font.setStyleStrategy(QFont::NoAntialias);
        barcode.setShowTextFont(font, Qt::red);
        QImage image(100, 120, QImage::Format_RGB32);
        image.setDotsPerMeterX(3780); // 96 dpi
        image.setDotsPerMeterY(3780);
        image.fill(Untouched);
        {
            QPainter painter(&image);
            barcode.PaintBarcode(painter);
        }
        const QFontMetrics metrics(font, &image);
        // 2.5 x 10 = 25 below Top for the pixel size, and 28 above it for the point size.
        const int y = pixels ? 60 + 25 : 60 - 28;
        // The cell is as wide as the type name "EAN13" in this font.
        const QRect cell(0, y, metrics.horizontalAdvance(QStringLiteral("EAN13")),
                         metrics.height());
        int red = 0;
        for (int py = 0; py < image.height(); ++py) {
            for (int px = 0; px < image.width(); ++px) {
                if (image.pixel(px, py) == qRgb(255, 0, 0)) {
                    ++red;
                    QVERIFY2(cell.adjusted(-1, -1, 1, 1).contains(px, py),
                             qPrintable(QStringLiteral("%1,%2").arg(px).arg(py)));
                }
            }
        }
        QVERIFY(red > 10);
    }
}

void TestAsBarcode::painterStateRestored()
{
    TAsBarcode barcode;
    // A non-right angle and both captions make painting rotate and draw text before pen, brush,
    // font and the translation set here are compared.
    barcode.setAngle(30);
    barcode.setShowText(bcoBoth);
    QImage image(200, 200, QImage::Format_RGB32);
    QPainter painter(&image);
    const QPen pen(Qt::green, 3, Qt::DashLine);
    const QBrush brush(Qt::blue, Qt::Dense4Pattern);
    const QFont font(QStringLiteral("Courier"), 20, QFont::Bold);
    painter.setPen(pen);
    painter.setBrush(brush);
    painter.setFont(font);
    painter.translate(5, 7);
    barcode.PaintBarcode(painter);
    QCOMPARE(painter.pen(), pen);
    QCOMPARE(painter.brush(), brush);
    QCOMPARE(painter.font(), font);
    QCOMPARE(painter.transform(), QTransform::fromTranslate(5, 7));
}

void TestAsBarcode::errorPaintsNothing()
{
    TAsBarcode barcode;
    // Thirteen digits with Checksum on are refused: painting, the bounds and setWidth each throw
    // EBarcodeError.
    barcode.setText(QStringLiteral("1234567890123"));
    barcode.setChecksum(true);
    QImage image(100, 60, QImage::Format_RGB32);
    image.fill(Untouched);
    QImage before = image;
    QPainter painter(&image);
    QVERIFY_THROWS_EXCEPTION(EBarcodeError, barcode.PaintBarcode(painter));
    QVERIFY_THROWS_EXCEPTION(EBarcodeError, barcode.BoundsWidth());
    QVERIFY_THROWS_EXCEPTION(EBarcodeError, barcode.setWidth(100));
    // Ends the painter before the comparison, so the image holds everything painted.
    painter.end();
    QCOMPARE(image, before);
}

// Fonts and text painting need the application object QTEST_MAIN creates.
QTEST_MAIN(TestAsBarcode)
#include "tst_asbarcode.moc"
