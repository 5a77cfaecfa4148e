#include "DocumentFixture.h"
#include "RtfFormat.h"
#include "TemplateEditor.h"
#include "TextDocumentConverter.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QMimeData>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Paragraph 0: "Plain " <bold "Bold"> <italic red 14 pt "Big"> / line break / "Grüße — 日本"
// Paragraph 1 (centred, indented, a page before it): a hyperlink, a PNG, a JPEG
// Table 2 x 2 of "a1" "b1" / "a2" "b2"
// Paragraph: "end"
TDocument sample()
{
    using fixture::text;
    TDocument d = TDocument::makeEmpty();
    d.body.items.clear();
    TTextStyle bold;
    bold.bold = true;
    TTextStyle big;
    big.italic = true;
    big.color = Qt::red;
    big.fontSize = 14;
    big.fontName = QStringLiteral("Courier New");
    const int boldNo = d.styles.addTextStyle(bold);
    const int bigNo = d.styles.addTextStyle(big);
    TParaStyle centred;
    centred.alignment = TParaStyle::Center;
    centred.leftIndent = 36;
    centred.spaceAfter = 6;
    const int centredNo = d.styles.findOrAddParaStyle(centred);

    d.body.items.push_back(text(QStringLiteral("Plain "), 0));
    d.body.items.push_back(text(QStringLiteral("Bold"), boldNo, true));
    d.body.items.push_back(text(QStringLiteral("Big"), bigNo, true));
    d.body.items.push_back(text(QStringLiteral("Grüße — 日本 {x} \\"), 0, false, true));
    TItem link = text(QStringLiteral("our site"), 1, false, false,
                      QStringLiteral("https://example.org/a?b=1&c=2"), centredNo);
    link.pageBreakBefore = true;
    d.body.items.push_back(link);
    for (const QByteArray format : {"png", "jpeg"}) {
        TItem picture = TItem::pictureItem(fixture::picture(format, Qt::blue), centredNo);
        picture.sameAsPrev = true;
        picture.setExtraProperty(ppImageWidth, 48);
        picture.setExtraProperty(ppImageHeight, 32);
        d.body.items.push_back(picture);
    }
    TTable table;
    table.borderWidth = 0;
    table.cellBorderWidth = 0;
    for (const char *row : {"1", "2"}) {
        std::vector<std::optional<TCell>> cells;
        for (const char *column : {"a", "b"}) {
            TCell cell;
            cell.bestWidth = 100;
            cell.content.items.push_back(text(QLatin1String(column) + QLatin1String(row), 0));
            cells.push_back(cell);
        }
        table.rows.push_back(cells);
    }
    d.body.items.push_back(TItem::tableItem(table));
    d.body.items.push_back(text(QStringLiteral("end"), 0));
    return d;
}

// One line per paragraph: each item as text with what its style says, pictures by format,
// tables by their cells' texts.
QStringList describe(const TContainer &c, const TStyleCollection &styles)
{
    QStringList lines;
    QString line;
    auto flush = [&] {
        if (!line.isNull())
            lines << line;
        line = QString();
    };
    for (const TItem &item : c.items) {
        if (item.startsParagraph() || item.isTable())
            flush();
        if (item.lineBreak)
            line += QStringLiteral("<br>");
        if (item.isTable()) {
            QStringList cells;
            for (int r = 0; r < item.table->rowCount(); ++r)
                for (int col = 0; col < item.table->columnCount(); ++col)
                    cells << describe(item.table->cell(r, col)->content, styles).join('/');
            lines << QStringLiteral("table %1x%2: %3")
                         .arg(item.table->rowCount())
                         .arg(item.table->columnCount())
                         .arg(cells.join(QLatin1Char(' ')));
            continue;
        }
        if (line.isNull()) {
            const TParaStyle &p = styles.paraStyles.at(size_t(item.paraNo));
            line = QStringLiteral("[align %1 left %2 after %3%4] ")
                       .arg(p.alignment)
                       .arg(p.leftIndent)
                       .arg(p.spaceAfter)
                       .arg(item.pageBreakBefore ? " page" : "");
        }
        if (item.isPicture()) {
            line += QStringLiteral("{%1 %2x%3}")
                        .arg(QString::fromLatin1(item.graphic->format()))
                        .arg(item.extraProperty(ppImageWidth))
                        .arg(item.extraProperty(ppImageHeight));
        } else if (item.isText() && !item.text.isEmpty()) {
            const TTextStyle &s = styles.textStyle(item.styleNo);
            line += QStringLiteral("(%1 %2%3%4%5 %6%7)%8")
                        .arg(s.fontName)
                        .arg(s.fontSize)
                        .arg(s.bold ? " b" : "")
                        .arg(s.italic ? " i" : "")
                        .arg(s.underline ? " u" : "")
                        .arg(s.color.name())
                        .arg(item.tag.isEmpty() ? QString() : QStringLiteral(" link ") + item.tag)
                        .arg(item.text);
        }
    }
    flush();
    return lines;
}

} // namespace

class TestRtfFormat : public QObject
{
    Q_OBJECT
private slots:
    void roundTrip();
    void eightBitAndUnicode_data();
    void eightBitAndUnicode();
    void notRtf_data();
    void notRtf();
    void clipboardCarriesRtf();
    void wordProcessorReadsOurs();
    void wordProcessorFileImports();
};

void TestRtfFormat::roundTrip()
{
    const TDocument original = sample();
    const QByteArray rtf = documentToRtf(original);
    QVERIFY(rtf.startsWith("{\\rtf1"));
    QVERIFY(rtf.contains("HYPERLINK \"https://example.org/a?b=1&c=2\" \\\\o \"Click here!\""));
    QVERIFY(rtf.contains("\\pngblip") && rtf.contains("\\jpegblip"));
    const TDocument back = documentFromRtf(rtf, QStringLiteral("sample.rtf"));
    QCOMPARE(describe(back.body, back.styles), describe(original.body, original.styles));
    // The pictures' bytes are the same, the JPEG never re-encoded.
    QCOMPARE(back.body.items[5].graphic->data(), original.body.items[5].graphic->data());
    QCOMPARE(back.body.items[6].graphic->data(), original.body.items[6].graphic->data());
}

void TestRtfFormat::eightBitAndUnicode_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QString>("text");
    QTest::newRow("code page 1252 and \\u")
        << QByteArray("{\\rtf1\\ansi\\ansicpg1252 Gr\\'fc\\'dfe \\u8212? \\u26085?\\u26412?}")
        << QStringLiteral("Grüße — 日本");
    QTest::newRow("two fallback characters")
        << QByteArray("{\\rtf1\\uc2 a\\u26085\\'3f\\'3fb}") << QStringLiteral("a日b");
    QTest::newRow("Cyrillic code page")
        << QByteArray("{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2}")
        << QStringLiteral("Привет");
    QTest::newRow("escaped braces and backslash")
        << QByteArray("{\\rtf1 \\{a\\}\\\\}") << QStringLiteral("{a}\\");
}

void TestRtfFormat::eightBitAndUnicode()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QString, text);
    const TDocument d = documentFromRtf(rtf, QStringLiteral("t.rtf"));
    QString got;
    for (const TItem &item : d.body.items)
        got += item.text;
    QCOMPARE(got, text);
}

void TestRtfFormat::notRtf_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("HTML") << QByteArray("<html><body>x</body></html>");
}

void TestRtfFormat::notRtf()
{
    QFETCH(QByteArray, bytes);
    try {
        documentFromRtf(bytes, QStringLiteral("pasted.rtf"));
        QFAIL("no error");
    } catch (const ERtfError &error) {
        QVERIFY2(error.message().contains(QLatin1String("pasted.rtf is not an RTF document")),
                 qPrintable(error.message()));
    }
}

// Copying puts RTF on the clipboard, and a paste that offers only RTF (as a word processor's
// copy does) comes in with its formatting.
void TestRtfFormat::clipboardCarriesRtf()
{
    TTemplateEditor from;
    modelToTextDocument(sample(), *from.document());
    from.selectAll();
    from.copy();
    const QMimeData *copied = QApplication::clipboard()->mimeData();
    QVERIFY(copied && copied->hasFormat(QStringLiteral("text/rtf")));
    auto *rtfOnly = new QMimeData;
    rtfOnly->setData(QStringLiteral("text/rtf"), copied->data(QStringLiteral("text/rtf")));
    QApplication::clipboard()->setMimeData(rtfOnly);

    TTemplateEditor into;
    modelToTextDocument(TDocument::makeEmpty(), *into.document());
    into.paste();
    const TDocument pasted = textDocumentToModel(*into.document());
    const QStringList lines = describe(pasted.body, pasted.styles);
    QVERIFY2(lines.join('\n').contains(QLatin1String("(Arial 10 b #000000)Bold")),
             qPrintable(lines.join('\n')));
    const QString table = lines.filter(QStringLiteral("table 2x2:")).value(0);
    QVERIFY2(table.contains(QLatin1String("(Arial 10 #000000)a1")) &&
                 table.contains(QLatin1String("(Arial 10 #000000)b2")),
             qPrintable(lines.join('\n')));
}

namespace {

QString wordProcessor()
{
    for (const char *name : {"soffice", "libreoffice", "lowriter"}) {
        const QString path = QStandardPaths::findExecutable(QLatin1String(name));
        if (!path.isEmpty())
            return path;
    }
    return QString();
}

// Converts a file with the word processor in headless mode; the new file's path.
QString convert(const QString &path, const QString &to, const QString &outDir)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), outDir); // its profile, not the user's
    process.setProcessEnvironment(env);
    QStringList arguments{QStringLiteral("--headless")};
    if (path.endsWith(QLatin1String(".html")))
        arguments << QStringLiteral("--infilter=HTML (StarWriter)");
    arguments << QStringLiteral("--convert-to") << to << QStringLiteral("--outdir") << outDir
              << path;
    process.start(wordProcessor(), arguments);
    if (!process.waitForFinished(180000))
        return QString();
    const QString out = outDir + QLatin1Char('/') + QFileInfo(path).completeBaseName() +
                        QLatin1Char('.') + to.section(QLatin1Char(':'), 0, 0);
    return QFileInfo::exists(out) ? out : QString();
}

} // namespace

// A word processor reads the RTF we write and finds the same words.
void TestRtfFormat::wordProcessorReadsOurs()
{
    if (wordProcessor().isEmpty())
        QSKIP("no word processor (libreoffice-writer-nogui) to read the RTF");
    QTemporaryDir dir;
    const QString rtf = dir.filePath(QStringLiteral("ours.rtf"));
    {
        QFile file(rtf);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(documentToRtf(sample()));
    }
    const QString text = convert(rtf, QStringLiteral("txt:Text (encoded):UTF8"), dir.path());
    QVERIFY2(!text.isEmpty(), "the word processor converted nothing");
    QFile file(text);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString words = QString::fromUtf8(file.readAll()).simplified();
    for (const QString &expected :
         {QStringLiteral("Plain BoldBig"), QStringLiteral("Grüße — 日本 {x} \\"),
          QStringLiteral("our site"), QStringLiteral("a1"), QStringLiteral("b2"),
          QStringLiteral("end")})
        QVERIFY2(words.contains(expected), qPrintable(words));
}

// An RTF file the word processor wrote imports with its formatting.
void TestRtfFormat::wordProcessorFileImports()
{
    if (wordProcessor().isEmpty())
        QSKIP("no word processor (libreoffice-writer-nogui) to write RTF");
    QTemporaryDir dir;
    const QString html = dir.filePath(QStringLiteral("theirs.html"));
    {
        QFile file(html);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<html><body><p>Plain <b>Bold</b> <i>Slanted</i> Gr\xc3\xbc\xc3\x9f"
                   "e</p><table border=1><tr><td>a1</td><td>b1</td></tr>"
                   "<tr><td>a2</td><td>b2</td></tr></table>"
                   "<p><a href=\"https://example.org/x\">link</a></p></body></html>");
    }
    const QString rtf = convert(html, QStringLiteral("rtf"), dir.path());
    QVERIFY2(!rtf.isEmpty(), "the word processor converted nothing");
    QFile file(rtf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const TDocument d = documentFromRtf(file.readAll(), rtf);
    const QString lines = describe(d.body, d.styles).join(QLatin1Char('\n'));
    QVERIFY2(lines.contains(QLatin1String(" b #000000)Bold")), qPrintable(lines));
    QVERIFY2(lines.contains(QLatin1String(" i #000000)Slanted")), qPrintable(lines));
    QVERIFY2(lines.contains(QStringLiteral("Grüße")), qPrintable(lines));
    QVERIFY2(lines.contains(QLatin1String("table 2x2")), qPrintable(lines));
    QVERIFY2(lines.contains(QLatin1String("link https://example.org/x)link")), qPrintable(lines));
}

QTEST_MAIN(TestRtfFormat)
#include "tst_rtfformat.moc"
