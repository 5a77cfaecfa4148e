#include "GlabelsImport.h"

#include <QDir>
#include <QFile>
#include <QSizeF>
#include <QTemporaryDir>
#include <QTest>

class TestGlabelsImport : public QObject
{
    Q_OBJECT
private slots:
    void sheets();
    void leftOut();
    void damagedFiles_data();
    void damagedFiles();
    void intoUserFile();
    void impossibleMeasuresLeftOut();
    void labelPrinterRolls_data();
    void labelPrinterRolls();

private:
    static QString fixture(const char *name)
    {
        return QStringLiteral(VANTERO_TEST_DATA "/") + QLatin1String(name);
    }
    QTemporaryDir m_dir;
};

void TestGlabelsImport::sheets()
{
    const TGlabelsImport result = importGlabelsTemplates(fixture("sample-templates.xml"));
    QStringList lines;
    for (const TLabelSheet &sheet : result.sheets)
        lines << sheet.line();
    // Points and inches to thousandths of a millimetre; gaps from the step less the label; the
    // equivalent part under its own name; a paper known only by its size.
    QCOMPARE(lines,
             (QStringList{
                 "\"Acme 100 - Address labels\",1,0,10,3,12700,4762,2000,25400,66675,0,3175",
                 "\"Acme 200 - Clear address labels\",1,0,10,3,12700,4762,2000,25400,66675,0,3175",
                 "\"Acme A4-8 - Parcel\",9,0,8,1,12900,5020,0,33900,199600,0,0",
                 "\"Acme A5-2 - Half\",11,0,2,1,5000,4000,0,100000,140000,0,0",
                 "\"Acme R29 - Roll\",28928x89958,0,1,1,0,0,0,89958,28928,0,0",
             }));
}

void TestGlabelsImport::leftOut()
{
    const TGlabelsImport result = importGlabelsTemplates(fixture("sample-templates.xml"));
    QCOMPARE(result.skipped.size(), 4);
    const QString all = result.skipped.join(QLatin1Char('\n'));
    QVERIFY2(all.contains(QLatin1String("Acme R1 - Round: only rectangular labels")),
             qPrintable(all));
    QVERIFY2(all.contains(QLatin1String("Acme T2 - Two blocks: its labels lie in 2 layouts")),
             qPrintable(all));
    QVERIFY2(all.contains(QLatin1String("Acme X - Overlap: its labels overlap")), qPrintable(all));
    QVERIFY2(all.contains(QLatin1String("Acme 300 - Orphan: the part it equals, 999")),
             qPrintable(all));
}

void TestGlabelsImport::damagedFiles_data()
{
    QTest::addColumn<QByteArray>("content"); // empty: the file does not exist
    QTest::addColumn<QString>("says");
    QTest::newRow("missing") << QByteArray() << "cannot be read";
    QTest::newRow("not XML") << QByteArray("Name,Width\n5160,2.625\n")
                             << "is not a gLabels template file";
    QTest::newRow("another root") << QByteArray("<?xml version=\"1.0\"?><Glabels-document/>")
                                  << "does not start with Glabels-templates";
    QFile damaged(fixture("damaged-templates.xml"));
    QVERIFY(damaged.open(QIODevice::ReadOnly));
    QTest::newRow("unclosed element") << damaged.readAll() << "is damaged: line 6";
}

void TestGlabelsImport::damagedFiles()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, says);
    const QString path = m_dir.filePath(QStringLiteral("some-templates.xml"));
    QFile::remove(path);
    if (!content.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    try {
        importGlabelsTemplates(path);
        QFAIL("no error");
    } catch (const EImportError &error) {
        QVERIFY2(error.message().startsWith(QDir::toNativeSeparators(path)),
                 qPrintable(error.message()));
        QVERIFY2(error.message().contains(says), qPrintable(error.message()));
    }
}

void TestGlabelsImport::intoUserFile()
{
    const QString user = m_dir.filePath(QStringLiteral("userlbls.ini"));
    {
        QFile file(user);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("my own first line\r\nMine,9,0,1,1,0,0,0,1000,1000,0,0\r\n");
    }
    TLabelCatalogue catalogue({user, QString()});
    const TGlabelsImport result = importGlabelsTemplates(fixture("sample-templates.xml"));
    QCOMPARE(catalogue.addToUserFile(result.sheets), 5);
    // A second import of the same file adds nothing.
    QCOMPARE(catalogue.addToUserFile(result.sheets), 0);
    QVERIFY(catalogue.load().isEmpty());
    QStringList names;
    for (const TCatalogueEntry &entry : catalogue.entries())
        names << entry.name;
    QCOMPARE(names,
             (QStringList{"Acme 100 - Address labels", "Acme 200 - Clear address labels",
                          "Acme A4-8 - Parcel", "Acme A5-2 - Half", "Acme R29 - Roll", "Mine"}));
    QFile file(user);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readLine().startsWith("my own first line"));
}

// gLabels files from elsewhere hold whatever their writer put there: sheets whose measures make
// no sheet are left out with the reason, the good ones come in.
void TestGlabelsImport::impossibleMeasuresLeftOut()
{
    const QString path = m_dir.filePath(QStringLiteral("odd-templates.xml"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(R"(<?xml version="1.0"?>
<Glabels-templates xmlns="http://glabels.org/xmlns/3.0/">
  <Template brand="Odd" part="1" size="A4" description="Billion">
    <Label-rectangle id="0" width="10mm" height="10mm">
      <Layout nx="1000000000" ny="1000000000" x0="0mm" y0="0mm" dx="10mm" dy="10mm"/>
    </Label-rectangle>
  </Template>
  <Template brand="Odd" part="2" size="A4" description="Huge">
    <Label-rectangle id="0" width="1e30in" height="10mm">
      <Layout nx="1" ny="1" x0="0mm" y0="0mm"/>
    </Label-rectangle>
  </Template>
  <Template brand="Odd" part="3" size="A4" description="Infinite">
    <Label-rectangle id="0" width="1e999mm" height="10mm">
      <Layout nx="1" ny="1" x0="0mm" y0="0mm"/>
    </Label-rectangle>
  </Template>
  <Template brand="Odd" part="4" size="A4" description="Fine">
    <Label-rectangle id="0" width="50mm" height="20mm">
      <Layout nx="2" ny="3" x0="5mm" y0="5mm" dx="55mm" dy="20mm"/>
    </Label-rectangle>
  </Template>
</Glabels-templates>
)");
    file.close();
    const TGlabelsImport result = importGlabelsTemplates(path);
    QCOMPARE(result.sheets.size(), size_t(1));
    QCOMPARE(result.sheets[0].name, QStringLiteral("Odd 4 - Fine"));
    const QString all = result.skipped.join(QLatin1Char('\n'));
    QCOMPARE(result.skipped.size(), 3);
    QVERIFY2(all.contains(QLatin1String("Odd 1 - Billion: 1000000000 by 1000000000 labels")),
             qPrintable(all));
    QVERIFY2(all.contains(QLatin1String("Odd 2 - Huge: the label width (2.54e+31 mm) is larger")),
             qPrintable(all));
    QVERIFY2(all.contains(QLatin1String("Odd 3 - Infinite: the label width is inf")),
             qPrintable(all));
}

void TestGlabelsImport::labelPrinterRolls_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSizeF>("paperMM");
    QTest::newRow("Dymo 99010") << "dymo-other-templates.xml"
                                << "Dymo 99010 - Address Labels" << QSizeF(28, 89);
    QTest::newRow("Brother DK-11202 (old)")
        << "brother-other-templates.xml"
        << "Brother DK-11202-old - Shipping Labels 62mm x 100mm (Old)" << QSizeF(58.93, 93.2);
}

// The template files Debian ships for label printers: every roll comes in as a paper of its
// own size, none is left out for its paper.
void TestGlabelsImport::labelPrinterRolls()
{
    QFETCH(QString, file);
    QFETCH(QString, name);
    QFETCH(QSizeF, paperMM);
    const QString path = QStringLiteral("/usr/share/libglabels-3.0/templates/") + file;
    if (!QFile::exists(path))
        QSKIP("the gLabels template files (glabels-data) are not installed");
    const TGlabelsImport result = importGlabelsTemplates(path);
    const QString all = result.skipped.join(QLatin1Char('\n'));
    QVERIFY2(!all.contains(QLatin1String("paper")), qPrintable(all));
    const TLabelSheet *found = nullptr;
    for (const TLabelSheet &sheet : result.sheets) {
        QCOMPARE(sheet.paperCode, 256);
        QVERIFY(!sheet.customPaperMM.isEmpty());
        QVERIFY2(sheet.measureFault().isEmpty(), qPrintable(sheet.name));
        if (sheet.name == name)
            found = &sheet;
    }
    QVERIFY2(found, qPrintable(name));
    QCOMPARE(found->customPaperMM, paperMM);
    QCOMPARE(found->rows, QStringLiteral("1"));
    QCOMPARE(found->columns, QStringLiteral("1"));
    // Through the catalogue line and back.
    const TLabelSheet back = TLabelSheet::fromFields(found->fields());
    QCOMPARE(back.paperCode, 256);
    QCOMPARE(back.customPaperMM, paperMM);
}

QTEST_GUILESS_MAIN(TestGlabelsImport)
#include "tst_glabelsimport.moc"
