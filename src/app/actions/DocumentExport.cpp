#include "DocumentExport.h"

#include "Exception.h"
#include "RtfFormat.h"
#include "SafeFile.h"
#include "TextDocumentConverter.h"
#include "XmlFormat.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QTextFragment>

#include <map>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("DocumentExport", text);
}

[[noreturn]] void failExport(const QString &path, const QString &why)
{
    throw Exception(tr("Cannot export to \"%1\": %2.").arg(QDir::toNativeSeparators(path), why));
}

// The fragments of every block of the document, tables included.
template<typename F> void eachFragment(QTextDocument &doc, F f)
{
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it)
            f(it.fragment());
    }
}

// The marks the editor document uses for empty items carry no text of their own.
void dropMarks(QTextDocument &doc)
{
    QTextCursor cursor(&doc);
    for (;;) {
        cursor = doc.find(QString(QChar(0xFEFF)), cursor);
        if (cursor.isNull())
            break;
        cursor.removeSelectedText();
    }
}

} // namespace

void exportHtml(const TDocument &document, const QString &path, const QString &imagePrefix)
{
    QTextDocument doc;
    modelToTextDocument(document, doc);
    dropMarks(doc);
    // Every picture goes into a file of its own beside the page, in its own format.
    const QDir folder = QFileInfo(path).absoluteDir();
    std::map<const TGraphic *, QString> written;
    int counter = 0;
    struct Rename
    {
        int position;
        QTextImageFormat format;
    };
    QList<Rename> renames;
    eachFragment(doc, [&](const QTextFragment &fragment) {
        if (!fragment.charFormat().isImageFormat())
            return;
        QTextImageFormat image = fragment.charFormat().toImageFormat();
        const TItem item = pictureFromFormat(doc, image);
        if (!item.graphic)
            return;
        QString &name = written[item.graphic.get()];
        if (name.isEmpty()) {
            QByteArray suffix = item.graphic->format();
            if (suffix == "jpeg")
                suffix = "jpg";
            name = imagePrefix + QString::number(++counter) + QLatin1Char('.') +
                   QString::fromLatin1(suffix);
            writeFileAtomically(folder.filePath(name), item.graphic->data());
        }
        image.setName(name);
        for (int i = 0; i < fragment.length(); ++i)
            renames.append({fragment.position() + i, image});
    });
    for (const Rename &r : std::as_const(renames)) {
        QTextCursor c(&doc);
        c.setPosition(r.position);
        c.setPosition(r.position + 1, QTextCursor::KeepAnchor);
        c.setCharFormat(r.format);
    }
    QString html = doc.toHtml();
    // Links open in a new window and say so; QTextDocument escapes quotes in attribute values,
    // so the href ends at the first quote.
    static const QRegularExpression link(QStringLiteral("<a href=\"([^\"]*)\""));
    html.replace(link, QStringLiteral("<a href=\"\\1\" target=\"_blank\" title=\"%1\"")
                           .arg(HyperlinkTitle.toHtmlEscaped()));
    writeFileAtomically(path, html.toUtf8());
}

void exportOdt(const TDocument &document, const QString &path)
{
    QTextDocument doc;
    modelToTextDocument(document, doc);
    dropMarks(doc);
    // The writer closes its device when done, which a QSaveFile must not be: the bytes go
    // through a buffer.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QTextDocumentWriter writer(&buffer, "odf");
    if (!writer.write(&doc))
        failExport(path, tr("the OpenDocument writer failed"));
    writeFileAtomically(path, buffer.data());
}

void exportText(const TDocument &document, const QString &path)
{
    QTextDocument doc;
    modelToTextDocument(document, doc);
    QString text = doc.toPlainText();
    text.remove(QChar(0xFEFF));
    text.remove(QChar(0xFFFC)); // pictures
    writeFileAtomically(path, text.toUtf8());
}

void exportRtf(const TDocument &document, const QString &path)
{
    writeFileAtomically(path, documentToRtf(document));
}

void exportXml(const TDocument &document, const QString &path)
{
    writeFileAtomically(path, documentToXml(document));
}

QStringList exportExtensions()
{
    return {QStringLiteral("rtf"), QStringLiteral("xml"), QStringLiteral("html"),
            QStringLiteral("htm"), QStringLiteral("odt"), QStringLiteral("txt")};
}

bool exportByExtension(const TDocument &document, const QString &path, const QString &imagePrefix)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("rtf"))
        exportRtf(document, path);
    else if (suffix == QLatin1String("xml"))
        exportXml(document, path);
    else if (suffix == QLatin1String("htm") || suffix == QLatin1String("html"))
        exportHtml(document, path, imagePrefix);
    else if (suffix == QLatin1String("odt"))
        exportOdt(document, path);
    else if (suffix == QLatin1String("txt"))
        exportText(document, path);
    else
        return false;
    return true;
}
