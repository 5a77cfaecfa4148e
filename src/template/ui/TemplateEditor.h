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
    // Dotted lines along the cells of tables drawn without borders, on screen only.
    bool showGridLines() const { return m_showGridLines; }
    void setShowGridLines(bool show);
    // Inserts mime data at the caret as a paste would.
    void pasteFrom(const QMimeData *source) { insertFromMimeData(source); }
    // The hyperlink target at a point of the viewport; empty when there is none.
    QString linkAt(const QPoint &point) const;
    // Whether a hyperlink is shown red because the mouse is over it.
    bool hoveredLink() const;

signals:
    // A hyperlink was followed (Ctrl and a click on it).
    void linkJump(const QString &target);
    // A picture a document refers to (an imported page's image) is being read, and has been.
    void resourceLoading(const QString &source, bool finished);
    // Template files were dropped on the editor: they are to be opened, not linked to.
    void templatesDropped(const QStringList &paths);
    // Something the user should know about an edit that went by without a dialog.
    void statusMessage(const QString &text);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    QVariant loadResource(int type, const QUrl &name) override;
    QMimeData *createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    // Tab and Shift+Tab in a table: to the next or previous cell; false outside a table.
    bool moveBetweenCells(bool forward);
    // The template files among dropped data; empty when anything else comes with them.
    static QStringList droppedTemplates(const QMimeData *data);
    // The look of the text at a place without any item's id, tag or link.
    QTextCharFormat plainFormat(const QTextCursor &at) const;
    void paintGridLines(QPainter &painter) const;
    void paintPageBreaks(QPainter &painter) const;
    void paintActionMarkers(QPainter &painter, const QRect &area) const;

    bool m_itemHints = true;
    bool m_showGridLines = true;
};
