#include "TfrmPrint.h"

#include "DocumentFile.h"
#include "FieldTag.h"
#include "FormatParams.h"
#include "LayoutThread.h"
#include "PageRenderer.h"
#include "Parameters.h"
#include "PrinterPageSettings.h"
#include "Printing.h"
#include "ProviderError.h"
#include "SameRecordHint.h"
#include "TdmDataSrc.h"
#include "TfrmCalibration.h"
#include "UserPrompts.h"

#include "ui_TfrmPrint.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Shows the wait cursor until the end of the scope, also when an error escapes.
class TWaitCursor
{
public:
    TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
    TWaitCursor(const TWaitCursor &) = delete;
    TWaitCursor &operator=(const TWaitCursor &) = delete;
};

void showError(const QString &text)
{
    TUserPrompts::current().message(TUserPrompts::Error, text, TUserPrompts::Ok, TUserPrompts::Ok);
}

QFont pixelFont(int pixels)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(pixels);
    return font;
}

} // namespace

TfrmPrint::TfrmPrint(TdmDataSrc &dataSource, const TPageSettings &page, QWidget *parent)
    : QDialog(parent), ui(new Ui::TfrmPrint), m_dataSource(dataSource), m_page(page),
      m_printer(QPrinter::HighResolution)
{
    // FormCreate.
    ui->setupUi(this);
    setFont(pixelFont(11));
    ui->Label1->setFont(pixelFont(13));
    ui->lRecords->setFont(pixelFont(16));
    setFixedSize(465, 296);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    ui->Label2->hide();
    ui->lCurLabel->hide();
    ui->Image1->setMouseTracking(true);
    ui->Image1->installEventFilter(this);
    ui->Panel1->setMouseTracking(true);
    ui->Panel1->installEventFilter(this);
    TScreenResolution::readFromScreen();
    applyToPrinter(m_page, m_printer);

    m_surface = QImage(ui->Image1->size(), QImage::Format_RGB32);
    m_surface.fill(palette().color(QPalette::Window));
    ui->Image1->setPixmap(QPixmap::fromImage(m_surface));

    connect(ui->btnPrint, &QPushButton::clicked, this,
            [this] { guarded([this] { btnPrintClick(); }); });
    connect(ui->btnEdit, &QPushButton::clicked, this,
            [this] { guarded([this] { btnEditClick(); }); });
    connect(ui->btnPrnSetup, &QPushButton::clicked, this,
            [this] { guarded([this] { btnPrnSetupClick(); }); });
    connect(ui->btnCalibrate, &QPushButton::clicked, this,
            [this] { guarded([this] { btnCalibrateClick(); }); });
    connect(ui->btnClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->btnCancel, &QPushButton::clicked, this, &TfrmPrint::btnCancelClick);
}

TfrmPrint::~TfrmPrint() = default;

template<typename F> void TfrmPrint::guarded(F &&operation)
{
    try {
        operation();
    } catch (const Exception &error) {
        // The dialog stays open; what was merged before stays usable.
        showError(error.message());
    }
}

bool TfrmPrint::Prepare(const QString &title)
{
    m_title = title;
    m_printer.setDocName(title);
    m_template = documentFromBytes(TemplateStream, title);
    m_copies.reset();
    m_mergeResult = false;
    showRecordsRead(0);
    m_engine = std::make_unique<TMergeEngine>(m_dataSource.ADOQuery1,
                                              TFormatSettings::fromLocale(QLocale::system()));
    m_prepared = m_engine->prepare(m_template);
    if (m_prepared)
        TemplateStream = documentToBytes(m_engine->preparedTemplate());
    // The grid's tag is the same before and after preparing, so an empty data source still
    // shows the sheet it would fill.
    readLabelGrid(m_prepared ? m_engine->preparedTemplate() : m_template);
    fillCopiesColumns();
    ui->btnPrint->setEnabled(true);
    ui->btnEdit->setEnabled(true);
    ui->btnCancel->setEnabled(false);
    if (m_dataSource.ParamValues.isEmpty()) {
        ui->cbParmsAskAgain->setChecked(false);
        ui->cbParmsAskAgain->setEnabled(false);
    }
    return ui->btnPrint->isEnabled();
}

void TfrmPrint::fillCopiesColumns()
{
    QComboBox *box = ui->cmbCopiesColumn;
    box->clear();
    box->addItem(tr("(each record once)"), QString());
    const TDataQuery &query = m_dataSource.ADOQuery1;
    for (int i = 0; query.active() && i < query.fieldCount(); ++i)
        box->addItem(query.fieldName(i), query.fieldName(i));
    // A column the template names but the source lacks stays chosen, so that the merge says so
    // rather than quietly merging each record once.
    const QString stored = copiesColumnOf(m_template.properties);
    if (!stored.isEmpty() && box->findData(stored, Qt::UserRole, Qt::MatchFixedString) < 0)
        box->addItem(stored, stored);
    box->setCurrentIndex(qMax(0, box->findData(stored, Qt::UserRole, Qt::MatchFixedString)));
}

QString TfrmPrint::copiesColumn() const
{
    return ui->cmbCopiesColumn->currentData().toString();
}

void TfrmPrint::readLabelGrid(const TDocument &prepared)
{
    m_startLabel = QPoint(1, 1);
    m_scale = 0;
    std::optional<TLabelGridList> layout;
    for (const TItem &item : prepared.body.items) {
        if (!item.isTable())
            continue;
        // Only the first table counts, whatever its tag.
        const TFieldTag tag(item.tag);
        if (tag.valid() && tag.kind() == tkLabelGrid)
            layout = TLabelGridList::read(tag.data());
        break;
    }
    m_grid = TGridSpec{};
    if (layout) {
        const auto pixels = [&](double thousandths) {
            const double length = roundThousandths(thousandths / 1000);
            return layout->unit == TLabelGridList::Inches ? inchesToPixels(length)
                                                          : mmToPixels(length);
        };
        m_grid.rows = layout->rows;
        m_grid.columns = layout->columns;
        m_grid.vGap = pixels(layout->verticalSpacing);
        m_grid.hGap = pixels(layout->horizontalSpacing);
        m_grid.labelHeight = pixels(layout->labelHeight);
        m_grid.labelWidth = pixels(layout->labelWidth);
        m_grid.left = m_grid.top = 5;
    } else {
        // The printed page as one label, in printer pixels.
        const QRect pageRect = pageLayoutFor(m_page).fullRectPixels(m_printer.resolution());
        m_grid.rows = m_grid.columns = 1;
        m_grid.labelWidth = pageRect.width() - 10;
        m_grid.labelHeight = pageRect.height() - 10;
        m_grid.left = m_grid.top = 10;
    }
    drawPreview(QPoint(0, 0));
    // Tracking and clicks use margins of 5 whatever the preview was drawn with.
    m_grid.left = m_grid.top = 5;
}

void TfrmPrint::drawPreview(QPoint point)
{
    m_surface.fill(palette().color(QPalette::Window));
    QPainter painter(&m_surface);
    m_startLabel = DrawGridPreview(painter, m_grid, true, m_surface.size(), m_scale, point);
    painter.end();
    ui->Image1->setPixmap(QPixmap::fromImage(m_surface));
}

bool TfrmPrint::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->Image1 && event->type() == QEvent::MouseMove)
        Image1MouseMove(static_cast<QMouseEvent *>(event)->position().toPoint());
    else if (watched == ui->Image1 && event->type() == QEvent::MouseButtonRelease)
        Image1MouseUp(static_cast<QMouseEvent *>(event)->position().toPoint());
    else if (watched == ui->Panel1 && event->type() == QEvent::MouseMove)
        Panel1MouseMove();
    return QDialog::eventFilter(watched, event);
}

void TfrmPrint::Image1MouseMove(QPoint point)
{
    ui->Label2->show();
    ui->lCurLabel->show();
    const QPoint label = GridGeometry(m_grid, m_surface.size(), m_scale, point).label;
    if (label != m_shownLabel) {
        m_shownLabel = label;
        ui->lCurLabel->setText(QStringLiteral("(%1,%2)").arg(label.y()).arg(label.x()));
    }
}

void TfrmPrint::Image1MouseUp(QPoint point)
{
    if (m_merging)
        return; // the start label of a running merge is fixed
    drawPreview(point);
}

void TfrmPrint::Panel1MouseMove()
{
    ui->Label2->hide();
    ui->lCurLabel->hide();
}

void TfrmPrint::showRecordsRead(int count)
{
    ui->lRecords->setText(QString::number(count));
}

void TfrmPrint::setMergeControls(bool merging)
{
    m_merging = merging;
    // Events run once per copy during a merge: only Cancel may act then.
    for (QWidget *control :
         {static_cast<QWidget *>(ui->btnPrint), static_cast<QWidget *>(ui->btnEdit),
          static_cast<QWidget *>(ui->btnPrnSetup), static_cast<QWidget *>(ui->btnClose),
          static_cast<QWidget *>(ui->btnCalibrate), static_cast<QWidget *>(ui->elLoops),
          static_cast<QWidget *>(ui->cmbCopiesColumn)})
        control->setEnabled(!merging);
    ui->cbParmsAskAgain->setEnabled(!merging && !m_dataSource.ParamValues.isEmpty());
    ui->btnCancel->setEnabled(merging);
}

bool TfrmPrint::adviseSameRecord()
{
    if (m_sameRecordAdvised)
        return true;
    const TSameRecordHint hint = sameRecordHint(m_template);
    if (hint.kind == TSameRecordHint::None) {
        m_sameRecordAdvised = true;
        return true;
    }
    QStringList text{
        tr("Every label will show the same record: no field of this sheet reads the next record.")};
    TUserPrompts &prompts = TUserPrompts::current();
    if (hint.kind == TSameRecordHint::NoFieldInFirstLabel) {
        text << tr("The first label holds no field that could: give one of its fields the action "
                   "\"Read Record After\" in the editor.")
             << tr("Merge the sheet as it is?");
        if (prompts.message(TUserPrompts::Warning, text.join(QStringLiteral("\r\n")),
                            TUserPrompts::Yes | TUserPrompts::No,
                            TUserPrompts::No) != TUserPrompts::Yes)
            return false;
        m_sameRecordAdvised = true;
        return true;
    }
    text << tr("Add \"Read Record After\" to the last field of the first label (%1), and of every "
               "label equal to it, before merging?")
                .arg(hint.column)
         << tr("No merges the sheet as it is.");
    const TUserPrompts::Button answer = prompts.message(
        TUserPrompts::Confirmation, text.join(QStringLiteral("\r\n")),
        TUserPrompts::Yes | TUserPrompts::No | TUserPrompts::Cancel, TUserPrompts::Yes);
    if (answer == TUserPrompts::Cancel)
        return false;
    m_sameRecordAdvised = true;
    if (answer == TUserPrompts::Yes && addReadAfterToFirstLabel(m_template)) {
        m_addedReadAfter = true;
        m_prepared = m_engine->prepare(m_template);
        if (m_prepared)
            TemplateStream = documentToBytes(m_engine->preparedTemplate());
    }
    return true;
}

bool TfrmPrint::Merge()
{
    if (!m_mergeResult && !adviseSameRecord())
        return false;
    const int repeat = qMax(1, ui->elLoops->value());
    const QPoint start = m_startLabel;
    const QString copiesColumn = this->copiesColumn();
    if (m_mergeResult) {
        const bool counts =
            repeat == m_lastRepeat && start == m_lastStart && copiesColumn == m_lastCopiesColumn;
        if (counts && !ui->cbParmsAskAgain->isChecked())
            return true;
        const QString previous = m_dataSource.ParamValues;
        m_dataSource.CloseQuery();
        try {
            if (!m_dataSource.OpenQuery(true)) {
                // The previous result stays: it is merged again for each print, with the
                // values it was merged with, which the cancelled prompt has cleared.
                m_dataSource.ParamValues = previous;
                ApplyParameters(m_dataSource.ADOQuery1, previous);
                return true;
            }
        } catch (const EProviderError &) {
            // Reported below, as any other way of not getting an open query.
        }
        if (!m_dataSource.ADOQuery1.active()) {
            // The copies are merged anew for every print, and that needs the source.
            showError(tr("Unable to open DataSource!"));
            return false;
        }
        if (!m_prepared)
            m_prepared = m_engine->prepare(m_template);
    }
    m_lastRepeat = repeat;
    m_lastStart = start;
    m_lastCopiesColumn = copiesColumn;
    m_needsPagination = true;
    m_copies.reset();
    if (m_prepared) {
        m_engine->setCopiesColumn(copiesColumn);
        m_copies = std::make_unique<TEngineCopies>(*m_engine, m_dataSource.ADOQuery1, repeat,
                                                   start.y(), start.x());
        m_copies->setBetweenCopies([this] {
            showRecordsRead(m_engine->recordsRead());
            QCoreApplication::processEvents();
        });
    }
    // A cancelled merge keeps the copies made so far as its result.
    m_mergeResult = true;
    return true;
}

template<typename F> void TfrmPrint::mergePass(F &&pass)
{
    TWaitCursor wait;
    setMergeControls(true);
    struct Restore
    {
        TfrmPrint *dialog;
        ~Restore() { dialog->setMergeControls(false); }
    } restore{this};
    pass();
}

void TfrmPrint::paginate()
{
    if (!m_needsPagination)
        return;
    m_pageCount = 0;
    if (m_copies) {
        TPrintJob job(*m_copies, m_page, TPrintOptions{});
        mergePass([&] { m_pageCount = job.countPages(); });
    }
    m_needsPagination = false;
}

void TfrmPrint::btnPrintClick()
{
    if (!Merge())
        return;
    paginate();
    if (m_pageCount == 0) {
        QApplication::beep();
        return;
    }
    m_printer.setPrintRange(m_printRange);
    if (m_printRange == QPrinter::PageRange) {
        // A merge since the set-up may have made fewer pages than the range names.
        if (m_fromPage > m_pageCount) {
            QApplication::beep();
            return;
        }
        m_printer.setFromTo(m_fromPage, qMin(m_toPage > 0 ? m_toPage : m_pageCount, m_pageCount));
    } else {
        m_printer.setFromTo(0, 0);
    }
    m_printer.setCopyCount(m_copyCount);
    m_printer.setCollateCopies(m_collate);
    setUpPrinter(m_printer, m_page);
    TPrintOptions options;
    options.repeat = m_lastRepeat;
    options.startRow = m_lastStart.y();
    options.startColumn = m_lastStart.x();
    options.order = pageOrderOf(m_printer);
    TPrintJob job(*m_copies, m_page, options);
    // The merge, its prompts and Cancel stay on this thread; only the layout of the pages
    // moves to a second one.
    job.setThreads(defaultMergeThreads());
    // The printer's own error is undone; a value of the settings file that cannot be used is
    // said before the paper comes out without it.
    QStringList calibrationProblems;
    job.setCalibration(
        TPrinterCalibration::load(m_settingsPath, m_printer.printerName(), &calibrationProblems));
    if (!calibrationProblems.isEmpty()) {
        TUserPrompts::current().message(TUserPrompts::Warning,
                                        calibrationProblems.join(QStringLiteral("\r\n")),
                                        TUserPrompts::Ok, TUserPrompts::Ok);
    }
    bool printed = false;
    mergePass([&] { printed = job.print(m_printer); });
    m_problems = job.problems();
    if (!printed)
        showError(tr("The printer \"%1\" could not be started.").arg(m_printer.printerName()));
    showProblems();
}

void TfrmPrint::showProblems()
{
    if (m_problems.isEmpty()) {
        if (m_problemsWindow)
            m_problemsWindow->hide();
        return;
    }
    if (!m_problemsWindow) {
        // Beside the dialog, not over it: the list stays while the user prints again.
        m_problemsWindow = new QDialog(this);
        m_problemsWindow->setObjectName(QStringLiteral("frmMergeProblems"));
        m_problemsWindow->setWindowTitle(tr("Merge Problems"));
        m_problemsWindow->resize(560, 320);
        auto *layout = new QVBoxLayout(m_problemsWindow);
        auto *summary = new QLabel(m_problemsWindow);
        summary->setObjectName(QStringLiteral("lProblems"));
        summary->setWordWrap(true);
        layout->addWidget(summary);
        auto *list = new QPlainTextEdit(m_problemsWindow);
        list->setObjectName(QStringLiteral("meProblems"));
        list->setReadOnly(true);
        list->setLineWrapMode(QPlainTextEdit::NoWrap);
        layout->addWidget(list);
        auto *close = new QPushButton(tr("Close"), m_problemsWindow);
        close->setObjectName(QStringLiteral("btnProblemsClose"));
        connect(close, &QPushButton::clicked, m_problemsWindow, &QDialog::hide);
        layout->addWidget(close, 0, Qt::AlignRight);
    }
    QStringList lines;
    lines.reserve(m_problems.size());
    for (const TMergeProblem &problem : std::as_const(m_problems))
        lines << problem.text();
    m_problemsWindow->findChild<QLabel *>(QStringLiteral("lProblems"))
        ->setText(tr("%n place(s) of the printed merge do not show the data as it is:", nullptr,
                     int(m_problems.size())));
    m_problemsWindow->findChild<QPlainTextEdit *>(QStringLiteral("meProblems"))
        ->setPlainText(lines.join(QLatin1Char('\n')));
    m_problemsWindow->show();
    m_problemsWindow->raise();
}

void TfrmPrint::btnPrnSetupClick()
{
    if (!Merge())
        return;
    paginate();
    const int last = qMax(m_pageCount, m_firstPage);
    m_printer.setFromTo(qMin(m_fromPage, last), last);
    m_printer.setCopyCount(qMax(1, ui->elCopies->value()));
    m_printer.setCollateCopies(m_collate);
    m_printer.setPrintRange(m_printRange);
    QPrintDialog dialog(&m_printer, this);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setMinMax(m_firstPage, last);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_needsPagination = true;
    m_firstPage = dialog.minPage();
    m_printRange = m_printer.printRange();
    m_fromPage = qMax(1, m_printer.fromPage());
    m_toPage = m_printer.toPage();
    m_copyCount = m_printer.copyCount();
    m_collate = m_printer.collateCopies();
}

void TfrmPrint::btnCalibrateClick()
{
    TfrmCalibration dialog(m_settingsPath, m_printer.printerName(), m_page, m_template, this);
    dialog.exec();
}

void TfrmPrint::btnEditClick()
{
    if (!Merge())
        return;
    // The one place where the copies are kept: the user asked to edit them.
    TDocument merged = m_prepared ? m_engine->preparedTemplate() : m_template;
    merged.body.items.clear();
    if (m_copies) {
        mergePass([&] {
            m_copies->run(
                [&](TDocument &&copy, const std::vector<std::vector<int>> &, int) {
                    appendCopy(merged, std::move(copy));
                    return true;
                },
                {});
        });
    }
    // An empty data source merges nothing; the editor still gets a document with a line.
    if (merged.body.items.empty())
        merged.body.items.push_back(TItem::textItem(QString(), 0));
    TemplateStream = documentToBytes(merged);
    // The stream's file form keeps merged barcodes as bitmaps; the document itself keeps them
    // as the drawings they are, which print as they do from the command line.
    m_merged = std::move(merged);
    accept();
}

void TfrmPrint::btnCancelClick()
{
    if (m_copies)
        m_copies->cancel();
}

void TfrmPrint::reject()
{
    if (m_merging)
        return;
    QDialog::reject();
}

void TfrmPrint::closeEvent(QCloseEvent *event)
{
    if (m_merging) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}
