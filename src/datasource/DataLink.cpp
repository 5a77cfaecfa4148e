#include "ProviderError.h"
#include "Providers.h"

#include "AppFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringDecoder>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("TDataProvider", text);
}

} // namespace

// ---- Data link files

QString parseDataLinkText(const QByteArray &bytes, const QString &file)
{
    QString text;
    if (bytes.startsWith("\xFF\xFE")) {
        QStringDecoder utf16(QStringDecoder::Utf16LE, QStringDecoder::Flag::Stateless);
        text = utf16.decode(QByteArrayView(bytes).sliced(2));
    } else if (bytes.startsWith("\xEF\xBB\xBF")) {
        text = QString::fromUtf8(bytes.mid(3));
    } else {
        text = QString::fromLatin1(bytes);
    }
    const QStringList lines = text.split(u'\n');
    bool header = false;
    for (QString line : lines) {
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        if (!header) {
            if (line.compare(QLatin1String("[oledb]"), Qt::CaseInsensitive) != 0)
                break;
            header = true;
            continue;
        }
        if (line.startsWith(u';'))
            continue;
        return line;
    }
    if (!header)
        throw EProviderError(tr("%1: this is not a data link file (no [oledb] header).").arg(file));
    throw EProviderError(tr("%1: the data link file holds no connection string.").arg(file));
}

QString readDataLinkFile(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        throw EProviderError(tr("%1: the data link file cannot be read.").arg(file));
    // A data link is one line of text; anything large is not one.
    if (f.size() > 1024 * 1024)
        throw EProviderError(tr("%1: this is not a data link file (too large).").arg(file));
    return parseDataLinkText(f.readAll(), file);
}

QString dataLinkFolder()
{
    const QString configured = qEnvironmentVariable("VANTERO_DATA_LINKS");
    if (!configured.isEmpty())
        return QDir::cleanPath(configured);
    return AppFolders::userDataFolder(QCoreApplication::applicationDirPath()) +
           QStringLiteral("/Data Links");
}
