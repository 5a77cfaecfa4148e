#include "MyStringList.h"

#include <QTest>

class TestMyStringList : public QObject
{
    Q_OBJECT
private slots:
    void write_data();
    void write();
    void read_data();
    void read();
    void roundTrip_data();
    void roundTrip();
};

void TestMyStringList::write_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<QString>("text");

    QTest::newRow("empty list gives empty text") << QStringList{} << "";
    QTest::newRow("one empty item is two quotes") << QStringList{""} << "\"\"";
    QTest::newRow("empty middle item leaves nothing") << QStringList{"a", "", "b"} << "a;;b";
    QTest::newRow("empty last item leaves a trailing separator") << QStringList{"a", ""} << "a;";
    QTest::newRow("two empty items") << QStringList{"", ""} << ";";
    QTest::newRow("space quotes") << QStringList{"New York"} << "\"New York\"";
    QTest::newRow("separator quotes") << QStringList{"a;b", "c"} << "\"a;b\";c";
    QTest::newRow("quote doubled") << QStringList{"say \"hi\""} << "\"say \"\"hi\"\"\"";
    QTest::newRow("control character quotes") << QStringList{"a\tb"} << "\"a\tb\"";
    QTest::newRow("line break quotes") << QStringList{"a\r\nb"} << "\"a\r\nb\"";
    QTest::newRow("other punctuation stays plain") << QStringList{"x=1,y'z"} << "x=1,y'z";
    QTest::newRow("non-ASCII stays plain") << QStringList{"Müller", "Größe"} << "Müller;Größe";
    QTest::newRow("new field definition") << QStringList{"Name", "1", "-1", ""} << "Name;1;-1;";
}

void TestMyStringList::write()
{
    QFETCH(QStringList, items);
    QFETCH(QString, text);
    QCOMPARE(TMyStringList(items).delimitedText(), text);
}

void TestMyStringList::read_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("items");

    QTest::newRow("empty text") << "" << QStringList{};
    QTest::newRow("blanks only") << " \t\r\n" << QStringList{};
    QTest::newRow("two quotes") << "\"\"" << QStringList{""};
    QTest::newRow("empty middle item") << "a;;b" << QStringList{"a", "", "b"};
    QTest::newRow("trailing separator adds an empty item") << "a;" << QStringList{"a", ""};
    QTest::newRow("separator then blank adds nothing") << "a; " << QStringList{"a"};
    QTest::newRow("leading separator") << ";a" << QStringList{"", "a"};
    QTest::newRow("lone separator") << ";" << QStringList{"", ""};
    QTest::newRow("leading blanks skipped") << "  \ta;b" << QStringList{"a", "b"};
    QTest::newRow("blanks around separators skipped") << "a ;  b ; c" << QStringList{"a", "b", "c"};
    QTest::newRow("unquoted space splits the item")
        << "New York;x" << QStringList{"New", "York", "x"};
    QTest::newRow("quoted space kept") << "\"New York\";x" << QStringList{"New York", "x"};
    QTest::newRow("doubled quote inside") << "\"a\"\"b\"" << QStringList{"a\"b"};
    QTest::newRow("unterminated quote runs to the end") << "\"ab;c d" << QStringList{"ab;c d"};
    QTest::newRow("text after a closing quote is a new item")
        << "\"ab\"cd;e" << QStringList{"ab", "cd", "e"};
    QTest::newRow("quote inside an unquoted item is plain") << "a\"b;c" << QStringList{"a\"b", "c"};
    QTest::newRow("NUL ends the text")
        << QString::fromUtf16(u"a;b\0;c", 6) << QStringList{"a", "b"};
    QTest::newRow("NUL first") << QString(QChar(0)) + "a" << QStringList{};
    QTest::newRow("NUL inside quotes ends the text")
        << QString::fromUtf16(u"\"a\0b\"", 5) << QStringList{"a"};
}

void TestMyStringList::read()
{
    QFETCH(QString, text);
    QFETCH(QStringList, items);
    TMyStringList list{"stale"};
    list.setDelimitedText(text);
    QCOMPARE(QStringList(list), items);
}

void TestMyStringList::roundTrip_data()
{
    QTest::addColumn<QStringList>("items");

    QTest::newRow("empty") << QStringList{};
    QTest::newRow("one empty") << QStringList{""};
    QTest::newRow("all empty") << QStringList{"", "", ""};
    QTest::newRow("quotes and separators")
        << QStringList{"\"", ";", "\"\"", " ", "a \"b\"; c", "", "end"};
    QTest::newRow("control characters") << QStringList{"\x01", "\x1f", "\r\n", "\t x"};
    QTest::newRow("item that looks quoted") << QStringList{"\"quoted\"", "x"};
    QTest::newRow("last item empty") << QStringList{"a b", ""};
}

void TestMyStringList::roundTrip()
{
    QFETCH(QStringList, items);
    const QString text = TMyStringList(items).delimitedText();
    QCOMPARE(QStringList(TMyStringList::fromDelimitedText(text)), items);
}

QTEST_GUILESS_MAIN(TestMyStringList)
#include "tst_mystringlist.moc"
