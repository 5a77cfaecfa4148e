#include "CommaText.h"
#include "LabelCatalogue.h"

#include <QDir>
#include <QFile>
#include <QPageSize>
#include <QTemporaryDir>
#include <QTest>

class TestLabelCatalogue : public QObject
{
    Q_OBJECT
private slots:
    void commaText_data();
    void commaText();
    void listingOrder();
    void missingAndEmptyFiles();
    void lineEndings();
    void damagedEntry();
    void noteLines();
    void saveOrder();
    void savedLengths_data();
    void savedLengths();
    void unreadableFiles();
    void deliveredCatalogue();
    void deliveredNotes();
    void checkedSheets_data();
    void checkedSheets();
    void fileLocations();
    void impossibleMeasures_data();
    void impossibleMeasures();

private:
    void write(const QString &name, const QByteArray &bytes);
    QByteArray read(const QString &name) const;
    TCatalogueFiles files() const
    {
        return {m_dir.filePath(QStringLiteral("userlbls.ini")),
                m_dir.filePath(QStringLiteral("labels.ini"))};
    }

    QTemporaryDir m_dir;
};

void TestLabelCatalogue::write(const QString &name, const QByteArray &bytes)
{
    QFile file(m_dir.filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray TestLabelCatalogue::read(const QString &name) const
{
    QFile file(m_dir.filePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestLabelCatalogue::commaText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("written"); // how the fields are written back

    QTest::newRow("plain") << "a,b,c" << QStringList{"a", "b", "c"} << "a,b,c";
    QTest::newRow("name with a space is quoted")
        << "\"10x3 A4 Portrait\",9" << QStringList{"10x3 A4 Portrait", "9"}
        << "\"10x3 A4 Portrait\",9";
    QTest::newRow("quotes doubled")
        << "\"say \"\"hi\"\"\",1" << QStringList{"say \"hi\"", "1"} << "\"say \"\"hi\"\"\",1";
    QTest::newRow("comma inside quotes") << "\"a,b\",c" << QStringList{"a,b", "c"} << "\"a,b\",c";
    QTest::newRow("blanks around fields skipped")
        << "  a , b\t,c  " << QStringList{"a", "b", "c"} << "a,b,c";
    QTest::newRow("unquoted space splits")
        << "My Label,9" << QStringList{"My", "Label", "9"} << "My,Label,9";
    QTest::newRow("empty field between commas") << "a,,b" << QStringList{"a", "", "b"} << "a,,b";
    QTest::newRow("comma at the end adds a field") << "a,b," << QStringList{"a", "b", ""} << "a,b,";
    QTest::newRow("nothing") << "" << QStringList{} << "";
}

void TestLabelCatalogue::commaText()
{
    QFETCH(QString, text);
    QFETCH(QStringList, fields);
    QFETCH(QString, written);
    QCOMPARE(commaTextFields(text), fields);
    QCOMPARE(::commaText(fields), written);
    QCOMPARE(commaTextFields(::commaText(fields)), fields);
}

void TestLabelCatalogue::listingOrder()
{
    write("userlbls.ini",
          "guard\r\nB,9,0,1,1,0,0,0,1000,1000,0,0\r\nA,9,0,1,1,0,0,0,1000,1000,0,0\r\n");
    write("labels.ini", "header\r\nS1,1,0,10,3,12700,4762,0,25400,66675,0,3175\r\n"
                        "S2,9,0,7,3,15150,7250,0,38100,63500,0,2500\r\n");
    TLabelCatalogue catalogue(files());
    QVERIFY(catalogue.load().isEmpty());
    QStringList names;
    for (const TCatalogueEntry &entry : catalogue.entries())
        names << entry.name;
    QCOMPARE(names, (QStringList{"B", "A", "S1", "S2"}));
    QCOMPARE(catalogue.entries()[2].lineNumber, 2);
    QCOMPARE(catalogue.entries()[2].file, files().standard);

    const auto fields = catalogue.entryFields(2);
    QVERIFY(fields);
    const TLabelSheet sheet = TLabelSheet::fromFields(*fields);
    QCOMPARE(sheet.paperCode, 1);
    QCOMPARE(sheet.rows, QStringLiteral("10"));
    QCOMPARE(sheet.pageTop, 12.7);
    QCOMPARE(sheet.pageLeft, 4.762);
    QCOMPARE(sheet.labelWidth, 66.675);
    QCOMPARE(sheet.hDistance, 3.175);
}

void TestLabelCatalogue::missingAndEmptyFiles()
{
    QFile::remove(files().user);
    QFile::remove(files().standard);
    TLabelCatalogue catalogue(files());
    QVERIFY(catalogue.load().isEmpty());
    QVERIFY(catalogue.entries().empty());

    // A file with only its first line, and one with blank lines between entries.
    write("userlbls.ini", "Open labels.ini to see how to format. Do not delete this line\r\n");
    write("labels.ini", "header\r\n\r\nS1,9,0,1,1,0,0,0,1000,1000,0,0\r\n   \r\n");
    QVERIFY(catalogue.load().isEmpty());
    QCOMPARE(int(catalogue.entries().size()), 1);
    QCOMPARE(catalogue.entries()[0].name, QStringLiteral("S1"));
    QCOMPARE(catalogue.entries()[0].lineNumber, 3);
}

void TestLabelCatalogue::lineEndings()
{
    write("userlbls.ini", QByteArray());
    write("labels.ini",
          "h\rA,9,0,1,1,0,0,0,1,1,0,0\rB,9,0,1,1,0,0,0,1,1,0,0\nC,9,0,1,1,0,0,0,1,1,0,0");
    TLabelCatalogue catalogue(files());
    catalogue.load();
    QCOMPARE(int(catalogue.entries().size()), 3);
    QCOMPARE(catalogue.entries()[2].name, QStringLiteral("C"));
}

void TestLabelCatalogue::damagedEntry()
{
    QFile::remove(files().user);
    // Non-numbers read as the stated defaults; a name with an unquoted space is 13 fields.
    write("labels.ini", "header\r\nOdd,x,y,3a,2,abc,1000,0,25400,66675,0,0\r\n"
                        "My Label,9,0,1,1,0,0,0,1000,1000,0,0\r\n");
    TLabelCatalogue catalogue(files());
    catalogue.load();
    QCOMPARE(catalogue.entries()[1].name, QStringLiteral("My"));
    QVERIFY(!catalogue.entryFields(1));
    const QString message = catalogue.damagedEntryMessage(1);
    QVERIFY2(message.contains(QDir::toNativeSeparators(files().standard)), qPrintable(message));
    QVERIFY(message.contains(QLatin1String("line 3")));
    QVERIFY(message.contains(QLatin1String("13 fields")));

    const auto fields = catalogue.entryFields(0);
    QVERIFY(fields);
    const TLabelSheet odd = TLabelSheet::fromFields(*fields);
    QCOMPARE(odd.paperCode, 1);
    QCOMPARE(odd.orientation, 0);
    QCOMPARE(odd.rows, QStringLiteral("3a"));
    QCOMPARE(odd.pageTop, 0.0);
    QCOMPARE(odd.pageLeft, 1.0);
}

// Notes (a first character other than a blank of ';') and empty lines list nothing in either
// file, and what comes after them keeps the number it has in the file.
void TestLabelCatalogue::noteLines()
{
    write("userlbls.ini", "guard\r\n; my sheets, measured with a ruler\r\n"
                          "U1,9,0,1,1,0,0,0,1000,1000,0,0\r\n");
    write("labels.ini", "header\r\n"
                        "; Source: the maker's template page, 2026\r\n"
                        "  \t; indented, still a note\r\n"
                        "\r\n"
                        "S1,9,0,1,1,0,0,0,1000,1000,0,0\r\n"
                        ";\r\n"
                        "Broken Name,9,0,1,1,0,0,0,1000,1000,0,0\r\n"
                        "S;2,9,0,1,1,0,0,0,1000,1000,0,0\r\n"
                        // Twelve fields after the ';': a note all the same, never a sheet.
                        ";Bad,9,0,1,1,0,0,0,0,0,0,0\r\n");
    TLabelCatalogue catalogue(files());
    QVERIFY(catalogue.load().isEmpty());
    QStringList names;
    QList<int> lines;
    for (const TCatalogueEntry &entry : catalogue.entries()) {
        names << entry.name;
        lines << entry.lineNumber;
    }
    QCOMPARE(names, (QStringList{"U1", "S1", "Broken", "S;2"}));
    QCOMPARE(lines, (QList<int>{3, 5, 7, 8}));
    QVERIFY(!catalogue.entryFields(2));
    QVERIFY2(catalogue.damagedEntryMessage(2).contains(QLatin1String("line 7 of")),
             qPrintable(catalogue.damagedEntryMessage(2)));
}

void TestLabelCatalogue::saveOrder()
{
    QFile::remove(files().user);
    QFile::remove(files().standard);
    TLabelCatalogue catalogue(files());
    catalogue.load();
    TLabelSheet a;
    a.name = QStringLiteral("A");
    a.paperCode = 9;
    a.rows = QStringLiteral("3a"); // saved as typed
    a.columns = QStringLiteral("2");
    a.labelHeight = 10;
    a.labelWidth = 20;
    TLabelSheet b = a;
    b.name = QStringLiteral("10x3 A4 Portrait");
    catalogue.save(a);
    catalogue.save(b);
    // Listed at once, in the order saved, after everything else.
    QCOMPARE(catalogue.entries().back().name, b.name);
    QCOMPARE(catalogue.entries()[0].name, a.name);
    QCOMPARE(read("userlbls.ini"),
             QByteArray("Open labels.ini to see how to format. Do not delete this line\r\n"
                        "\"10x3 A4 Portrait\",9,0,3a,2,0,0,0,10000,20000,0,0\r\n"
                        "A,9,0,3a,2,0,0,0,10000,20000,0,0\r\n"));
    // Read again, the newest comes first.
    catalogue.load();
    QCOMPARE(catalogue.entries()[0].name, b.name);

    // An empty name saves nothing.
    TLabelSheet unnamed;
    catalogue.save(unnamed);
    QCOMPARE(int(catalogue.entries().size()), 2);

    // Measures that make no sheet are refused, not written to be left out on reading.
    TLabelSheet tall = a;
    tall.name = QStringLiteral("Tall");
    tall.rows = QStringLiteral("1000000000");
    QVERIFY_THROWS_EXCEPTION(ECatalogueError, catalogue.save(tall));
    QCOMPARE(int(catalogue.entries().size()), 2);
    QVERIFY(!read("userlbls.ini").contains("Tall"));

    // A name that starts like a note is quoted, so that the sheet is not dropped as one when
    // the file is read again.
    TLabelSheet semicolon = a;
    semicolon.name = QStringLiteral(";shelf");
    catalogue.save(semicolon);
    QVERIFY(read("userlbls.ini").contains("\r\n\";shelf\",9,0,3a,2,"));
    catalogue.load();
    QCOMPARE(catalogue.entries()[0].name, semicolon.name);
    QVERIFY(catalogue.entryFields(0));
    QCOMPARE(TLabelSheet::fromFields(*catalogue.entryFields(0)).line(), semicolon.line());
}

void TestLabelCatalogue::savedLengths_data()
{
    QTest::addColumn<double>("mm");
    QTest::addColumn<QString>("written");
    QTest::newRow("12.7 mm") << 12.7 << "12700";
    QTest::newRow("0.5 inch held as 12.7 mm") << 0.5 * 25.4 << "12700";
    QTest::newRow("inch sizes to the nearest thousandth") << 0.1875 * 25.4 << "4762";
}

void TestLabelCatalogue::savedLengths()
{
    QFETCH(double, mm);
    QFETCH(QString, written);
    TLabelSheet sheet;
    sheet.pageTop = mm;
    QCOMPARE(sheet.fields().at(5), written);
}

void TestLabelCatalogue::unreadableFiles()
{
    // A folder where a file should be cannot be read: named, and the other file still lists.
    QFile::remove(files().user);
    QVERIFY(QDir(m_dir.path()).mkdir(QStringLiteral("userlbls.ini")));
    write("labels.ini", "header\r\nS1,9,0,1,1,0,0,0,1000,1000,0,0\r\n");
    TLabelCatalogue catalogue(files());
    const QStringList problems = catalogue.load();
    QCOMPARE(problems.size(), 1);
    QVERIFY2(problems.first().contains(QDir::toNativeSeparators(files().user)),
             qPrintable(problems.first()));
    QCOMPARE(int(catalogue.entries().size()), 1);

    // Saving must not replace what it could not read.
    TLabelSheet sheet;
    sheet.name = QStringLiteral("New");
    sheet.rows = sheet.columns = QStringLiteral("1");
    sheet.labelHeight = sheet.labelWidth = 10;
    QVERIFY_THROWS_EXCEPTION(ECatalogueError, catalogue.save(sheet));
    QVERIFY(QFileInfo(files().user).isDir());
    // Listed for this session all the same.
    QCOMPARE(catalogue.entries().back().name, QStringLiteral("New"));
    QDir(m_dir.path()).rmdir(QStringLiteral("userlbls.ini"));
}

// Every delivered sheet: twelve fields, a known paper, measures that make a sheet, a grid that
// fits on it, no negative gap, a name of its own.
void TestLabelCatalogue::deliveredCatalogue()
{
    TLabelCatalogue catalogue({QString(), QStringLiteral(VANTERO_LABELS_INI)});
    QVERIFY(catalogue.load().isEmpty());
    int letter = 0;
    int a4 = 0;
    QSet<QString> names;
    for (int i = 0; i < int(catalogue.entries().size()); ++i) {
        const TCatalogueEntry &entry = catalogue.entries()[size_t(i)];
        const QString where = QStringLiteral("line %1: %2").arg(entry.lineNumber).arg(entry.line);
        const auto fields = catalogue.entryFields(i);
        QVERIFY2(fields, qPrintable(where));
        QVERIFY2(!names.contains(entry.name), qPrintable(where));
        names.insert(entry.name);
        const TLabelSheet s = TLabelSheet::fromFields(*fields);
        QVERIFY2(s.measureFault().isEmpty(),
                 qPrintable(where + QLatin1String(": ") + s.measureFault()));
        QVERIFY2(s.orientation == 0 || s.orientation == 1, qPrintable(where));
        // A roll label's paper is its own size; every other sheet names a standard paper.
        const QPageSize::PageSizeId id = QPageSize::id(s.paperCode);
        QVERIFY2(id != QPageSize::Custom || (s.paperCode == 256 && !s.customPaperMM.isEmpty()),
                 qPrintable(where));
        letter += s.paperCode == 1;
        a4 += s.paperCode == 9;
        QSizeF paper =
            s.paperCode == 256 ? s.customPaperMM : QPageSize(id).size(QPageSize::Millimeter);
        if (s.orientation == 1)
            paper.transpose();
        bool rowsOk = false;
        bool columnsOk = false;
        const int rows = s.rows.toInt(&rowsOk);
        const int columns = s.columns.toInt(&columnsOk);
        QVERIFY2(rowsOk && columnsOk && rows > 0 && columns > 0, qPrintable(where));
        QVERIFY2(s.labelWidth > 0 && s.labelHeight > 0, qPrintable(where));
        QVERIFY2(s.vDistance >= 0 && s.hDistance >= 0 && s.pageTop >= 0 && s.pageLeft >= 0,
                 qPrintable(where));
        QVERIFY2(2 * s.padding < qMin(s.labelWidth, s.labelHeight), qPrintable(where));
        const double right = s.pageLeft + columns * s.labelWidth + (columns - 1) * s.hDistance;
        const double bottom = s.pageTop + rows * s.labelHeight + (rows - 1) * s.vDistance;
        // A thousandth of a millimetre per label for the rounding of inch sizes.
        QVERIFY2(right <= paper.width() + 0.001 * columns, qPrintable(where));
        QVERIFY2(bottom <= paper.height() + 0.001 * rows, qPrintable(where));
    }
    // Both papers stay served: a file cut short or a paper code written wrong shows here.
    QVERIFY(letter >= 80);
    QVERIFY(a4 >= 100);
}

// The notes of the delivered file (where each sheet's figures come from) stand after the last
// sheet, so that a build that lists them as sheets shows them at the end of its list, and none
// splits into twelve fields, which such a build would check as a sheet and report as left out
// each time the labels dialog opens.
void TestLabelCatalogue::deliveredNotes()
{
    const QStringList lines = readCatalogueLines(QStringLiteral(VANTERO_LABELS_INI));
    qsizetype firstNote = -1;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString where = QStringLiteral("line %1: %2").arg(i + 1).arg(lines.at(i));
        if (isCatalogueNote(lines.at(i))) {
            if (firstNote < 0)
                firstNote = i;
            QVERIFY2(commaTextFields(lines.at(i)).size() != 12, qPrintable(where));
        } else {
            QVERIFY2(firstNote < 0, qPrintable(where));
        }
    }
    QVERIFY(firstNote > 1);
}

// Sheets checked against the sources named in the file's notes: a table of the figures they
// must keep, in thousandths of a millimetre.
void TestLabelCatalogue::checkedSheets_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QList<int>>("figures"); // rows, columns, top, left, height, width, gaps

    // LibreOffice's 8160 and 5970 to 5980: 3/16 in from the side, 2-3/4 in apart.
    QTest::newRow("5160") << "Avery 5160 Address 1 x 2-5/8 in, 30 per sheet"
                          << QList<int>{10, 3, 12700, 4762, 25400, 66675, 0, 3175};
    // gLabels' 8373 family: clean-edge cards, 8 to a sheet.
    QTest::newRow("8373") << "Avery 8373 Business Card 2 x 3-1/2 in, 8 per sheet"
                          << QList<int>{4, 2, 19050, 12700, 50800, 88900, 12700, 12700};
    QTest::newRow("5881") << "Avery 5881 Business Card 2 x 3-1/2 in, 8 per sheet"
                          << QList<int>{4, 2, 19050, 12700, 50800, 88900, 12700, 12700};
    // gLabels C32015: 8 cards of 85 x 54 mm, 6 mm apart.
    QTest::newRow("C32015") << "Avery C32015 Business Card 54 x 85 mm, 8 per sheet"
                            << QList<int>{4, 2, 31500, 17000, 54000, 85000, 6000, 6000};
    // gLabels OL150: the 3-1/3 in sheet (it was listed as OL100).
    QTest::newRow("OL150") << "OnlineLabels OL150 Shipping 3-1/3 x 4 in, 6 per sheet"
                           << QList<int>{3, 2, 12700, 3969, 84667, 101600, 0, 4762};
    // LibreOffice's L7656: 84 labels of 46 x 11.11 mm at 50.67 by 12.7 mm.
    QTest::newRow("L7656") << "Avery L7656 Mini 11.1 x 46 mm, 84 per sheet"
                           << QList<int>{21, 4, 15950, 6000, 11110, 46000, 1590, 4670};
    // LibreOffice's L7160: 7.2 mm from the side at a 66.04 mm pitch, within 0.05 mm.
    QTest::newRow("L7160") << "Avery L7160 Address 38.1 x 63.5 mm, 21 per sheet"
                           << QList<int>{7, 3, 15150, 7250, 38100, 63500, 0, 2500};
    // Sheets that are other products than they were listed as, or have no source: gone.
    QTest::newRow("5195 is no return address sheet")
        << "Avery 5195 Return Address 2/3 x 1-3/4 in, 60 per sheet" << QList<int>{};
    QTest::newRow("OL800 is a jar label")
        << "OnlineLabels OL800 Address 1 x 4 in, 20 per sheet" << QList<int>{};
    QTest::newRow("the old OL100")
        << "OnlineLabels OL100 Shipping 3-1/3 x 4 in, 6 per sheet" << QList<int>{};
    QTest::newRow("8869 has no 10 per sheet")
        << "Avery 8869 Business Card 2 x 3-1/2 in, 10 per sheet" << QList<int>{};
}

void TestLabelCatalogue::checkedSheets()
{
    QFETCH(QString, name);
    QFETCH(QList<int>, figures);
    TLabelCatalogue catalogue({QString(), QStringLiteral(VANTERO_LABELS_INI)});
    catalogue.load();
    int found = -1;
    for (int i = 0; i < int(catalogue.entries().size()); ++i) {
        if (catalogue.entries()[size_t(i)].name == name)
            found = i;
    }
    if (figures.isEmpty()) {
        QCOMPARE(found, -1);
        return;
    }
    QVERIFY2(found >= 0, qPrintable(name));
    const QStringList fields = *catalogue.entryFields(found);
    QList<int> listed;
    for (int field : {3, 4, 5, 6, 8, 9, 10, 11})
        listed << fields.at(field).toInt();
    QCOMPARE(listed, figures);
}

// The standard file next to the program (a build tree), else in the installed data folder;
// the user's file in the user's data folder for an installed program, next to a portable one.
void TestLabelCatalogue::fileLocations()
{
    QTemporaryDir prefix;
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path()));
    QVERIFY(QDir(prefix.path()).mkpath(QStringLiteral("bin")));
    QVERIFY(QDir(prefix.path()).mkpath(QStringLiteral("share/vantero")));
    const QString bin = prefix.filePath(QStringLiteral("bin"));
    const QString installed = prefix.filePath(QStringLiteral("share/vantero/labels.ini"));
    QVERIFY(QFile(installed).open(QIODevice::WriteOnly));

    TCatalogueFiles found = TCatalogueFiles::locate(bin + QLatin1Char('/'));
    QCOMPARE(found.standard, installed);
    QCOMPARE(found.user, home.filePath(QStringLiteral("Vantero/userlbls.ini")));

    const QString beside = QDir(bin).filePath(QStringLiteral("labels.ini"));
    QVERIFY(QFile(beside).open(QIODevice::WriteOnly));
    found = TCatalogueFiles::locate(bin + QLatin1Char('/'));
    QCOMPARE(found.standard, beside);

    // An unpacked copy: the program and its catalogue in one folder, no share/vantero.
    QTemporaryDir portable;
    QVERIFY(QFile(portable.filePath(QStringLiteral("labels.ini"))).open(QIODevice::WriteOnly));
    found = TCatalogueFiles::locate(portable.path());
    QCOMPARE(found.standard, portable.filePath(QStringLiteral("labels.ini")));
    QCOMPARE(found.user, portable.filePath(QStringLiteral("userlbls.ini")));
}

void TestLabelCatalogue::impossibleMeasures_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("fault");

    // A4 (paper 9), portrait; lengths in thousandths of a millimetre.
    QTest::newRow("a billion rows") << QByteArray("Bad,9,0,1000000000,1,0,0,0,1000,1000,0,0")
                                    << "1000000000 by 1 labels of 1 x 1 mm do not fit";
    QTest::newRow("a billion by a billion")
        << QByteArray("Bad,9,0,1000000000,1000000000,0,0,0,1000,1000,0,0") << "do not fit";
    QTest::newRow("negative rows")
        << QByteArray("Bad,9,0,-3,2,0,0,0,1000,1000,0,0") << "-3 rows by 2 columns is no grid";
    QTest::newRow("infinite height")
        << QByteArray("Bad,9,0,1,1,0,0,0,inf,1000,0,0") << "the label height is inf";
    QTest::newRow("width not a number")
        << QByteArray("Bad,9,0,1,1,0,0,0,1000,nan,0,0") << "the label width is nan";
    QTest::newRow("1e30-inch label") << QByteArray("Bad,9,0,1,1,0,0,0,1000,25400e30,0,0")
                                     << "the label width (2.54e+31 mm) is larger than the paper";
    QTest::newRow("negative margin")
        << QByteArray("Bad,9,0,1,1,-5000,0,0,1000,1000,0,0") << "the top margin is -5";
    QTest::newRow("no label size")
        << QByteArray("Bad,9,0,1,1,0,0,0,0,1000,0,0") << "its labels have no size";
    QTest::newRow("wider than A4")
        << QByteArray("Bad,9,0,1,3,0,0,0,1000,80000,0,0")
        << "1 by 3 labels of 80 x 1 mm do not fit on its paper of 210 x 297 mm";
}

// A line whose measures make no sheet is left out, named with its file and line; the lines
// around it still list. Drawing such a sheet would hang the dialog's preview.
void TestLabelCatalogue::impossibleMeasures()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, fault);
    write("userlbls.ini", "guard\r\n" + line + "\r\nGood,9,0,2,2,0,0,0,1000,1000,0,0\r\n");
    write("labels.ini", "header\r\n");
    TLabelCatalogue catalogue(files());
    const QStringList problems = catalogue.load();
    QCOMPARE(problems.size(), 1);
    QVERIFY2(problems.first().startsWith(
                 QStringLiteral("The label sheet \"Bad\" on line 2 of %1 is left out: ")
                     .arg(files().user)),
             qPrintable(problems.first()));
    QVERIFY2(problems.first().contains(fault), qPrintable(problems.first()));
    QCOMPARE(catalogue.entries().size(), size_t(1));
    QCOMPARE(catalogue.entries()[0].name, QStringLiteral("Good"));
}

QTEST_GUILESS_MAIN(TestLabelCatalogue)
#include "tst_labelcatalogue.moc"
