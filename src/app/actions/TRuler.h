#pragma once

#include <QWidget>

class QTextEdit;
class QTextTable;

// The ruler under the tool bars: the page's text width between its margins (the margins in
// the button-shadow colour), measured from the left margin in centimetres or inches, with the
// current paragraph's first, left, hanging and right indents and tab stops, and the column
// boundaries of the table at the caret. Dragging a marker changes the paragraphs of the
// selection (one undo step per drag); a click on the scale adds a left tab stop, dragging a
// tab stop off the ruler removes it, and a right click on one changes its alignment.
class TRuler : public QWidget
{
    Q_OBJECT
public:
    enum Marker
    {
        NoMarker,
        FirstIndent,
        LeftIndent,
        HangingIndent,
        RightIndent,
        TabStop,
        TableColumn
    };

    explicit TRuler(QWidget *parent = nullptr);

    void setEditor(QTextEdit *editor);
    bool unitsInInches() const { return m_inches; }
    void setUnitsInInches(bool inches);
    // The page's width and its left and right margins, in millimetres.
    void setPage(double widthMM, double leftMM, double rightMM);
    double leftMarginMM() const { return m_leftMM; }
    double rightMarginMM() const { return m_rightMM; }
    // Layout pixels (96 per inch) in one centimetre or inch, as the ruler counts.
    double pixelsPerUnit() const;
    // The ruler's x of a distance from the left margin, in layout pixels, and back.
    int xFor(double fromMargin) const;
    double fromMarginAt(int x) const;
    // The marker under a point; index is the tab stop or column boundary.
    Marker markerAt(const QPoint &point, int *index = nullptr) const;
    // The hint shown for a marker.
    QString hintFor(Marker marker, int index = 0) const;

    // Moves the list paragraphs of the selection a level down (1) or up (-1).
    void changeListLevel(int delta);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;

private:
    // The x of the left margin (the ruler's zero) in ruler coordinates.
    double origin() const;
    // Screen pixels per layout pixel: the editor's zoom.
    double scale() const;
    double textWidth() const; // layout pixels between the margins
    QTextTable *table() const;
    QList<double> columnEdges() const; // from the margin, layout pixels
    void applyDrag(const QPoint &at);
    void tabMenu(int index, const QPoint &global);
    void levelMenu(const QPoint &global);

    QTextEdit *m_editor = nullptr;
    bool m_inches = false;
    double m_pageMM = 210;
    double m_leftMM = 20;
    double m_rightMM = 20;
    Marker m_dragging = NoMarker;
    int m_dragIndex = -1;
    QPoint m_dragAt;
};
