#include "TfrmLabel.h"

#include "FieldTag.h"
#include "PageLayout.h"
#include "ShrinkToFitRow.h"
#include "TTitleFit.h"
#include "ui_TfrmLabel.h"
#include <QHBoxLayout>
#include <QDoubleSpinBox>
#include <QCheckBox>

#include "FieldGuard.h"
#include "FormatParams.h"
#include "GlabelsImport.h"
#include "GridPreview.h"
#include "MyStringList.h"
#include "NumberText.h"
#include "TextDocumentConverter.h"
#include "TfrmLabelName.h"
#include "UserPrompts.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QPageSize>
#include <QPainter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFrame>
#include <QTextTable>

#include <algorithm>
#include <array>
#include <cmath>

int LabelDiagClicks = 0;

namespace {

// The papers listed when no printer says which it has.
constexpr QPageSize::PageSizeId StandardPapers[] = {
    QPageSize::A4,         QPageSize::Letter,     QPageSize::Legal,     QPageSize::A3,
    QPageSize::A5,         QPageSize::B5,         QPageSize::Executive, QPageSize::EnvelopeDL,
    QPageSize::EnvelopeC5, QPageSize::Envelope10, QPageSize::Tabloid,
};

QString plainNumber(double value, int decimals = 3)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    QString text = locale.toString(value, 'f', decimals);
    const QString point = locale.decimalPoint();
    if (text.contains(point)) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(point))
            text.chop(point.size());
    }
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

// Inches show one more decimal than millimetres: a thousandth of an inch is a quarter of a
// tenth of a millimetre, and sheets measured in sixteenths need the fourth place (0.1875).
constexpr int InchDecimals = 4;

// The paper list's entry for a paper of its own (a roll label's page): code 256 with the size
// beside it, added when the list does not hold that size yet.
constexpr int PaperSizeRole = Qt::UserRole + 1;
int ownPaperItem(QComboBox *list, QSizeF mm)
{
    for (int i = 0; i < list->count(); ++i) {
        if (list->itemData(i).toInt() == DmPaperUser &&
            list->itemData(i, PaperSizeRole).toSizeF() == mm)
            return i;
    }
    list->addItem(TPageSettings::customPaperName(mm), DmPaperUser);
    list->setItemData(list->count() - 1, mm, PaperSizeRole);
    return list->count() - 1;
}

double roundTo(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    return std::nearbyint(value * scale) / scale;
}

// Whether a length is a whole number of thousandths of its unit, so that the grid's list
// holds it without a fraction.
bool wholeThousandths(double value)
{
    const double thousandths = value * 1000;
    return std::fabs(thousandths - std::nearbyint(thousandths)) < 1e-6;
}

// A grid length in thousandths of its unit: whole where it is, else with the fraction that
// keeps it (read as a number, so older readers round it to a thousandth).
QString thousandthsText(double value)
{
    const double thousandths = value * 1000;
    if (std::fabs(thousandths - std::nearbyint(thousandths)) < 1e-6)
        return QString::number(qint64(std::nearbyint(thousandths)));
    QString text = QString::number(roundTo(thousandths, 6), 'f', 6);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    return text;
}

// Search text and typed words alike: lower case, "25.4 x 48.5 mm" as "25.4x48.5mm" and a
// decimal comma as a point, so that a size matches however it is typed.
QString searchForm(QString text)
{
    static const QRegularExpression decimalComma(QStringLiteral("(\\d),(\\d)"));
    static const QRegularExpression times(QStringLiteral("(?<=[\\d.])\\s*x\\s*(?=[\\d.])"));
    static const QRegularExpression unit(QStringLiteral("(\\d)\\s+(mm|in)\\b"));
    text = text.toLower();
    text.replace(QChar(0x00D7), QLatin1Char('x'));
    text.replace(decimalComma, QStringLiteral("\\1.\\2"));
    text.replace(times, QStringLiteral("x"));
    text.replace(unit, QStringLiteral("\\1\\2"));
    return text.simplified();
}

// A length for the search text: to a tenth of a millimetre, and to the thousandth where that
// differs, so that both "66.7" and "66.675" find a 66.675 mm label.
QStringList searchLengths(double mm)
{
    QStringList texts{QString::number(roundTo(mm, 1))};
    const QString exact = QString::number(roundTo(mm, 3));
    if (!texts.contains(exact))
        texts.append(exact);
    return texts;
}

// The width a combo box needs to show each of texts whole.
int comboWidthFor(QComboBox *box, const QStringList &texts)
{
    int widest = 0;
    for (const QString &text : texts)
        widest = qMax(widest, box->fontMetrics().horizontalAdvance(text));
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    return box->style()
        ->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(widest, box->fontMetrics().height()),
                           box)
        .width();
}

double numberOf(const QString &text)
{
    return tryStrToFloat(text.trimmed()).value_or(0);
}

// The explanatory picture: where each of the dialog's lengths lies on a sheet.
QPixmap explanationPicture(QSize size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QFont font = p.font();
    font.setPixelSize(11);
    p.setFont(font);
    const QRectF sheet(30, 30, size.width() - 40, size.height() - 40);
    p.setPen(QPen(Qt::darkGray, 1));
    p.drawLine(sheet.topLeft(), sheet.topRight());
    p.drawLine(sheet.topLeft(), sheet.bottomLeft());
    const double w = 90, h = 60, gx = 16, gy = 14, top = 34, left = 26, pad = 8;
    p.setPen(QPen(Qt::black, 1));
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 2; ++c) {
            const QRectF label(sheet.left() + left + c * (w + gx), sheet.top() + top + r * (h + gy),
                               w, h);
            p.setBrush(Qt::white);
            p.drawRoundedRect(label, 4, 4);
            if (r == 0 && c == 0) {
                p.setPen(QPen(Qt::gray, 1, Qt::DotLine));
                p.setBrush(Qt::NoBrush);
                p.drawRect(label.adjusted(pad, pad, -pad, -pad));
                p.setPen(QPen(Qt::black, 1));
            }
        }
    }
    auto arrow = [&p](QPointF a, QPointF b, const QString &text, QPointF at) {
        p.setPen(QPen(Qt::blue, 1));
        p.drawLine(a, b);
        p.drawEllipse(a, 1.5, 1.5);
        p.drawEllipse(b, 1.5, 1.5);
        p.setPen(Qt::black);
        p.drawText(at, text);
    };
    const double x0 = sheet.left() + left, y0 = sheet.top() + top;
    arrow({x0 + 20, sheet.top()}, {x0 + 20, y0},
          QCoreApplication::translate("TfrmLabel", "Page Top"), {x0 + 24, sheet.top() + 20});
    arrow({sheet.left(), y0 + h + gy / 2}, {x0, y0 + h + gy / 2},
          QCoreApplication::translate("TfrmLabel", "Page Left"),
          {sheet.left() - 26, y0 + h + gy / 2 + 14});
    arrow({x0 + w + gx / 2, y0}, {x0 + w + gx / 2, y0 + h},
          QCoreApplication::translate("TfrmLabel", "Height"), {x0 + w + gx / 2 - 16, y0 - 4});
    arrow({x0, y0 + 2 * h + gy + 8}, {x0 + w, y0 + 2 * h + gy + 8},
          QCoreApplication::translate("TfrmLabel", "Width"),
          {x0 + w / 2 - 14, y0 + 2 * h + gy + 22});
    arrow({x0 + 30, y0 + h}, {x0 + 30, y0 + h + gy},
          QCoreApplication::translate("TfrmLabel", "Vertical"), {x0 + 34, y0 + h + gy - 3});
    arrow({x0 + w, y0 + 2 * h + gy - 10}, {x0 + w + gx, y0 + 2 * h + gy - 10},
          QCoreApplication::translate("TfrmLabel", "Horizontal"),
          {x0 + w + gx + 4, y0 + 2 * h + gy + 22});
    p.setPen(Qt::darkGray);
    p.drawText(QPointF(x0 + pad + 2, y0 + pad + 14),
               QCoreApplication::translate("TfrmLabel", "Label"));
    return pixmap;
}

} // namespace

QTextTable *findLabelGridTable(QTextEdit *editor)
{
    for (QTextFrame *frame : editor->document()->rootFrame()->childFrames()) {
        auto *table = qobject_cast<QTextTable *>(frame);
        if (table &&
            TFieldTag(table->format().stringProperty(TextProperty::Tag)).kind() == tkLabelGrid)
            return table;
    }
    return nullptr;
}

QList<TPaper> TfrmLabel::printerPapers()
{
    QList<TPaper> papers;
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    QList<QPageSize> sizes = printer.isNull() ? QList<QPageSize>() : printer.supportedPageSizes();
    if (sizes.isEmpty()) {
        for (QPageSize::PageSizeId id : StandardPapers)
            sizes.append(QPageSize(id));
    }
    for (const QPageSize &size : sizes) {
        const int code = size.windowsId();
        if (code > 0)
            papers.append({size.name(), code});
    }
    return papers;
}

TfrmLabel::TfrmLabel(const TCatalogueFiles &catalogue, const TPageSettings &page,
                     bool &unitsInInches, QWidget *parent)
    : QDialog(parent), ui(new Ui::TfrmLabel), m_catalogue(catalogue), m_page(page),
      m_unitsInInches(unitsInInches), m_papers(printerPapers())
{
    ui->setupUi(this);
    // Text that does not fit a label may shrink, down to a smallest size.
    const TShrinkToFitRow shrinkRow(this, tr("Shrink text to fit the label, down to"), tr(" pt"),
                                    DefaultShrinkToFitPoints);
    m_shrink = shrinkRow.check;
    m_shrink->setObjectName(QStringLiteral("chkShrink"));
    m_shrinkPoints = shrinkRow.points;
    ui->groupsLayout->addLayout(shrinkRow.layout);
    TTitleFit::apply(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Opens at the designed 582 by 402 at least; never smaller than the layout needs.
    resize(sizeHint().expandedTo(QSize(582, 402)));
    m_caption = windowTitle();
    connect(ui->cbLabelsBuilt, &QComboBox::activated, this, &TfrmLabel::cbLabelsBuiltClick);
    connect(ui->eSearch, &QLineEdit::textChanged, this, &TfrmLabel::eSearchChange);
    connect(ui->rbInches, &QRadioButton::clicked, this, &TfrmLabel::rgInMMClick);
    connect(ui->rbMM, &QRadioButton::clicked, this, &TfrmLabel::rgInMMClick);
    connect(ui->cmbOrientation, &QComboBox::activated, this, &TfrmLabel::cmbOrientationClick);
    connect(ui->OkBtn, &QPushButton::clicked, this, &TfrmLabel::OkBtnClick);
    connect(ui->CancelBtn, &QPushButton::clicked, this, &TfrmLabel::CancelBtnClick);
    connect(ui->btnSave, &QPushButton::clicked, this, &TfrmLabel::btnSaveClick);
    connect(ui->btnImport, &QPushButton::clicked, this, &TfrmLabel::btnImportClick);
    for (int i = TopMargin; i <= HSpacing; ++i) {
        const auto index = MeasureIndex(i);
        connect(box(index), &QLineEdit::editingFinished, this,
                [this, index] { measureExit(index); });
    }
    for (MeasureIndex index : {LabelHeight, VSpacing, CellPadding}) {
        connect(box(index), &QLineEdit::textChanged, this, [this, index] { measureChange(index); });
    }
    ui->Image1->installEventFilter(this);
    ui->Panel1->installEventFilter(this);
    ui->cbLabelsBuilt->installEventFilter(this);
    FormCreate();
}

TfrmLabel::~TfrmLabel()
{
    // FormDestroy: the five double-clicks must fall within one opening.
    if (LabelDiagClicks < 5)
        LabelDiagClicks = 0;
    delete ui;
}

void TfrmLabel::FormCreate()
{
    TScreenResolution::readFromScreen();
    ui->cmbOrientation->addItems({tr("Portrait"), tr("Landscape")});
    LoadCatalogue();
    m_explanation = explanationPicture(ui->Image1->minimumSize());
    ui->Image1->setPixmap(m_explanation);
    if (LabelDiagClicks > 1) {
        ui->Label2->setVisible(!ui->Label2->isVisibleTo(this));
        ui->Label11->setVisible(!ui->Label11->isVisibleTo(this));
    }
}

void TfrmLabel::LoadCatalogue()
{
    const QStringList problems = m_catalogue.load();
    indexSearchTexts();
    fillSheetList();
    fitToContents();
    if (!problems.isEmpty())
        showError(problems.join(QLatin1String("\r\n")));
}

void TfrmLabel::indexSearchTexts()
{
    m_searchTexts.clear();
    for (int i = 0; i < int(m_catalogue.entries().size()); ++i) {
        QString text = m_catalogue.entries()[size_t(i)].name;
        if (const auto fields = m_catalogue.entryFields(i)) {
            const TLabelSheet sheet = TLabelSheet::fromFields(*fields);
            for (const QString &width : searchLengths(sheet.labelWidth)) {
                for (const QString &height : searchLengths(sheet.labelHeight)) {
                    text += QStringLiteral(" %1x%2mm %2x%1mm").arg(width, height);
                }
            }
        }
        m_searchTexts.append(searchForm(text));
    }
}

void TfrmLabel::fillSheetList()
{
    QComboBox *list = ui->cbLabelsBuilt;
    const int chosen = list->currentIndex() > 0 ? list->currentData().toInt() : -1;
    const QStringList words =
        searchForm(ui->eSearch->text()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QSignalBlocker quiet(list);
    list->clear();
    list->addItem(tr("Click to select"), -1);
    const std::vector<TCatalogueEntry> &entries = m_catalogue.entries();
    for (int i = 0; i < int(entries.size()); ++i) {
        const QString &text = m_searchTexts.at(i);
        const bool match = std::all_of(words.begin(), words.end(), [&text](const QString &word) {
            return text.contains(word);
        });
        if (match)
            list->addItem(entries[size_t(i)].name, i);
    }
    if (entries.empty())
        list->setItemText(0, tr("No Labels defined"));
    else if (list->count() == 1)
        list->setItemText(0, tr("No label sheet matches the search"));
    const int again = chosen >= 0 ? list->findData(chosen) : -1;
    list->setCurrentIndex(again > 0 ? again : 0);
}

void TfrmLabel::eSearchChange()
{
    fillSheetList();
}

void TfrmLabel::fitToContents()
{
    // The lists are as wide as their longest entries, searched or not: a combo box sizes itself
    // only to what it holds at the moment, and lets the layout squeeze it below that. The
    // dialog's minimum is left to its layout, which keeps it current as the lists change.
    QStringList sheets{ui->cbLabelsBuilt->itemText(0)};
    for (const TCatalogueEntry &entry : m_catalogue.entries())
        sheets << entry.name;
    QStringList papers;
    for (int i = 0; i < ui->cmbSize->count(); ++i)
        papers << ui->cmbSize->itemText(i);
    const QScreen *screen = this->screen();
    const int widest = screen ? screen->availableGeometry().width() * 2 / 3 : QWIDGETSIZE_MAX;
    ui->cbLabelsBuilt->setMinimumWidth(qMin(widest, comboWidthFor(ui->cbLabelsBuilt, sheets)));
    ui->cmbSize->setMinimumWidth(qMin(widest, comboWidthFor(ui->cmbSize, papers)));
}

QLineEdit *TfrmLabel::box(MeasureIndex index) const
{
    switch (index) {
    case TopMargin:
        return ui->eTopMargin;
    case LeftMargin:
        return ui->eLeftMargin;
    case CellPadding:
        return ui->eCellPadding;
    case LabelHeight:
        return ui->eLabelHeight;
    case LabelWidth:
        return ui->eLabelWidth;
    case VSpacing:
        return ui->eVSpacing;
    case HSpacing:
        break;
    }
    return ui->eHSpacing;
}

void TfrmLabel::SetMeasure(MeasureIndex index, const QString &text, bool thousandths)
{
    double number = numberOf(text);
    if (thousandths) {
        // Lengths from the grid and the catalogue are the sheet's own: kept exact.
        number /= 1000;
        setExactMeasure(index, m_inches ? number * 25.4 : number);
        return;
    }
    // What is typed counts to the digits a box shows.
    setExactMeasure(index,
                    m_inches ? roundTo(number, InchDecimals) * 25.4 : roundThousandths(number));
}

void TfrmLabel::setExactMeasure(MeasureIndex index, double mm)
{
    Measure &m = m_measures[size_t(index)];
    m.exactMM = std::isfinite(mm) ? mm : 0;
    m.mm = roundThousandths(m.exactMM);
    m.inches = roundTo(m.exactMM / 25.4, InchDecimals);
    m.pixels = m_inches ? inchesToPixels(m.exactMM / 25.4) : mmToPixels(m.exactMM);
}

double TfrmLabel::valueInUnit(MeasureIndex index) const
{
    const Measure &m = m_measures[size_t(index)];
    return m_inches ? m.inches : m.mm;
}

QString TfrmLabel::shownText(MeasureIndex index) const
{
    return plainNumber(valueInUnit(index), m_inches ? InchDecimals : 3);
}

void TfrmLabel::ShowMeasures()
{
    for (int i = TopMargin; i <= HSpacing; ++i) {
        QLineEdit *edit = box(MeasureIndex(i));
        const QSignalBlocker quiet(edit);
        edit->setText(shownText(MeasureIndex(i)));
    }
}

void TfrmLabel::setUnit(bool inches)
{
    m_inches = inches;
    (inches ? ui->rbInches : ui->rbMM)->setChecked(true);
}

bool TfrmLabel::PrepareLabels(QTextEdit *editor, double top, double left)
{
    if (!m_page.hasDeviceMode)
        return false;
    m_editing = false;
    ui->cmbSize->clear();
    for (const TPaper &paper : m_papers)
        ui->cmbSize->addItem(paper.name, paper.code);
    int paper = m_page.hasCustomPaper() ? ownPaperItem(ui->cmbSize, m_page.customPaperMM)
                                        : ui->cmbSize->findData(m_page.paperCode);
    if (paper < 0) {
        // The page's own paper stays selectable even when the list does not offer it.
        const QPageSize::PageSizeId id = QPageSize::id(m_page.paperCode);
        ui->cmbSize->addItem(id == QPageSize::Custom ? tr("Paper code %1").arg(m_page.paperCode)
                                                     : QPageSize::name(id),
                             m_page.paperCode);
        paper = ui->cmbSize->count() - 1;
    }
    ui->cmbSize->setCurrentIndex(paper);
    fitToContents();
    m_orientation = m_page.landscape ? 1 : 0;
    ui->cmbOrientation->setCurrentIndex(m_orientation);

    m_editor = editor;
    ui->OkBtn->setEnabled(!editor->isReadOnly());

    setUnit(false);
    setExactMeasure(TopMargin, top);
    setExactMeasure(LeftMargin, left);

    m_grid = findLabelGridTable(editor);
    if (m_grid) {
        const TFieldTag tag(m_grid->format().stringProperty(TextProperty::Tag));
        const TMyStringList items = TMyStringList::fromDelimitedText(tag.data());
        if (items.size() == 8) {
            setUnit(strToIntDef(items.at(0), 1) == TLabelGridList::Inches);
            ui->eRows->setText(items.at(1));
            ui->eColumns->setText(items.at(2));
            SetMeasure(CellPadding, items.at(3), true);
            SetMeasure(VSpacing, items.at(4), true);
            SetMeasure(HSpacing, items.at(5), true);
            SetMeasure(LabelHeight, items.at(6), true);
            SetMeasure(LabelWidth, items.at(7), true);
            m_editing = true;
            setWindowTitle(m_caption + QStringLiteral(" - ") + tr("Editing"));
        }
    }
    setUnit(m_unitsInInches);
    if (!m_editing) {
        m_grid = nullptr;
        ui->eRows->setText(QStringLiteral("1"));
        ui->eColumns->setText(QStringLiteral("1"));
        for (MeasureIndex index : {CellPadding, VSpacing, HSpacing, LabelHeight, LabelWidth})
            m_measures[size_t(index)] = Measure{};
        setWindowTitle(m_caption + QStringLiteral(" - ") + tr("Inserting"));
    }
    ShowMeasures();
    return true;
}

void TfrmLabel::measureExit(MeasureIndex index)
{
    QLineEdit *edit = box(index);
    // Leaving a box unchanged keeps the exact length behind the rounded digits.
    if (edit->text() != shownText(index))
        SetMeasure(index, edit->text(), false);
    const QSignalBlocker quiet(edit);
    edit->setText(shownText(index));
}

void TfrmLabel::rgInMMClick()
{
    // Only the shown unit changes: the lengths are held in both.
    m_inches = ui->rbInches->isChecked();
    ShowMeasures();
}

void TfrmLabel::cmbOrientationClick(int index)
{
    // Choosing the orientation the lengths already stand in turns nothing.
    if (index == m_orientation || index < 0)
        return;
    m_orientation = index;
    const QString rows = ui->eRows->text();
    ui->eRows->setText(ui->eColumns->text());
    ui->eColumns->setText(rows);
    for (const auto &[a, b] : {std::pair{TopMargin, LeftMargin}, std::pair{VSpacing, HSpacing},
                               std::pair{LabelHeight, LabelWidth}}) {
        // A box typed into but not left yet counts as typed.
        measureExit(a);
        measureExit(b);
        std::swap(m_measures[size_t(a)], m_measures[size_t(b)]);
    }
    ShowMeasures();
}

void TfrmLabel::cbLabelsBuiltClick(int index)
{
    // The list may be narrowed by the search: each entry knows its place in the catalogue.
    const int entry = index > 0 ? ui->cbLabelsBuilt->itemData(index).toInt() : -1;
    if (entry < 0)
        return;
    const auto fields = m_catalogue.entryFields(entry);
    if (!fields) {
        showError(m_catalogue.damagedEntryMessage(entry));
        return;
    }
    const TLabelSheet sheet = TLabelSheet::fromFields(*fields);
    setUnit(false);
    ui->cmbSize->setCurrentIndex(sheet.paperCode == DmPaperUser && !sheet.customPaperMM.isEmpty()
                                     ? ownPaperItem(ui->cmbSize, sheet.customPaperMM)
                                     : ui->cmbSize->findData(sheet.paperCode));
    const int orientation =
        sheet.orientation == 0 || sheet.orientation == 1 ? sheet.orientation : -1;
    ui->cmbOrientation->setCurrentIndex(orientation);
    if (orientation >= 0)
        m_orientation = orientation;
    ui->eRows->setText(sheet.rows);
    ui->eColumns->setText(sheet.columns);
    SetMeasure(TopMargin, fields->at(5), true);
    SetMeasure(LeftMargin, fields->at(6), true);
    SetMeasure(CellPadding, fields->at(7), true);
    SetMeasure(LabelHeight, fields->at(8), true);
    SetMeasure(LabelWidth, fields->at(9), true);
    SetMeasure(VSpacing, fields->at(10), true);
    SetMeasure(HSpacing, fields->at(11), true);
    setUnit(m_unitsInInches);
    ShowMeasures();
    drawPreview();
}

void TfrmLabel::drawPreview()
{
    const QSize surface = ui->Image1->contentsRect().size().expandedTo(ui->Image1->minimumSize());
    QImage image(surface, QImage::Format_RGB32);
    image.fill(Qt::white);
    TGridSpec grid;
    grid.left = 5;
    grid.top = 5;
    grid.rows = qMax(1, strToIntDef(ui->eRows->text(), 1));
    grid.columns = qMax(1, strToIntDef(ui->eColumns->text(), 1));
    grid.hGap = measure(HSpacing).pixels;
    grid.vGap = measure(VSpacing).pixels;
    grid.labelWidth = measure(LabelWidth).pixels;
    grid.labelHeight = measure(LabelHeight).pixels;
    QPainter painter(&image);
    int scale = 0;
    DrawGridPreview(painter, grid, false, surface, scale, QPoint());
    painter.end();
    ui->Image1->setPixmap(QPixmap::fromImage(image));
}

void TfrmLabel::cbLabelsBuiltExit()
{
    ui->Image1->setPixmap(m_explanation);
}

void TfrmLabel::showError(const QString &text)
{
    TUserPrompts::current().message(TUserPrompts::Error, text, TUserPrompts::Ok, TUserPrompts::Ok);
}

void TfrmLabel::OkBtnClick()
{
    const int rows = strToIntDef(ui->eRows->text(), 0);
    if (rows <= 0) {
        showError(tr("Rows must be greater than 0"));
        return;
    }
    const int columns = strToIntDef(ui->eColumns->text(), 0);
    if (columns <= 0) {
        showError(tr("Columns must be greater than 0"));
        return;
    }
    if (measure(LabelHeight).pixels <= 0) {
        showError(tr("Label Height must be greater than 0"));
        return;
    }
    if (measure(LabelWidth).pixels <= 0) {
        showError(tr("Label Width must be greater than 0"));
        return;
    }

    // A paper or orientation the list does not show leaves the printer's as it is.
    if (ui->cmbSize->currentIndex() >= 0) {
        m_page.paperCode = ui->cmbSize->currentData().toInt();
        m_page.customPaperMM = ui->cmbSize->currentData(PaperSizeRole).toSizeF();
    }
    if (ui->cmbOrientation->currentIndex() >= 0)
        m_page.landscape = ui->cmbOrientation->currentIndex() == 1;
    m_unitsInInches = m_inches;
    const double top = measure(TopMargin).exactMM;
    const double left = measure(LeftMargin).exactMM;
    // The bottom and right margins stay just inside the top and left ones.
    const double step = m_inches ? 0.04 * 25.4 : 1;
    m_page.topMarginMM = qMax(0.0, top);
    m_page.leftMarginMM = qMax(0.0, left);
    m_page.bottomMarginMM = qMax(0.0, top - step);
    m_page.rightMarginMM = qMax(0.0, left - step);

    {
        const TFieldGuardSuspension suspended;
        m_editor->moveCursor(QTextCursor::Start);
    }
    if (m_editing && m_grid)
        reshapeGrid(rows, columns);
    else
        insertGrid(rows, columns);
    accept();
}

void TfrmLabel::CancelBtnClick()
{
    reject();
}

double TfrmLabel::shrinkToFit() const
{
    return m_shrink->isChecked() ? m_shrinkPoints->value() : 0;
}

void TfrmLabel::setShrinkToFit(double points)
{
    m_shrink->setChecked(points > 0);
    if (points > 0)
        m_shrinkPoints->setValue(points);
}

void TfrmLabel::BuildGridTag(int rows, int columns)
{
    // The list holds one unit for all five lengths: the one shown when every length is whole
    // thousandths of it, else the other one when they are there (a millimetre sheet edited in
    // inches stays in micrometres), else the one shown with fractions.
    const std::array<MeasureIndex, 5> lengths{CellPadding, VSpacing, HSpacing, LabelHeight,
                                              LabelWidth};
    auto wholeIn = [&](bool inches) {
        for (MeasureIndex index : lengths) {
            const double mm = measure(index).exactMM;
            if (!wholeThousandths(inches ? mm / 25.4 : mm))
                return false;
        }
        return true;
    };
    const bool inches = wholeIn(m_inches) ? m_inches : wholeIn(!m_inches) ? !m_inches : m_inches;
    auto thousandths = [&](MeasureIndex index) {
        const double mm = measure(index).exactMM;
        return thousandthsText(inches ? mm / 25.4 : mm);
    };
    const TMyStringList items{
        QString::number(inches ? TLabelGridList::Inches : TLabelGridList::Millimetres),
        QString::number(rows),
        QString::number(columns),
        thousandths(CellPadding),
        rows < 2 ? QStringLiteral("0") : thousandths(VSpacing),
        columns < 2 ? QStringLiteral("0") : thousandths(HSpacing),
        thousandths(LabelHeight),
        thousandths(LabelWidth),
    };
    m_gridTag.build(tkLabelGrid, 1, items.delimitedText(), raNone);
}

void TfrmLabel::FormatGrid(QTextTable *table, int rows, int columns)
{
    QTextDocument &doc = *m_editor->document();
    const int padding = measure(CellPadding).pixels;
    // A padding wider than the label leaves no room, never a negative size (which the document
    // would read as a share of the page).
    const double cellWidth = qMax(1, measure(LabelWidth).pixels - 2 * padding);
    const double cellHeight = qMax(1, measure(LabelHeight).pixels - 2 * padding);

    QTextTableFormat tf = table->format();
    tf.setCellPadding(padding);
    tf.setCellSpacing(columns > 1 ? measure(HSpacing).pixels : 0);
    tf.setProperty(TextProperty::TableVSpacing, double(rows > 1 ? measure(VSpacing).pixels : 0));
    tf.setBorder(0);
    tf.setProperty(TextProperty::TableCellBorder, 0.0);
    tf.setBorderBrush(QColor(Qt::black));
    tf.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    tf.clearBackground();
    tf.setHeaderRowCount(0);
    tf.setWidth(QTextLength());
    tf.setColumnWidthConstraints(
        QList<QTextLength>(columns, QTextLength(QTextLength::FixedLength, cellWidth)));
    if (!tf.hasProperty(TextProperty::ItemId))
        tf.setProperty(TextProperty::ItemId, takeItemId(doc));
    tf.setProperty(TextProperty::StyleNo, int(StyleTable));
    if (!tf.hasProperty(TextProperty::ParaNo))
        tf.setProperty(TextProperty::ParaNo, 0);
    table->setFormat(tf);

    for (int r = 0; r < table->rows(); ++r) {
        for (int c = 0; c < table->columns(); ++c) {
            QTextTableCell cell = table->cellAt(r, c);
            if (cell.row() != r || cell.column() != c)
                continue;
            QTextTableCellFormat cf = cell.format().toTableCellFormat();
            if (!cf.hasProperty(TextProperty::ItemId))
                cf.setProperty(TextProperty::ItemId, takeItemId(doc));
            cf.setProperty(TextProperty::CellBestWidth, cellWidth);
            cf.setProperty(TextProperty::CellBestHeight, cellHeight);
            cell.setFormat(cf);
        }
    }
    BuildGridTag(rows, columns);
}

namespace {

// The blocks right before and after a top-level frame.
std::pair<QTextBlock, QTextBlock> blocksAround(QTextDocument &doc, QTextFrame *frame)
{
    QTextBlock before;
    QTextBlock after;
    for (auto it = doc.rootFrame()->begin(); !it.atEnd(); ++it) {
        if (it.currentFrame() == frame) {
            ++it;
            if (!it.atEnd())
                after = it.currentBlock();
            break;
        }
        before = it.currentBlock();
    }
    return {before, after};
}

// A fresh copy of a model cell's format for a cell added to the grid.
void copyCellFormat(QTextDocument &doc, const QTextTableCell &model, QTextTableCell cell)
{
    QTextTableCellFormat cf = model.format().toTableCellFormat();
    cf.setProperty(TextProperty::ItemId, takeItemId(doc));
    cell.setFormat(cf);
    QTextCursor(cell.firstCursorPosition())
        .setBlockCharFormat(model.firstCursorPosition().blockCharFormat());
}

} // namespace

void TfrmLabel::insertGrid(int rows, int columns)
{
    QTextDocument &doc = *m_editor->document();
    QTextCursor cursor(&doc);
    cursor.movePosition(QTextCursor::Start);
    cursor.beginEditBlock();
    const QTextBlockFormat paragraph = cursor.blockFormat();
    const QTextCharFormat typing = cursor.blockCharFormat();
    QTextTable *table = cursor.insertTable(rows, columns, QTextTableFormat());
    // Inside an open edit block the frame tree is stale: the new table's neighbours are looked
    // up after closing it, and the rest joins the same undo step.
    cursor.endEditBlock();
    if (!table)
        return;
    cursor.joinPreviousEditBlock();
    const auto [before, after] = blocksAround(doc, table);
    if (after.isValid()) {
        QTextCursor afterCursor(after);
        afterCursor.setBlockFormat(paragraph);
        if (after.length() <= 1)
            afterCursor.setBlockCharFormat(typing);
    }
    if (before.isValid()) {
        QTextBlockFormat placeholder = paragraph;
        placeholder.setProperty(TextProperty::Placeholder, true);
        QTextCursor(before).setBlockFormat(placeholder);
    }
    QTextCharFormat cellText = typing;
    cellText.clearProperty(TextProperty::ItemId);
    cellText.clearProperty(TextProperty::Tag);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c)
            QTextCursor(table->cellAt(r, c).firstCursorPosition()).setBlockCharFormat(cellText);
    }
    FormatGrid(table, rows, columns);
    QTextTableFormat tf = table->format();
    tf.setProperty(TextProperty::Tag, m_gridTag.text());
    tf.setProperty(TextProperty::TableName, QStringLiteral("TblLbl"));
    table->setFormat(tf);
    applyLabelGridLayout(table, *TLabelGridList::read(m_gridTag.data()));
    cursor.endEditBlock();
    const TFieldGuardSuspension suspended;
    m_editor->setTextCursor(table->cellAt(0, 0).firstCursorPosition());
}

void TfrmLabel::reshapeGrid(int rows, int columns)
{
    QTextDocument &doc = *m_editor->document();
    QTextTable *table = m_grid;
    // The whole change undoes in one step ("Etiquetas"): one edit block and one joined to it.
    QTextCursor cursor(&doc);
    cursor.beginEditBlock();
    const int oldRows = table->rows();
    const int oldColumns = table->columns();
    if (oldRows > rows)
        table->removeRows(rows, oldRows - rows);
    else if (oldRows < rows)
        table->appendRows(rows - oldRows);
    if (oldColumns > columns)
        table->removeColumns(columns, oldColumns - columns);
    else if (oldColumns < columns)
        table->appendColumns(columns - oldColumns);
    cursor.endEditBlock();
    // The new cells are modelled on the first row and column once the table is up to date.
    cursor.joinPreviousEditBlock();
    if (oldRows < rows) {
        for (int r = oldRows; r < rows; ++r) {
            for (int c = 0; c < table->columns(); ++c)
                copyCellFormat(doc, table->cellAt(0, c), table->cellAt(r, c));
        }
    }
    if (oldColumns < columns) {
        for (int r = 0; r < table->rows(); ++r) {
            for (int c = oldColumns; c < columns; ++c)
                copyCellFormat(doc, table->cellAt(r, 0), table->cellAt(r, c));
        }
    }
    FormatGrid(table, rows, columns);
    QTextTableFormat tf = table->format();
    tf.setProperty(TextProperty::Tag, m_gridTag.text());
    table->setFormat(tf);
    applyLabelGridLayout(table, *TLabelGridList::read(m_gridTag.data()));
    cursor.endEditBlock();
}

void TfrmLabel::SaveCatalogueEntry(const QString &name)
{
    if (name.isEmpty())
        return;
    TLabelSheet sheet;
    sheet.name = name;
    // No paper chosen: the paper OK would leave in place.
    if (ui->cmbSize->currentIndex() >= 0) {
        sheet.paperCode = ui->cmbSize->currentData().toInt();
        sheet.customPaperMM = ui->cmbSize->currentData(PaperSizeRole).toSizeF();
    } else {
        sheet.paperCode = m_page.paperCode;
        sheet.customPaperMM = m_page.customPaperMM;
    }
    sheet.orientation = ui->cmbOrientation->currentIndex() >= 0 ? ui->cmbOrientation->currentIndex()
                                                                : (m_page.landscape ? 1 : 0);
    sheet.rows = ui->eRows->text();
    sheet.columns = ui->eColumns->text();
    sheet.pageTop = measure(TopMargin).exactMM;
    sheet.pageLeft = measure(LeftMargin).exactMM;
    sheet.padding = measure(CellPadding).exactMM;
    sheet.labelHeight = measure(LabelHeight).exactMM;
    sheet.labelWidth = measure(LabelWidth).exactMM;
    sheet.vDistance = measure(VSpacing).exactMM;
    sheet.hDistance = measure(HSpacing).exactMM;
    // Measures that make no sheet are neither listed nor saved.
    if (const QString fault = sheet.measureFault(); !fault.isEmpty()) {
        showError(tr("The label sheet \"%1\" cannot be saved: %2.").arg(name, fault));
        return;
    }
    try {
        m_catalogue.save(sheet);
    } catch (const Exception &error) {
        showError(error.message());
    }
    // The sheet is listed even when its file could not be written: it stays for this session.
    // A search would hide it, so the whole list shows again.
    indexSearchTexts();
    {
        const QSignalBlocker quiet(ui->eSearch);
        ui->eSearch->clear();
    }
    fillSheetList();
    fitToContents();
}

void TfrmLabel::btnSaveClick()
{
    TfrmLabelName dialog(this);
    dialog.setLabelName(ui->eRows->text() + QStringLiteral("x") + ui->eColumns->text() +
                        QStringLiteral(" ") + ui->cmbSize->currentText() + QStringLiteral(" ") +
                        ui->cmbOrientation->currentText());
    if (dialog.exec() == QDialog::Accepted)
        SaveCatalogueEntry(dialog.labelName());
}

void TfrmLabel::btnImportClick()
{
    TUserPrompts &prompts = TUserPrompts::current();
    const QString path =
        prompts.openFileName(tr("Import gLabels Templates"), QString(),
                             tr("gLabels template files (*-templates.xml *.xml);;All files (*)"));
    if (path.isEmpty())
        return;
    try {
        const TGlabelsImport result = importGlabelsTemplates(path);
        const int added = m_catalogue.addToUserFile(result.sheets);
        LoadCatalogue();
        QString text = tr("%n label sheet(s) added to your labels.", nullptr, added);
        const int known = int(result.sheets.size()) - added;
        if (known > 0)
            text += QStringLiteral("\r\n") + tr("%n already there.", nullptr, known);
        if (!result.skipped.isEmpty()) {
            text += QStringLiteral("\r\n") + tr("Left out:") + QStringLiteral("\r\n") +
                    result.skipped.join(QStringLiteral("\r\n"));
        }
        prompts.message(TUserPrompts::Information, text, TUserPrompts::Ok, TUserPrompts::Ok);
    } catch (const Exception &error) {
        showError(error.message());
    }
}

void TfrmLabel::measureChange(MeasureIndex index)
{
    if (!ui->Label11->isVisibleTo(this))
        return;
    const double value = numberOf(box(index)->text());
    ui->Label11->setText(QString::number(m_inches ? inchesToPixels(roundTo(value, InchDecimals))
                                                  : mmToPixels(roundThousandths(value))));
}

void TfrmLabel::Panel1Click()
{
    if (!ui->Label2->isVisibleTo(this))
        return;
    const auto rows = tryStrToInt(ui->eRows->text());
    if (!rows)
        return;
    const int pixels = measure(VSpacing).pixels * (*rows - 1) + *rows * measure(LabelHeight).pixels;
    const double length = valueInUnit(VSpacing) * (*rows - 1) + *rows * valueInUnit(LabelHeight);
    ui->Label11->setText(QString::number(pixels));
    ui->Label2->setText(plainNumber(length, m_inches ? InchDecimals : 3));
}

void TfrmLabel::Image1DblClick()
{
    ++LabelDiagClicks;
    if (LabelDiagClicks >= 5) {
        ui->Label2->setVisible(!ui->Label2->isVisibleTo(this));
        ui->Label11->setVisible(!ui->Label11->isVisibleTo(this));
    }
}

bool TfrmLabel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->Image1 && event->type() == QEvent::MouseButtonDblClick)
        Image1DblClick();
    else if (watched == ui->Panel1 && event->type() == QEvent::MouseButtonPress)
        Panel1Click();
    else if (watched == ui->cbLabelsBuilt && event->type() == QEvent::FocusOut &&
             static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
        cbLabelsBuiltExit(); // its own drop-down taking the focus is no leaving
    return QDialog::eventFilter(watched, event);
}
