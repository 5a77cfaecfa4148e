/*
 * Data-driven tests for the CSV reader: the record parser, column-type guessing, date-format
 * translation, byte decoding, delimiter sniffing and the check on later values in a typed column.
 * Each name_data slot fills a table of rows, and QtTest then runs the matching slot once per row,
 * reading the columns with QFETCH. render flattens parsed records into one string, so a single
 * QCOMPARE checks field splitting, record splitting and NULLs together.
 */
#include "CsvReader.h"
#include "FieldTypes.h"

#include <QTest>

class TestCsvReader : public QObject
{
    Q_OBJECT
private slots:
    void records_data();
    void records();
    void unclosedQuote();
    void guess_data();
    void guess();
    void schemaDateFormat();
    void decode_data();
    void decode();
    void sniff_data();
    void sniff();
    void laterValues_data();
    void laterValues();
};

// Records written as fields joined by "|", records by "/", a NULL field as "~".
static QString render(const std::vector<TCsvRecord> &records)
{
    // A NULL field is written as "~" so it differs from a quoted empty field, which is written as
    // nothing. For example {"a", NULL} gives "a|~", and {"", NULL} gives "|~".
    QStringList out;
    for (const TCsvRecord &r : records) {
        QStringList fields;
        for (const TCsvField &f : r)
            fields << (f.isNull() ? QStringLiteral("~") : f.text);
        out << fields.join(u'|');
    }
    return out.join(u'/');
}

void TestCsvReader::records_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // The final line break ends the last record and does not start an empty one.
    QTest::newRow("crlf") << "a,b\r\n1,2\r\n"
                          << "a|b/1|2";
    QTest::newRow("lf and no final break") << "a,b\n1,2"
                                           << "a|b/1|2";
    QTest::newRow("lone cr") << "a\r1"
                             << "a/1";
    QTest::newRow("quoted comma and quote") << "\"x,y\",\"say \"\"hi\"\"\""
                                            << "x,y|say \"hi\"";
    QTest::newRow("embedded line break") << "\"l1\r\nl2\",z"
                                         << "l1\r\nl2|z";
    // Unquoted empty fields come back as NULL, so "a,,\n" gives one record of three fields.
    QTest::newRow("empty fields are null") << "a,,\n"
                                           << "a|~|~";
    // A line holding only delimiters gives fields that are all NULL, and such a line is dropped
    // rather than kept as a record.
    QTest::newRow("row of delimiters is no record") << "a,b\n,\n1,2"
                                                    << "a|b/1|2";
    // A quoted empty is text, not NULL, so the line has one non-NULL field and stays a record.
    QTest::newRow("quoted empties are a record") << "a,b\n\"\",\n"
                                                 << "a|b/|~";
    QTest::newRow("quoted empty is text") << "\"\",x"
                                          << "|x";
    QTest::newRow("quote inside unquoted") << "ab\"c,d"
                                           << "ab\"c|d";
    // Text after a closing quote is appended to the same field, with the quote characters removed.
    QTest::newRow("text after closing quote kept") << "\"ab\"cd,e"
                                                   << "abcd|e";
    QTest::newRow("blank lines") << "a\n\nb\r\n\r\n"
                                 << "a/b";
    QTest::newRow("blank line inside quotes") << "\"a\n\nb\",c"
                                              << "a\n\nb|c";
    // Records keep their own field counts and are not padded to the header's width.
    QTest::newRow("ragged") << "a,b,c\n1\n"
                            << "a|b|c/1";
}

void TestCsvReader::records()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    std::vector<TCsvRecord> records;
    QVERIFY(TCsvParser().parse(text, records));
    QCOMPARE(render(records), expected);
}

void TestCsvReader::unclosedQuote()
{
    std::vector<TCsvRecord> records;
    TCsvParser parser;
    // The unclosed quote opens on the third line (a, b, "c), and errorLine reports 3, counting
    // from 1.
    QVERIFY(!parser.parse(QStringLiteral("a\nb\n\"c\nd"), records));
    QCOMPARE(parser.errorLine(), 3);
}

void TestCsvReader::guess_data()
{
    QTest::addColumn<QStringList>("values"); // "~": NULL
    QTest::addColumn<QString>("typeName");
    QTest::newRow("integers") << QStringList{"1", "-20", "~", "0"} << "Integer";
    // "00501" would be written back as 501, so the column stays text.
    QTest::newRow("leading zero keeps text") << QStringList{"123", "00501"} << "WideString";
    // 4006381333931 is larger than 2147483647, the largest 32-bit int, so the column widens to
    // Largeint.
    QTest::newRow("beyond int32") << QStringList{"1", "4006381333931"} << "Largeint";
    QTest::newRow("decimals") << QStringList{"1", "2.5", "-0.125"} << "Float";
    // A number is a number only when writing it back gives the very text.
    QTest::newRow("exponent stays text") << QStringList{"1", "12E4"} << "WideString";
    QTest::newRow("trailing zero stays text") << QStringList{"2.5", "1.50"} << "WideString";
    QTest::newRow("plus sign stays text") << QStringList{"+16175550100"} << "WideString";
    QTest::newRow("minus zero stays text") << QStringList{"-0"} << "WideString";
    QTest::newRow("leading zero decimal") << QStringList{"01.5"} << "WideString";
    QTest::newRow("dates") << QStringList{"2024-01-02", "1999-12-31"} << "Date";
    QTest::newRow("invalid date") << QStringList{"2023-02-30"} << "WideString";
    // A date column that also holds a date with a time widens to DateTime.
    QTest::newRow("date and datetime")
        << QStringList{"2024-01-02", "2024-01-02 10:00"} << "DateTime";
    QTest::newRow("mixed") << QStringList{"1", "x"} << "WideString";
    // With no non-NULL value to judge, the guess falls back to WideString.
    QTest::newRow("all null") << QStringList{"~", "~"} << "WideString";
    QTest::newRow("sign only") << QStringList{"-"} << "WideString";
}

void TestCsvReader::guess()
{
    QFETCH(QStringList, values);
    QFETCH(QString, typeName);
    std::vector<TCsvField> fields;
    // "~" becomes a default-constructed field, which stands for NULL; every other value is built
    // from its text and true.
    for (const QString &v : values)
        fields.push_back(v == QLatin1String("~") ? TCsvField() : TCsvField{v, true});
    // Addresses are taken only after the vector is complete, because a later push_back could
    // reallocate it and leave earlier pointers dangling.
    std::vector<const TCsvField *> pointers;
    for (const TCsvField &f : fields)
        pointers.push_back(&f);
    QCOMPARE(fieldTypeName(guessColumnType(pointers)), typeName);
}

void TestCsvReader::schemaDateFormat()
{
    // "mm" after hours becomes minutes ("mm") and "mm" in the date part becomes month ("MM"); "hh"
    // maps to 24-hour "HH". An empty format gives a null QString.
    QCOMPARE(qtDateTimeFormat("dd.mm.yyyy hh:nn:ss"), QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    QCOMPARE(qtDateTimeFormat("m/d/yyyy"), QStringLiteral("M/d/yyyy"));
    QCOMPARE(qtDateTimeFormat(""), QString());
}

void TestCsvReader::decode_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("utf-8") << QByteArray("K\xC3\xB6ln") << QStringLiteral("Köln");
    QTest::newRow("utf-8 bom") << QByteArray("\xEF\xBB\xBFK\xC3\xB6ln") << QStringLiteral("Köln");
    // This input is not valid UTF-8, so it is read as Windows-1252, where 0x80 is the euro sign.
    QTest::newRow("windows-1252") << QByteArray("K\xF6ln \x80") << QStringLiteral("Köln €");
    // The length is given because the literal holds NUL bytes, and without it the array would end
    // at the first one.
    QTest::newRow("utf-16le bom") << QByteArray("\xFF\xFEK\0\xF6\0l\0n\0", 10)
                                  << QStringLiteral("Köln");
    // Only the middle line is invalid UTF-8; the valid lines around it still decode as UTF-8.
    QTest::newRow("utf-8 with one latin-1 line")
        << QByteArray("K\xC3\xB6ln\nM\xFCnchen\n\xE2\x82\xAC")
        << QStringLiteral("Köln\nMünchen\n€");
    QTest::newRow("utf-16be bom") << QByteArray("\xFE\xFF\0K\0\xF6\0l\0n", 10)
                                  << QStringLiteral("Köln");
}

void TestCsvReader::decode()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(decodeText(bytes), text);
}

void TestCsvReader::sniff_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("delimiter");
    QTest::newRow("comma") << "a,b,c\n1,2,3"
                           << ",";
    // The semicolon splits every line into two fields, while commas appear only in some values, so
    // the semicolon wins.
    QTest::newRow("semicolon with decimal commas") << "Name;Amount\nA;1,5\nB;2,25\nC;3"
                                                   << ";";
    QTest::newRow("tab") << "a\tb\n\"x, y\"\t2"
                         << "\t";
    QTest::newRow("pipe") << "a|b|c\n1|2|3"
                          << "|";
    // Commas inside quoted fields are not counted toward the comma's score.
    QTest::newRow("commas inside quotes") << "\"a,b\";c\n\"d,e\";f"
                                          << ";";
    // With no candidate character on any line, the result defaults to a comma.
    QTest::newRow("one column") << "name\nAnn"
                                << ",";
}

void TestCsvReader::sniff()
{
    QFETCH(QString, text);
    QFETCH(QString, delimiter);
    // The sniffer takes the text already split into lines and returns one character, wrapped in a
    // QString for the comparison.
    QCOMPARE(QString(sniffDelimiter(text.split(u'\n'))), delimiter);
}

void TestCsvReader::laterValues_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("typeName");
    QTest::addColumn<bool>("keeps");
    // Each row asks whether a later value can stay in a column already typed as typeName. Leading
    // zeros, a plus sign, an exponent, a trailing zero or surrounding blanks end a numeric type,
    // while a word such as "n/a" does not.
    QTest::newRow("integer") << "12"
                             << "Integer" << true;
    QTest::newRow("word") << "n/a"
                          << "Integer" << true;
    QTest::newRow("leading zero") << "01067"
                                  << "Integer" << false;
    QTest::newRow("plus") << "+5"
                          << "Integer" << false;
    QTest::newRow("exponent") << "12E4"
                              << "Float" << false;
    QTest::newRow("trailing zero") << "1.50"
                                   << "Float" << false;
    QTest::newRow("blank around") << " 12"
                                  << "Integer" << false;
    QTest::newRow("text column") << "007"
                                 << "WideString" << true;
}

void TestCsvReader::laterValues()
{
    QFETCH(QString, value);
    QFETCH(QString, typeName);
    QFETCH(bool, keeps);
    // The loop maps typeName to its index in FieldTypeNames, and type stays 0 when no name
    // matches.
    int type = 0;
    for (int i = 0; i < FieldTypeCount; ++i) {
        if (typeName == QLatin1String(FieldTypeNames[i]))
            type = i;
    }
    QCOMPARE(keepsNumericColumn(value, type), keeps);
}

QTEST_GUILESS_MAIN(TestCsvReader)
#include "tst_csvreader.moc"
