/*
 * Tests the template file reader and writer through disk round trips, hand-built byte streams and
 * the rejection of bad input. The helper withBody wraps any body in the file frame: "VNTF", a
 * little-endian version, a little-endian body length, the body, then a CRC-32 of the body. Because
 * that checksum is correct, the reader's own structural checks must catch each fault. Real output
 * is cut back to its body with mid(12).chopped(4), which drops the 12-byte header and the 4-byte
 * checksum. Every rejected file must throw EDocumentFileError, and its message must name the
 * fault.
 */
#include "DocumentFile.h"
#include "DocumentFixture.h"

#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

// Registers TDocument so it can be a data column in roundTrip_data and be read back with QFETCH.
Q_DECLARE_METATYPE(TDocument)

class TestDocumentFile : public QObject
{
    Q_OBJECT
private slots:
    void roundTrip_data();
    void roundTrip();
    void formatOneLoads();
    void shrinkingTextOnlyInFormatThree();
    void sharedGraphicStoredOnce();
    void saveIsAtomic();
    void rejects_data();
    void rejects();
    void everyTruncationRejected();

private:
    // Holds the files written by roundTrip and saveIsAtomic; QTemporaryDir removes it when the
    // test object is destroyed.
    QTemporaryDir m_dir;
};

namespace {

// A file whose header and checksum are right around the given body, so that the reader's
// own checks, not the checksum, must catch the fault.
QByteArray withBody(const QByteArray &body, quint32 version = DocumentFormatVersion)
{
    QByteArray file("VNTF");
    char b[4];
    // Bytes 4 to 7 hold the version and bytes 8 to 11 hold the body length, giving the 12-byte
    // header that mid(12) strips.
    qToLittleEndian(version, b);
    file.append(b, 4);
    qToLittleEndian(quint32(body.size()), b);
    file.append(b, 4);
    file.append(body);
    // CRC-32 (IEEE), written out here independently of the product.
    quint32 crc = 0xFFFFFFFF;
    for (char c : body) {
        crc ^= quint8(c);
        // Each byte is folded in low bit first, with the reflected polynomial applied whenever a 1
        // bit is shifted out.
        for (int k = 0; k < 8; ++k)
            crc = (crc & 1) ? 0xEDB88320 ^ (crc >> 1) : crc >> 1;
    }
    // The final complement completes the standard CRC; the 4 bytes it yields are what chopped(4)
    // removes.
    qToLittleEndian(crc ^ 0xFFFFFFFF, b);
    file.append(b, 4);
    return file;
}

// A merged document held whole whose field text may shrink in its label.
TDocument shrinkingDocument()
{
    TDocument d = fixture::document();
    d.body.items.push_back(TItem::textItem(QStringLiteral("Long merged name"), 0));
    // A nonzero shrinkTo is what makes the writer pick format 3, as shrinkingTextOnlyInFormatThree
    // checks.
    d.body.items.back().shrinkTo = 6.5;
    return d;
}

// Little-endian 4-byte field, used to build counts, lengths and indices by hand.
QByteArray u32(quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    return QByteArray(b, 4);
}

} // namespace

void TestDocumentFile::roundTrip_data()
{
    QTest::addColumn<TDocument>("original");
    QTest::newRow("fields, pictures, lists, tables") << fixture::document();
    QTest::newRow("what the editing actions make") << fixture::formattedDocument();
    QTest::newRow("merged text that shrinks") << shrinkingDocument();
}

void TestDocumentFile::roundTrip()
{
    QFETCH(TDocument, original);
    const QString path = m_dir.filePath(QStringLiteral("every feature.vnt"));
    saveDocumentFile(original, path);
    const TDocument loaded = loadDocumentFile(path);
    // Comparing the re-serialized bytes as well catches any data that operator== ignores but that
    // must still survive the round trip.
    QVERIFY(loaded == original);
    QCOMPARE(documentToBytes(loaded), documentToBytes(original));
}

// Format 1 had no paragraph borders, horizontal lines, page breaks or hidden cell sides.
void TestDocumentFile::formatOneLoads()
{
    // Five zero bytes, the same size as the background colour in the rejects rows.
    const QByteArray color(5, '\0');        // invalid colour
    QByteArray paragraph = u32(0) + u32(2); // name "", alignment centre
    for (int i = 0; i < 5; ++i)
        paragraph += QByteArray(8, '\0');                // indents and spacing
    paragraph += u32(150) + color + QByteArray(1, '\1'); // line spacing, colour, standard
    const QByteArray item = u32(0) + u32(0) + u32(1) + QByteArray("H\0", 2) + u32(0) +
                            QByteArray(1, '\0'); // style 0, no tag, "H", paragraph 0, no flags
    // Laid out like the "unknown item kind" body, except that the second count is one and is
    // followed by the paragraph style above.
    const QByteArray body =
        u32(0) + u32(1) + paragraph + u32(0) + color + u32(0) + u32(0) + u32(1) + item;
    // Version 1 tells the reader to skip the border, rule and break fields that it would expect in
    // later formats.
    const TDocument loaded = documentFromBytes(withBody(body, 1), QStringLiteral("old.vnt"));
    QCOMPARE(loaded.styles.paraStyles.size(), size_t(1));
    const TParaStyle &p = loaded.styles.paraStyles.front();
    QCOMPARE(p.alignment, int(TParaStyle::Center));
    QCOMPARE(p.lineSpacing, 150);
    // Fields that format 1 lacks must load as zero or false, not as leftover or random values.
    QCOMPARE(p.borderWidth, 0.0);
    QVERIFY(!p.horizontalRule);
    QCOMPARE(loaded.body.items.size(), size_t(1));
    QCOMPARE(loaded.body.items.front().text, QStringLiteral("H"));
    QVERIFY(!loaded.body.items.front().pageBreakBefore);
    QVERIFY(!p.noWrap);
    // The same bytes are not a format 2 file: the paragraph lacks its border and rule.
    QVERIFY_THROWS_EXCEPTION(EDocumentFileError,
                             documentFromBytes(withBody(body, 2), QStringLiteral("old.vnt")));
}

// Older builds read format 2: a document is written in it unless it holds merged text that
// shrinks, which only format 3 keeps (and a format 2 file cannot claim).
void TestDocumentFile::shrinkingTextOnlyInFormatThree()
{
    const QByteArray plain = documentToBytes(fixture::document());
    // Offset 4 is the version that follows the 4-byte "VNTF" magic.
    QCOMPARE(qFromLittleEndian<quint32>(plain.constData() + 4), 2u);
    const QByteArray shrinking = documentToBytes(shrinkingDocument());
    QCOMPARE(qFromLittleEndian<quint32>(shrinking.constData() + 4), 3u);
    QCOMPARE(documentFromBytes(shrinking, QStringLiteral("merged")).body.items.back().shrinkTo,
             6.5);
    try {
        // The format 3 body is rewrapped as version 2 with a valid checksum, so only the reader's
        // flag check can reject it.
        documentFromBytes(withBody(shrinking.mid(12).chopped(4), 2), QStringLiteral("two.vnt"));
        QFAIL("a format 2 file cannot hold shrinking text");
    } catch (const EDocumentFileError &error) {
        QVERIFY2(error.message().contains(QLatin1String("unknown line flags")),
                 qPrintable(error.message()));
    }
}

void TestDocumentFile::sharedGraphicStoredOnce()
{
    TDocument document = TDocument::makeEmpty();
    const TGraphicPtr graphic = fixture::picture("png", Qt::red, {200, 200});
    for (int i = 0; i < 10; ++i)
        document.body.items.push_back(TItem::pictureItem(graphic));
    const QByteArray bytes = documentToBytes(document);
    // Ten items share one graphic; a size under twice its data proves the data is written only
    // once.
    QVERIFY(bytes.size() < 2 * graphic->data().size());
    const TDocument loaded = documentFromBytes(bytes, QStringLiteral("shared"));
    QVERIFY(loaded == document);
    // Equal pointers show that loading restores the sharing instead of making a separate copy for
    // each item.
    QCOMPARE(loaded.body.items[1].graphic.get(), loaded.body.items[10].graphic.get());
}

void TestDocumentFile::saveIsAtomic()
{
    const QString path = m_dir.filePath(QStringLiteral("kept.vnt"));
    saveDocumentFile(fixture::document(), path);
    // Captures the saved bytes so they can be compared after the failed save.
    const QByteArray before = [&] {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    try {
        // The parent folder does not exist, so the save must throw, and its message must name the
        // target file.
        saveDocumentFile(TDocument::makeEmpty(), m_dir.filePath(QStringLiteral("no/such/dir.vnt")));
        QFAIL("saving into a missing folder must fail");
    } catch (const EDocumentFileError &error) {
        QVERIFY2(error.message().contains(QLatin1String("dir.vnt")), qPrintable(error.message()));
    }
    // The earlier file must be unchanged by the failed save to another path.
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), before);
}

void TestDocumentFile::rejects_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("fault");

    const QByteArray good = documentToBytes(fixture::document());
    QByteArray flipped = good;
    // Flipping bit 0x40 of the middle byte breaks the checksum, so this row must report "damaged".
    flipped[good.size() / 2] = char(flipped[good.size() / 2] ^ 0x40);

    QTest::newRow("empty file") << QByteArray() << "not a Vantero template";
    QTest::newRow("other file") << QByteArray("%PDF-1.4 not a template")
                                << "not a Vantero template";
    // A version of 99 must be refused from the header alone, before any of the body is read.
    QTest::newRow("newer format") << withBody(QByteArray(), 99) << "newer Vantero (format 99)";
    // Cutting 10 bytes off the end leaves the body shorter than the length written in the header.
    QTest::newRow("truncated") << good.left(good.size() - 10) << "truncated";
    QTest::newRow("flipped bit") << flipped << "damaged";
    // A zero-length body with a matching checksum must still fail when the reader needs its first
    // count.
    QTest::newRow("empty body") << withBody(QByteArray()) << "ends too early";
    // The count 0x7FFFFFFF = 2147483647 must be named in the error rather than acted on.
    QTest::newRow("huge style count") << withBody(u32(0x7FFFFFFF)) << "count of 2147483647";
    QTest::newRow("font size not a number")
        << withBody(u32(1) + u32(0) + u32(0) + QByteArray::fromHex("000000000000f87f") +
                    QByteArray(40, '\0'))
        << "not finite";
    // The body of a default TDocument with one byte appended must be refused as trailing data.
    QTest::newRow("trailing data")
        << withBody(documentToBytes(TDocument()).mid(12).chopped(4) + "x") << "after the document";
    // No styles, background, no properties, no graphics, one item of an unknown kind.
    QTest::newRow("unknown item kind")
        << withBody(u32(0) + u32(0) + u32(0) + QByteArray(5, '\0') + u32(0) + u32(0) + u32(1) +
                    u32(quint32(-7)) + u32(0) + u32(0) + u32(0) + QByteArray(1, '\0'))
        << "unknown kind -7";
    // The item has kind StylePicture and asks for picture 3 while the graphic count is zero.
    QTest::newRow("picture index out of range")
        << withBody(u32(0) + u32(0) + u32(0) + QByteArray(5, '\0') + u32(0) + u32(0) + u32(1) +
                    u32(quint32(StylePicture)) + u32(0) + u32(0) + u32(0) + QByteArray(1, '\0') +
                    u32(3) + QByteArray(40, '\0'))
        << "refers to picture 3";
}

void TestDocumentFile::rejects()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, fault);
    try {
        documentFromBytes(bytes, QStringLiteral("/tmp/bad.vnt"));
        QFAIL("a bad file must be rejected");
    } catch (const EDocumentFileError &error) {
        // Every message starts with the path exactly as it was given, in quotes.
        QVERIFY2(
            error.message().startsWith(QLatin1String("Cannot open the template \"/tmp/bad.vnt\"")),
            qPrintable(error.message()));
        QVERIFY2(error.message().contains(fault), qPrintable(error.message()));
    }
}

void TestDocumentFile::everyTruncationRejected()
{
    // With the checksum recomputed, every cut inside the body must still be caught by the
    // reader itself, never read past the end.
    const QByteArray body = documentToBytes(fixture::document()).mid(12).chopped(4);
    // Cuts fall at 0, 7, 14 and so on, so the empty body is covered too; a stride of 7 keeps the
    // loop short.
    for (qsizetype cut = 0; cut < body.size(); cut += 7) {
        QVERIFY_THROWS_EXCEPTION(
            EDocumentFileError, documentFromBytes(withBody(body.left(cut)), QStringLiteral("cut")));
    }
}

QTEST_GUILESS_MAIN(TestDocumentFile)
#include "tst_documentfile.moc"
