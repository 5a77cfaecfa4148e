#pragma once

#include "FieldTag.h"
#include "LabelCatalogue.h"
#include "PageSettings.h"

#include <QDialog>
#include <QPixmap>

#include <array>

class QLineEdit;
class QTextEdit;
class QTextTable;

namespace Ui {
class TfrmLabel;
}

// Double-clicks on the labels dialog's picture: five within one opening show the diagnostic
// readouts in every later opening. Zero at start-up.
extern int LabelDiagClicks;

// A paper the printer offers: its name and its Windows paper code.
struct TPaper
{
    QString name;
    int code = 0;
};

// The labels dialog: describes a sheet of labels, fills it from the catalogue or saves it
// there, and on OK builds the label grid at the start of the document (or reshapes the one
// there) and sets paper, orientation and margins.
class QCheckBox;
class QDoubleSpinBox;

class TfrmLabel : public QDialog
{
    Q_OBJECT
public:
    // The seven lengths, each held in both units and in screen pixels.
    enum MeasureIndex
    {
        TopMargin,
        LeftMargin,
        CellPadding,
        LabelHeight,
        LabelWidth,
        VSpacing,
        HSpacing
    };
    // A length as the dialog shows it in either unit, and as it is: a sheet chosen from the
    // catalogue or read from the grid, or a length typed in the other unit, keeps its exact
    // value until its box is changed, so that no rounding to the shown digits moves a label.
    struct Measure
    {
        double inches = 0; // shown: rounded to ten-thousandths
        double mm = 0;     // shown: rounded to thousandths
        int pixels = 0;
        double exactMM = 0;
    };

    // page is the page setup the dialog starts from and changes on OK; unitsInInches is the
    // program's unit of measurement, which the dialog starts in and OK sets.
    TfrmLabel(const TCatalogueFiles &catalogue, const TPageSettings &page, bool &unitsInInches,
              QWidget *parent = nullptr);
    ~TfrmLabel() override;

    // Reads the document's label grid, if any, and the margins (millimetres). False when the
    // printer offers no settings: the dialog is then not to be shown.
    bool PrepareLabels(QTextEdit *editor, double top, double left);

    // The papers listed; by default the current printer's. Takes effect in PrepareLabels.
    void setPapers(const QList<TPaper> &papers) { m_papers = papers; }
    static QList<TPaper> printerPapers();

    // The page setup with the paper, orientation and four margins OK gave it.
    const TPageSettings &pageSettings() const { return m_page; }
    // "Shrink text to fit the label": the smallest size in points a label's text may shrink
    // to, 0 when it does not shrink.
    double shrinkToFit() const;
    void setShrinkToFit(double points);
    bool editing() const { return m_editing; }
    bool unitInches() const { return m_inches; }
    const Measure &measure(MeasureIndex index) const { return m_measures[size_t(index)]; }
    // The tag OK gave the label grid.
    QString gridTagText() const { return m_gridTag.text(); }

    void cbLabelsBuiltClick(int index);
    // Narrows the sheet list to the sheets that match what the search box holds.
    void eSearchChange();
    void cbLabelsBuiltExit();
    void rgInMMClick();
    void cmbOrientationClick(int index);
    void OkBtnClick();
    void CancelBtnClick();
    void btnSaveClick();
    void btnImportClick();
    void measureExit(MeasureIndex index);
    void measureChange(MeasureIndex index);
    void Panel1Click();
    void Image1DblClick();

    // SaveCatalogueEntry: the dialog's measures as a new entry of the user's catalogue.
    void SaveCatalogueEntry(const QString &name);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormCreate();
    void LoadCatalogue();
    void indexSearchTexts();
    // Lists the catalogue's sheets that match the search box, keeping the chosen one chosen.
    void fillSheetList();
    // Makes the sheet and paper lists wide enough for every sheet's and paper's name.
    void fitToContents();
    void SetMeasure(MeasureIndex index, const QString &text, bool thousandths);
    // Sets a length from its exact value.
    void setExactMeasure(MeasureIndex index, double mm);
    QString shownText(MeasureIndex index) const;
    void ShowMeasures();
    void setUnit(bool inches);
    QLineEdit *box(MeasureIndex index) const;
    double valueInUnit(MeasureIndex index) const;
    void drawPreview();
    void FormatGrid(QTextTable *table, int rows, int columns);
    void BuildGridTag(int rows, int columns);
    void insertGrid(int rows, int columns);
    void reshapeGrid(int rows, int columns);
    void showError(const QString &text);

    Ui::TfrmLabel *ui;
    TLabelCatalogue m_catalogue;
    // Per catalogue entry: the text the search looks in (its name and its label size).
    QStringList m_searchTexts;
    TPageSettings m_page;
    bool &m_unitsInInches;
    QList<TPaper> m_papers;
    std::array<Measure, 7> m_measures{};
    bool m_inches = false;
    bool m_editing = false;
    int m_orientation = 0; // the orientation the lengths stand in, for the swap
    QTextEdit *m_editor = nullptr;
    QTextTable *m_grid = nullptr;
    TFieldTag m_gridTag;
    QPixmap m_explanation;
    QString m_caption;
    QCheckBox *m_shrink = nullptr;
    QDoubleSpinBox *m_shrinkPoints = nullptr;
};

// The first top-level table of the editor's document tagged as the label grid.
QTextTable *findLabelGridTable(QTextEdit *editor);
