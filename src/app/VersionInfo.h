#pragma once

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QString>
#include <optional>

// A version-information block (VS_VERSIONINFO): a tree of nodes, each with a key and a value,
// laid out as in a Windows version resource.
class VersionResource
{
public:
    // The first valid block found in the bytes of a file (an executable that embeds one, or a
    // resource on its own); nullopt when there is none.
    static std::optional<VersionResource> find(const QByteArray &bytes);
    // The block that starts at the first byte.
    static std::optional<VersionResource> fromBlock(const QByteArray &block);

    // The value at a path such as "\VarFileInfo\Translation"; keys compare without regard to
    // case. nullopt when the path does not exist.
    std::optional<QByteArray> queryValue(const QString &path) const;
    // A text value (UTF-16 up to its terminating zero).
    std::optional<QString> queryText(const QString &path) const;

private:
    explicit VersionResource(QByteArray block) : m_block(std::move(block)) {}
    QByteArray m_block;
};

// Reads the version information of a file: its translation and the ten standard string
// values. The running executable is read on construction.
class TVVersionInfo : public QObject
{
    Q_OBJECT
public:
    static const char *const ValueNames[10];

    explicit TVVersionInfo(QObject *owner = nullptr);

    void SetFileName(const QString &path);
    QString FileName() const { return m_fileName; }

    // Eight upper-case hexadecimal digits, language then code page; "00000000" without a
    // translation table.
    QString Translation() const { return m_translation; }
    // The string value of that name in the Translation block; empty when absent.
    QString value(const QString &name) const { return m_values.value(name); }

private:
    void read();

    QString m_fileName;
    QString m_translation;
    QMap<QString, QString> m_values;
};
