#include "VersionInfo.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QtEndian>

// Layout of every node of a version block, offsets relative to the block's first byte:
//   u16 wLength       node size in bytes, value and children included
//   u16 wValueLength  value size: in bytes for binary values (wType 0), in UTF-16 units for
//                     text values (wType 1)
//   u16 wType
//   UTF-16 key, zero-terminated, then padding to a 4-byte boundary
//   value, then padding to a 4-byte boundary
//   children, each starting on a 4-byte boundary, up to wLength
// The root's key is "VS_VERSION_INFO" and its value a 52-byte VS_FIXEDFILEINFO that starts
// with the signature 0xFEEF04BD.

namespace {

constexpr quint32 FixedFileInfoSignature = 0xFEEF04BD;
constexpr int FixedFileInfoSize = 52;
constexpr int NodeHeaderSize = 6;

int align4(int offset)
{
    return (offset + 3) & ~3;
}

struct Node
{
    int start = 0;
    int end = 0; // start + wLength, within the parent
    int type = 0;
    QString key;
    int valueStart = 0;
    int valueBytes = 0;
    int childrenStart = 0;
};

class BlockReader
{
public:
    explicit BlockReader(const QByteArray &block) : m_data(block) {}

    quint16 u16(int offset) const
    {
        return qFromLittleEndian<quint16>(m_data.constData() + offset);
    }

    // The node at offset, bounded by limit; nullopt when it does not fit.
    std::optional<Node> node(int offset, int limit) const
    {
        if (offset < 0 || offset + NodeHeaderSize > limit)
            return std::nullopt;
        Node n;
        n.start = offset;
        const int length = u16(offset);
        if (length < NodeHeaderSize || offset + length > limit)
            return std::nullopt;
        n.end = offset + length;
        const int valueLength = u16(offset + 2);
        n.type = u16(offset + 4);
        int p = offset + NodeHeaderSize;
        for (;;) {
            if (p + 2 > n.end)
                return std::nullopt;
            const quint16 c = u16(p);
            p += 2;
            if (c == 0)
                break;
            n.key += QChar(c);
        }
        n.valueStart = align4(p);
        n.valueBytes = n.type == 1 ? valueLength * 2 : valueLength;
        // Some writers count a text value's units generously; never read past the node.
        n.valueBytes = qMax(0, qMin(n.valueBytes, n.end - n.valueStart));
        n.childrenStart = align4(n.valueStart + n.valueBytes);
        return n;
    }

    std::optional<Node> child(const Node &parent, const QString &key) const
    {
        int offset = parent.childrenStart;
        while (offset < parent.end) {
            const auto c = node(offset, parent.end);
            if (!c)
                return std::nullopt;
            if (c->key.compare(key, Qt::CaseInsensitive) == 0)
                return c;
            offset = align4(c->end);
        }
        return std::nullopt;
    }

    QByteArray value(const Node &n) const { return m_data.mid(n.valueStart, n.valueBytes); }

private:
    const QByteArray &m_data;
};

bool isVersionBlock(const QByteArray &block)
{
    const BlockReader reader(block);
    const auto root = reader.node(0, int(qMin<qsizetype>(block.size(), 0xFFFF)));
    if (!root || root->key != QLatin1String("VS_VERSION_INFO") || root->type != 0)
        return false;
    if (root->valueBytes == 0)
        return true;
    return root->valueBytes == FixedFileInfoSize &&
           qFromLittleEndian<quint32>(block.constData() + root->valueStart) ==
               FixedFileInfoSignature;
}

} // namespace

std::optional<VersionResource> VersionResource::fromBlock(const QByteArray &block)
{
    if (!isVersionBlock(block))
        return std::nullopt;
    const int length = qFromLittleEndian<quint16>(block.constData());
    return VersionResource(block.left(length));
}

std::optional<VersionResource> VersionResource::find(const QByteArray &bytes)
{
    // The key in UTF-16LE. A Windows executable keeps its version resource byte for byte as
    // the block; ours embeds the same block, so one search serves both.
    QByteArray needle;
    for (const char c : QByteArrayLiteral("VS_VERSION_INFO")) {
        needle.append(c);
        needle.append('\0');
    }
    needle.append(2, '\0');
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = bytes.indexOf(needle, from);
        if (at < 0)
            return std::nullopt;
        if (at >= NodeHeaderSize) {
            // A deep copy: the bytes may be a mapping of a file that closes after the search.
            const qsizetype start = at - NodeHeaderSize;
            const QByteArray candidate(bytes.constData() + start,
                                       qMin<qsizetype>(0xFFFF, bytes.size() - start));
            if (auto resource = fromBlock(candidate))
                return resource;
        }
        from = at + 1;
    }
}

std::optional<QByteArray> VersionResource::queryValue(const QString &path) const
{
    const BlockReader reader(m_block);
    auto n = reader.node(0, int(m_block.size()));
    if (!n)
        return std::nullopt;
    const QStringList keys = path.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    for (const QString &key : keys) {
        n = reader.child(*n, key);
        if (!n)
            return std::nullopt;
    }
    return reader.value(*n);
}

std::optional<QString> VersionResource::queryText(const QString &path) const
{
    const auto bytes = queryValue(path);
    if (!bytes)
        return std::nullopt;
    QString text;
    for (qsizetype i = 0; i + 1 < bytes->size(); i += 2) {
        const quint16 c = qFromLittleEndian<quint16>(bytes->constData() + i);
        if (c == 0)
            break;
        text += QChar(c);
    }
    return text;
}

const char *const TVVersionInfo::ValueNames[10] = {
    "CompanyName",     "FileDescription",  "FileVersion", "InternalName",   "LegalCopyright",
    "LegalTradeMarks", "OriginalFileName", "ProductName", "ProductVersion", "Comments",
};

TVVersionInfo::TVVersionInfo(QObject *owner) : QObject(owner)
{
    SetFileName(QCoreApplication::applicationFilePath());
}

void TVVersionInfo::SetFileName(const QString &path)
{
    m_fileName = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
    read();
}

void TVVersionInfo::read()
{
    m_translation = QStringLiteral("00000000");
    m_values.clear();

    std::optional<VersionResource> resource;
    QFile file(m_fileName);
    if (!m_fileName.isEmpty() && file.open(QIODevice::ReadOnly)) {
        // Mapping keeps a large executable out of the heap; a file that cannot be mapped
        // (a pipe, a special file) is read instead.
        if (const uchar *mapped = file.map(0, file.size())) {
            resource = VersionResource::find(
                QByteArray::fromRawData(reinterpret_cast<const char *>(mapped), file.size()));
        } else {
            resource = VersionResource::find(file.readAll());
        }
    }
    if (!resource)
        return;

    const auto translation = resource->queryValue(QStringLiteral("\\VarFileInfo\\Translation"));
    if (translation && translation->size() >= 4) {
        const quint16 language = qFromLittleEndian<quint16>(translation->constData());
        const quint16 codePage = qFromLittleEndian<quint16>(translation->constData() + 2);
        m_translation = QStringLiteral("%1%2")
                            .arg(language, 4, 16, QLatin1Char('0'))
                            .arg(codePage, 4, 16, QLatin1Char('0'))
                            .toUpper();
    }
    for (const char *name : ValueNames) {
        const QString key = QString::fromLatin1(name);
        m_values.insert(
            key,
            resource->queryText(QStringLiteral("\\StringFileInfo\\%1\\%2").arg(m_translation, key))
                .value_or(QString()));
    }
}
