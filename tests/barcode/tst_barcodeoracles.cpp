// Two independent implementations judge the painted and the encoded symbols: zxing-cpp decodes
// the images PaintBarcode makes (every symbology it reads), and zint's --dump gives module
// strings for those no decoder reads. Texts are drawn from each symbology's alphabet with a
// fixed seed, so a failure names a reproducible case.
#include "TAsBarcode.h"

// Results as UTF-8 text.
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTest>

#include <functional>
#include <tuple>

namespace {

constexpr quint32 Seed = 20261216;

QString randomText(QRandomGenerator &random, const QString &alphabet, int minLength, int maxLength)
{
    const int length = random.bounded(minLength, maxLength + 1);
    QString text;
    for (int i = 0; i < length; ++i)
        text += alphabet.at(random.bounded(int(alphabet.size())));
    return text;
}

QString digits()
{
    return QStringLiteral("0123456789");
}

QString code39Alphabet()
{
    return QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%");
}

QString asciiRange(int first, int last)
{
    QString text;
    for (int c = first; c <= last; ++c)
        text += QChar(c);
    return text;
}

// The modulo-10 digit of GTIN numbers, weights 3, 1, 3, ... from the right.
QChar gtinCheckDigit(const QString &number)
{
    int sum = 0;
    for (qsizetype i = number.size() - 1, weight = 3; i >= 0; --i, weight = 4 - weight)
        sum += (number.at(i).unicode() - u'0') * int(weight);
    return QChar(u'0' + (10 - sum % 10) % 10);
}

// The UPC-A number that a UPC-E symbol stands for (the published zero-suppression rules).
QString expandUpcE(QChar numberSystem, const QString &d)
{
    const QChar last = d.at(5);
    QString body;
    if (last <= QLatin1Char('2'))
        body = d.left(2) + last + QStringLiteral("0000") + d.mid(2, 3);
    else if (last == QLatin1Char('3'))
        body = d.left(3) + QStringLiteral("00000") + d.mid(3, 2);
    else if (last == QLatin1Char('4'))
        body = d.left(4) + QStringLiteral("00000") + d.at(4);
    else
        body = d.left(5) + QStringLiteral("0000") + last;
    return numberSystem + body;
}

// Painted exactly as the application paints (bounds-sized image), then set in a white margin
// of twelve modules: decoders want a quiet zone, which the component leaves to its users.
QImage paintWithQuietZone(TAsBarcode &barcode)
{
    QImage symbol(barcode.BoundsWidth(), barcode.BoundsHeight(), QImage::Format_RGB32);
    symbol.fill(Qt::white);
    {
        QPainter painter(&symbol);
        barcode.PaintBarcode(painter);
    }
    const int margin = 12 * barcode.Modul();
    QImage image(symbol.width() + 2 * margin, symbol.height() + 2 * margin, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.drawImage(margin, margin, symbol);
    return image;
}

struct Decoded
{
    QString text;
    ZXing::BarcodeFormat format = ZXing::BarcodeFormat::None;
};

Decoded decode(const QImage &image, const ZXing::DecodeHints &hints)
{
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    const ZXing::ImageView view(gray.constBits(), gray.width(), gray.height(),
                                ZXing::ImageFormat::Lum, int(gray.bytesPerLine()));
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    if (!result.isValid())
        return {};
    return {QString::fromStdString(result.text()), result.format()};
}

// Turns a symbol painted at 90 (reading upward) or -90 (reading downward) so that it reads
// left to right again: exact quarter turns, so the decoder sees the pixels that were painted.
QImage upright(const QImage &image, double angle)
{
    if (angle == 0.0)
        return image;
    return image.transformed(QTransform().rotate(angle == 90.0 ? 90 : -90));
}

ZXing::BarcodeFormat formatOf(int typ)
{
    switch (typ) {
    case bcCode39:
    case bcCode39Extended:
        return ZXing::BarcodeFormat::Code39;
    case bcCode93:
    case bcCode93Extended:
        return ZXing::BarcodeFormat::Code93;
    case bcCodeCodabar:
        return ZXing::BarcodeFormat::Codabar;
    case bcCodeEAN8:
        return ZXing::BarcodeFormat::EAN8;
    case bcCodeEAN13:
        return ZXing::BarcodeFormat::EAN13;
    case bcCodeUPC_A:
        return ZXing::BarcodeFormat::UPCA;
    case bcCodeUPC_E0:
    case bcCodeUPC_E1:
        return ZXing::BarcodeFormat::UPCE;
    case bcCode_2_5_interleaved:
        return ZXing::BarcodeFormat::ITF;
    default:
        return ZXing::BarcodeFormat::Code128;
    }
}

// The module string at Modul 1: "1" per bar pixel, "0" per space pixel; for PostNet the
// full-height bars only in `tall`.
QByteArray modules(TAsBarcode &barcode, QByteArray *tall = nullptr)
{
    const QByteArray elements = barcode.EncodeElements();
    QByteArray all;
    for (const char e : elements) {
        const TAsBarcode::TElement element = barcode.ElementWidth(e);
        all += QByteArray(element.width, element.kind == TAsBarcode::ekSpace ? '0' : '1');
        if (tall)
            *tall += QByteArray(element.width, element.kind == TAsBarcode::ekBar ? '1' : '0');
    }
    return all;
}

// zint --dump prints each row of modules as hexadecimal groups.
QList<QByteArray> zintRows(const QStringList &arguments, QString *error)
{
    const QString zint = QStandardPaths::findExecutable(QStringLiteral("zint"));
    if (zint.isEmpty()) {
        *error = QStringLiteral("zint is not installed (tools/install-deps.sh --tests)");
        return {};
    }
    QProcess process;
    process.start(zint, arguments + QStringList{QStringLiteral("--dump")});
    if (!process.waitForFinished(30000)) {
        *error = QStringLiteral("zint did not finish");
        return {};
    }
    QList<QByteArray> rows;
    for (QByteArray line : process.readAllStandardOutput().split('\n')) {
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        QByteArray bits;
        for (const char c : line) {
            if (c == ' ')
                continue;
            const int value = QByteArray(1, c).toInt(nullptr, 16);
            for (int bit = 3; bit >= 0; --bit)
                bits += (value >> bit) & 1 ? '1' : '0';
        }
        rows.append(bits);
    }
    if (rows.isEmpty())
        *error = QString::fromUtf8(process.readAllStandardError());
    return rows;
}

// Both end in a bar; zint pads its last group with zeros.
QByteArray trimmed(QByteArray bits)
{
    while (bits.endsWith('0'))
        bits.chop(1);
    return bits;
}

} // namespace

class TestBarcodeOracles : public QObject
{
    Q_OBJECT
private slots:
    void decode_data();
    void decode();
    void addOns_data();
    void addOns();
    void zint_data();
    void zint();
    void eanUpcZint_data();
    void eanUpcZint();
    void ratioKeepsModules_data();
    void ratioKeepsModules();
};

void TestBarcodeOracles::decode_data()
{
    QTest::addColumn<int>("typ");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("checksum");
    QTest::addColumn<int>("modul");
    QTest::addColumn<double>("angle");
    QTest::addColumn<QString>("expected"); // what the decoder must read

    QRandomGenerator random(Seed);
    const auto rows = [&](const char *name, TBarcodeType typ, int count,
                          const std::function<QPair<QString, QString>(bool &)> &make) {
        for (int modul = 1; modul <= 3; ++modul) {
            for (const double angle : {0.0, 90.0, -90.0}) {
                for (int i = 0; i < count; ++i) {
                    bool checksum = false;
                    const auto [text, expected] = make(checksum);
                    QTest::addRow("%s m%d a%d #%d", name, modul, int(angle), i)
                        << int(typ) << text << checksum << modul << angle << expected;
                }
            }
        }
    };
    rows("Code39", bcCode39, 3, [&](bool &checksum) {
        checksum = random.bounded(2) == 1;
        const QString t = randomText(random, code39Alphabet(), 1, 12);
        return qMakePair(t, t);
    });
    rows("Code39Extended", bcCode39Extended, 3, [&](bool &) {
        const QString t = randomText(random, asciiRange(0, 127), 1, 8);
        return qMakePair(t, t);
    });
    rows("Code93", bcCode93, 3, [&](bool &) {
        const QString t = randomText(random, code39Alphabet(), 1, 15);
        return qMakePair(t, t);
    });
    rows("Code93Extended", bcCode93Extended, 3, [&](bool &) {
        const QString t = randomText(random, asciiRange(0, 127), 1, 10);
        return qMakePair(t, t);
    });
    rows("Code128A", bcCode128A, 3, [&](bool &) {
        const QString t = randomText(random, asciiRange(0, 95), 1, 15);
        return qMakePair(t, t);
    });
    rows("Code128B", bcCode128B, 3, [&](bool &) {
        const QString t = randomText(random, asciiRange(32, 126), 1, 15);
        return qMakePair(t, t);
    });
    rows("Code128C", bcCode128C, 3, [&](bool &) {
        const QString t = randomText(random, digits(), 1, 20);
        return qMakePair(t, t.size() % 2 ? QLatin1Char('0') + t : t);
    });
    // GS1-128: FNC1 first; data that starts with a two-digit application identifier.
    rows("EAN128C", bcCodeEAN128C, 3, [&](bool &checksum) {
        checksum = random.bounded(2) == 1;
        QString t = QStringLiteral("10") + randomText(random, digits(), 1, 12);
        QString data = checksum ? t + gtinCheckDigit(t) : t;
        if (data.size() % 2)
            data.prepend(QLatin1Char('0'));
        return qMakePair(t, data);
    });
    rows("EAN128B", bcCodeEAN128B, 3, [&](bool &) {
        const QString t = QStringLiteral("10") +
                          randomText(random, code39Alphabet().remove(QLatin1Char(' ')), 1, 10);
        return qMakePair(t, t);
    });
    rows("EAN128A", bcCodeEAN128A, 3, [&](bool &) {
        const QString t = QStringLiteral("10") +
                          randomText(random, code39Alphabet().remove(QLatin1Char(' ')), 1, 10);
        return qMakePair(t, t);
    });
    rows("Codabar", bcCodeCodabar, 3, [&](bool &) {
        // The decoder wants at least four characters with start and stop.
        const QString t = randomText(random, QStringLiteral("0123456789-$:/.+"), 2, 12);
        return qMakePair(t, t);
    });
    rows("EAN8", bcCodeEAN8, 3, [&](bool &checksum) {
        checksum = true;
        const QString t = randomText(random, digits(), 7, 7);
        return qMakePair(t, t + gtinCheckDigit(t));
    });
    rows("EAN13", bcCodeEAN13, 3, [&](bool &checksum) {
        checksum = true;
        const QString t = randomText(random, digits(), 12, 12);
        return qMakePair(t, t + gtinCheckDigit(t));
    });
    rows("UPC_A", bcCodeUPC_A, 3, [&](bool &checksum) {
        checksum = true;
        const QString t = randomText(random, digits(), 11, 11);
        return qMakePair(t + QLatin1Char('0'), t + gtinCheckDigit(t));
    });
    // The check digit of UPC-E, which chooses its parities, is that of the expanded UPC-A
    // number: every six digits read.
    for (const auto &[name, typ, system] :
         {std::make_tuple("UPC_E0", bcCodeUPC_E0, QLatin1Char('0')),
          std::make_tuple("UPC_E1", bcCodeUPC_E1, QLatin1Char('1'))}) {
        rows(name, typ, 3, [&, system = system](bool &checksum) {
            checksum = random.bounded(2) == 1;
            const QString d = randomText(random, digits(), 6, 6);
            // Text holds six digits and the place of the check digit, which Checksum fills.
            return qMakePair(d + QLatin1Char('0'),
                             system + d + gtinCheckDigit(expandUpcE(system, d)));
        });
    }
    // Twelve digits for EAN-13 without a check method: the check digit is added, not a
    // leading zero.
    rows("EAN13 twelve digits", bcCodeEAN13, 2, [&](bool &checksum) {
        checksum = false;
        const QString t = randomText(random, digits(), 12, 12);
        return qMakePair(t, t + gtinCheckDigit(t));
    });
    // Check characters can take values no text selects (Code 128 96..102, Code 93 43..46):
    // two-character texts chosen so that every check value occurs once.
    for (int v = 0; v < 103; ++v) {
        for (int c1 = 0, found = 0; c1 < 95 && !found; ++c1) {
            for (int c2 = 0; c2 < 95 && !found; ++c2) {
                // Start B 104, weights 1 and 2.
                if ((104 + c1 + 2 * c2) % 103 == v) {
                    const QString t = QString(QChar(32 + c1)) + QChar(32 + c2);
                    QTest::addRow("Code128B check %d", v)
                        << int(bcCode128B) << t << false << 1 << 0.0 << t;
                    found = 1;
                }
            }
        }
    }
    const QString code93Values = code39Alphabet();
    for (int v = 0; v < 47; ++v) {
        for (const bool k : {false, true}) {
            bool found = false;
            for (int c1 = 0; c1 < 43 && !found; ++c1) {
                for (int c2 = 0; c2 < 43 && !found; ++c2) {
                    const int checkC = (c2 + 2 * c1) % 47;
                    const int checkK = (2 * c2 + 3 * c1 + checkC) % 47;
                    if ((k ? checkK : checkC) == v) {
                        const QString t = QString(code93Values.at(c1)) + code93Values.at(c2);
                        QTest::addRow("Code93 check %s %d", k ? "K" : "C", v)
                            << int(bcCode93) << t << false << 1 << 0.0 << t;
                        found = true;
                    }
                }
            }
        }
    }
    // An odd count of digits takes a leading zero.
    rows("ITF", bcCode_2_5_interleaved, 3, [&](bool &) {
        const QString t = randomText(random, digits(), 3, 8) + randomText(random, digits(), 3, 3);
        return qMakePair(t, t.size() % 2 ? QLatin1Char('0') + t : t);
    });
}

void TestBarcodeOracles::decode()
{
    QFETCH(int, typ);
    QFETCH(QString, text);
    QFETCH(bool, checksum);
    QFETCH(int, modul);
    QFETCH(double, angle);
    QFETCH(QString, expected);

    TAsBarcode barcode;
    barcode.setTyp(TBarcodeType(typ));
    barcode.setText(text);
    barcode.setChecksum(checksum);
    barcode.setModul(modul);
    barcode.setAngle(angle);
    const QImage image = upright(paintWithQuietZone(barcode), angle);

    ZXing::DecodeHints hints;
    hints.setTryHarder(true);
    hints.setTryCode39ExtendedMode(typ == bcCode39Extended);
    hints.setValidateCode39CheckSum((typ == bcCode39 || typ == bcCode39Extended) && checksum);
    hints.setFormats(formatOf(typ));
    const Decoded result = ::decode(image, hints);
    QCOMPARE(result.text, expected);
}

void TestBarcodeOracles::addOns_data()
{
    QTest::addColumn<int>("typ");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("modul");
    QTest::addColumn<double>("angle");

    QRandomGenerator random(Seed + 1);
    for (int modul = 1; modul <= 3; ++modul) {
        for (const double angle : {0.0, 90.0, -90.0}) {
            for (int i = 0; i < 2; ++i) {
                QTest::addRow("Supp2 m%d a%d #%d", modul, int(angle), i)
                    << int(bcCodeUPC_Supp2) << randomText(random, digits(), 2, 2) << modul << angle;
                QTest::addRow("Supp5 m%d a%d #%d", modul, int(angle), i)
                    << int(bcCodeUPC_Supp5) << randomText(random, digits(), 5, 5) << modul << angle;
            }
        }
    }
}

void TestBarcodeOracles::addOns()
{
    // An add-on is read only behind its main symbol: EAN-13 and the supplement are painted at
    // the same angle, turned upright and set side by side, nine modules apart.
    QFETCH(int, typ);
    QFETCH(QString, text);
    QFETCH(int, modul);
    QFETCH(double, angle);

    TAsBarcode main;
    main.setText(QStringLiteral("590123412345"));
    main.setChecksum(true);
    main.setModul(modul);
    main.setAngle(angle);
    TAsBarcode addOn;
    addOn.setTyp(TBarcodeType(typ));
    addOn.setText(text);
    addOn.setModul(modul);
    addOn.setAngle(angle);
    const QImage first = upright(paintWithQuietZone(main), angle);
    const QImage second = upright(paintWithQuietZone(addOn), angle);
    const int gap = 9 * modul - 24 * modul; // both images carry 12 modules of margin
    QImage image(first.width() + second.width() + gap, first.height(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        // The margins overlap: darken, so that white never covers a bar.
        painter.setCompositionMode(QPainter::CompositionMode_Darken);
        painter.drawImage(0, 0, first);
        painter.drawImage(first.width() + gap, 0, second);
    }
    ZXing::DecodeHints hints;
    hints.setTryHarder(true);
    hints.setFormats(ZXing::BarcodeFormat::EAN13);
    hints.setEanAddOnSymbol(ZXing::EanAddOnSymbol::Require);
    const Decoded result = ::decode(image, hints);
    QCOMPARE(result.text, QStringLiteral("5901234123457 ") + text);
}

void TestBarcodeOracles::zint_data()
{
    QTest::addColumn<int>("typ");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("checksum");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QStringList>("zint");

    QRandomGenerator random(Seed + 2);
    for (int i = 0; i < 8; ++i) {
        const QString d = randomText(random, digits(), 1, 15);
        // MSI with one modulo-10 check digit (zint's --vers=1); narrow 1, wide 2.
        QTest::addRow("MSI #%d", i)
            << int(bcCodeMSI) << d << false << 2.0 << QStringList{"-b", "47", "--vers=1", "-d", d};
        // PostNet: zint always adds the check digit; bars and spaces one module each.
        QTest::addRow("PostNet #%d", i)
            << int(bcCodePostNet) << d << true << 1.0 << QStringList{"-b", "40", "-d", d};
        // zint draws the 2 of 5 family with wide elements of three modules.
        QTest::addRow("Industrial 2 of 5 #%d", i)
            << int(bcCode_2_5_industrial) << d << false << 3.0 << QStringList{"-b", "7", "-d", d};
        QTest::addRow("Matrix 2 of 5 #%d", i)
            << int(bcCode_2_5_matrix) << d << false << 3.0 << QStringList{"-b", "2", "-d", d};
        const QString t = randomText(random, code39Alphabet(), 1, 12);
        QTest::addRow("Code 39 #%d", i) << int(bcCode39) << t << (i % 2 == 1) << 2.0
                                        << (QStringList{"-b", "8", "-d", t} +
                                            (i % 2 == 1 ? QStringList{"--vers=1"} : QStringList{}));
        QTest::addRow("Code 93 #%d", i)
            << int(bcCode93) << t << false << 2.0 << QStringList{"-b", "25", "-d", t};
    }
}

void TestBarcodeOracles::zint()
{
    QFETCH(int, typ);
    QFETCH(QString, text);
    QFETCH(bool, checksum);
    QFETCH(double, ratio);
    QFETCH(QStringList, zint);

    TAsBarcode barcode;
    barcode.setTyp(TBarcodeType(typ));
    barcode.setText(text);
    barcode.setChecksum(checksum);
    barcode.setRatio(ratio);
    QByteArray tall;
    const QByteArray all = modules(barcode, &tall);

    QString error;
    const QList<QByteArray> rows = zintRows(zint, &error);
    QVERIFY2(!rows.isEmpty(), qPrintable(error));
    if (typ == bcCodePostNet) {
        // Two rows: the tops of the full bars, then every bar.
        QCOMPARE(rows.size(), 2);
        QCOMPARE(trimmed(tall), trimmed(rows.at(0)));
        QCOMPARE(trimmed(all), trimmed(rows.at(1)));
    } else {
        QCOMPARE(rows.size(), 1);
        QCOMPARE(trimmed(all), trimmed(rows.at(0)));
    }
}

void TestBarcodeOracles::eanUpcZint_data()
{
    QTest::addColumn<int>("typ");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QStringList>("zint");

    // Ratios other than 2 would give elements of fractional modules: held at 2, the modules
    // are zint's at every ratio asked for.
    const double ratios[] = {2.0, 2.5, 3.0};
    QRandomGenerator random(Seed + 3);
    for (int i = 0; i < 6; ++i) {
        const double ratio = ratios[i % 3];
        const QString ean13 = randomText(random, digits(), 12, 12);
        QTest::addRow("EAN13 #%d r%.1f", i, ratio)
            << int(bcCodeEAN13) << ean13 << ratio << QStringList{"-b", "13", "-d", ean13};
        const QString ean8 = randomText(random, digits(), 7, 7);
        QTest::addRow("EAN8 #%d r%.1f", i, ratio)
            << int(bcCodeEAN8) << ean8 << ratio << QStringList{"-b", "13", "-d", ean8};
        const QString upcA = randomText(random, digits(), 11, 11);
        QTest::addRow("UPC_A #%d r%.1f", i, ratio) << int(bcCodeUPC_A) << upcA + QLatin1Char('0')
                                                   << ratio << QStringList{"-b", "34", "-d", upcA};
        // Six digits that stand for a UPC-A number: zint refuses the others (a zero where the
        // suppressed zeros' rule needs another digit).
        QString upcE;
        QString refused;
        do {
            upcE = randomText(random, digits(), 6, 6);
        } while (zintRows({"-b", "37", "-d", QLatin1Char('0') + upcE}, &refused).isEmpty());
        QTest::addRow("UPC_E0 #%d r%.1f", i, ratio)
            << int(bcCodeUPC_E0) << upcE + QLatin1Char('0') << ratio
            << QStringList{"-b", "37", "-d", QLatin1Char('0') + upcE};
        QTest::addRow("UPC_E1 #%d r%.1f", i, ratio)
            << int(bcCodeUPC_E1) << upcE + QLatin1Char('0') << ratio
            << QStringList{"-b", "37", "-d", QLatin1Char('1') + upcE};
    }
    // The 2-digit add-on takes its parities from its own value mod 4; the 5-digit one from its
    // check digit. Every class of each, behind the same main symbol.
    const QString main = QStringLiteral("590123412345");
    for (const QString &two :
         {QStringLiteral("00"), QStringLiteral("05"), QStringLiteral("34"), QStringLiteral("99"),
          QStringLiteral("12"), QStringLiteral("21"), QStringLiteral("42"), QStringLiteral("87")}) {
        QTest::addRow("Supp2 %s (class %d)", qPrintable(two), two.toInt() % 4)
            << int(bcCodeUPC_Supp2) << two << 3.0
            << QStringList{"-b", "13", "-d", main + QLatin1Char('+') + two};
    }
    for (int check = 0; check < 10; ++check) {
        // The smallest five digits with that check digit: 3 x (d1 + d3 + d5) + 9 x (d2 + d4).
        for (int n = 0; n < 100000; ++n) {
            const QString five = QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0'));
            const auto d = [&](int i) { return five.at(i).unicode() - u'0'; };
            if ((3 * (d(0) + d(2) + d(4)) + 9 * (d(1) + d(3))) % 10 == check) {
                QTest::addRow("Supp5 %s (check %d)", qPrintable(five), check)
                    << int(bcCodeUPC_Supp5) << five << 2.5
                    << QStringList{"-b", "13", "-d", main + QLatin1Char('+') + five};
                break;
            }
        }
    }
}

void TestBarcodeOracles::eanUpcZint()
{
    QFETCH(int, typ);
    QFETCH(QString, text);
    QFETCH(double, ratio);
    QFETCH(QStringList, zint);

    TAsBarcode barcode;
    barcode.setTyp(TBarcodeType(typ));
    barcode.setText(text);
    barcode.setChecksum(true);
    barcode.setRatio(ratio);
    const QByteArray ours = modules(barcode);
    QCOMPARE(barcode.Ratio(), 2.0);

    QString error;
    const QList<QByteArray> rows = zintRows(zint, &error);
    QVERIFY2(!rows.isEmpty(), qPrintable(error));
    QCOMPARE(rows.size(), 1);
    const QByteArray theirs = trimmed(rows.at(0));
    if (typ == bcCodeUPC_Supp2 || typ == bcCodeUPC_Supp5) {
        // zint draws the main symbol, a gap and the add-on in one row.
        TAsBarcode main;
        main.setText(QStringLiteral("590123412345"));
        main.setChecksum(true);
        const QByteArray mainModules = modules(main);
        QVERIFY2(theirs.startsWith(mainModules), theirs.constData());
        QVERIFY2(theirs.endsWith(ours), (ours + " / " + theirs).constData());
        QVERIFY(theirs.mid(mainModules.size(), theirs.size() - mainModules.size() - ours.size())
                    .count('1') == 0);
    } else {
        QCOMPARE(ours, theirs);
    }
}

void TestBarcodeOracles::ratioKeepsModules_data()
{
    QTest::addColumn<int>("typ");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("modul");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QString>("expected");

    // The module-based symbologies asked for a ratio that is not 2 still scan as their data.
    for (const double ratio : {2.5, 3.0, 1.5}) {
        for (int modul = 1; modul <= 3; ++modul) {
            QTest::addRow("Code128B m%d r%.1f", modul, ratio)
                << int(bcCode128B) << "Ratio 2.5" << modul << ratio << "Ratio 2.5";
            QTest::addRow("Code93 m%d r%.1f", modul, ratio)
                << int(bcCode93) << "RATIO-93" << modul << ratio << "RATIO-93";
            QTest::addRow("EAN13 m%d r%.1f", modul, ratio)
                << int(bcCodeEAN13) << "590123412345" << modul << ratio << "5901234123457";
            QTest::addRow("UPC_E0 m%d r%.1f", modul, ratio)
                << int(bcCodeUPC_E0) << "1234560" << modul << ratio << "01234565";
        }
    }
}

void TestBarcodeOracles::ratioKeepsModules()
{
    QFETCH(int, typ);
    QFETCH(QString, text);
    QFETCH(int, modul);
    QFETCH(double, ratio);
    QFETCH(QString, expected);

    TAsBarcode barcode;
    barcode.setTyp(TBarcodeType(typ));
    barcode.setText(text);
    barcode.setChecksum(true);
    barcode.setModul(modul);
    barcode.setRatio(ratio);
    ZXing::DecodeHints hints;
    hints.setTryHarder(true);
    hints.setFormats(formatOf(typ));
    QCOMPARE(::decode(paintWithQuietZone(barcode), hints).text, expected);
}

QTEST_MAIN(TestBarcodeOracles)
#include "tst_barcodeoracles.moc"
