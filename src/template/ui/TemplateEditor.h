#pragma once

#include "PageViewGeometry.h"

#include <QAbstractTextDocumentLayout>
#include <QBasicTimer>
#include <QTextEdit>

#include <memory>

class TFieldGuard;
struct TDocument;

// The template editor: a QTextEdit whose clipboard carries the template's own items, so that
// fields, pictures and label cells copied and pasted stay what they were (HTML, the standard
// rich format, would keep only their looks). Runs the field guard, draws the markers of record
// actions over their items and shows what a tagged item is in its hint.
//
// It shows the template as it prints: laid out on the same 96-dpi device as the page renderer
// at the page's text width, broken into sheets of paper on a grey desk (a label sheet is one
// sheet, its labels at their true size), at a zoom. QTextEdit knows nothing of the sheets or
// the zoom: this class paints the document itself and maps every point between the viewport
// and the document, so the positions it hands out (cursorRect, cursorForPosition, anchorAt)
// are the viewport's.
class TTemplateEditor : public QTextEdit
{
    Q_OBJECT
public:
    static const char *const MimeType;

    explicit TTemplateEditor(QWidget *parent = nullptr);
    ~TTemplateEditor() override;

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

    // Replaces what the editor holds with model, laid out once.
    void setContent(const TDocument &model);
    // The page the template is laid out on.
    void setPage(const TPageSettings &page);
    const TPageSettings &page() const { return m_view.page(); }
    const TPageViewGeometry &viewGeometry() const { return m_view; }
    // The zoom in per cent of the paper's real size on this screen (25 to 400).
    static constexpr int MinZoom = 25;
    static constexpr int MaxZoom = 400;
    int zoomPercent() const { return m_zoom; }
    void setZoomPercent(int percent);
    // The zoom at which the paper's width, or the whole sheet, fills the window.
    int fitWidthPercent() const;
    int fitPagePercent() const;
    // Screen pixels per layout pixel at 100 %: the paper at its real size on this screen.
    double realSizeScale() const;
    // Between the viewport and the document's coordinates.
    QPointF documentToViewport(QPointF point) const;
    QPointF viewportToDocument(QPointF point) const;
    QRectF documentToViewport(const QRectF &rect) const;
    // QTextEdit's own, in the viewport's coordinates of the page view.
    QRect cursorRect(const QTextCursor &cursor) const;
    QRect cursorRect() const { return cursorRect(textCursor()); }
    QTextCursor cursorForPosition(const QPoint &pos) const;
    QString anchorAt(const QPoint &pos) const;
    // The labels of a label sheet whose content does not fit them (column, row), as the page
    // view marks them.
    QList<QPoint> overflowingLabels() const;
    // A label of the sheet where the page view shows it, in viewport coordinates.
    QRectF labelRect(int row, int column) const;

signals:
    void zoomChanged(int percent);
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
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void timerEvent(QTimerEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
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

private slots:
    // What QTextEdit's text control asks of its view, answered in the page view's terms.
    void showDocumentRect(const QRectF &rect);
    void repaintDocumentRect(const QRectF &rect);
    void updateScrollBars();

private:
    void redirectControl();
    // The layout follows the page: its text width and page height, the labels' sizes.
    void layOutPage();
    // The page's width and height (or none: one sheet) for the document, in the view's mode.
    void applyPageSize();
    // Scheduled after every change: the label sheet's map is made again, and a grid added or
    // taken away turns the pages into a sheet or back.
    void scheduleSheetRefresh();
    void refreshSheetMode();
    struct TSheetMap;
    const TSheetMap &sheetMap() const;
    TSheetMap makeSheetMap() const;
    QPointF scrollOffset() const;
    // A mouse or drag event as QTextEdit expects it: at the document point under it, less
    // the scrolling QTextEdit adds.
    QPointF controlPoint(QPointF viewportPoint) const;
    void restartCaretBlink();
    void paintSheets(QPainter &painter, const QRect &exposed) const;
    void paintLabelSheet(QPainter &painter, const QRectF &clip,
                         const QAbstractTextDocumentLayout::PaintContext &context) const;
    // Tab and Shift+Tab in a table: to the next or previous cell; false outside a table.
    bool moveBetweenCells(bool forward);
    // The template files among dropped data; empty when anything else comes with them.
    static QStringList droppedTemplates(const QMimeData *data);
    // The look of the text at a place without any item's id, tag or link.
    QTextCharFormat plainFormat(const QTextCursor &at) const;
    void paintGridLines(QPainter &painter) const;
    void paintActionMarkers(QPainter &painter, const QRect &area) const;

    bool m_itemHints = true;
    bool m_showGridLines = true;
    TPageViewGeometry m_view;
    int m_zoom = 100;
    bool m_sheetRefreshPending = false;
    mutable std::unique_ptr<TSheetMap> m_sheetMap;
    bool m_layoutPending = false;
    bool m_caretOn = true;
    QBasicTimer m_caretTimer;
    QBasicTimer m_autoScroll;
};
