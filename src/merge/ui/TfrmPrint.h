#pragma once

#include "Document.h"
#include "GridPreview.h"
#include "MergeEngine.h"
#include "PageSettings.h"
#include "PrintJob.h"

#include <QDialog>
#include <QImage>
#include <QPrinter>

#include <memory>

class TdmDataSrc;

namespace Ui {
class TfrmPrint;
}

// The merge dialog: merges the template's records, prints them or hands them to the editor.
// It owns the merge state for as long as it is open; the records come from the data-source
// module's query, which the editor opened before creating the dialog.
class TfrmPrint : public QDialog
{
    Q_OBJECT
public:
    TfrmPrint(TdmDataSrc &dataSource, const TPageSettings &page, QWidget *parent = nullptr);
    ~TfrmPrint() override;

    // The template stream: the template as the editor saved it (documentToBytes) before
    // Prepare, the prepared template after it, the merged document after Edit/Preview.
    QByteArray TemplateStream;

    // Reads the template from the stream and prepares it; true when the dialog is to be shown.
    // Raises EDocumentFileError when the stream does not hold a document.
    bool Prepare(const QString &title);

    // The handlers of the buttons, as a click runs them.
    void btnPrintClick();
    void btnEditClick();
    void btnPrnSetupClick();
    // Opens the calibration dialog for the printer Print uses.
    void btnCalibrateClick();
    void btnCancelClick();

    // The printer Print uses; its page range, copies and collation come from Printer Setup.
    QPrinter &printer() { return m_printer; }
    // The settings file that holds the printers' calibrations (none until set).
    void setSettingsFile(const QString &path) { m_settingsPath = path; }
    // The label the next merge starts with: x the column, y the row, both from 1.
    QPoint startLabel() const { return m_startLabel; }
    bool merging() const { return m_merging; }
    // What the last Print met (fields that failed, content that did not fit), also listed in
    // the problems window after it.
    const QList<TMergeProblem> &problems() const { return m_problems; }
    // The merged document Edit/Preview made (also in the template stream), taken once.
    TDocument takeMergedDocument() { return std::move(m_merged); }
    // The window listing them; nullptr until a Print met one.
    QDialog *problemsWindow() const { return m_problemsWindow; }
    // Whether the user let the dialog give the first label's last field "Read Record After"
    // (the template the dialog merges; the editor's is its own).
    bool addedReadAfter() const { return m_addedReadAfter; }
    // The column whose value says how many times each record is merged; empty for once each.
    // The template's own choice at first.
    QString copiesColumn() const;
    // The template the dialog merges, with what it added.
    const TDocument &templateDocument() const { return m_template; }

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // Sets up the merge unless the last result still counts (the copies themselves are merged
    // by each pass); false when the data source cannot be opened again.
    bool Merge();
    // Before the first merge of a label sheet on whose every label the same record would
    // show: says so and offers the remedy. False when the user would rather not merge yet.
    bool adviseSameRecord();
    void paginate();
    // Runs a pass of the merge (counting, printing, keeping the copies for the editor) with
    // the controls as a running merge has them.
    template<typename F> void mergePass(F &&pass);
    void showProblems();
    void readLabelGrid(const TDocument &prepared);
    void fillCopiesColumns();
    void drawPreview(QPoint point);
    void Image1MouseMove(QPoint point);
    void Image1MouseUp(QPoint point);
    void Panel1MouseMove();
    void setMergeControls(bool merging);
    void showRecordsRead(int count);
    // Runs one of the buttons' operations, reporting an error that escapes it.
    template<typename F> void guarded(F &&operation);

    std::unique_ptr<Ui::TfrmPrint> ui;
    TdmDataSrc &m_dataSource;
    TPageSettings m_page;
    QPrinter m_printer;
    QString m_title;
    QString m_settingsPath;

    TDocument m_template;
    std::unique_ptr<TMergeEngine> m_engine;
    bool m_prepared = false;
    bool m_sameRecordAdvised = false;
    bool m_addedReadAfter = false;
    // The copies of the last merge, merged again for every pass and never kept.
    std::unique_ptr<TEngineCopies> m_copies;
    bool m_mergeResult = false;
    QList<TMergeProblem> m_problems;
    TDocument m_merged;
    QDialog *m_problemsWindow = nullptr;
    int m_lastRepeat = 0;
    QPoint m_lastStart;
    QString m_lastCopiesColumn;
    bool m_needsPagination = true;
    bool m_merging = false;
    int m_pageCount = 0;

    // Print choices, as the last confirmed Printer Setup left them.
    int m_firstPage = 1;
    int m_fromPage = 1;
    int m_toPage = 0; // 0 until the document is paginated: the last page
    QPrinter::PrintRange m_printRange = QPrinter::AllPages;
    int m_copyCount = 1;
    bool m_collate = false;

    // The miniature.
    TGridSpec m_grid;
    int m_scale = 0;
    QPoint m_startLabel{1, 1};
    QPoint m_shownLabel{0, 0};
    QImage m_surface;
};
