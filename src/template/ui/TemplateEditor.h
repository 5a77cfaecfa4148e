#pragma once

#include <QTextEdit>

class TFieldGuard;

// The template editor: a QTextEdit whose clipboard carries the template's own items, so that
// fields, pictures and label cells copied and pasted stay what they were (HTML, the standard
// rich format, would keep only their looks). Runs the field guard.
class TTemplateEditor : public QTextEdit
{
    Q_OBJECT
public:
    static const char *const MimeType;

    explicit TTemplateEditor(QWidget *parent = nullptr);

protected:
    QMimeData *createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
};
