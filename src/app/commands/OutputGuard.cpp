#include "OutputGuard.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("OutputGuard", text);
}

QString canonical(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
}

} // namespace

bool isOwnOutput(const QString &path, OutputKind kind)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Both writers put their marks near the start: the PDF's information dictionary ("Creator"
    // as a UTF-16 text string) and the PNG's "Software" text chunk.
    const QByteArray head = file.read(8192);
    if (kind == OutputKind::Pdf) {
        static const QByteArray creator =
            QByteArray("/Creator (\xfe\xff", 12) + QByteArray("\0V\0a\0n\0t\0e\0r\0o)", 15);
        return head.startsWith("%PDF-") && head.contains(creator);
    }
    return head.startsWith("\x89PNG\r\n\x1a\n") &&
           head.contains(QByteArray("tEXtSoftware\0Vantero", 20));
}

QString refusedOutput(const QString &output, OutputKind kind, const QStringList &inputs, bool force)
{
    const QString target = canonical(output);
    for (const QString &input : inputs) {
        if (input.isEmpty())
            continue;
        const QFileInfo in(input);
        const QString source = canonical(input);
        // Inside a folder of text tables, only a file of ours may be replaced.
        if (target == source || (in.isDir() && target.startsWith(source + u'/') &&
                                 QFileInfo(target).exists() && !isOwnOutput(target, kind)))
            return tr("%1 is an input of this merge (%2); choose another file name.")
                .arg(QDir::toNativeSeparators(output), QDir::toNativeSeparators(input));
    }
    const QFileInfo existing(output);
    if (force || !existing.exists() || existing.isDir() || isOwnOutput(output, kind))
        return QString();
    return (kind == OutputKind::Pdf
                ? tr("%1 exists and is not a PDF file written by Vantero; give --force to "
                     "replace it, or choose another file name.")
                : tr("%1 exists and is not a PNG file written by Vantero; give --force to "
                     "replace it, or choose another file name."))
        .arg(QDir::toNativeSeparators(output));
}
