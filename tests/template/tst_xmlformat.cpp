#include "DocumentFixture.h"
#include "XmlFormat.h"

#include <QStringEncoder>
#include <QTest>

class TestXmlFormat : public QObject
{
    Q_OBJECT
private slots:
    void roundTrip();
    void encodings_data();
    void encodings();
    void damaged_data();
    void damaged();
};

// Every item, style and property of a template comes back as it was written.
void TestXmlFormat::roundTrip()
{
    TDocument original = fixture::document();
    original.background = QColor(250, 240, 230);
    original.body.items.push_back(fixture::text(QStringLiteral("bell \a and <&> \"q\""), 0));
    const QByteArray xml = documentToXml(original);
    QVERIFY(xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    QVERIFY(xml.contains("<rvxml"));
    QVERIFY(xml.contains("name=\"Hyperlink\""));
    const TDocument back = documentFromXml(xml, QStringLiteral("t.xml"));
    QVERIFY(back.styles == original.styles);
    QVERIFY(back.properties == original.properties);
    QCOMPARE(back.background, original.background);
    QCOMPARE(back.body.items.size(), original.body.items.size());
    for (size_t i = 0; i < back.body.items.size(); ++i)
        QVERIFY2(back.body.items[i] == original.body.items[i],
                 qPrintable(QStringLiteral("%1: %2 / %3 (style %4/%5, para %6/%7)")
                                .arg(i)
                                .arg(back.body.items[i].text, original.body.items[i].text)
                                .arg(back.body.items[i].styleNo)
                                .arg(original.body.items[i].styleNo)
                                .arg(back.body.items[i].paraNo)
                                .arg(original.body.items[i].paraNo)));
    QVERIFY(back == original);
}

void TestXmlFormat::encodings_data()
{
    QTest::addColumn<QString>("encoding");
    QTest::newRow("UTF-8") << "UTF-8";
    QTest::newRow("windows-1250, as older files declare it") << "windows-1250";
}

void TestXmlFormat::encodings()
{
    QFETCH(QString, encoding);
    const QString text = QStringLiteral("Žluťoučký kůň");
    const QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"%1\"?>\n"
                                       "<rvxml><textstyles><style name=\"Normal\" font=\"Arial\" "
                                       "size=\"10\"/></textstyles><body><text style=\"0\">%2"
                                       "</text></body></rvxml>")
                            .arg(encoding, text);
    QStringEncoder encoder(encoding.toLatin1().constData());
    QVERIFY(encoder.isValid());
    const QByteArray bytes = encoder.encode(xml);
    const TDocument d = documentFromXml(bytes, QStringLiteral("old.xml"));
    QCOMPARE(d.body.items.at(0).text, text);
    QCOMPARE(d.styles.textStyles.at(0).name, QStringLiteral("Normal"));
}

void TestXmlFormat::damaged_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::addColumn<QString>("says");
    QTest::newRow("not XML") << QByteArray("plain words") << "line";
    QTest::newRow("another root") << QByteArray("<html><body/></html>") << "\"rvxml\"";
    QTest::newRow("cut short") << QByteArray("<rvxml><body><text style=\"0\">a") << "line 1";
}

void TestXmlFormat::damaged()
{
    QFETCH(QByteArray, xml);
    QFETCH(QString, says);
    try {
        documentFromXml(xml, QStringLiteral("bad.xml"));
        QFAIL("no error");
    } catch (const EXmlError &error) {
        QVERIFY2(error.message().startsWith(QLatin1String("bad.xml is no template in XML")) &&
                     error.message().contains(says),
                 qPrintable(error.message()));
    }
}

QTEST_MAIN(TestXmlFormat)
#include "tst_xmlformat.moc"
