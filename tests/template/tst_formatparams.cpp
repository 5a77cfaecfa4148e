/*
 * Checks how each format kind's parameter text is read into its params struct and written back.
 * The kinds covered are numbers, strings, dates, images, barcodes with an optional 2D extension,
 * and label grids. Each reader takes a semicolon list. When the item count does not fit, it keeps
 * the struct's defaults or reports that nothing applies. The barcode reader also takes a QLocale,
 * because its ratio is written with that locale's decimal separator. Several slots write the read
 * struct back with text() and read it again, which checks that read and text agree.
 */
#include "FormatParams.h"
#include "MyStringList.h"

#include <QTest>

class TestFormatParams : public QObject
{
    Q_OBJECT
private slots:
    void number_data();
    void number();
    void stringParams();
    void dateTime_data();
    void dateTime();
    void image_data();
    void image();
    void barcode_data();
    void barcode();
    void barcodeWriteRead();
    void barcode2D_data();
    void barcode2D();
    void barcode2DWritesLinearFallback();
    void labelGrid_data();
    void labelGrid();
};

// Number parameters need exactly six items: currency symbol, thousands separator, decimals,
// negative pattern, red flag and null text. Five or seven items leave applies false, with the
// defaults, decimals 2 among them. Decimals and pattern keep only the low byte, so 258 reads as 2
// and 271 = 256 + 15 reads as 15.
void TestFormatParams::number_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("applies");
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<int>("pattern");
    QTest::addColumn<bool>("red");
    QTest::addColumn<QString>("nullText");

    QTest::newRow("six items") << "$;,;2;1;red;n/a" << true << "$"
                               << "," << 2 << 1 << true << "n/a";
    QTest::newRow("empty separator and colour") << "€;;0;8;;\"\"" << true << "€"
                                                << "" << 0 << 8 << false << "";
    // Only the first character of the separator item is kept, so ., gives a dot.
    QTest::newRow("separator takes the first character") << "$;.,;2;0;;" << true << "$"
                                                         << "." << 2 << 0 << false << "";
    QTest::newRow("unreadable decimals are 2") << "$;,;x;y;red;" << true << "$"
                                               << "," << 2 << 0 << true << "";
    QTest::newRow("low byte of decimals") << "$;,;258;271;;" << true << "$"
                                          << "," << 2 << 15 << false << "";
    QTest::newRow("five items ignored") << "$;,;4;1;red" << false << ""
                                        << "" << 2 << 0 << false << "";
    QTest::newRow("seven items ignored") << "$;,;4;1;red;n;x" << false << ""
                                         << "" << 2 << 0 << false << "";
}

void TestFormatParams::number()
{
    QFETCH(QString, text);
    QFETCH(bool, applies);
    QFETCH(QString, symbol);
    QFETCH(QString, separator);
    QFETCH(int, decimals);
    QFETCH(int, pattern);
    QFETCH(bool, red);
    QFETCH(QString, nullText);

    const auto params = TNumberFormatParams::read(text);
    QCOMPARE(params.applies, applies);
    QCOMPARE(params.currencySymbol, symbol);
    // An empty separator item leaves a null QChar, which is compared here as an empty string.
    QCOMPARE(params.thousandsSeparator.isNull() ? QString() : QString(params.thousandsSeparator),
             separator);
    QCOMPARE(int(params.decimals), decimals);
    QCOMPARE(int(params.negativePattern), pattern);
    QCOMPARE(params.negativeRed, red);
    QCOMPARE(params.nullText, nullText);
    // Reading the written text again must give the same text, so text() is stable after one pass.
    if (applies)
        QCOMPARE(TNumberFormatParams::read(params.text()).text(), params.text());
}

void TestFormatParams::stringParams()
{
    // A string format is three items: mask, right-to-left flag and null text. The quoted mask
    // keeps its blank and parentheses.
    const auto params =
        TStringFormatParams::read(QStringLiteral("\"(999) 000-0000\";r;\"no phone\""));
    QCOMPARE(params.mask, QStringLiteral("(999) 000-0000"));
    QVERIFY(params.rightToLeft);
    QCOMPARE(params.nullText, QStringLiteral("no phone"));
    QCOMPARE(TStringFormatParams::read(params.text()).mask, params.mask);

    // A two-item list does not apply, so the mask and null text stay empty and the flag stays off.
    const auto fallback = TStringFormatParams::read(QStringLiteral("mask;r"));
    QVERIFY(fallback.mask.isEmpty());
    QVERIFY(!fallback.rightToLeft);
    QVERIFY(fallback.nullText.isEmpty());
}

// Date-time parameters are three items: format, expiration flag and null text. The flag looks only
// at its first character, so 10 counts as on while an empty item or 0 counts as off. With two
// items the format stays an empty optional.
void TestFormatParams::dateTime_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("hasFormat");
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("expiration");
    QTest::addColumn<QString>("nullText");

    QTest::newRow("expiration on")
        << "\"dd/mm/yyyy hh:nn\";1;never" << true << "dd/mm/yyyy hh:nn" << true << "never";
    QTest::newRow("first character decides") << "yyyy;10;" << true << "yyyy" << true << "";
    QTest::newRow("empty second item is off") << "yyyy;;x" << true << "yyyy" << false << "x";
    QTest::newRow("zero is off") << "yyyy;0;x" << true << "yyyy" << false << "x";
    QTest::newRow("two items keep the preset") << "yyyy;1" << false << "" << false << "";
}

void TestFormatParams::dateTime()
{
    QFETCH(QString, text);
    QFETCH(bool, hasFormat);
    QFETCH(QString, format);
    QFETCH(bool, expiration);
    QFETCH(QString, nullText);

    const auto params = TDateTimeFormatParams::read(text);
    QCOMPARE(params.format.has_value(), hasFormat);
    QCOMPARE(params.format.value_or(QString()), format);
    QCOMPARE(params.expiration, expiration);
    QCOMPARE(params.nullText, nullText);
}

// Image parameters are content kind, default image and root folder. An unreadable kind reads as 0.
// With a count other than three, even on empty text, contentKind is 1 and both paths stay empty.
void TestFormatParams::image_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("defaultImage");
    QTest::addColumn<QString>("root");

    QTest::newRow("relative") << "2;/img/none.png;\"/srv/photos dir\"" << 2 << "/img/none.png"
                              << "/srv/photos dir";
    QTest::newRow("unreadable kind is 0") << "x;;" << 0 << ""
                                          << "";
    QTest::newRow("two items fall back to full path") << "0;/a.png" << 1 << ""
                                                      << "";
    QTest::newRow("empty text falls back") << "" << 1 << ""
                                           << "";
}

void TestFormatParams::image()
{
    QFETCH(QString, text);
    QFETCH(int, kind);
    QFETCH(QString, defaultImage);
    QFETCH(QString, root);

    const auto fmt = TTagImageFmt::read(text);
    QCOMPARE(int(fmt.contentKind), kind);
    QCOMPARE(fmt.defaultImage, defaultImage);
    QCOMPARE(fmt.rootFolder, root);
}

// A barcode list applies from ten items on. The items are type, checksum flag c, width, a fourth
// number not compared here, ratio, module, angle, text position, font name, font size, then bar
// and background colours. With fewer than twelve items the colours keep 0 and 16777215. Nine items
// apply nothing and keep defaults such as width 100, text position -1 and font size 8.
void TestFormatParams::barcode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("applies");
    QTest::addColumn<int>("typ");
    QTest::addColumn<bool>("checksum");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("modul");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<int>("angle");
    QTest::addColumn<int>("textPosition");
    QTest::addColumn<int>("fontSize");
    QTest::addColumn<int>("colorBar");
    QTest::addColumn<int>("color");

    QTest::newRow("twelve items") << "14;c;200;60;2.5;2;90;3;Arial;10;255;65280" << true << 14
                                  << true << 200 << 2 << 2.5 << 90 << 3 << 10 << 255 << 65280;
    QTest::newRow("eleven items reset colours")
        << "14;c;200;60;2.5;2;90;3;Arial;10;255" << true << 14 << true << 200 << 2 << 2.5 << 90 << 3
        << 10 << 0 << 16777215;
    QTest::newRow("ten items reset colours") << "3;;120;50;2;1;-90;-1;Arial;8" << true << 3 << false
                                             << 120 << 1 << 2.0 << -90 << -1 << 8 << 0 << 16777215;
    QTest::newRow("nine items apply nothing") << "3;c;120;50;2;1;0;0;Arial" << false << 0 << false
                                              << 100 << 0 << 0.0 << 0 << -1 << 8 << 0 << 16777215;
    // Each unreadable number falls back to its own default, while applies stays true because the
    // count is right. An angle of 45.5 does not read as an integer, so it stays 0.
    QTest::newRow("unreadable numbers take defaults")
        << "t;;w;h;r;m;45.5;p;Arial;s;c1;c2" << true << 0 << false << 100 << 0 << 0.0 << 0 << -1
        << 8 << 0 << 16777215;
}

void TestFormatParams::barcode()
{
    QFETCH(QString, text);
    QFETCH(bool, applies);
    QFETCH(int, typ);
    QFETCH(bool, checksum);
    QFETCH(int, width);
    QFETCH(int, modul);
    QFETCH(double, ratio);
    QFETCH(int, angle);
    QFETCH(int, textPosition);
    QFETCH(int, fontSize);
    QFETCH(int, colorBar);
    QFETCH(int, color);

    // QLocale::c() reads the ratio with a dot, so 2.5 in the rows is two and a half.
    const auto params = TBarcodeFormatParams::read(text, QLocale::c());
    QCOMPARE(params.appliesProperties, applies);
    QCOMPARE(params.typ, typ);
    QCOMPARE(params.checksum, checksum);
    QCOMPARE(params.width, width);
    QCOMPARE(params.modul, modul);
    QCOMPARE(params.ratio, ratio);
    QCOMPARE(params.angle, angle);
    QCOMPARE(params.textPosition, textPosition);
    QCOMPARE(params.fontSize, fontSize);
    QCOMPARE(params.colorBar, colorBar);
    QCOMPARE(params.color, color);
}

void TestFormatParams::barcodeWriteRead()
{
    // The ratio is written in the user's locale: a German user writes "2,5".
    const QLocale german(QLocale::German, QLocale::Germany);
    // Only the fields set here change; the rest keep their defaults, which the expected text shows
    // as 100;50, module 0, font size 8 and background 16777215. The font name holds a blank, so it
    // is written quoted. Reading with the same locale gives the same text back.
    TBarcodeFormatParams params;
    params.typ = 6;
    params.checksum = true;
    params.ratio = 2.5;
    params.angle = -90;
    params.textPosition = 5;
    params.fontName = QStringLiteral("Liberation Sans");
    params.colorBar = 128;
    const QString text = params.text(german);
    QCOMPARE(text, QStringLiteral("6;c;100;50;2,5;0;-90;5;\"Liberation Sans\";8;128;16777215"));
    const auto back = TBarcodeFormatParams::read(text, german);
    QCOMPARE(back.ratio, 2.5);
    QCOMPARE(back.fontName, params.fontName);
    QCOMPARE(back.text(german), text);
}

// A thirteenth item of the form symbology/error correction/module size/quiet zone adds a 2D code.
// It is taken only with four parts, an accepted symbology (3 is, 9 is not) and a module size above
// 0. It must also be the last of exactly thirteen items. Otherwise the list is read by the older
// rules, which set no colours from more than twelve items, so colorBar reads 0.
void TestFormatParams::barcode2D_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("symbology");
    QTest::addColumn<int>("typ");
    QTest::addColumn<int>("colorBar");

    const QString head = QStringLiteral("6;;100;50;2;1;0;-1;Arial;8;255;16777215");
    QTest::newRow("QR Code") << head + ";3/2/40/4" << 3 << 6 << 255;
    // Without the extension it is the Code 128 B an older reader prints, colours included.
    QTest::newRow("extension stripped") << head << 0 << 6 << 255;
    // Thirteen items that are not ours: the older rules, no colours from a longer list.
    QTest::newRow("unknown thirteenth item") << head + ";9/2/40/4" << 0 << 6 << 0;
    QTest::newRow("module size 0") << head + ";1/2/0/4" << 0 << 6 << 0;
    QTest::newRow("three parts") << head + ";1/2/40" << 0 << 6 << 0;
    QTest::newRow("fourteen items") << head + ";1/2/40/4;x" << 0 << 6 << 0;
}

void TestFormatParams::barcode2D()
{
    QFETCH(QString, text);
    QFETCH(int, symbology);
    QFETCH(int, typ);
    QFETCH(int, colorBar);
    const auto params = TBarcodeFormatParams::read(text, QLocale::c());
    QCOMPARE(params.symbology2D, symbology);
    QCOMPARE(params.typ, typ);
    QCOMPARE(params.colorBar, colorBar);
    QVERIFY(params.appliesProperties);
    // Only an accepted 2D code has its parts checked and is written back to the same text.
    if (symbology) {
        QCOMPARE(params.errorCorrection2D, 2);
        QCOMPARE(params.moduleSize2D, 40);
        QCOMPARE(params.quietZone2D, 4);
        QCOMPARE(params.text(QLocale::c()), text);
    }
}

// While a 2D symbology is set, text() writes type 6 in place of typ and appends the extension as a
// thirteenth item. Setting symbology2D back to 0 restores typ 14 and drops that item.
void TestFormatParams::barcode2DWritesLinearFallback()
{
    TBarcodeFormatParams params;
    params.typ = 14; // the linear type the dialog showed before
    params.ratio = 2;
    params.symbology2D = 4;
    params.errorCorrection2D = 0;
    params.moduleSize2D = 33;
    params.quietZone2D = 0;
    QCOMPARE(params.text(QLocale::c()),
             QStringLiteral("6;;100;50;2;0;0;-1;;8;0;16777215;4/0/33/0"));
    params.symbology2D = 0;
    QCOMPARE(params.text(QLocale::c()), QStringLiteral("14;;100;50;2;0;0;-1;;8;0;16777215"));
}

// A label grid needs exactly eight items. Unit is first, rows second, horizontal spacing sixth and
// label height seventh; the other items are not compared here. Seven items give no grid. An
// unreadable unit becomes 1, and the spacing and height values may carry fractions, such as
// 1000.5.
void TestFormatParams::labelGrid_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isGrid");
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("rows");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("hSpacing");

    QTest::newRow("millimetre sheet")
        << "1;8;3;0;0;2540;33867;63500" << true << 1 << 8 << 33867.0 << 2540.0;
    QTest::newRow("unreadable unit is millimetres")
        << "mm;1;1;0;0;0;1000;2000" << true << 1 << 1 << 1000.0 << 0.0;
    QTest::newRow("inch sheet with fractions")
        << "0;10;3;0;0;125;1000.5;2625" << true << 0 << 10 << 1000.5 << 125.0;
    QTest::newRow("seven items are no grid")
        << "1;8;3;0;0;2540;33867" << false << 0 << 0 << 0.0 << 0.0;
}

void TestFormatParams::labelGrid()
{
    QFETCH(QString, text);
    QFETCH(bool, isGrid);
    QFETCH(int, unit);
    QFETCH(int, rows);
    QFETCH(double, height);
    QFETCH(double, hSpacing);

    const auto grid = TLabelGridList::read(text);
    QCOMPARE(grid.has_value(), isGrid);
    if (!grid)
        return;
    QCOMPARE(grid->unit, unit);
    QCOMPARE(grid->rows, rows);
    QCOMPARE(grid->labelHeight, height);
    QCOMPARE(grid->horizontalSpacing, hSpacing);
    // text() writes the unit back as a number, so for the row whose unit was mm the expected text
    // has those two characters replaced by 1. Every other row must come back unchanged.
    QCOMPARE(grid->text(), text.startsWith(QLatin1String("mm")) ? "1" + text.mid(2) : text);
}

QTEST_GUILESS_MAIN(TestFormatParams)
#include "tst_formatparams.moc"
