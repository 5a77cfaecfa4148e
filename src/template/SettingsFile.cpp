#include "SettingsFile.h"

#include "NumberText.h"
#include "SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

bool TSettingsFile::load(const QString &path)
{
    m_lines.clear();
    // No settings file (a dialog made without one): nothing to read, and nothing for Qt to
    // warn about.
    if (path.isEmpty())
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    parse(file.readAll());
    return true;
}

void TSettingsFile::parse(const QByteArray &bytes)
{
    // Written as UTF-8; a file from elsewhere in an 8-bit code page still reads.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    m_lines = text.split(QLatin1Char('\n'));
}

QString TSettingsFile::value(const QString &key) const
{
    for (const QString &line : m_lines) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals >= 0 && QStringView(line).left(equals).compare(key, Qt::CaseInsensitive) == 0)
            return line.mid(equals + 1);
    }
    return QString();
}

int TSettingsFile::intValue(const QString &key) const
{
    return strToIntDef(value(key), 0);
}

void TSettingsFile::write(const QString &path, const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += line.toUtf8() + "\r\n";
    QDir().mkpath(QFileInfo(path).absolutePath()); // the user's config folder on a first run
    writeFileAtomically(path, bytes);
}
