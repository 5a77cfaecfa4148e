#pragma once

#include <QColor>
#include <QDialog>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextTableFormat>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFontComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;

// The dialogs of the editing actions. Each starts from what the selection has and hands back
// only what it edits; the action applies it as one undo step.

// A button that shows a colour and asks for another through the user prompts.
class TColorButton : public QWidget
{
    Q_OBJECT
public:
    explicit TColorButton(const QString &caption, QWidget *parent = nullptr);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    QPushButton *button() const { return m_button; }
    QCheckBox *none() const { return m_none; } // "no colour"

private:
    QString m_caption;
    QColor m_color;
    QPushButton *m_button;
    QCheckBox *m_none;
};

class TfrmFontEx : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmFontEx(const QTextCharFormat &current, QWidget *parent = nullptr);
    QTextCharFormat format() const;

    QFontComboBox *cmbFamily;
    QDoubleSpinBox *spnSize;
    QCheckBox *cbBold, *cbItalic, *cbUnderline, *cbStrikeOut, *cbOverline, *cbAllCaps;
    QComboBox *cmbVShift;
    TColorButton *btnColor;
};

class TfrmParagraph : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmParagraph(const QTextBlockFormat &current, QWidget *parent = nullptr);
    void applyTo(QTextBlockFormat &format) const;

    QComboBox *cmbAlignment;
    QDoubleSpinBox *spnLeft, *spnRight, *spnFirst, *spnBefore, *spnAfter;
    QSpinBox *spnLineSpacing;
};

class TfrmParaBorder : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmParaBorder(const QTextBlockFormat &current, QWidget *parent = nullptr);
    void applyTo(QTextBlockFormat &format) const;

    QDoubleSpinBox *spnWidth, *spnPadding;
    TColorButton *btnBorderColor, *btnBackColor;
};

class TfrmListStyle : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmListStyle(int currentStyle, QWidget *parent = nullptr);
    // A QTextListFormat::Style, or 0 for no list.
    int listStyle() const;

    QListWidget *lstStyles;
};

class TfrmTableProps : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmTableProps(const QTextTableFormat &current, QWidget *parent = nullptr);
    void applyTo(QTextTableFormat &format) const;

    QDoubleSpinBox *spnBorder, *spnPadding, *spnSpacing;
    QSpinBox *spnWidthPercent;
    QComboBox *cmbAlignment;
    TColorButton *btnColor;
};

class TfrmObjectProps : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmObjectProps(const QTextImageFormat &current, QWidget *parent = nullptr);
    void applyTo(QTextImageFormat &format) const;

    QSpinBox *spnWidth, *spnHeight;
    QComboBox *cmbVAlign;
};

class TrvActionsResource;

class TfrmFind : public QDialog
{
    Q_OBJECT
public:
    TfrmFind(TrvActionsResource &actions, bool replacing, QWidget *parent = nullptr);

    QLineEdit *edtFind, *edtReplace;
    QCheckBox *cbMatchCase, *cbWholeWord, *cbBackward;
    QPushButton *btnFindNext, *btnReplace, *btnReplaceAll;

private:
    TrvActionsResource &m_actions;
    void findNext();
};

class TfrmSymbol : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmSymbol(const QString &family, QWidget *parent = nullptr);
    QString symbol() const;
    QString family() const;

    QFontComboBox *cmbFont;
    QTableWidget *grdSymbols;
};

class TfrmHyperlink : public QDialog
{
    Q_OBJECT
public:
    TfrmHyperlink(const QString &text, bool textFixed, const QString &target,
                  QWidget *parent = nullptr);

    QLineEdit *edtText, *edtTarget;
};

class TfrmCharCase : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmCharCase(QWidget *parent = nullptr);
    int mode() const; // TrvActionsResource::CharCase

    QRadioButton *rbCase[5];
};

class TfrmInsertTable : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmInsertTable(QWidget *parent = nullptr);

    QSpinBox *spnRows, *spnColumns;
};

// The table-size picker under the Insert Table button's arrow: a grid of cells; moving over
// it chooses rows and columns, a click inserts.
class TTableSizePicker : public QWidget
{
    Q_OBJECT
public:
    explicit TTableSizePicker(QWidget *parent = nullptr);
    int rows() const { return m_rows; }
    int columns() const { return m_columns; }
    void choose(int rows, int columns);

signals:
    void picked(int rows, int columns);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    static constexpr int CellSize = 18;
    static constexpr int GridRows = 8;
    static constexpr int GridColumns = 10;
    int m_rows = 0;
    int m_columns = 0;
};

class TfrmPasteSpecial : public QDialog
{
    Q_OBJECT
public:
    // formats: mime types offered, in order of preference
    TfrmPasteSpecial(const QStringList &formats, QWidget *parent = nullptr);
    QString format() const;

    QListWidget *lstFormats;

private:
    QStringList m_formats;
};
