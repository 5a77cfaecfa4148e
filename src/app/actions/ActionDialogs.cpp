/*
 * Builds the dialogs that edit rich-text formatting and pick content to insert. Each dialog's
 * constructor copies a Qt format, or a plain value, into its widgets; once the dialog is accepted,
 * the caller reads the result back through a getter or through applyTo, which writes the widget
 * state into a format the caller passes in. The helpers in the anonymous namespace give every
 * dialog the same OK/Cancel box and the same point-valued spin boxes. TColorButton treats an
 * invalid QColor as "no colour", and TfrmFind works directly on the editor through
 * TrvActionsResource while it is open.
 */
#include "ActionDialogs.h"

#include "TTitleFit.h"
#include "TextDocumentConverter.h"
#include "TrvActionsResource.h"
#include "UserPrompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTextEdit>
#include <QTextTable>
#include <QVBoxLayout>

namespace {

// Adds OK and Cancel at the end of the layout, with OK wired to accept and Cancel to reject. The
// box is returned so a caller can reach its OK button, as TfrmHyperlink does to disable it.
QDialogButtonBox *okCancel(QDialog *dialog, QBoxLayout *layout)
{
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    buttons->setObjectName(QStringLiteral("buttons"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    layout->addWidget(buttons);
    return buttons;
}

// The range is set before the value because QDoubleSpinBox starts with a maximum of 99.99. Setting
// 150 first would clamp it to 99.99. The default range is 0 to 1000 points at one decimal.
QDoubleSpinBox *points(QWidget *parent, const char *name, double value, double min = 0,
                       double max = 1000)
{
    auto *spin = new QDoubleSpinBox(parent);
    spin->setObjectName(QLatin1String(name));
    spin->setRange(min, max);
    spin->setDecimals(1);
    spin->setSuffix(QCoreApplication::translate("ActionDialogs", " pt"));
    spin->setValue(value);
    return spin;
}

} // namespace

// Starts with no colour: "None" checked and the button reading "Choose...". The final setColor
// call sets up that state.
TColorButton::TColorButton(const QString &caption, QWidget *parent)
    : QWidget(parent), m_caption(caption)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_button = new QPushButton(this);
    m_button->setObjectName(QStringLiteral("btnColor"));
    m_none = new QCheckBox(tr("None"), this);
    m_none->setObjectName(QStringLiteral("cbNone"));
    layout->addWidget(m_button);
    layout->addWidget(m_none);
    // The picker gets the caption and the current colour; an invalid result leaves the colour as
    // it was.
    connect(m_button, &QPushButton::clicked, this, [this] {
        const QColor chosen = chosenColor(m_caption, m_color);
        if (chosen.isValid())
            setColor(chosen);
    });
    // Choosing a colour unchecks "None"; checking it drops the colour.
    connect(m_none, &QCheckBox::toggled, this, [this](bool none) {
        // Unchecking "None" while no colour is set changes nothing, so color() keeps reporting
        // none until a colour is picked.
        if (none && m_color.isValid())
            setColor(QColor());
    });
    setColor(QColor());
}

// An invalid colour means none. The button shows the colour's #rrggbb name and a swatch, or
// "Choose..." and no icon.
void TColorButton::setColor(const QColor &color)
{
    m_color = color;
    // Blocks toggled while the box is synced, so setChecked does not run the "None" handler again
    // from inside setColor.
    const QSignalBlocker quiet(m_none);
    m_none->setChecked(!color.isValid());
    m_button->setText(color.isValid() ? color.name() : tr("Choose..."));
    if (color.isValid()) {
        QPixmap swatch(16, 16);
        swatch.fill(color);
        m_button->setIcon(swatch);
    } else {
        m_button->setIcon(QIcon());
    }
}

// Shows the family, size, style flags, vertical position and colour of the given character format;
// format() reads them back.
TfrmFontEx::TfrmFontEx(const QTextCharFormat &current, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmFontEx"));
    setWindowTitle(tr("Font"));
    TTitleFit::apply(this);
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    cmbFamily = new QFontComboBox(this);
    cmbFamily->setObjectName(QStringLiteral("cmbFamily"));
    // fontFamilies is a QVariant list; only its first family is shown, and with none the combo
    // keeps its default font.
    const QStringList families = current.fontFamilies().toStringList();
    if (!families.isEmpty())
        cmbFamily->setCurrentFont(QFont(families.first()));
    // An unset size (0 or less) shows as 10 pt; the range runs from 1 to 1638 pt.
    spnSize = points(this, "spnSize", current.fontPointSize() > 0 ? current.fontPointSize() : 10, 1,
                     1638);
    form->addRow(tr("&Font:"), cmbFamily);
    form->addRow(tr("&Size:"), spnSize);
    // Each flag gets its own form row, captured through form.
    auto check = [this, form](const char *name, const QString &text, bool on) {
        auto *box = new QCheckBox(text, this);
        box->setObjectName(QLatin1String(name));
        box->setChecked(on);
        form->addRow(box);
        return box;
    };
    // Any weight from Bold up shows as checked, but format() writes back only Bold or Normal, so a
    // heavier weight comes back as Bold.
    cbBold = check("cbBold", tr("&Bold"), current.fontWeight() >= QFont::Bold);
    cbItalic = check("cbItalic", tr("&Italic"), current.fontItalic());
    cbUnderline = check("cbUnderline", tr("&Underline"), current.fontUnderline());
    cbStrikeOut = check("cbStrikeOut", tr("S&trike out"), current.fontStrikeOut());
    cbOverline = check("cbOverline", tr("&Overline"), current.fontOverline());
    cbAllCaps = check("cbAllCaps", tr("&All capitals"),
                      current.fontCapitalization() == QFont::AllUppercase);
    cmbVShift = new QComboBox(this);
    cmbVShift->setObjectName(QStringLiteral("cmbVShift"));
    cmbVShift->addItems({tr("Normal"), tr("Superscript"), tr("Subscript")});
    // Index 0 is normal, 1 superscript and 2 subscript, the same order format() decodes.
    cmbVShift->setCurrentIndex(current.verticalAlignment() == QTextCharFormat::AlignSuperScript ? 1
                               : current.verticalAlignment() == QTextCharFormat::AlignSubScript
                                   ? 2
                                   : 0);
    form->addRow(tr("&Position:"), cmbVShift);
    btnColor = new TColorButton(tr("Text Color"), this);
    // A format without a foreground brush shows black rather than "None".
    btnColor->setColor(current.foreground().style() == Qt::NoBrush ? QColor(Qt::black)
                                                                   : current.foreground().color());
    form->addRow(tr("&Color:"), btnColor);
    layout->addLayout(form);
    okCancel(this, layout);
}

// Starts from an empty format, so the result holds only the properties set here. None of the
// source format's other properties carry over.
QTextCharFormat TfrmFontEx::format() const
{
    QTextCharFormat f;
    f.setFontFamilies(QStringList{cmbFamily->currentFont().family()});
    f.setFontPointSize(spnSize->value());
    f.setFontWeight(cbBold->isChecked() ? QFont::Bold : QFont::Normal);
    f.setFontItalic(cbItalic->isChecked());
    f.setFontUnderline(cbUnderline->isChecked());
    f.setFontStrikeOut(cbStrikeOut->isChecked());
    f.setFontOverline(cbOverline->isChecked());
    f.setFontCapitalization(cbAllCaps->isChecked() ? QFont::AllUppercase : QFont::MixedCase);
    f.setVerticalAlignment(cmbVShift->currentIndex() == 1   ? QTextCharFormat::AlignSuperScript
                           : cmbVShift->currentIndex() == 2 ? QTextCharFormat::AlignSubScript
                                                            : QTextCharFormat::AlignNormal);
    // "None" becomes black, so the result always has an explicit foreground.
    f.setForeground(btnColor->color().isValid() ? btnColor->color() : QColor(Qt::black));
    return f;
}

// Shows the alignment, indents, spacing and line height of the given block format; applyTo writes
// them back.
TfrmParagraph::TfrmParagraph(const QTextBlockFormat &current, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmParagraph"));
    setWindowTitle(tr("Paragraph"));
    TTitleFit::apply(this);
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    cmbAlignment = new QComboBox(this);
    cmbAlignment->setObjectName(QStringLiteral("cmbAlignment"));
    cmbAlignment->addItems({tr("Left"), tr("Center"), tr("Right"), tr("Justify")});
    // Only the horizontal bits count. A left alignment marked absolute still falls through to
    // index 0.
    const Qt::Alignment a = current.alignment() & Qt::AlignHorizontal_Mask;
    // Each test picks one bit. For example, AlignHCenter maps to 1 and AlignJustify maps to 3.
    cmbAlignment->setCurrentIndex(a & Qt::AlignHCenter   ? 1
                                  : a & Qt::AlignRight   ? 2
                                  : a & Qt::AlignJustify ? 3
                                                         : 0);
    form->addRow(tr("&Alignment:"), cmbAlignment);
    spnLeft = points(this, "spnLeft", current.leftMargin());
    spnRight = points(this, "spnRight", current.rightMargin());
    // The first-line indent may go down to -1000 pt, so a hanging indent can be entered.
    spnFirst = points(this, "spnFirst", current.textIndent(), -1000);
    spnBefore = points(this, "spnBefore", current.topMargin());
    spnAfter = points(this, "spnAfter", current.bottomMargin());
    form->addRow(tr("&Left indent:"), spnLeft);
    form->addRow(tr("&Right indent:"), spnRight);
    form->addRow(tr("&First line:"), spnFirst);
    form->addRow(tr("Space &before:"), spnBefore);
    form->addRow(tr("Space a&fter:"), spnAfter);
    spnLineSpacing = new QSpinBox(this);
    spnLineSpacing->setObjectName(QStringLiteral("spnLineSpacing"));
    spnLineSpacing->setRange(50, 500);
    spnLineSpacing->setSuffix(QStringLiteral(" %"));
    // Only a proportional line height is shown as such, for example 150 as 150 %. Any other height
    // type shows 100 %, and values are clamped to 50 to 500.
    spnLineSpacing->setValue(current.lineHeightType() == QTextBlockFormat::ProportionalHeight
                                 ? int(current.lineHeight())
                                 : 100);
    form->addRow(tr("Line &spacing:"), spnLineSpacing);
    layout->addLayout(form);
    okCancel(this, layout);
}

// Changes only the properties this dialog shows; the rest of the caller's format is kept.
void TfrmParagraph::applyTo(QTextBlockFormat &f) const
{
    // Indexed by the combo's order. Left and right carry AlignAbsolute so they do not swap in
    // right-to-left text.
    static const Qt::Alignment alignments[] = {Qt::AlignLeft | Qt::AlignAbsolute, Qt::AlignHCenter,
                                               Qt::AlignRight | Qt::AlignAbsolute,
                                               Qt::AlignJustify};
    // qBound turns a missing selection (-1) into Left.
    f.setAlignment(alignments[qBound(0, cmbAlignment->currentIndex(), 3)]);
    f.setLeftMargin(spnLeft->value());
    f.setRightMargin(spnRight->value());
    f.setTextIndent(spnFirst->value());
    f.setTopMargin(spnBefore->value());
    f.setBottomMargin(spnAfter->value());
    // Always writes a proportional height. A block with some other height type, shown as 100 %,
    // therefore comes back as 100 % proportional.
    f.setLineHeight(spnLineSpacing->value(), QTextBlockFormat::ProportionalHeight);
}

// Border width, colour and padding live in custom TextProperty keys; the background uses Qt's own
// brush.
TfrmParaBorder::TfrmParaBorder(const QTextBlockFormat &current, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmParaBorder"));
    setWindowTitle(tr("Borders and Background"));
    TTitleFit::apply(this);
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    spnWidth =
        points(this, "spnWidth", current.doubleProperty(TextProperty::ParaBorderWidth), 0, 20);
    spnPadding =
        points(this, "spnPadding", current.doubleProperty(TextProperty::ParaBorderPadding), 0, 100);
    btnBorderColor = new TColorButton(tr("Border Color"), this);
    // A block with no border colour stored shows black.
    btnBorderColor->setColor(current.hasProperty(TextProperty::ParaBorderColor)
                                 ? current.colorProperty(TextProperty::ParaBorderColor)
                                 : QColor(Qt::black));
    btnBackColor = new TColorButton(tr("Background Color"), this);
    // A block without a background brush shows "None".
    btnBackColor->setColor(
        current.background().style() == Qt::NoBrush ? QColor() : current.background().color());
    form->addRow(tr("Border &width:"), spnWidth);
    form->addRow(tr("Border &color:"), btnBorderColor);
    form->addRow(tr("&Padding:"), spnPadding);
    form->addRow(tr("&Background:"), btnBackColor);
    layout->addLayout(form);
    okCancel(this, layout);
}

// A width of 0 removes all three border properties, so a zero-width border leaves no colour or
// padding behind.
void TfrmParaBorder::applyTo(QTextBlockFormat &f) const
{
    if (spnWidth->value() > 0) {
        f.setProperty(TextProperty::ParaBorderWidth, spnWidth->value());
        // A border colour set to "None" is stored as black, so a bordered block always has a
        // colour.
        f.setProperty(TextProperty::ParaBorderColor, btnBorderColor->color().isValid()
                                                         ? btnBorderColor->color()
                                                         : QColor(Qt::black));
        f.setProperty(TextProperty::ParaBorderPadding, spnPadding->value());
    } else {
        f.clearProperty(TextProperty::ParaBorderWidth);
        f.clearProperty(TextProperty::ParaBorderColor);
        f.clearProperty(TextProperty::ParaBorderPadding);
    }
    // "None" removes the background brush rather than storing an invalid colour.
    if (btnBackColor->color().isValid())
        f.setBackground(btnBackColor->color());
    else
        f.clearBackground();
}

// Each row keeps its list style in Qt::UserRole. 0 stands for no list and cannot clash with Qt's
// list styles, which are all negative.
TfrmListStyle::TfrmListStyle(int currentStyle, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmListStyle"));
    setWindowTitle(tr("Bullets and Numbering"));
    TTitleFit::apply(this);
    auto *layout = new QVBoxLayout(this);
    lstStyles = new QListWidget(this);
    lstStyles->setObjectName(QStringLiteral("lstStyles"));
    const std::pair<QString, int> styles[] = {
        {tr("None"), 0},
        {QStringLiteral("\u2022 ") + tr("Bullets"), QTextListFormat::ListDisc},
        {QStringLiteral("\u25E6 ") + tr("Circles"), QTextListFormat::ListCircle},
        {QStringLiteral("\u25AA ") + tr("Squares"), QTextListFormat::ListSquare},
        {QStringLiteral("1. 2. 3."), QTextListFormat::ListDecimal},
        {QStringLiteral("a. b. c."), QTextListFormat::ListLowerAlpha},
        {QStringLiteral("A. B. C."), QTextListFormat::ListUpperAlpha},
        {QStringLiteral("i. ii. iii."), QTextListFormat::ListLowerRoman},
        {QStringLiteral("I. II. III."), QTextListFormat::ListUpperRoman}};
    // Selects the row whose style equals currentStyle.
    for (const auto &[text, style] : styles) {
        auto *item = new QListWidgetItem(text, lstStyles);
        item->setData(Qt::UserRole, style);
        if (style == currentStyle)
            lstStyles->setCurrentItem(item);
    }
    // A style with no row here falls back to "None".
    if (!lstStyles->currentItem())
        lstStyles->setCurrentRow(0);
    layout->addWidget(lstStyles);
    okCancel(this, layout);
    // A double-click accepts with the clicked row already current.
    connect(lstStyles, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
}

// With no current row the result is 0, meaning no list.
int TfrmListStyle::listStyle() const
{
    return lstStyles->currentItem() ? lstStyles->currentItem()->data(Qt::UserRole).toInt() : 0;
}

// Shows the border, padding, spacing, width, alignment and colour of the given table format;
// applyTo writes them back.
TfrmTableProps::TfrmTableProps(const QTextTableFormat &current, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTableProps"));
    setWindowTitle(tr("Table Properties"));
    TTitleFit::apply(this);
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    spnBorder = points(this, "spnBorder", current.border(), 0, 20);
    spnPadding = points(this, "spnPadding", current.cellPadding(), 0, 100);
    spnSpacing = points(this, "spnSpacing", current.cellSpacing(), 0, 100);
    spnWidthPercent = new QSpinBox(this);
    spnWidthPercent->setObjectName(QStringLiteral("spnWidthPercent"));
    spnWidthPercent->setRange(0, 100);
    spnWidthPercent->setSpecialValueText(tr("Automatic"));
    spnWidthPercent->setSuffix(QStringLiteral(" %"));
    // Only a percentage width is shown. Fixed or variable widths show 0, which the spin box
    // displays as "Automatic" because that is its minimum.
    spnWidthPercent->setValue(current.width().type() == QTextLength::PercentageLength
                                  ? int(current.width().rawValue())
                                  : 0);
    cmbAlignment = new QComboBox(this);
    cmbAlignment->setObjectName(QStringLiteral("cmbAlignment"));
    cmbAlignment->addItems({tr("Left"), tr("Center"), tr("Right")});
    const Qt::Alignment a = current.alignment();
    // Center and right are tested by bit; anything else shows Left.
    cmbAlignment->setCurrentIndex(a & Qt::AlignHCenter ? 1 : a & Qt::AlignRight ? 2 : 0);
    btnColor = new TColorButton(tr("Table Color"), this);
    btnColor->setColor(current.background().style() == Qt::NoBrush ? QColor()
                                                                   : current.background().color());
    form->addRow(tr("&Border width:"), spnBorder);
    form->addRow(tr("Cell &padding:"), spnPadding);
    form->addRow(tr("Cell &spacing:"), spnSpacing);
    form->addRow(tr("&Width:"), spnWidthPercent);
    form->addRow(tr("&Alignment:"), cmbAlignment);
    form->addRow(tr("&Color:"), btnColor);
    layout->addLayout(form);
    okCancel(this, layout);
}

// Border and spacing go into Qt's own table properties and also into the custom TableCellBorder
// and TableVSpacing keys, so both always agree.
void TfrmTableProps::applyTo(QTextTableFormat &f) const
{
    f.setBorder(spnBorder->value());
    f.setProperty(TextProperty::TableCellBorder, spnBorder->value());
    f.setCellPadding(spnPadding->value());
    f.setCellSpacing(spnSpacing->value());
    f.setProperty(TextProperty::TableVSpacing, spnSpacing->value());
    // 0 ("Automatic") stores a default QTextLength, which is a variable width; for example, 50
    // stores a 50 percent width.
    f.setWidth(spnWidthPercent->value() > 0
                   ? QTextLength(QTextLength::PercentageLength, spnWidthPercent->value())
                   : QTextLength());
    f.setAlignment(cmbAlignment->currentIndex() == 1   ? Qt::AlignHCenter
                   : cmbAlignment->currentIndex() == 2 ? Qt::AlignRight
                                                       : Qt::AlignLeft);
    // The combo index is also stored as is: 0 left, 1 center, 2 right.
    f.setProperty(TextProperty::TableAlignment, cmbAlignment->currentIndex());
    if (btnColor->color().isValid())
        f.setBackground(btnColor->color());
    else
        f.clearBackground();
}

// Edits an image's size in whole pixels and its vertical alignment.
TfrmObjectProps::TfrmObjectProps(const QTextImageFormat &current, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmObjectProps"));
    setWindowTitle(tr("Object Properties"));
    TTitleFit::apply(this);
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    auto pixels = [this](const char *name, double value) {
        auto *spin = new QSpinBox(this);
        spin->setObjectName(QLatin1String(name));
        // Width and height are rounded and clamped to 1 to 10000, so an unset size of 0 shows as 1
        // px.
        spin->setRange(1, 10000);
        spin->setSuffix(tr(" px"));
        spin->setValue(qRound(value));
        return spin;
    };
    spnWidth = pixels("spnWidth", current.width());
    spnHeight = pixels("spnHeight", current.height());
    cmbVAlign = new QComboBox(this);
    cmbVAlign->setObjectName(QStringLiteral("cmbVAlign"));
    cmbVAlign->addItems({tr("Baseline"), tr("Middle"), tr("Top"), tr("Bottom")});
    const auto v = current.verticalAlignment();
    // Any alignment other than middle, top or bottom shows as Baseline.
    cmbVAlign->setCurrentIndex(v == QTextCharFormat::AlignMiddle   ? 1
                               : v == QTextCharFormat::AlignTop    ? 2
                               : v == QTextCharFormat::AlignBottom ? 3
                                                                   : 0);
    form->addRow(tr("&Width:"), spnWidth);
    form->addRow(tr("&Height:"), spnHeight);
    form->addRow(tr("&Vertical alignment:"), cmbVAlign);
    layout->addLayout(form);
    okCancel(this, layout);
}

// Writes size and alignment into the caller's image format, keeping its other properties.
void TfrmObjectProps::applyTo(QTextImageFormat &f) const
{
    f.setWidth(spnWidth->value());
    f.setHeight(spnHeight->value());
    static const QTextCharFormat::VerticalAlignment aligns[] = {
        QTextCharFormat::AlignBaseline, QTextCharFormat::AlignMiddle, QTextCharFormat::AlignTop,
        QTextCharFormat::AlignBottom};
    // Runs in step with aligns: the same index picks the value stored in the custom PictureVAlign
    // property.
    static const int model[] = {vaBaseline, vaMiddle, vaAbsTop, vaAbsBottom};
    // qBound turns a missing selection (-1) into Baseline.
    const int i = qBound(0, cmbVAlign->currentIndex(), 3);
    f.setVerticalAlignment(aligns[i]);
    f.setProperty(TextProperty::PictureVAlign, model[i]);
}

// Acts on the editor through m_actions while it stays open, not on accept. Find mode and replace
// mode share one layout; the replacing flag shows or hides the replace parts.
TfrmFind::TfrmFind(TrvActionsResource &actions, bool replacing, QWidget *parent)
    : QDialog(parent), m_actions(actions)
{
    setObjectName(replacing ? QStringLiteral("frmReplace") : QStringLiteral("frmFind"));
    setWindowTitle(replacing ? tr("Replace") : tr("Find"));
    TTitleFit::apply(this);
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    // The search text starts as actions.lastFind.
    edtFind = new QLineEdit(actions.lastFind, this);
    edtFind->setObjectName(QStringLiteral("edtFind"));
    // Created in both modes so the handlers can always read it; find mode only hides it.
    edtReplace = new QLineEdit(this);
    edtReplace->setObjectName(QStringLiteral("edtReplace"));
    form->addRow(tr("Fi&nd what:"), edtFind);
    if (replacing)
        form->addRow(tr("Re&place with:"), edtReplace);
    else
        edtReplace->hide();
    cbMatchCase = new QCheckBox(tr("Match &case"), this);
    cbMatchCase->setObjectName(QStringLiteral("cbMatchCase"));
    cbWholeWord = new QCheckBox(tr("&Whole words only"), this);
    cbWholeWord->setObjectName(QStringLiteral("cbWholeWord"));
    cbBackward = new QCheckBox(tr("Search &up"), this);
    cbBackward->setObjectName(QStringLiteral("cbBackward"));
    form->addRow(cbMatchCase);
    form->addRow(cbWholeWord);
    form->addRow(cbBackward);
    layout->addLayout(form);
    // No OK button: the Close button has the reject role, so it closes the dialog through
    // rejected.
    auto *buttons = new QDialogButtonBox(this);
    btnFindNext = buttons->addButton(tr("&Find Next"), QDialogButtonBox::ActionRole);
    btnFindNext->setObjectName(QStringLiteral("btnFindNext"));
    btnReplace = buttons->addButton(tr("&Replace"), QDialogButtonBox::ActionRole);
    btnReplace->setObjectName(QStringLiteral("btnReplace"));
    btnReplaceAll = buttons->addButton(tr("Replace &All"), QDialogButtonBox::ActionRole);
    btnReplaceAll->setObjectName(QStringLiteral("btnReplaceAll"));
    buttons->addButton(QDialogButtonBox::Close);
    // After the last button: the box shows every button it lays out.
    btnReplace->setVisible(replacing);
    btnReplaceAll->setVisible(replacing);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // Builds the search flags from the check boxes at the time of each click; every handler holds
    // its own copy of this lambda.
    auto flags = [this] {
        QTextDocument::FindFlags f;
        if (cbMatchCase->isChecked())
            f |= QTextDocument::FindCaseSensitively;
        if (cbWholeWord->isChecked())
            f |= QTextDocument::FindWholeWords;
        if (cbBackward->isChecked())
            f |= QTextDocument::FindBackward;
        return f;
    };
    connect(btnFindNext, &QPushButton::clicked, this, [this, flags] {
        // No match beeps and leaves the dialog open.
        if (!m_actions.find(edtFind->text(), flags()))
            TrvActionsResource::beep();
    });
    // Replaces only when the selection equals the search text under the chosen case rule;
    // otherwise it just searches on.
    connect(btnReplace, &QPushButton::clicked, this, [this, flags] {
        QTextEdit *editor = m_actions.editor();
        // Without an editor the click does nothing.
        if (!editor)
            return;
        const Qt::CaseSensitivity cs =
            cbMatchCase->isChecked() ? Qt::CaseSensitive : Qt::CaseInsensitive;
        // The selection is the match found last: it is replaced, then the next one is found.
        if (editor->textCursor().selectedText().compare(edtFind->text(), cs) == 0)
            m_actions.replaceSelection(edtReplace->text());
        if (!m_actions.find(edtFind->text(), flags()))
            TrvActionsResource::beep();
    });
    // Reports the count with Qt's %n plural form, for example "3 occurrence(s) replaced."
    connect(btnReplaceAll, &QPushButton::clicked, this, [this, flags] {
        const int count = m_actions.replaceAll(edtFind->text(), edtReplace->text(), flags());
        TUserPrompts::current().message(TUserPrompts::Information,
                                        tr("%n occurrence(s) replaced.", nullptr, count),
                                        TUserPrompts::Ok, TUserPrompts::Ok);
    });
}

// A 16-column grid of characters drawn in the chosen font; symbol() and family() give the choice
// after accept.
TfrmSymbol::TfrmSymbol(const QString &family, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSymbol"));
    setWindowTitle(tr("Symbol"));
    TTitleFit::apply(this);
    auto *layout = new QVBoxLayout(this);
    cmbFont = new QFontComboBox(this);
    cmbFont->setObjectName(QStringLiteral("cmbFont"));
    if (!family.isEmpty())
        cmbFont->setCurrentFont(QFont(family));
    layout->addWidget(cmbFont);
    grdSymbols = new QTableWidget(this);
    grdSymbols->setObjectName(QStringLiteral("grdSymbols"));
    constexpr int Columns = 16;
    // Latin-1 and the common typographic and currency signs.
    QList<char16_t> codes;
    // Printable ASCII, 0x21 to 0x7E: 94 characters.
    for (char16_t c = 0x21; c < 0x7F; ++c)
        codes << c;
    // 0xA1 to 0xFF adds 95 more; with the 26 below that makes 215 in all.
    for (char16_t c = 0xA1; c <= 0xFF; ++c)
        codes << c;
    for (char16_t c : {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x2030,
                       0x20AC, 0x2122, 0x2190, 0x2191, 0x2192, 0x2193, 0x2212, 0x221E, 0x2248,
                       0x2260, 0x2264, 0x2265, 0x25A0, 0x25CF, 0x2605, 0x2611, 0x2713})
        codes << c;
    grdSymbols->setColumnCount(Columns);
    // Rounds up: (215 + 15) / 16 = 14 rows. The last row holds only 7 items, and its other cells
    // stay empty.
    grdSymbols->setRowCount(int((codes.size() + Columns - 1) / Columns));
    grdSymbols->horizontalHeader()->hide();
    grdSymbols->verticalHeader()->hide();
    grdSymbols->horizontalHeader()->setDefaultSectionSize(24);
    grdSymbols->verticalHeader()->setDefaultSectionSize(24);
    grdSymbols->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdSymbols->setSelectionMode(QAbstractItemView::SingleSelection);
    for (qsizetype i = 0; i < codes.size(); ++i) {
        auto *item = new QTableWidgetItem(QString(QChar(codes.at(i))));
        item->setTextAlignment(Qt::AlignCenter);
        // The code in four or more upper-case hex digits, for example 0xE9 shows "U+00E9".
        item->setToolTip(
            QStringLiteral("U+%1").arg(int(codes.at(i)), 4, 16, QLatin1Char('0')).toUpper());
        // Fills row by row; for example, code index 20 lands in row 1, column 4.
        grdSymbols->setItem(int(i / Columns), int(i % Columns), item);
    }
    grdSymbols->setFont(cmbFont->currentFont());
    // The grid's font follows the combo, so the characters are redrawn in each font chosen.
    connect(cmbFont, &QFontComboBox::currentFontChanged, grdSymbols, &QWidget::setFont);
    connect(grdSymbols, &QTableWidget::itemDoubleClicked, this, &QDialog::accept);
    layout->addWidget(grdSymbols);
    okCancel(this, layout);
    resize(480, 360);
}

// An empty string when no cell is current or the current cell has no item.
QString TfrmSymbol::symbol() const
{
    const QTableWidgetItem *item = grdSymbols->currentItem();
    return item ? item->text() : QString();
}

QString TfrmSymbol::family() const
{
    return cmbFont->currentFont().family();
}

// textFixed makes the link text read-only; only the target can then change.
TfrmHyperlink::TfrmHyperlink(const QString &text, bool textFixed, const QString &target,
                             QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmHyperlink"));
    setWindowTitle(tr("Hypertext Link"));
    TTitleFit::apply(this);
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    edtText = new QLineEdit(text, this);
    edtText->setObjectName(QStringLiteral("edtText"));
    edtText->setReadOnly(textFixed);
    edtTarget = new QLineEdit(target, this);
    edtTarget->setObjectName(QStringLiteral("edtTarget"));
    edtTarget->setPlaceholderText(QStringLiteral("https://"));
    form->addRow(tr("&Text:"), edtText);
    form->addRow(tr("&Link to:"), edtTarget);
    layout->addLayout(form);
    QDialogButtonBox *buttons = okCancel(this, layout);
    QPushButton *ok = buttons->button(QDialogButtonBox::Ok);
    // OK is enabled only while the target has something besides white space. The first call sets
    // this for the starting target.
    auto update = [this, ok] { ok->setEnabled(!edtTarget->text().trimmed().isEmpty()); };
    connect(edtTarget, &QLineEdit::textChanged, this, update);
    update();
}

// Five exclusive choices; each button's index is the value mode() returns.
TfrmCharCase::TfrmCharCase(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCharCase"));
    setWindowTitle(tr("Character Case"));
    TTitleFit::apply(this);
    auto *layout = new QVBoxLayout(this);
    const QString texts[] = {tr("&lower case"), tr("&UPPER CASE"), tr("&Title Case"),
                             tr("&Sentence case."), tr("t&OGGLE cASE")};
    for (int i = 0; i < 5; ++i) {
        rbCase[i] = new QRadioButton(texts[i], this);
        rbCase[i]->setObjectName(QStringLiteral("rbCase%1").arg(i));
        layout->addWidget(rbCase[i]);
    }
    rbCase[0]->setChecked(true);
    okCancel(this, layout);
}

int TfrmCharCase::mode() const
{
    // Returns the first checked index; 0 when none is checked.
    for (int i = 0; i < 5; ++i)
        if (rbCase[i]->isChecked())
            return i;
    return 0;
}

// Columns range from 1 to 63 and rows from 1 to 1000; both start at 2.
TfrmInsertTable::TfrmInsertTable(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmInsertTable"));
    setWindowTitle(tr("Insert Table"));
    TTitleFit::apply(this);
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    spnColumns = new QSpinBox(this);
    spnColumns->setObjectName(QStringLiteral("spnColumns"));
    spnColumns->setRange(1, 63);
    spnColumns->setValue(2);
    spnRows = new QSpinBox(this);
    spnRows->setObjectName(QStringLiteral("spnRows"));
    spnRows->setRange(1, 1000);
    spnRows->setValue(2);
    form->addRow(tr("Number of &columns:"), spnColumns);
    form->addRow(tr("Number of &rows:"), spnRows);
    layout->addLayout(form);
    okCancel(this, layout);
}

// The grid plus one pixel for the last cell's border, and a 20-pixel caption strip below it. Mouse
// tracking makes moves arrive with no button pressed.
TTableSizePicker::TTableSizePicker(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TableSizePicker"));
    setMouseTracking(true);
    setFixedSize(GridColumns * CellSize + 1, GridRows * CellSize + 20);
}

// Both counts are clamped to the grid; 0 in either means nothing is chosen.
void TTableSizePicker::choose(int rows, int columns)
{
    m_rows = qBound(0, rows, GridRows);
    m_columns = qBound(0, columns, GridColumns);
    update();
}

// Each cell is 2 pixels smaller than its step, which leaves gaps. The top-left m_rows by m_columns
// block is highlighted.
void TTableSizePicker::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().base());
    for (int r = 0; r < GridRows; ++r) {
        for (int c = 0; c < GridColumns; ++c) {
            const QRect cell(c * CellSize, r * CellSize, CellSize - 2, CellSize - 2);
            p.fillRect(cell,
                       r < m_rows && c < m_columns ? palette().highlight() : palette().base());
            p.setPen(palette().color(QPalette::Mid));
            p.drawRect(cell);
        }
    }
    p.setPen(palette().color(QPalette::Text));
    // The caption gives columns first, for example "3 x 2 Table" for 2 rows of 3 columns. It reads
    // "Cancel" when nothing is chosen.
    p.drawText(QRect(0, GridRows * CellSize, width(), 20), Qt::AlignCenter,
               m_rows && m_columns ? tr("%1 x %2 Table").arg(m_columns).arg(m_rows) : tr("Cancel"));
}

// Integer division plus one turns a position into counts, so any y from 0 to CellSize - 1 means
// one row. A point outside the widget or in the caption strip chooses nothing.
void TTableSizePicker::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    if (!rect().contains(at) || at.y() >= GridRows * CellSize)
        choose(0, 0);
    else
        choose(at.y() / CellSize + 1, at.x() / CellSize + 1);
}

// Recomputes from the release point, so releasing over the caption or outside emits nothing.
// picked fires only with both counts above 0.
void TTableSizePicker::mouseReleaseEvent(QMouseEvent *event)
{
    mouseMoveEvent(event);
    if (m_rows > 0 && m_columns > 0)
        emit picked(m_rows, m_columns);
}

// Labels each format name; any name not listed gets the template-content label. m_formats is kept
// so a row index maps back to its name.
TfrmPasteSpecial::TfrmPasteSpecial(const QStringList &formats, QWidget *parent)
    : QDialog(parent), m_formats(formats)
{
    setObjectName(QStringLiteral("frmPasteSpecial"));
    setWindowTitle(tr("Paste Special"));
    TTitleFit::apply(this);
    auto *layout = new QVBoxLayout(this);
    lstFormats = new QListWidget(this);
    lstFormats->setObjectName(QStringLiteral("lstFormats"));
    for (const QString &format : formats) {
        QString text = format;
        if (format == QLatin1String("text/plain"))
            text = tr("Plain text");
        else if (format == QLatin1String("text/html"))
            text = tr("Formatted text (HTML)");
        else if (format == QLatin1String("image"))
            text = tr("Picture");
        else
            text = tr("Vantero template content");
        lstFormats->addItem(text);
    }
    // On an empty list this selects nothing, and currentRow stays -1.
    lstFormats->setCurrentRow(0);
    layout->addWidget(lstFormats);
    okCancel(this, layout);
    connect(lstFormats, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
}

QString TfrmPasteSpecial::format() const
{
    // QList::value gives an empty string for -1 or any other row out of range.
    return m_formats.value(lstFormats->currentRow());
}
