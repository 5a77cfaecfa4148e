/*
 * Tests the grid preview helpers at a fixed 96 pixels per inch: unit conversions with rounding,
 * label placement on a 256 by 252 surface, which label lies under a point, and the colours
 * DrawGridPreview paints. GridGeometry and DrawGridPreview take the scale by reference, and
 * passing 0 makes them work it out. Each test passes a fresh 0 before its first call.
 */
#include "GridPreview.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QTest>

class TestGridPreview : public QObject
{
    Q_OBJECT
private slots:
    // Fixing the resolution makes every pixel count below exact: one inch is 96 pixels.
    void initTestCase() { TScreenResolution::set(96); }
    void conversions_data();
    void conversions();
    void pixelsOfALabel();
    void labelUnderPoint_data();
    void labelUnderPoint();
    void startLabelColours();
    void gaps();
};

namespace {

// A 2 by 7 sheet of 4 by 1.5 inch labels, 0.19 inch apart across, at 96 pixels per inch.
TGridSpec twoBySeven()
{
    TGridSpec g;
    g.rows = 7;
    g.columns = 2;
    g.labelWidth = inchesToPixels(4);
    g.labelHeight = inchesToPixels(1.5);
    g.hGap = inchesToPixels(0.19);
    g.vGap = 0;
    return g;
}

const QSize Surface(256, 252);

QPoint centreOf(const TGridSpec &g, int row, int column)
{
    // A fresh zero scale and an empty point are passed because only the placement is wanted here,
    // not the label under a point.
    int scale = 0;
    const TGridPlacement p = GridGeometry(g, Surface, scale, QPoint());
    // Row and column are 1-based. For row 3, column 2 the x is left + labelWidth + hGap +
    // labelWidth / 2 and the y is top + 2 * (labelHeight + vGap) + labelHeight / 2.
    return QPoint(p.left + (column - 1) * (p.labelWidth + p.hGap) + p.labelWidth / 2,
                  p.top + (row - 1) * (p.labelHeight + p.vGap) + p.labelHeight / 2);
}

} // namespace

void TestGridPreview::conversions_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("rounded");
    // Exact binary halves, so that the tie is real: halves go to the even thousandth.
    QTest::newRow("half down to even") << 0.0625 << 0.062;
    QTest::newRow("half up to even") << 0.1875 << 0.188;
    QTest::newRow("2.0625 to 2.062") << 2.0625 << 2.062;
    QTest::newRow("plain") << 1.23456 << 1.235;
}

void TestGridPreview::conversions()
{
    QFETCH(double, value);
    QFETCH(double, rounded);
    QCOMPARE(roundThousandths(value), rounded);
    QCOMPARE(inchesToMM(2.625), 66.675);
    QCOMPARE(mmToInches(25.4), 1.0);
    // 10 mm is 0.3937 inch, which rounds to the nearest thousandth as 0.394.
    QCOMPARE(mmToInches(10), 0.394);
    QCOMPARE(mmToPixels(25.4), 96);
    QCOMPARE(mmToPixels(10), 37); // 37.8 truncated
}

void TestGridPreview::pixelsOfALabel()
{
    // 2625 and 1000 thousandths of an inch.
    QCOMPARE(inchesToPixels(2.625), 252);
    QCOMPARE(inchesToPixels(1.0), 96);
}

void TestGridPreview::labelUnderPoint_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QPoint>("label"); // column, row

    const TGridSpec g = twoBySeven();
    QTest::newRow("last label of the third row") << centreOf(g, 3, 2) << QPoint(2, 3);
    // Points outside the grid resolve to the nearest label: x 0 falls left of column 1, y 251
    // falls past row 7, and (255, -40) lands on row 1 of column 2.
    QTest::newRow("left of the grid in the second row")
        << QPoint(0, centreOf(g, 2, 1).y()) << QPoint(1, 2);
    QTest::newRow("below the grid") << QPoint(centreOf(g, 1, 1).x(), 251) << QPoint(1, 7);
    QTest::newRow("far right and above") << QPoint(255, -40) << QPoint(2, 1);
}

void TestGridPreview::labelUnderPoint()
{
    QFETCH(QPoint, point);
    QFETCH(QPoint, label);
    int scale = 0;
    QCOMPARE(GridGeometry(twoBySeven(), Surface, scale, point).label, label);
    QVERIFY(scale > 0);
    // A nonzero scale on entry is used as given, so the second call must leave it unchanged.
    const int kept = scale;
    GridGeometry(twoBySeven(), Surface, scale, point);
    QCOMPARE(scale, kept); // computed once, then kept
}

void TestGridPreview::startLabelColours()
{
    const TGridSpec g = twoBySeven();
    QImage surface(Surface, QImage::Format_RGB32);
    surface.fill(Qt::white);
    QPainter painter(&surface);
    const QPen pen(Qt::green, 3);
    painter.setPen(pen);
    painter.setBrush(Qt::red);
    int scale = 0;
    // DrawGridPreview returns the label under the point as (column, row) and must leave the
    // painter's pen and brush as it found them.
    QCOMPARE(DrawGridPreview(painter, g, true, Surface, scale, centreOf(g, 3, 2)), QPoint(2, 3));
    QCOMPARE(painter.pen(), pen);
    QCOMPARE(painter.brush().color(), QColor(Qt::red));
    painter.end();

    const QColor highlight = QGuiApplication::palette().color(QPalette::ToolTipBase);
    // Reading order runs across the 2 columns, so index 6 is row 3, column 2, the start label. The
    // five labels before it are grey and the rest white.
    for (int index = 1; index <= 14; ++index) {
        const int row = (index - 1) / 2 + 1;
        const int column = (index - 1) % 2 + 1;
        const QColor expected = index < 6    ? QColor(Qt::gray)
                                : index == 6 ? highlight
                                             : QColor(Qt::white);
        QCOMPARE(surface.pixelColor(centreOf(g, row, column)), expected);
    }
}

void TestGridPreview::gaps()
{
    TGridSpec g = twoBySeven();
    g.vGap = 3; // scales below one pixel
    int scale = 0;
    // With a scale above 3, a 3-pixel gap would be under one pixel, yet a nonzero gap comes out as
    // 1 while a zero gap stays 0. Scale is reset so that the second call works it out again.
    const TGridPlacement p = GridGeometry(g, Surface, scale, QPoint());
    QVERIFY(scale > 3);
    QCOMPARE(p.vGap, 1);
    g.vGap = 0;
    scale = 0;
    QCOMPARE(GridGeometry(g, Surface, scale, QPoint()).vGap, 0);
}

QTEST_MAIN(TestGridPreview)
#include "tst_gridpreview.moc"
