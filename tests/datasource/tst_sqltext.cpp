#include "AccessSql.h"
#include "ComposedQuery.h"
#include "FieldTypes.h"
#include "ProviderError.h"
#include "Providers.h"
#include "SqlParameters.h"
#include "SqlStatement.h"

#include <QTest>

// The parameter syntax, the composed query, the bracket rewriting for servers and the check
// that a text is one query: pure text.
class TestSqlText : public QObject
{
    Q_OBJECT
private slots:
    void parameters_data();
    void parameters();
    void comparedColumns_data();
    void comparedColumns();
    void composed_data();
    void composed();
    void typedValues_data();
    void typedValues();
    void storedValues();
    void brackets_data();
    void brackets();
    void dataLink_data();
    void dataLink();
    void readOnlyQuery_data();
    void readOnlyQuery();
    void accessSql_data();
    void accessSql();
};

static int type(const char *name)
{
    for (int i = 0; i < FieldTypeCount; ++i) {
        if (qstrcmp(FieldTypeNames[i], name) == 0)
            return i;
    }
    return -1;
}

void TestSqlText::parameters_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("positional");
    QTest::newRow("none") << "SELECT * FROM T" << QStringList() << "SELECT * FROM T";
    QTest::newRow("twice") << "SELECT * FROM T WHERE A=:City OR B=:City"
                           << QStringList{"City", "City"} << "SELECT * FROM T WHERE A=? OR B=?";
    QTest::newRow("colon in literal")
        << "SELECT * FROM T WHERE t > '10:30' AND x=:X" << QStringList{"X"}
        << "SELECT * FROM T WHERE t > '10:30' AND x=?";
    QTest::newRow("colon in double quotes")
        << "SELECT \"a:b\" FROM T" << QStringList() << "SELECT \"a:b\" FROM T";
    QTest::newRow("colon in back quotes")
        << "SELECT `a:b` FROM T" << QStringList() << "SELECT `a:b` FROM T";
    QTest::newRow("double colon") << "SELECT a::text FROM T" << QStringList()
                                  << "SELECT a:text FROM T";
    QTest::newRow("quoted names") << "WHERE a=:'Last Name' AND b=:\"x y\" AND c=:`z`"
                                  << QStringList{"Last Name", "x y", "z"}
                                  << "WHERE a=? AND b=? AND c=?";
    QTest::newRow("terminators") << "IN (:a,:b);:c\r\n:d\n:e)"
                                 << QStringList{"a", "b", "c", "d", "e"} << "IN (?,?);?\r\n?\n?)";
    QTest::newRow("at end") << "x=:last" << QStringList{"last"} << "x=?";
    QTest::newRow("lone colon") << "x=: y" << QStringList{""} << "x=? y";
    QTest::newRow("unclosed quoted name") << "x=:'abc" << QStringList{"abc"} << "x=?";
    QTest::newRow("doubled quote in literal")
        << "WHERE n='O''Brien:' AND m=:M" << QStringList{"M"} << "WHERE n='O''Brien:' AND m=?";
}

void TestSqlText::parameters()
{
    QFETCH(QString, sql);
    QFETCH(QStringList, names);
    QFETCH(QString, positional);
    const TSqlParameters p = parseSqlParameters(sql);
    QCOMPARE(p.names, names);
    QCOMPARE(p.positional, positional);
}

// The column each parameter is compared with, as the wizard writes conditions and as people
// write them by hand; none where a parameter stands anywhere else.
void TestSqlText::comparedColumns_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("columns");
    QTest::newRow("wizard, brackets")
        << "SELECT * FROM [T] WHERE [Last Name] LIKE :LastName AND [Qty] >= :Qty"
        << QStringList{"Last Name", "Qty"};
    QTest::newRow("wizard, double quotes")
        << "SELECT * FROM \"T\" WHERE \"Twice\" < :Twice OR \"Name\" NOT LIKE :Name"
        << QStringList{"Twice", "Name"};
    QTest::newRow("by hand") << "select * from t where t.born<>:d and qty=:q and `a b` != :x"
                             << QStringList{"born", "qty", "a b"};
    QTest::newRow("no comparison")
        << "SELECT * FROM T WHERE Qty IN (:a, :b) LIMIT :n" << QStringList{"", "", ""};
    QTest::newRow("parameter first") << "SELECT * FROM T WHERE :v = Qty" << QStringList{""};
}

void TestSqlText::comparedColumns()
{
    QFETCH(QString, sql);
    QFETCH(QStringList, columns);
    const TSqlParameters p = parseSqlParameters(sql);
    QStringList found;
    for (int position : p.positions)
        found << comparedColumn(sql, position);
    QCOMPARE(found, columns);
}

void TestSqlText::composed_data()
{
    QTest::addColumn<QString>("quotes");
    QTest::addColumn<QString>("field1");
    QTest::addColumn<QString>("op1");
    QTest::addColumn<QString>("field2");
    QTest::addColumn<QString>("op2");
    QTest::addColumn<QString>("value2");
    QTest::addColumn<bool>("askLater2");
    QTest::addColumn<bool>("orJoin");
    QTest::addColumn<QString>("sort");
    QTest::addColumn<bool>("descending");
    QTest::addColumn<QString>("sql");
    QTest::newRow("only second condition")
        << "[]"
        << ""
        << ""
        << "Qty"
        << "GREATER THAN"
        << "5" << false << false << "" << false << "SELECT * FROM [T] WHERE [Qty] > 5";
    QTest::newRow("descending") << "[]"
                                << ""
                                << ""
                                << ""
                                << ""
                                << "" << false << false << "Name" << true
                                << "SELECT * FROM [T] ORDER BY [Name] DESC";
    QTest::newRow("ascending ends in blank")
        << "[]"
        << ""
        << ""
        << ""
        << ""
        << "" << false << false << "Name" << false << "SELECT * FROM [T] ORDER BY [Name] ";
    QTest::newRow("is null ignores value")
        << "\"\""
        << ""
        << ""
        << "Name"
        << "IS NULL"
        << "junk" << false << false << "" << false << "SELECT * FROM \"T\" WHERE \"Name\" IS NULL";
    QTest::newRow("both with OR and ask later")
        << "[]"
        << "City"
        << "EQUAL TO"
        << "Last Name"
        << "LIKE"
        << "" << true << true << "" << false
        << "SELECT * FROM [T] WHERE [City] = 'Rome' OR [Last Name] LIKE :LastName";
    QTest::newRow("closing quote in a name doubled")
        << "[]"
        << ""
        << ""
        << "a]b"
        << "IS NOT NULL"
        << "" << false << false << "x] --" << false
        << "SELECT * FROM [T] WHERE [a]]b] IS NOT NULL ORDER BY [x]] --] ";
    QTest::newRow("ask later on a name that would end the parameter")
        << "[]"
        << ""
        << ""
        << "x),(1=1;'y' OR z"
        << "EQUAL TO"
        << "" << true << false << "" << false
        << "SELECT * FROM [T] WHERE [x),(1=1;'y' OR z] = :x(1=1yORz";
    QTest::newRow("short quote pair is blanks")
        << "["
        << ""
        << ""
        << "Qty"
        << "NOT EQUAL TO"
        << "1" << false << false << "Qty" << false
        << "SELECT * FROM  T  WHERE  Qty  <> 1 ORDER BY  Qty  ";
}

void TestSqlText::composed()
{
    QFETCH(QString, quotes);
    QFETCH(QString, field1);
    QFETCH(QString, op1);
    QFETCH(QString, field2);
    QFETCH(QString, op2);
    QFETCH(QString, value2);
    QFETCH(bool, askLater2);
    QFETCH(bool, orJoin);
    QFETCH(QString, sort);
    QFETCH(bool, descending);
    QFETCH(QString, sql);
    TQueryCondition first{field1, op1, QStringLiteral("Rome"), false, type("String")};
    TQueryCondition second{field2, op2, value2, askLater2, type("Integer")};
    QCOMPARE(composeQuery(quotes, QStringLiteral("T"), first, second, orJoin, sort, descending),
             sql);
    // Only "Ask Me Later" makes a parameter, and it makes exactly one.
    QCOMPARE(parseSqlParameters(sql).names.size(), askLater2 ? 1 : 0);
}

void TestSqlText::typedValues_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("typeName");
    QTest::addColumn<QString>("sql");
    QTest::newRow("text doubles quote") << "O'Brien"
                                        << "String"
                                        << "'O''Brien'";
    QTest::newRow("wide string") << "x"
                                 << "WideString"
                                 << "'x'";
    QTest::newRow("fixed char") << "x"
                                << "FixedChar"
                                << "'x'";
    QTest::newRow("date") << "2024-01-02"
                          << "Date"
                          << "'2024-01-02'";
    QTest::newRow("time") << "10:30"
                          << "Time"
                          << "'10:30'";
    QTest::newRow("datetime") << "x"
                              << "DateTime"
                              << "'x'";
    QTest::newRow("timestamp") << "x"
                               << "TimeStamp"
                               << "'x'";
    QTest::newRow("integer as typed") << "5"
                                      << "Integer"
                                      << "5";
    QTest::newRow("memo as typed") << "abc"
                                   << "Memo"
                                   << "abc";
    QTest::newRow("float as typed") << "1.5"
                                    << "Float"
                                    << "1.5";
}

void TestSqlText::typedValues()
{
    QFETCH(QString, typed);
    QFETCH(QString, typeName);
    QFETCH(QString, sql);
    QCOMPARE(sqlValue(typed, type(typeName.toLatin1().constData())), sql);
}

void TestSqlText::storedValues()
{
    // Stored, a typed value is always quoted, even for a number field.
    QCOMPARE(storedConditionValue({"Qty", "GREATER THAN", "5", false, type("Integer")}),
             QStringLiteral("'5'"));
    QCOMPARE(storedConditionValue({"Name", "EQUAL TO", "O'Brien", false, type("String")}),
             QStringLiteral("'O''Brien'"));
    QCOMPARE(storedConditionValue({"Last Name", "LIKE", "ignored", true, type("String")}),
             QStringLiteral(":LastName"));
    QCOMPARE(storedConditionValue({"", "EQUAL TO", "", false, 0}), QStringLiteral("''"));
}

void TestSqlText::brackets_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("rewritten");
    QTest::newRow("names") << "SELECT * FROM [My Table] ORDER BY [Name] "
                           << "SELECT * FROM \"My Table\" ORDER BY \"Name\" ";
    QTest::newRow("literal kept") << "WHERE [a] = '[b]'"
                                  << "WHERE \"a\" = '[b]'";
    QTest::newRow("quote inside name") << "SELECT [a\"b] FROM t"
                                       << "SELECT \"a\"\"b\" FROM t";
    QTest::newRow("doubled closing bracket") << "SELECT [a]]b] FROM t"
                                             << "SELECT \"a]b\" FROM t";
    QTest::newRow("array constructor and subscript")
        << "SELECT (ARRAY[5,6])[1], [x][2] FROM [t]"
        << "SELECT (ARRAY[5,6])[1], \"x\"[2] FROM \"t\"";
    QTest::newRow("names after keywords and operators")
        << "SELECT [a] FROM [t] WHERE [b]=[c] AND NOT [d] ORDER BY [e]"
        << "SELECT \"a\" FROM \"t\" WHERE \"b\"=\"c\" AND NOT \"d\" ORDER BY \"e\"";
    QTest::newRow("unclosed bracket") << "SELECT [a FROM t"
                                      << "SELECT [a FROM t";
}

void TestSqlText::brackets()
{
    QFETCH(QString, sql);
    QFETCH(QString, rewritten);
    QCOMPARE(rewriteBrackets(sql), rewritten);
}

void TestSqlText::dataLink_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("result"); // the connection string, or "!" + a fault
    const QString cs = QStringLiteral("Provider=SQLite;Data Source=/tmp/Bäcker.db");
    QByteArray utf16("\xFF\xFE", 2);
    const QString text = QStringLiteral("[oledb]\r\n; Everything after this line is an OLE DB "
                                        "initstring\r\n") +
                         cs + QStringLiteral("\r\n");
    utf16 += QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    QTest::newRow("utf-16 with bom") << utf16 << cs;
    QTest::newRow("8-bit") << QString(text).toLatin1() << cs;
    QTest::newRow("no header") << QByteArray("Provider=SQLite\r\n") << "!no [oledb] header";
    QTest::newRow("only comments")
        << QByteArray("[oledb]\r\n; nothing\r\n") << "!holds no connection string";
    QTest::newRow("truncated utf-16") << QByteArray("\xFF\xFE[\0o\0l", 7) << "!no [oledb] header";
}

void TestSqlText::dataLink()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, result);
    try {
        const QString cs = parseDataLinkText(bytes, QStringLiteral("/x/link.udl"));
        QCOMPARE(cs, result);
    } catch (const EProviderError &e) {
        QVERIFY2(result.startsWith(u'!'), qPrintable(e.message()));
        QVERIFY2(e.message().contains(QLatin1String("/x/link.udl")), qPrintable(e.message()));
        QVERIFY2(e.message().contains(result.mid(1)), qPrintable(e.message()));
    }
}

void TestSqlText::readOnlyQuery_data()
{
    // fault: empty when the text passes in both dialects; "server" when only the server
    // reading refuses it; else a part of the message.
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("fault");
    QTest::newRow("select") << "SELECT * FROM [T] WHERE a = ?"
                            << "";
    QTest::newRow("trailing semicolon and comment") << "SELECT 1; -- done\n"
                                                    << "";
    QTest::newRow("cte") << "WITH r AS (SELECT 1 AS x) SELECT x FROM r"
                         << "";
    QTest::newRow("values") << "VALUES (1), (2)"
                            << "";
    QTest::newRow("parenthesised") << "(SELECT 1) UNION (SELECT 2)"
                                   << "";
    QTest::newRow("keywords in a literal") << "SELECT 'x; DELETE FROM t' AS a"
                                           << "";
    QTest::newRow("keywords in quoted names") << "SELECT \"Update\", `Drop` FROM t"
                                              << "";
    QTest::newRow("function named like a keyword") << "SELECT replace(a, 'x', 'y') FROM t"
                                                   << "";
    QTest::newRow("column named like a statement") << "SELECT Load, Begin FROM t"
                                                   << "server";
    QTest::newRow("batch without semicolon") << "SELECT 1 DROP TABLE t"
                                             << "server";
    QTest::newRow("bracketed name with a keyword") << "SELECT [Delete Date] FROM [Insert Log]"
                                                   << "server";
    QTest::newRow("delete") << "DELETE FROM customers WHERE id=5"
                            << "not a query";
    QTest::newRow("update") << "update customers set a = 1"
                            << "not a query";
    QTest::newRow("drop") << "DROP TABLE customers"
                          << "not a query";
    QTest::newRow("comment first") << "/* report */ DELETE FROM t"
                                   << "not a query";
    QTest::newRow("select then delete") << "SELECT * FROM t; DELETE FROM customers"
                                        << "2 statements";
    QTest::newRow("select then select") << "SELECT 1; SELECT 2"
                                        << "2 statements";
    QTest::newRow("data-modifying cte") << "WITH d AS (DELETE FROM t RETURNING *) SELECT * FROM d"
                                        << "DELETE";
    QTest::newRow("select into") << "SELECT * INTO copy FROM t"
                                 << "INTO";
    QTest::newRow("row locks") << "SELECT * FROM t FOR UPDATE"
                               << "UPDATE";
    QTest::newRow("empty") << " ; -- nothing"
                           << "no SQL text";
    // A backslash escapes the quote on servers that read it so (E'...' always): the rest is
    // code there, so both readings must pass.
    QTest::newRow("backslash before quote") << "SELECT 'a\\', 'b; DELETE FROM t; --'"
                                            << "server";
    QTest::newRow("e string") << "SELECT E'\\''; DELETE FROM t; --'"
                              << "statements";
    // PostgreSQL nests block comments, SQLite and others end at the first "*/".
    QTest::newRow("nested comment") << "SELECT 1 /* a /* b */ ; DELETE FROM t; */"
                                    << "statements";
}

void TestSqlText::readOnlyQuery()
{
    QFETCH(QString, sql);
    QFETCH(QString, fault);
    for (const TSqlDialect dialect : {TSqlDialect::Sqlite, TSqlDialect::Server}) {
        const bool refused = !fault.isEmpty() &&
                             (fault != QLatin1String("server") || dialect == TSqlDialect::Server);
        try {
            checkReadOnlyQuery(sql, dialect);
            QVERIFY2(!refused, qPrintable(QStringLiteral("passed: ") + sql));
        } catch (const EProviderError &e) {
            QVERIFY2(refused, qPrintable(e.message()));
            if (fault != QLatin1String("server"))
                QVERIFY2(e.message().contains(fault), qPrintable(e.message()));
        }
    }
}

void TestSqlText::accessSql_data()
{
    QTest::addColumn<QString>("access");
    QTest::addColumn<QString>("sqlite");
    QTest::newRow("ampersand") << "SELECT [Name] & ' & ' & City FROM T"
                               << "SELECT [Name] || ' & ' || City FROM T";
    QTest::newRow("date literal, month first") << "WHERE d > #12/31/2023#"
                                               << "WHERE d > '2023-12-31'";
    QTest::newRow("date literal with time") << "WHERE d > #2000-01-01 13:45:00#"
                                            << "WHERE d > '2000-01-01 13:45:00'";
    QTest::newRow("hash in a name kept") << "SELECT * FROM [people#csv] WHERE \"a#b\" = 1"
                                         << "SELECT * FROM [people#csv] WHERE \"a#b\" = 1";
    QTest::newRow("top") << "SELECT TOP 5 * FROM T ORDER BY x;"
                         << "SELECT * FROM T ORDER BY x LIMIT 5";
    QTest::newRow("top distinct") << "SELECT DISTINCT TOP 2 a FROM T"
                                  << "SELECT DISTINCT a FROM T LIMIT 2";
    QTest::newRow("functions") << "SELECT UCase(a), lcase(b), Mid(c, 2), Left(d, 1), Right (e, 1)"
                               << "SELECT vantero_ucase(a), vantero_lcase(b), vantero_mid(c, 2), "
                                  "vantero_left(d, 1), vantero_right (e, 1)";
    QTest::newRow("left join untouched") << "SELECT * FROM a LEFT JOIN b ON a.x = b.x"
                                         << "SELECT * FROM a LEFT JOIN b ON a.x = b.x";
    QTest::newRow("literal untouched") << "SELECT 'TOP 5 & #1/1/2000# UCase(x)'"
                                       << "SELECT 'TOP 5 & #1/1/2000# UCase(x)'";
}

void TestSqlText::accessSql()
{
    QFETCH(QString, access);
    QFETCH(QString, sqlite);
    QCOMPARE(translateAccessSql(access), sqlite);
}

QTEST_GUILESS_MAIN(TestSqlText)
#include "tst_sqltext.moc"
