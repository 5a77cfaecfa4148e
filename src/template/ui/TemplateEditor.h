#pragma once

#include <QTextEdit>

class TFieldGuard;

// The template editor: a QTextEdit whose clipboard carries the template's own items, so that
// fields, pictures and label cells copied and pasted stay what they were (HTML, the standard
// rich format, would keep only their looks). Runs the field guard, draws the markers of record
// actions over their items and shows what a tagged item is in its hint.
class TTemplateEditor : public QTextEdit
{
    Q_OBJECT
public:
    static const char *const MimeType;

    explicit TTemplateEditor(QWidget *parent = nullptr);

    // Item hints are on until switched off.
    bool itemHintsEnabled() const { return m_itemHints; }
    void setItemHintsEnabled(bool on) { m_itemHints = on; }
    // The hint of the item under a point of the viewport; empty over an untagged item.
    QString itemHintAt(const QPoint &viewportPoint) const;
    // The box of the item starting at a document position, in viewport coordinates.
    QRect itemRect(int start, int length) const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    QMimeData *createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    bool m_itemHints = true;
};
