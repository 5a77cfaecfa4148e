#include "AnsweringPrompts.h"
#include "DataAccess.h"
#include "DocumentFixture.h"
#include "FieldFormatter.h"
#include "TAsBarcode.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {

// One record with a column of every kind the formats read, written by SQLite itself.
QString makeDatabase(const QTemporaryDir &dir)
{
    const QString file = dir.filePath(QStringLiteral("fields.db"));
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("writer"));
        db.setDatabaseName(file);
        db.open();
        QSqlQuery q(db);
        const bool created = q.exec(QStringLiteral(
            "CREATE TABLE people (name TEXT, amount REAL, debt REAL, blank REAL, born DATETIME, "
            "days INTEGER, word TEXT, phone TEXT, empty TEXT, jpeg BLOB, bmp BLOB, file TEXT, "
            "relative TEXT, code TEXT, toolong TEXT)"));
        if (!created)
            qWarning() << q.lastError().text();
        q.prepare(QStringLiteral(
            "INSERT INTO people VALUES (?, ?, ?, NULL, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        q.addBindValue(QStringLiteral("Ann Smith"));
        q.addBindValue(1234.5);
        q.addBindValue(-1234.5);
        q.addBindValue(QStringLiteral("2006-07-09 14:05:00"));
        q.addBindValue(10);
        q.addBindValue(QStringLiteral("ten"));
        q.addBindValue(QStringLiteral("133335555"));
        q.addBindValue(QString(""));
        q.addBindValue(fixture::picture("jpeg", Qt::green)->data());
        q.addBindValue(fixture::picture("bmp", Qt::green)->data());
        q.addBindValue(dir.filePath(QStringLiteral("img/a.png")));
        q.addBindValue(QStringLiteral("a.png"));
        q.addBindValue(QStringLiteral("590123412345"));
        q.addBindValue(QStringLiteral("12345678901234"));
        if (!q.exec())
            qWarning() << q.lastError().text();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("writer"));
    QDir(dir.path()).mkpath(QStringLiteral("img"));
    fixture::picture("png", Qt::blue)->image().save(dir.filePath(QStringLiteral("img/a.png")));
    return file;
}

QString definition(const QString &column, int format, const QString &params)
{
    TFieldDBTag tag;
    tag.build(column, 1, format, params);
    return tag.text();
}

} // namespace

class TestFieldFormatter : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void texts_data();
    void texts();
    void numberSettingsCarryOver();
    void redNegatives();
    void multiLineString();
    void pictures_data();
    void pictures();
    void barcodes_data();
    void barcodes();
    void errorPrompt();
    void invalidDefinition();

private:
    TContainer textField(int style = fixture::Field);
    TContainer pictureField();

    QTemporaryDir m_dir;
    TDataConnection m_connection;
    TDataQuery m_query;
    TAnsweringPrompts *m_prompts = nullptr;
    TStyleCollection m_styles;
    TMergeFlags m_flags;
    TFormatSettings m_settings;
};

void TestFieldFormatter::initTestCase()
{
    m_connection.setConnectionString(QStringLiteral("Provider=SQLite;Data Source=") +
                                     makeDatabase(m_dir));
    m_query.setConnection(&m_connection);
    m_query.setSQL(QStringLiteral("SELECT * FROM people"));
    m_query.open();
    QVERIFY(!m_query.eof());
    m_styles = fixture::document().styles;
    m_settings = TFormatSettings::fromLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    m_settings.shortDateFormat = QStringLiteral("m/d/yyyy");
}

void TestFieldFormatter::init()
{
    m_prompts = new TAnsweringPrompts;
    m_flags = TMergeFlags{};
}

void TestFieldFormatter::cleanup()
{
    delete m_prompts;
}

TContainer TestFieldFormatter::textField(int style)
{
    TContainer c;
    c.items.push_back(fixture::text(QStringLiteral("before "), 0));
    c.items.push_back(
        fixture::text(QStringLiteral("Field"), style, true, false, QStringLiteral("tagged")));
    c.items.push_back(fixture::text(QStringLiteral(" after"), 0, true));
    return c;
}

TContainer TestFieldFormatter::pictureField()
{
    TContainer c;
    TItem picture = TItem::pictureItem(fixture::picture("png", Qt::red));
    picture.text = QStringLiteral("logo");
    picture.vAlign = vaMiddle;
    picture.extra = {1, 2, 30, 20, 0, 0, 0, 0, 0};
    picture.tag = QStringLiteral("tagged");
    c.items.push_back(picture);
    return c;
}

void TestFieldFormatter::texts_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("params");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("prompt"); // the kind word of the error prompt, or empty

    QTest::newRow("number, no symbol, 0 decimals") << "amount" << int(fmNumber) << ";,;0;0;;"
                                                   << "1,235"
                                                   << "";
    QTest::newRow("number, 2 decimals, pattern 1") << "debt" << int(fmNumber) << ";,;2;1;;"
                                                   << "-1,234.50"
                                                   << "";
    QTest::newRow("number, symbol and pattern 8") << "debt" << int(fmNumber) << "€;.;2;8;;"
                                                  << "-1.234.50 €"
                                                  << "";
    QTest::newRow("null number, null output") << "blank" << int(fmNumber) << "$;,;2;0;red;n/a"
                                              << "n/a"
                                              << "";
    QTest::newRow("null number, wrong list: nothing") << "blank" << int(fmNumber) << "$;,;2"
                                                      << ""
                                                      << "";
    QTest::newRow("text that is no number") << "word" << int(fmNumber) << ";,;2;0;;"
                                            << "<<NumberFldError>>"
                                            << "number";
    QTest::newRow("missing column") << "nope" << int(fmNumber) << ";,;2;0;;"
                                    << "<<NumberFldError>>"
                                    << "number";
    QTest::newRow("string as it is") << "name" << int(fmString) << ";;"
                                     << "Ann Smith"
                                     << "";
    QTest::newRow("string mask right to left") << "phone" << int(fmString) << "\"(@@)@@@@-@@@@\";r;"
                                               << "( 1)3333-5555"
                                               << "";
    QTest::newRow("string mask left to right") << "phone" << int(fmString) << "\"(@@)@@@@-@@@@\";;"
                                               << "(13)3335-555 "
                                               << "";
    QTest::newRow("empty string takes the null output") << "empty" << int(fmString) << ";;none"
                                                        << "none"
                                                        << "";
    QTest::newRow("null string takes the null output") << "blank" << int(fmString) << ";;none"
                                                       << "none"
                                                       << "";
    QTest::newRow("string missing column") << "nope" << int(fmString) << ";;"
                                           << "<<StringFldError>>"
                                           << "string";
    QTest::newRow("date picture") << "born" << int(fmDateTime) << "\"dd mmm yyyy hh:nn\";0;"
                                  << "09 Jul 2006 14:05"
                                  << "";
    QTest::newRow("empty picture is c") << "born" << int(fmDateTime) << ";0;"
                                        << "7/9/2006 2:05:00 PM"
                                        << "";
    QTest::newRow("expiration adds days to the clock")
        << "days" << int(fmDateTime) << "dd/mm/yyyy;1;"
        << "19/07/2006"
        << "";
    QTest::newRow("expiration of a word") << "word" << int(fmDateTime) << "dd/mm/yyyy;1;"
                                          << "<<DateTimeFldError>>"
                                          << "integer";
    QTest::newRow("date of a word") << "word" << int(fmDateTime) << "dd/mm/yyyy;0;"
                                    << "<<DateTimeFldError>>"
                                    << "date/time";
    QTest::newRow("null date") << "blank" << int(fmDateTime) << "yyyy;0;never"
                               << "never"
                               << "";
    QTest::newRow("never formatted keeps its text") << "name" << int(fmNone) << ""
                                                    << "Field"
                                                    << "";
}

void TestFieldFormatter::texts()
{
    QFETCH(QString, column);
    QFETCH(int, format);
    QFETCH(QString, params);
    QFETCH(QString, text);
    QFETCH(QString, prompt);

    // The clock of 9 July 2006, as the expiration example has it.
    TFieldFormatter formatter(m_styles, m_settings, m_flags,
                              [] { return QDateTime(QDate(2006, 7, 9), QTime(9, 0)); });
    TContainer c = textField();
    int index = 1;
    QCOMPARE(formatter.formatField(definition(column, format, params), c, index, m_query), 0);
    QCOMPARE(index, 1);
    QCOMPARE(c.items[1].text, text);
    QCOMPARE(c.items[1].styleNo, int(fixture::Field));
    // A field replaced by an empty text keeps its (empty) item, tag and all.
    QCOMPARE(c.items[1].tag.isEmpty(), format != fmNone && !text.isEmpty());
    QCOMPARE(c.items[2].text, QStringLiteral(" after"));
    if (prompt.isEmpty()) {
        QVERIFY(m_prompts->messages.isEmpty());
    } else {
        QCOMPARE(m_prompts->messages.size(), 1);
        QCOMPARE(m_prompts->messages.first().text,
                 column + QStringLiteral(" - error reading this field as ") + prompt +
                     QStringLiteral("!\r\nContinue execution?"));
    }
}

void TestFieldFormatter::numberSettingsCarryOver()
{
    TFieldFormatter formatter(m_styles, m_settings, m_flags);
    TContainer c = textField();
    int index = 1;
    formatter.formatField(
        definition(QStringLiteral("amount"), fmNumber, QStringLiteral("£;,;1;0;;")), c, index,
        m_query);
    QCOMPARE(c.items[1].text, QStringLiteral("£1,234.5"));
    // A list of the wrong length leaves the settings the last number field set.
    c = textField();
    formatter.formatField(definition(QStringLiteral("amount"), fmNumber, QStringLiteral("x")), c,
                          index, m_query);
    QCOMPARE(c.items[1].text, QStringLiteral("£1,234.5"));
    // Two fields, two symbols.
    c = textField();
    formatter.formatField(
        definition(QStringLiteral("amount"), fmNumber, QStringLiteral("$;,;2;0;;")), c, index,
        m_query);
    QCOMPARE(c.items[1].text, QStringLiteral("$1,234.50"));
}

void TestFieldFormatter::redNegatives()
{
    TFieldFormatter formatter(m_styles, m_settings, m_flags);
    const size_t before = m_styles.textStyles.size();
    TContainer c = textField(fixture::Big);
    int index = 1;
    formatter.formatField(
        definition(QStringLiteral("debt"), fmNumber, QStringLiteral(";,;2;1;red;")), c, index,
        m_query);
    const TTextStyle &red = m_styles.textStyle(c.items[1].styleNo);
    QCOMPARE(red.color, QColor(Qt::red));
    QVERIFY(red.bold); // the field's own style, made red
    QCOMPARE(m_styles.textStyles.size(), before + 1);
    // A null value is not negative: nothing turns red.
    c = textField(fixture::Big);
    formatter.formatField(
        definition(QStringLiteral("blank"), fmNumber, QStringLiteral(";,;2;1;red;")), c, index,
        m_query);
    QCOMPARE(c.items[1].styleNo, int(fixture::Big));
}

void TestFieldFormatter::multiLineString()
{
    TFieldFormatter formatter(m_styles, m_settings, m_flags);
    TContainer c = textField();
    int index = 1;
    // A mask can add line breaks: each becomes a line of its own.
    QCOMPARE(formatter.formatField(definition(QStringLiteral("name"), fmString,
                                              QStringLiteral("\"@@@\r\n@@@@@@\";;")),
                                   c, index, m_query),
             1);
    QCOMPARE(index, 2);
    QCOMPARE(c.items[1].text, QStringLiteral("Ann"));
    QCOMPARE(c.items[2].text, QStringLiteral(" Smith"));
}

void TestFieldFormatter::pictures_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("params");
    QTest::addColumn<QColor>("colour"); // of the picture put in; invalid: a placeholder
    QTest::addColumn<QString>("placeholder");

    const QString root = m_dir.filePath(QStringLiteral("img"));
    QTest::newRow("JPEG in the column") << "jpeg"
                                        << "0;;" << QColor(Qt::green) << "";
    QTest::newRow("bitmap in the column cannot load") << "bmp"
                                                      << "0;;" << QColor() << "<<ImgFldError>>";
    QTest::newRow("full path") << "file"
                               << "1;;" << QColor(Qt::blue) << "";
    QTest::newRow("root folder without separator") << "relative"
                                                   << "2;;" + root << QColor(Qt::blue) << "";
    QTest::newRow("root folder with separator") << "relative"
                                                << "2;;" + root + "/" << QColor(Qt::blue) << "";
    QTest::newRow("null column, default image")
        << "blank"
        << "1;" + root + "/a.png;" << QColor(Qt::blue) << "";
    QTest::newRow("missing file, default image")
        << "relative"
        << "1;" + root + "/a.png;" << QColor(Qt::blue) << "";
    QTest::newRow("missing file, no default") << "relative"
                                              << "1;;" << QColor() << "<<ImgFldError>>";
    QTest::newRow("null column, no default") << "blank"
                                             << "1;;" << QColor() << "<<ImgFldError>>";
    QTest::newRow("missing column") << "nope"
                                    << "1;;" << QColor() << "<<ImageFldError>>";
}

void TestFieldFormatter::pictures()
{
    QFETCH(QString, column);
    QFETCH(QString, params);
    QFETCH(QColor, colour);
    QFETCH(QString, placeholder);

    TFieldFormatter formatter(m_styles, m_settings, m_flags);
    TContainer c = pictureField();
    int index = 0;
    formatter.formatField(definition(column, fmImage, params), c, index, m_query);
    if (colour.isValid()) {
        const TItem &picture = c.items[0];
        QVERIFY(picture.isPicture());
        QVERIFY(picture.tag.isEmpty());
        QCOMPARE(picture.text, QStringLiteral("logo"));
        QCOMPARE(picture.extraProperty(ppImageWidth), 30);
        QCOMPARE(picture.graphic->image().pixelColor(12, 2).rgb() & 0xF0F0F0,
                 colour.rgb() & 0xF0F0F0);
        QVERIFY(m_prompts->messages.isEmpty());
    } else {
        QCOMPARE(c.items[0].text, placeholder);
        QCOMPARE(c.items[0].styleNo, 0); // a picture's placeholder is in text style 0
        QCOMPARE(m_prompts->messages.size(), 1);
        QVERIFY(m_prompts->messages.first().text.contains(QLatin1String("as image!")));
    }
}

void TestFieldFormatter::barcodes_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("params");
    QTest::addColumn<int>("width"); // of the bitmap; 0: a placeholder

    // As the bar code dialog writes them: its ratio is the component's 2.
    TBarcodeFormatParams ean;
    ean.typ = bcCodeEAN13;
    ean.checksum = true;
    ean.modul = 1;
    ean.ratio = 2;
    TBarcodeFormatParams code128 = ean;
    code128.typ = bcCode128B;
    code128.checksum = false;
    // EAN-13 is 95 modules, Code 128 B "0" 46; the bounds add half a pixel, halves to even.
    QTest::newRow("EAN-13 with check digit") << "code" << ean.text(QLocale()) << 96;
    QTest::newRow("null column draws 0") << "blank" << code128.text(QLocale()) << 46;
    QTest::newRow("too many digits for EAN-13") << "toolong" << ean.text(QLocale()) << 0;
    // "Ann Smith" is QR Code version 1: 21 modules and a quiet zone of 2 each side, 2.54 mm
    // (9.6 pixels) each.
    TBarcodeFormatParams qr = code128;
    qr.symbology2D = 1;
    qr.errorCorrection2D = 1;
    qr.moduleSize2D = 254;
    qr.quietZone2D = 2;
    QTest::newRow("QR Code at its module size") << "name" << qr.text(QLocale()) << 240;
    qr.angle = 90;
    qr.quietZone2D = 0;
    QTest::newRow("QR Code turned, no quiet zone") << "name" << qr.text(QLocale()) << 202;
    // An empty value is no code at all, and says so.
    QTest::newRow("QR Code of nothing") << "empty" << qr.text(QLocale()) << 0;
}

void TestFieldFormatter::barcodes()
{
    QFETCH(QString, column);
    QFETCH(QString, params);
    QFETCH(int, width);

    TFieldFormatter formatter(m_styles, m_settings, m_flags);
    TContainer c = pictureField();
    int index = 0;
    formatter.formatField(definition(column, fmBarcode, params), c, index, m_query);
    if (width) {
        QVERIFY(c.items[0].isPicture());
        QCOMPARE(c.items[0].graphic->size().width(), width);
        QCOMPARE(c.items[0].extraProperty(ppImageWidth), 0); // drawn at its own size
        QCOMPARE(c.items[0].vAlign, int(vaMiddle));
    } else {
        QCOMPARE(c.items[0].text, QStringLiteral("<<BarCodeFldError>>"));
        QVERIFY(m_prompts->messages.first().text.contains(QLatin1String("as barcode!")));
    }
}

void TestFieldFormatter::errorPrompt()
{
    TFieldFormatter formatter(m_styles, m_settings, m_flags);
    m_prompts->answers = {TUserPrompts::Yes, TUserPrompts::YesToAll};
    formatter.errorPrompt(QStringLiteral("A"), QStringLiteral("number"));
    QVERIFY(!m_flags.yesToAll && !m_flags.cancel);
    formatter.errorPrompt(QStringLiteral("B"), QStringLiteral("number"));
    QVERIFY(m_flags.yesToAll);
    formatter.errorPrompt(QStringLiteral("C"), QStringLiteral("number")); // asks no more
    QCOMPARE(m_prompts->messages.size(), 2);

    m_flags = TMergeFlags{};
    m_prompts->answers = {TUserPrompts::No};
    formatter.errorPrompt(QStringLiteral("D"), QStringLiteral("string"));
    QVERIFY(m_flags.cancel);
}

void TestFieldFormatter::invalidDefinition()
{
    TFieldFormatter formatter(m_styles, m_settings, m_flags);
    TContainer c = textField();
    int index = 1;
    formatter.formatField(QStringLiteral("only;three;items"), c, index, m_query);
    QCOMPARE(c.items[1].text, QStringLiteral("<<DBFldError>>"));
    QCOMPARE(
        m_prompts->messages.first().text,
        QStringLiteral("Unknown - error reading this field as unknown!\r\nContinue execution?"));
}

QTEST_MAIN(TestFieldFormatter)
#include "tst_fieldformatter.moc"
