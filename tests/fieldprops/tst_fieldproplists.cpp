#include "FieldFormatter.h"
#include "FieldPropLists.h"
#include "FieldTypes.h"
#include "TAsBarcode.h"

#include <QGuiApplication>
#include <QPalette>
#include <QTest>

class TestFieldPropLists : public QObject
{
    Q_OBJECT
private slots:
    void formatPage_data();
    void formatPage();
    void caption();
    void negativeFormats_data();
    void negativeFormats();
    void colorEntries();
    void customColors();
    void barcodeFormatRoundTrip();
};

void TestFieldPropLists::formatPage_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("dataType");
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("never");
    QTest::newRow("stored string page") << int(fmString) << 6 << int(fmString) << false;
    QTest::newRow("stored image page") << 0 << 1 << 0 << false;
    QTest::newRow("kind 7 on a Float: Number") << 7 << 6 << int(fmNumber) << true;
    QTest::newRow("kind 5 is past the pages") << 5 << 11 << int(fmDateTime) << true;
    QTest::newRow("never formatted Blob: Image") << -1 << 15 << int(fmImage) << true;
    QTest::newRow("never formatted Memo: String") << -1 << 16 << int(fmString) << true;
    QTest::newRow("type outside the table reads as type 0") << -1 << 99 << int(fmString) << true;
}

void TestFieldPropLists::formatPage()
{
    QFETCH(int, stored);
    QFETCH(int, dataType);
    QFETCH(int, page);
    QFETCH(bool, never);
    bool neverFormatted = !never;
    QCOMPARE(formatPageFor(stored, dataType, &neverFormatted), page);
    QCOMPARE(neverFormatted, never);
}

void TestFieldPropLists::caption()
{
    QCOMPARE(fieldPropCaption(QStringLiteral("Price"), 6),
             QStringLiteral("Price (Float) - Properties"));
    QCOMPARE(fieldPropCaption(QStringLiteral("When"), 36),
             QStringLiteral("When (TimeStamp) - Properties"));
}

void TestFieldPropLists::negativeFormats_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
    // The sixteen negative currency patterns, in their published order.
    QTest::newRow("0 parentheses") << 0 << QStringLiteral("($12,345.67)");
    QTest::newRow("1 leading minus") << 1 << QStringLiteral("-$12,345.67");
    QTest::newRow("4 symbol after, parentheses") << 4 << QStringLiteral("(12,345.67$)");
    QTest::newRow("8 minus, symbol after a space") << 8 << QStringLiteral("-12,345.67 $");
    QTest::newRow("15 parentheses, spaced symbol") << 15 << QStringLiteral("(12,345.67 $)");
}

void TestFieldPropLists::negativeFormats()
{
    QFETCH(int, row);
    QFETCH(QString, text);
    TFormatSettings settings =
        TFormatSettings::fromLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    settings.negCurrFormat = 3; // the current pattern does not colour the list
    const QStringList rows = negativeFormatTexts(settings);
    QCOMPARE(rows.size(), 16);
    QCOMPARE(rows.at(row), text);
    settings.currencySymbol.clear();
    settings.thousandSeparator = QChar();
    settings.currencyDecimals = 0;
    QVERIFY(!negativeFormatTexts(settings).at(row).contains(u'$'));
    QVERIFY(negativeFormatTexts(settings).at(row).contains(QLatin1String("12346")));
}

void TestFieldPropLists::colorEntries()
{
    const QList<TNamedColor> entries = standardColorEntries();
    QCOMPARE(entries.size(), 50);
    const QStringList named = {"Black",  "Maroon",      "Green",    "Olive green", "Navy blue",
                               "Purple", "Teal",        "Gray",     "Silver",      "Red",
                               "Lime",   "Yellow",      "Blue",     "Fuchsia",     "Aqua",
                               "White",  "Money green", "Sky blue", "Cream",       "Medium gray"};
    for (int i = 0; i < named.size(); ++i)
        QCOMPARE(entries.at(i).name, named.at(i));
    QCOMPARE(entries.at(20).name, QStringLiteral("Scrollbar"));
    QCOMPARE(entries.at(49).name, QStringLiteral("Menu Highlight"));
    QCOMPARE(entries.at(1).color, QColor(128, 0, 0));
    QCOMPARE(entries.at(17).color, QColor(0xA6, 0xCA, 0xF0));
    // The system colours follow the palette of the moment.
    QPalette palette = QGuiApplication::palette();
    palette.setColor(QPalette::Active, QPalette::ToolTipBase, QColor(1, 2, 3));
    QGuiApplication::setPalette(palette);
    QCOMPARE(standardColorEntries().at(44).name, QStringLiteral("Tooltip background"));
    QCOMPARE(standardColorEntries().at(44).color, QColor(1, 2, 3));
}

void TestFieldPropLists::customColors()
{
    const QList<TNamedColor> entries = standardColorEntries();
    QCOMPARE(customColorName(QColor(255, 128, 0)), QStringLiteral("255,128,0"));
    QCOMPARE(customColorName(QColor(0, 0, 0)), QStringLiteral("0,0,0"));
    QCOMPARE(colorEntryIndex(entries, QColor(Qt::white)), 15);
    // Alpha is no part of a stored colour.
    QCOMPARE(colorEntryIndex(entries, QColor(0x80, 0, 0, 10)), 1);
    QCOMPARE(colorEntryIndex(entries, QColor(255, 128, 1)), -1);
}

void TestFieldPropLists::barcodeFormatRoundTrip()
{
    TBarcodeFormatParams stored;
    stored.appliesProperties = true;
    // A ratio the symbology keeps: Code 128 holds its ratio at 2.
    stored.typ = bcCode39;
    stored.checksum = true;
    stored.height = 40;
    stored.ratio = 2.5;
    stored.modul = 2;
    stored.angle = -90;
    stored.textPosition = int(stpBottomCenter);
    stored.fontName = QStringLiteral("Liberation Sans");
    stored.fontSize = 11;
    stored.colorBar = 0x0000FF; // red
    stored.color = 0x00FFFF;    // yellow
    TAsBarcode barcode;
    barcode.setText(QStringLiteral("ABC"));
    applyBarcodeParams(barcode, stored);
    TBarcodeFormatParams back = barcodeFormatOf(barcode);
    QCOMPARE(back.typ, stored.typ);
    QCOMPARE(back.checksum, true);
    QCOMPARE(back.width, barcode.Width());
    QCOMPARE(back.height, 40);
    QCOMPARE(back.ratio, 2.5);
    QCOMPARE(back.modul, 2);
    QCOMPARE(back.angle, -90);
    QCOMPARE(back.textPosition, int(stpBottomCenter));
    QCOMPARE(back.fontName, QStringLiteral("Liberation Sans"));
    QCOMPARE(back.fontSize, 11);
    QCOMPARE(back.colorBar, 0x0000FF);
    QCOMPARE(back.color, 0x00FFFF);
    // Without a caption the position is stored as -1.
    barcode.setShowText(bcoNone);
    QCOMPARE(barcodeFormatOf(barcode).textPosition, -1);
    // An encoding error reaches the caller.
    barcode.setTyp(bcCodeEAN8);
    barcode.setChecksum(false);
    barcode.setText(QStringLiteral("123456789012345"));
    QVERIFY_THROWS_EXCEPTION(Exception, barcodeFormatOf(barcode));
}

QTEST_MAIN(TestFieldPropLists)
#include "tst_fieldproplists.moc"
