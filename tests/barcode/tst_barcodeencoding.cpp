// Element strings of every symbology. Expected strings are composed by hand from the published
// symbology tables (the source is named in each row); check characters are worked out in the
// row's comment, so that a wrong table entry or a wrong weight shows as a mismatch.
#include "NumberText.h"
#include "TAsBarcode.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// Element groups separated by blanks for readability.
QByteArray el(const char *groups)
{
    QByteArray out(groups);
    out.replace(' ', QByteArray());
    return out;
}

// Module widths "1".."4", bar first and alternating across the whole symbol, as the Code 128
// and Code 93 standards print their tables.
QByteArray widths(const char *groups)
{
    const QByteArray digits = el(groups);
    QByteArray out;
    for (qsizetype i = 0; i < digits.size(); ++i)
        out += char((i % 2 == 0 ? '5' : '0') + (digits.at(i) - '1'));
    return out;
}

const QByteArray Ean13Zeros =
    el("505 2605 2605 2605 2605 2605 2605 05050 7150 7150 7150 7150 7150 7150 505");
// 0 123456 789012: parity row 0 is all A.
const QByteArray Ean0123456789012 =
    el("505 1615 1516 0805 0526 0625 0508 05050 5251 5152 7051 7150 6160 6061 505");

} // namespace

class TestBarcodeEncoding : public QObject
{
    Q_OBJECT
private slots:
    void elements_data();
    void elements();
    void errors_data();
    void errors();
    void digitsFilterSticksOnError();
    void ean128EncodesTheSameTwice();
    void withoutCheckMethodTextIsStable_data();
    void withoutCheckMethodTextIsStable();
    void upcAIsEan13WithLeadingZero();
    void appendCheckDigit_data();
    void appendCheckDigit();
    void padDigits();
    void widthClasses_data();
    void widthClasses();
    void ratioLimitsGoThroughTheProperty();
    void elementWidth();
    void typeNames();
    void wrongCode128();
};

void TestBarcodeEncoding::elements_data()
{
    QTest::addColumn<int>("typ");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("checksum");
    QTest::addColumn<QByteArray>("elements");
    QTest::addColumn<QString>("textAfter");
    QTest::addColumn<QString>("printed");

    // --- EAN / UPC (the GS1 standard's tables A, B, C and parity rows)
    QTest::newRow("EAN-13 empty is thirteen zeros")
        << int(bcCodeEAN13) << "" << false << Ean13Zeros << ""
        << "";
    QTest::newRow("EAN-13 empty with check digit 0")
        << int(bcCodeEAN13) << "" << true << Ean13Zeros << ""
        << "";
    // GS1's example 590123412345 has check digit 7; first digit 5 gives parity ABBAAB.
    QTest::newRow("EAN-13 GS1 example")
        << int(bcCodeEAN13) << "590123412345" << true
        << el("505 2506 0517 0616 1516 0805 1705 05050 6160 6061 5350 5071 5170 5251 505")
        << "590123412345"
        << "590123412345";
    // 2*3+1+0*3+9+8*3+7+6*3+5+4*3+3+2*3+1 = 92: check 8, not a leading 0.
    QTest::newRow("EAN-13 twelve digits get their check digit")
        << int(bcCodeEAN13) << "123456789012" << false
        << el("505 1516 0805 1705 0625 3505 1525 05050 5152 7051 7150 6160 6061 5152 505")
        << "123456789012"
        << "123456789012";
    QTest::newRow("EAN-8 digits filter before padding")
        << int(bcCodeEAN8) << " 12-34 " << false
        << el("505 2605 2605 2605 2605 05050 6160 6061 5350 5071 505") << "1234"
        << "1234";
    // Last seven of 12345678 are 2345678: 8*3+7+6*3+5+4*3+3+2*3 = 75, check 5.
    QTest::newRow("EAN-8 check over the last seven")
        << int(bcCodeEAN8) << "12345678" << true
        << el("505 1516 0805 0526 0625 05050 5053 5251 5152 5170 505") << "12345678"
        << "12345678";
    // 12345678901: 1*3+0+9*3+8+7*3+6+5*3+4+3*3+2+1*3 = 98, check 2 replaces the 9.
    QTest::newRow("UPC-A check digit replaces the last")
        << int(bcCodeUPC_A) << "123456789019" << true << Ean0123456789012 << "123456789012"
        << "123456789012";
    QTest::newRow("UPC-A eleven digits padded, then checked")
        << int(bcCodeUPC_A) << "12345678901" << true
        << el("505 2605 1615 1516 0805 0526 0625 05050 5053 5251 5152 7051 7150 5170 505")
        << "012345678905"
        << "012345678905";
    // 012345: 5*3+4+3*3+2+1*3+0 = 33, check 7, parities EoEoEo (E even = table B).
    QTest::newRow("UPC-E0 parities from the check digit")
        << int(bcCodeUPC_E0) << "123456" << false << el("505 0517 1615 1606 0805 1705 0625 050505")
        << "0123456"
        << "0123456";
    QTest::newRow("UPC-E0 check digit stored")
        << int(bcCodeUPC_E0) << "123456" << true << el("505 0517 1615 1606 0805 1705 0625 050505")
        << "0123457"
        << "0123457";
    // 1 012340 0005 (number system 1, last digit 5): 5*3+0+0*3+0+0*3+4+3*3+2+1*3+0+1*3 = 36,
    // check 4 chooses the parities, swapped for E1.
    QTest::newRow("UPC-E1 parities from the expanded number, swapped")
        << int(bcCodeUPC_E1) << "0123457" << false << el("505 2605 0616 1516 0805 1705 0715 050505")
        << "0123457"
        << "0123457";
    // 6 -> "06", 6 mod 4 = 2: parities Eo.
    QTest::newRow("UPC supplement 2")
        << int(bcCodeUPC_Supp2) << "6" << false << el("506 0517 05 0508") << "06"
        << "06";
    QTest::newRow("UPC supplement 2 ignores checksum")
        << int(bcCodeUPC_Supp2) << "6" << true << el("506 0517 05 0508") << "06"
        << "06";
    // 52495: 3*(5+4+5) + 9*(2+9) = 141, check 1: parities (row 1 from its second) EoEoo.
    QTest::newRow("UPC supplement 5") << int(bcCodeUPC_Supp5) << "52495" << false
                                      << el("506 0715 05 1516 05 1705 05 2506 05 0625") << "52495"
                                      << "52495";
    QTest::newRow("UPC supplement 5 stores its check digit")
        << int(bcCodeUPC_Supp5) << "52495" << true << el("506 0715 05 1516 05 1705 05 2506 05 0625")
        << "524951"
        << "524951";

    // --- 2 of 5 (digit flags 1 WNNNW, 2 NWNNW, 3 WWNNN, 4 NNWNW)
    QTest::newRow("interleaved odd count takes a leading zero")
        << int(bcCode_2_5_interleaved) << "12345" << false
        << el("5050 5150606051 5161505060 5150615060 605") << "012345"
        << "012345";
    QTest::newRow("industrial") << int(bcCode_2_5_industrial) << "1" << true
                                << el("606050 60 50 50 50 60 605060") << "1"
                                << "1";
    QTest::newRow("matrix") << int(bcCode_2_5_matrix) << "1" << false << el("705050 60506 0 70505")
                            << "1"
                            << "1";

    // --- Code 39 (ISO/IEC 16388): * 515060605, A 605051506, + 515051515, 0 505160605
    // A = 10, the sum 10 mod 43 is A again.
    QTest::newRow("Code 39 check character")
        << int(bcCode39) << "A" << true << el("515060605 0 605051506 0 605051506 0 515060605")
        << "A"
        << "A";
    QTest::newRow("Code 39 Extended lower case is +A")
        << int(bcCode39Extended) << "a" << false
        << el("515060605 0 515051515 0 605051506 0 515060605") << "a"
        << "a";

    // --- Code 128 (ISO/IEC 15417): start A 211412, B 211214, C 211232, FNC1 411131,
    // stop 2331112
    // 104 + 33*1 + 66*2 = 269, mod 103 = 63.
    QTest::newRow("Code 128 B") << int(bcCode128B) << "Ab" << false
                                << widths("211214 111323 121421 111224 2331112") << "Ab"
                                << "Ab";
    // A control character (value 66) in code set A: 103 + 33 + 66*2 = 268, mod 103 = 62.
    QTest::newRow("Code 128 A with a control character")
        << int(bcCode128A) << "A\x02" << false << el("6053515052625153608250506270506") << "A\x02"
        << "A\x02";
    // 105 + 1*1 + 23*2 = 152, mod 103 = 49.
    QTest::newRow("Code 128 C pads to pairs")
        << int(bcCode128C) << "123" << false << widths("211232 222122 312131 211331 2331112")
        << "0123"
        << "0123";
    // 12 + check 3 -> 0123. 105 + 102 + 1*2 + 23*3 = 278, mod 103 = 72.
    QTest::newRow("EAN-128 C check digit in the symbol only")
        << int(bcCodeEAN128C) << "12" << true
        << widths("211232 411131 222122 312131 122411 2331112") << "12"
        << "0123";
    // 103 + 102 + 33*2 + 66*3 = 469, mod 103 = 57: a control character in code set A.
    QTest::newRow("EAN-128 A looks up code set A")
        << int(bcCodeEAN128A) << "A\x02" << false << el("6053518050705052625153607060526270506")
        << "A\x02"
        << "A\x02";
    // No data: the check value is the start value 104 itself, mod 103 = 1.
    QTest::newRow("Code 128 B empty")
        << int(bcCode128B) << "" << false << widths("211214 222122 2331112") << ""
        << "";

    // --- Code 93: }A}B}C = 46 10 46 11 46 12. C: 12+46*2+11*3+46*4+10*5+46*6 = 647 -> 36;
    // K: 12*2+46*3+11*4+46*5+10*6+46*7 = 818, + 36 = 854 -> 8.
    QTest::newRow("Code 93 Extended lower case")
        << int(bcCode93Extended) << "abc" << false
        << widths("111141 122211 211113 122211 211212 122211 211311 121131 131211 1111411") << "abc"
        << "abc";
    // The weight of C returns to 1 after 20 and K's after 15: a 1 followed by twenty 0s
    // weighs 1 for C (not 21) and 7 for K (not 22): C = 1, K = 7 + 1 = 8.
    {
        QByteArray digits("111141 111213");
        for (int i = 0; i < 20; ++i)
            digits += " 131112";
        digits += " 111213 131211 1111411";
        const QString text = QStringLiteral("1") + QString(20, QLatin1Char('0'));
        QTest::newRow("Code 93 weights wrap")
            << int(bcCode93) << text << false << widths(digits.constData()) << text << text;
    }

    // --- MSI: 1234, odd positions from the right 2 and 4 -> 24, doubled 48 -> 4+8, plus
    // 3+1: 16, check 4.
    QTest::newRow("MSI with its check digit")
        << int(bcCodeMSI) << "1234" << false
        << el("60 51515160 51516051 51516060 51605151 51605151 515") << "1234"
        << "1234";
    // --- PostNet: 1+2+3+4 = 10, check 0.
    QTest::newRow("PostNet") << int(bcCodePostNet) << "12" << false
                             << el("51 A1A1A15151 A1A151A151 5") << "12"
                             << "12";
    QTest::newRow("PostNet check digit")
        << int(bcCodePostNet) << "1234" << true
        << el("51 A1A1A15151 A1A151A151 A1A15151A1 A151A1A151 5151A1A1A1 5") << "1234"
        << "1234";
    // --- Codabar: start A, stop B; characters outside the twenty are skipped.
    QTest::newRow("Codabar") << int(bcCodeCodabar) << "1x-" << false
                             << el("5061515 0 5050615 0 5051605 0 5151506") << "1x-"
                             << "1x-";
}

void TestBarcodeEncoding::elements()
{
    QFETCH(int, typ);
    QFETCH(QString, text);
    QFETCH(bool, checksum);
    QFETCH(QByteArray, elements);
    QFETCH(QString, textAfter);
    QFETCH(QString, printed);

    TAsBarcode barcode;
    barcode.setTyp(TBarcodeType(typ));
    barcode.setText(text);
    barcode.setChecksum(checksum);
    QCOMPARE(barcode.EncodeElements(), elements);
    QCOMPARE(barcode.Text(), textAfter);
    QCOMPARE(barcode.printedText(), printed);
}

void TestBarcodeEncoding::errors_data()
{
    QTest::addColumn<int>("typ");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("checksum");
    QTest::addColumn<bool>("conversion"); // EConvertError rather than EBarcodeError
    QTest::addColumn<QString>("message");

    QTest::newRow("type 23") << 23 << "1" << false << false << "TAsBarcode: invalid bar code";
    QTest::newRow("type -1") << -1 << "1" << false << false << "TAsBarcode: invalid bar code";
    QTest::newRow("EAN-13 thirteen digits with checksum")
        << int(bcCodeEAN13) << "1234567890123" << true << false << "Invalid Text len (EAN13)";
    QTest::newRow("EAN-13 fourteen digits")
        << int(bcCodeEAN13) << "12345678901234" << false << false << "Invalid Text len (EAN13)";
    // Data a symbology cannot carry is refused, not skipped or printed as spaces.
    QTest::newRow("Code 39 lower case")
        << int(bcCode39) << "abc" << false << false << "TAsBarcode:Code39 invalid data <abc>";
    QTest::newRow("Code 39 star inside")
        << int(bcCode39) << "A*B" << false << false << "TAsBarcode:Code39 invalid data <A*B>";
    QTest::newRow("Code 39 Extended beyond ASCII")
        << int(bcCode39Extended) << "Jürgen" << false << false
        << "TAsBarcode:Code39 Extended invalid data <Jürgen>";
    QTest::newRow("Code 128 A lower case")
        << int(bcCode128A) << "Ab" << false << false << "TAsBarcode:Code128A invalid data <Ab>";
    QTest::newRow("Code 128 B beyond Latin-1")
        << int(bcCode128B) << "€5" << false << false << "TAsBarcode:Code128B invalid data <€5>";
    // Character 127 has no value in code set B.
    QTest::newRow("Code 128 B DEL") << int(bcCode128B) << "A\x7f" << false << false
                                    << "TAsBarcode:Code128B invalid data <A\x7f>";
    QTest::newRow("EAN-13 letters") << int(bcCodeEAN13) << "59012341234O" << true << false
                                    << "TAsBarcode:EAN13 invalid data <59012341234O>";
    QTest::newRow("UPC-A letters")
        << int(bcCodeUPC_A) << "ABC" << false << false << "TAsBarcode:UPC_A invalid data <ABC>";
    QTest::newRow("EAN-8 nine digits")
        << int(bcCodeEAN8) << "123456789" << false << false << "Invalid Text len (EAN8)";
    QTest::newRow("UPC-A thirteen digits with checksum")
        << int(bcCodeUPC_A) << "1234567890123" << true << false << "Invalid Text len (UPC_A)";
    QTest::newRow("UPC-A 100,000 digits") << int(bcCodeUPC_A) << QString(100000, u'7') << false
                                          << false << "Invalid Text len (UPC_A)";
    QTest::newRow("Code 93 lower case")
        << int(bcCode93) << "abc" << false << false << "TAsBarcode:Code93 invalid data <abc>";
    QTest::newRow("Code 93 names the whole text") << int(bcCode93) << "AB\u00e9" << false << false
                                                  << "TAsBarcode:Code93 invalid data <AB\u00e9>";
    QTest::newRow("EAN-128 B check digit over letters")
        << int(bcCodeEAN128B) << "AB" << true << true << "'B' is not a valid integer value";
    QTest::newRow("supplement 2 of more than two digits")
        << int(bcCodeUPC_Supp2) << "99999999999" << false << false
        << "Invalid Text len (UPC Supp2)";
}

void TestBarcodeEncoding::errors()
{
    QFETCH(int, typ);
    QFETCH(QString, text);
    QFETCH(bool, checksum);
    QFETCH(bool, conversion);
    QFETCH(QString, message);

    TAsBarcode barcode;
    barcode.setTyp(TBarcodeType(typ));
    barcode.setText(text);
    barcode.setChecksum(checksum);
    try {
        barcode.EncodeElements();
        QFAIL("no error");
    } catch (const EConvertError &e) {
        QVERIFY(conversion);
        QCOMPARE(e.message(), message);
    } catch (const EBarcodeError &e) {
        QVERIFY(!conversion);
        QCOMPARE(e.message(), message);
    }
}

void TestBarcodeEncoding::digitsFilterSticksOnError()
{
    TAsBarcode barcode;
    barcode.setText(QStringLiteral(" 1234-5678-90123 "));
    barcode.setChecksum(true);
    QVERIFY_THROWS_EXCEPTION(EBarcodeError, barcode.EncodeElements());
    QCOMPARE(barcode.Text(), QStringLiteral("1234567890123"));
}

void TestBarcodeEncoding::ean128EncodesTheSameTwice()
{
    // Width reading and painting encode again; the check digit must not pile up.
    TAsBarcode barcode;
    barcode.setTyp(bcCodeEAN128C);
    barcode.setText(QStringLiteral("1234567"));
    barcode.setChecksum(true);
    const QByteArray first = barcode.EncodeElements();
    const int width = barcode.Width();
    QCOMPARE(barcode.EncodeElements(), first);
    QCOMPARE(barcode.Width(), width);
    QCOMPARE(barcode.Text(), QStringLiteral("1234567"));
    QCOMPARE(barcode.printedText(), QStringLiteral("12345670"));
}

void TestBarcodeEncoding::withoutCheckMethodTextIsStable_data()
{
    QTest::addColumn<int>("typ");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("textAfter");
    // Checksum on with csmNone: no digit is computed, so Text only gets its padding.
    QTest::newRow("UPC-A") << int(bcCodeUPC_A) << "12345"
                           << "000000012345";
    // UPC-E takes its parities from the text's own seventh digit, 6: EoooEE.
    QTest::newRow("UPC-E0") << int(bcCodeUPC_E0) << "1234566"
                            << "1234566";
}

void TestBarcodeEncoding::withoutCheckMethodTextIsStable()
{
    QFETCH(int, typ);
    QFETCH(QString, text);
    QFETCH(QString, textAfter);
    TAsBarcode barcode;
    barcode.setTyp(TBarcodeType(typ));
    barcode.setCheckSumMethod(csmNone);
    barcode.setChecksum(true);
    barcode.setText(text);
    const QByteArray first = barcode.EncodeElements();
    QCOMPARE(barcode.Text(), textAfter);
    QCOMPARE(barcode.EncodeElements(), first);
    QCOMPARE(barcode.Text(), textAfter);
    if (typ == bcCodeUPC_E0) // row 6 EoooEE: 1 B, 2 3 4 A, 5 6 B
        QCOMPARE(first, el("505 0616 1516 0805 0526 0715 3505 050505"));
}

void TestBarcodeEncoding::upcAIsEan13WithLeadingZero()
{
    // A UPC-A symbol is the EAN-13 symbol of the same number with a leading 0.
    TAsBarcode upc;
    upc.setTyp(bcCodeUPC_A);
    upc.setChecksum(true);
    TAsBarcode ean;
    ean.setChecksum(true);
    for (const char *text : {"03600029145", "12345678901", "98765432109"}) {
        // The twelfth digit is replaced by the check digit.
        upc.setText(QString::fromLatin1(text) + QLatin1Char('9'));
        ean.setText(QLatin1Char('0') + QString::fromLatin1(text));
        QCOMPARE(upc.EncodeElements(), ean.EncodeElements());
    }
}

void TestBarcodeEncoding::appendCheckDigit_data()
{
    QTest::addColumn<QString>("digits");
    QTest::addColumn<int>("method");
    QTest::addColumn<QString>("result");

    QTest::newRow("empty gets 0") << "" << int(csmModulo10) << "0";
    QTest::newRow("GS1 example") << "590123412345" << int(csmModulo10) << "5901234123457";
    // UPC-A 036000291452, the standard's worked example.
    QTest::newRow("UPC example") << "03600029145" << int(csmModulo10) << "036000291452";
    QTest::newRow("csmNone unchanged") << "590123412345" << int(csmNone) << "590123412345";
}

void TestBarcodeEncoding::appendCheckDigit()
{
    QFETCH(QString, digits);
    QFETCH(int, method);
    QFETCH(QString, result);
    TAsBarcode barcode;
    barcode.setCheckSumMethod(TCheckSumMethod(method));
    QCOMPARE(barcode.AppendCheckDigit(digits), result);
}

void TestBarcodeEncoding::padDigits()
{
    TAsBarcode barcode;
    barcode.setText(QStringLiteral("12"));
    QCOMPARE(barcode.PadDigits(5), QStringLiteral("00012"));
    QCOMPARE(barcode.PadDigits(1), QStringLiteral("12"));
    QCOMPARE(barcode.Text(), QStringLiteral("12"));
}

void TestBarcodeEncoding::widthClasses_data()
{
    QTest::addColumn<int>("typ");
    QTest::addColumn<int>("modul");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QList<int>>("classes");
    QTest::addColumn<double>("ratioAfter");

    // Class 1 rounds halves to even; class 2 truncates class 1 * 3 / 2.
    QTest::newRow("2.5 rounds down to 2")
        << int(bcCodeMSI) << 1 << 2.5 << QList<int>{1, 2, 3, 4} << 2.5;
    QTest::newRow("7.5 rounds up to 8")
        << int(bcCodeMSI) << 3 << 2.5 << QList<int>{3, 8, 12, 16} << 2.5;
    QTest::newRow("class 2 truncates")
        << int(bcCodeMSI) << 2 << 2.5 << QList<int>{2, 5, 7, 10} << 2.5;
    QTest::newRow("EAN raises ratio to 2")
        << int(bcCodeEAN13) << 1 << 1.0 << QList<int>{1, 2, 3, 4} << 2.0;
    // Elements of one to four modules stay whole modules only at ratio 2.
    QTest::newRow("EAN-13 holds 2.5 at 2")
        << int(bcCodeEAN13) << 3 << 2.5 << QList<int>{3, 6, 9, 12} << 2.0;
    QTest::newRow("UPC-E lowers 3 to 2")
        << int(bcCodeUPC_E0) << 2 << 3.0 << QList<int>{2, 4, 6, 8} << 2.0;
    QTest::newRow("add-on lowers 3 to 2")
        << int(bcCodeUPC_Supp2) << 1 << 3.0 << QList<int>{1, 2, 3, 4} << 2.0;
    QTest::newRow("Code 128 holds 2.5 at 2")
        << int(bcCode128B) << 3 << 2.5 << QList<int>{3, 6, 9, 12} << 2.0;
    QTest::newRow("EAN-128 raises 1.5 to 2")
        << int(bcCodeEAN128C) << 2 << 1.5 << QList<int>{2, 4, 6, 8} << 2.0;
    QTest::newRow("Code 93 lowers 2.25 to 2")
        << int(bcCode93) << 4 << 2.25 << QList<int>{4, 8, 12, 16} << 2.0;
    QTest::newRow("Code 39 lowers ratio to 3")
        << int(bcCode39) << 2 << 4.0 << QList<int>{2, 6, 9, 12} << 3.0;
    QTest::newRow("matrix raises ratio to 2.25")
        << int(bcCode_2_5_matrix) << 4 << 2.0 << QList<int>{4, 9, 13, 18} << 2.25;
    QTest::newRow("PostNet keeps ratio 1")
        << int(bcCodePostNet) << 1 << 1.0 << QList<int>{1, 1, 1, 2} << 1.0;
    // Beyond the 8-bit range the classes saturate instead of wrapping to negative widths.
    QTest::newRow("saturates at 127")
        << int(bcCode39) << 49 << 3.0 << QList<int>{49, 127, 127, 127} << 3.0;
    QTest::newRow("negative ratio gives 0")
        << int(bcCodeMSI) << 5 << -2.0 << QList<int>{5, 0, 0, 0} << -2.0;
}

void TestBarcodeEncoding::widthClasses()
{
    QFETCH(int, typ);
    QFETCH(int, modul);
    QFETCH(double, ratio);
    QFETCH(QList<int>, classes);
    QFETCH(double, ratioAfter);

    TAsBarcode barcode;
    barcode.setTyp(TBarcodeType(typ));
    barcode.setText(QStringLiteral("1"));
    barcode.setModul(modul);
    barcode.setRatio(ratio);
    barcode.EncodeElements();
    QCOMPARE(barcode.Ratio(), ratioAfter);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(barcode.widthClass(i), classes.at(i));
}

void TestBarcodeEncoding::ratioLimitsGoThroughTheProperty()
{
    TAsBarcode barcode;
    barcode.setRatio(1.0);
    QSignalSpy spy(&barcode, &TAsBarcode::OnChange);
    barcode.EncodeElements();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(barcode.Ratio(), 2.0);
    barcode.EncodeElements();
    QCOMPARE(spy.count(), 1);
}

void TestBarcodeEncoding::elementWidth()
{
    TAsBarcode barcode;
    barcode.setTyp(bcCodeMSI);
    barcode.setModul(2);
    barcode.setRatio(3.0);
    barcode.EncodeElements(); // classes 2, 6, 9, 12
    const struct
    {
        char element;
        int width;
        TAsBarcode::TElementKind kind;
    } cases[] = {{'0', 2, TAsBarcode::ekSpace},    {'3', 12, TAsBarcode::ekSpace},
                 {'5', 2, TAsBarcode::ekBar},      {'7', 9, TAsBarcode::ekBar},
                 {'A', 2, TAsBarcode::ekShortBar}, {'D', 12, TAsBarcode::ekShortBar}};
    for (const auto &c : cases) {
        const TAsBarcode::TElement e = barcode.ElementWidth(c.element);
        QCOMPARE(e.width, c.width);
        QCOMPARE(e.kind, c.kind);
    }
    for (const char bad : {'4', '9', 'E', '\0', ' '}) {
        try {
            barcode.ElementWidth(bad);
            QFAIL("no error");
        } catch (const EBarcodeError &e) {
            QCOMPARE(e.message(), QStringLiteral("TAsBarcode: internal error"));
        }
    }
}

void TestBarcodeEncoding::typeNames()
{
    TAsBarcode barcode;
    QCOMPARE(barcode.TypeName(), QStringLiteral("EAN13"));
    barcode.setTyp(bcCodeCodabar);
    QCOMPARE(barcode.TypeName(), QStringLiteral("Codebar"));
    barcode.setTyp(bcCodeUPC_Supp5);
    QCOMPARE(barcode.TypeName(), QStringLiteral("UPC Supp5"));
    barcode.setTyp(TBarcodeType(23));
    QVERIFY_THROWS_EXCEPTION(EBarcodeError, barcode.TypeName());
}

void TestBarcodeEncoding::wrongCode128()
{
    QString text = QStringLiteral("1");
    QString printed;
    try {
        encodeCode128(bcCodeEAN13, text, printed, false, csmModulo10);
        QFAIL("no error");
    } catch (const EBarcodeError &e) {
        QCOMPARE(e.message(), QStringLiteral("TAsBarcode: wrong Code_128"));
    }
}

QTEST_GUILESS_MAIN(TestBarcodeEncoding)
#include "tst_barcodeencoding.moc"
