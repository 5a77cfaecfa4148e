#include "TemplateEditor.h"

#include "DocumentFile.h"
#include "EditorFields.h"
#include "TextDocumentConverter.h"

#include <QMimeData>

#include <QTextDocumentFragment>
#include <memory>

const char *const TTemplateEditor::MimeType = "application/x-vantero-template";

TTemplateEditor::TTemplateEditor(QWidget *parent) : QTextEdit(parent)
{
    new TFieldGuard(this);
}

QMimeData *TTemplateEditor::createMimeDataFromSelection() const
{
    // QTextEdit's own mime data lists only its standard formats until something reads them,
    // so a format added to it would not be seen: copy them into plain mime data instead.
    const std::unique_ptr<QMimeData> standard(QTextEdit::createMimeDataFromSelection());
    auto *data = new QMimeData;
    for (const QString &format : standard->formats())
        data->setData(format, standard->data(format));
    const QTextCursor cursor = textCursor();
    if (cursor.hasSelection()) {
        data->setData(QLatin1String(MimeType),
                      documentToBytes(modelOfSelection(*document(), cursor.selectionStart(),
                                                       cursor.selectionEnd())));
    }
    return data;
}

bool TTemplateEditor::canInsertFromMimeData(const QMimeData *source) const
{
    return source->hasFormat(QLatin1String(MimeType)) || QTextEdit::canInsertFromMimeData(source);
}

void TTemplateEditor::insertFromMimeData(const QMimeData *source)
{
    if (source->hasFormat(QLatin1String(MimeType))) {
        try {
            const TDocument model = documentFromBytes(source->data(QLatin1String(MimeType)),
                                                      QStringLiteral("clipboard"));
            textCursor().insertFragment(fragmentForModel(model, *document()));
            ensureCursorVisible();
            return;
        } catch (const EDocumentFileError &) {
            // Damaged clipboard data: fall back to the plain formats that came with it.
        }
    }
    QTextEdit::insertFromMimeData(source);
}
