/*
 * Builds version-information blocks in memory with small writer helpers, writes them into
 * temporary files and checks what TVVersionInfo reports after SetFileName. node is the core
 * writer: a length, value length, type, zero-terminated UTF-16 key, padding to four bytes, the
 * value and each child, with the length patched in last. text and block compose the tree. Blocks
 * at any offset, with a lower-case table name or behind a decoy must be found. Absent, truncated
 * or overlong blocks and missing files must give "00000000" and empty values.
 */
#include "VersionInfo.h"

#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

// Version blocks written byte by byte here, following the published VS_VERSIONINFO layout,
// so that the reader is checked against an independent writer.
namespace {

QByteArray u16(quint16 v)
{
    QByteArray b(2, '\0');
    qToLittleEndian(v, b.data());
    return b;
}

// UTF-16 code units plus a zero unit, so "ab" becomes six bytes.
QByteArray wide(const QString &s)
{
    QByteArray b;
    for (QChar c : s)
        b += u16(c.unicode());
    return b + u16(0);
}

// Pads relative to the start of the buffer, so alignment is counted from the block's first byte;
// with the prefix "abc" every field sits three bytes off a four-byte boundary in the file.
void pad(QByteArray &b)
{
    while (b.size() % 4)
        b += '\0';
}

QByteArray node(const QString &key, quint16 type, const QByteArray &value, quint16 valueLength,
                const QList<QByteArray> &children = {})
{
    // The length starts as zero and is written once the whole node, padding and children included,
    // is known.
    QByteArray b = u16(0) + u16(valueLength) + u16(type) + wide(key);
    pad(b);
    b += value;
    for (const QByteArray &child : children) {
        pad(b);
        b += child;
    }
    // Example: text("Comments", "") has a 6-byte header and an 18-byte key, 24 bytes needing no
    // padding, plus a 2-byte empty value, so its length is 26.
    qToLittleEndian(quint16(b.size()), b.data());
    return b;
}

QByteArray text(const QString &key, const QString &value)
{
    // Type 1, with the value length counted in characters, terminator included: "1.0" gives 4.
    return node(key, 1, wide(value), quint16(value.size() + 1));
}

QByteArray block(quint16 language, quint16 codePage, const QString &tableName,
                 const QList<QByteArray> &strings)
{
    QByteArray fixed = u16(0x04BD) + u16(0xFEEF); // signature, then 48 bytes we do not read
    fixed += QByteArray(48, '\0');
    // The root holds the fixed value, then StringFileInfo with one table named tableName, then
    // VarFileInfo whose Translation value is language and code page as two little-endian 16-bit
    // numbers.
    return node(
        QStringLiteral("VS_VERSION_INFO"), 0, fixed, 52,
        {node(QStringLiteral("StringFileInfo"), 1, {}, 0, {node(tableName, 1, {}, 0, strings)}),
         node(QStringLiteral("VarFileInfo"), 1, {}, 0,
              {node(QStringLiteral("Translation"), 0, u16(language) + u16(codePage), 4)})});
}

QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    // An empty path is returned when writing fails, and SetFileName is then given no file.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

} // namespace

class TestVersionInfo : public QObject
{
    Q_OBJECT
private slots:
    void readsBlockInsideAFile_data();
    void readsBlockInsideAFile();
    void fileWithoutBlock_data();
    void fileWithoutBlock();
    void runningExecutable();

private:
    QTemporaryDir m_dir;
};

void TestVersionInfo::readsBlockInsideAFile_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("codePage");
    QTest::addColumn<QString>("tableName");
    QTest::addColumn<QByteArray>("prefix");
    QTest::addColumn<QString>("translation");

    QTest::newRow("US English, Latin 1")
        << 0x0409 << 0x04E4 << "040904E4" << QByteArray("MZ..") << "040904E4";
    QTest::newRow("odd offset in the file")
        << 0x0409 << 0x04E4 << "040904E4" << QByteArray("abc") << "040904E4";
    // The expected translation is upper case even though this table name is not.
    QTest::newRow("table name in lower case")
        << 0x0407 << 0x04B0 << "040704b0" << QByteArray() << "040704B0";
    // A decoy: the key alone, without a valid header, must not be taken for the block.
    QTest::newRow("decoy before the block")
        << 0x0409 << 0x04E4 << "040904E4" << QByteArray("xxxxxx") + wide("VS_VERSION_INFO")
        << "040904E4";
}

void TestVersionInfo::readsBlockInsideAFile()
{
    QFETCH(int, language);
    QFETCH(int, codePage);
    QFETCH(QString, tableName);
    QFETCH(QByteArray, prefix);
    QFETCH(QString, translation);

    // Bytes before and after the block make the reader look for it inside the file; the empty
    // Comments value is a string of only a terminator.
    const QByteArray bytes =
        prefix +
        block(quint16(language), quint16(codePage), tableName,
              {text(QStringLiteral("CompanyName"), QStringLiteral("Vantero Test")),
               text(QStringLiteral("FileVersion"), QStringLiteral("0.4.4.0")),
               text(QStringLiteral("Comments"), QString())}) +
        QByteArray("trailing bytes");
    TVVersionInfo info;
    info.SetFileName(writeFile(m_dir, QStringLiteral("with-block.bin"), bytes));
    QCOMPARE(info.Translation(), translation);
    QCOMPARE(info.value(QStringLiteral("CompanyName")), QStringLiteral("Vantero Test"));
    QCOMPARE(info.value(QStringLiteral("FileVersion")), QStringLiteral("0.4.4.0"));
    // A name absent from the table reads as an empty string.
    QCOMPARE(info.value(QStringLiteral("ProductName")), QString());
}

void TestVersionInfo::fileWithoutBlock_data()
{
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("no block") << QByteArray("just some bytes");
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("key alone") << wide("VS_VERSION_INFO");
    // Sixty bytes end inside the block, before its stated length.
    QTest::newRow("truncated block")
        << block(0x0409, 0x04E4, "040904E4", {text("FileVersion", "1.0")}).left(60);
    // Sets the first length 100 bytes beyond the end of the file.
    QTest::newRow("length past the end") << [] {
        QByteArray b = block(0x0409, 0x04E4, "040904E4", {});
        qToLittleEndian(quint16(b.size() + 100), b.data());
        return b;
    }();
}

void TestVersionInfo::fileWithoutBlock()
{
    QFETCH(QByteArray, bytes);
    TVVersionInfo info;
    info.SetFileName(writeFile(m_dir, QStringLiteral("without.bin"), bytes));
    // Every failing case yields the all-zero translation and an empty value for each name in
    // ValueNames.
    QCOMPARE(info.Translation(), QStringLiteral("00000000"));
    for (const char *name : TVVersionInfo::ValueNames)
        QCOMPARE(info.value(QString::fromLatin1(name)), QString());

    // The same object given a missing file still reports the zero translation.
    info.SetFileName(m_dir.filePath(QStringLiteral("does-not-exist")));
    QCOMPARE(info.Translation(), QStringLiteral("00000000"));
}

void TestVersionInfo::runningExecutable()
{
    TVVersionInfo info;
    info.SetFileName(QStringLiteral(VANTERO_EXECUTABLE));
    QCOMPARE(info.Translation(), QStringLiteral("040904E4"));
    // The file version is the product version with ".0" appended; both come from the build.
    QCOMPARE(info.value(QStringLiteral("FileVersion")), QStringLiteral(VANTERO_VERSION ".0"));
    QCOMPARE(info.value(QStringLiteral("ProductVersion")), QStringLiteral(VANTERO_VERSION));
    QCOMPARE(info.value(QStringLiteral("ProductName")), QStringLiteral("Vantero"));
}

// No widgets or fonts are needed, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TestVersionInfo)
#include "tst_versioninfo.moc"
