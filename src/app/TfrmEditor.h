#pragma once

#include "MergeProblem.h"
#include "PageSettings.h"
#include "PropertyList.h"
#include "TemplateKeys.h"

#include <QMainWindow>

#include <array>

class QAction;
class QComboBox;
class QMenu;
class QToolButton;
class TfrmFields;
class QToolBar;
class TrvActionsResource;
class TdmDataSrc;
class TTemplateEditor;
class TQtUserPrompts;
class TdmDataSrc;

// The main window: the one template document of the program and the commands that make a
// template of it.
class TfrmEditor : public QMainWindow
{
    Q_OBJECT
public:
    static constexpr int RecentCount = 8;
    const QStringList &recentFiles() const { return m_recentFiles; }
    // Puts a template first in the recent-files list of the File menu.
    void rememberRecent(const QString &path);
    explicit TfrmEditor(QWidget *parent = nullptr);
    ~TfrmEditor() override;

    TTemplateEditor *RichViewEdit1 = nullptr;
    bool ResetDataSourceOnNew = true;

    // The template's Name=Value properties and its page setup, as the editor holds them.
    TPropertyList templateProperties() const;
    void setTemplateProperties(const TPropertyList &properties);
    const TPageSettings &pageSettings() const { return m_page; }
    // The data-source module the window works with: the one created at start-up.
    TdmDataSrc &dataModule() const { return *m_dataModule; }
    QString filePath() const { return m_filePath; }
    QString openFolder() const { return m_openFolder; }
    QString printTitle() const { return m_printTitle; }

    // Commands, each as its menu item runs it.
    bool rvActionNew1Execute();
    bool rvActionOpen1Execute();
    // Opens a named file without a dialog; false (after telling the user) when it fails.
    bool openFile(const QString &path);
    bool rvActionSave1Execute();
    bool rvActionSaveAs1Execute();
    void rvActionPageSetup1Execute();
    void rvActionPrintPreview1Execute();
    void rvActionPrint1Execute();
    bool rvActionExportPdf1Execute();
    // Export: PDF, HTML, OpenDocument text or plain text, by the chosen file's type.
    bool rvActionExport1Execute();
    // Print without the print dialog, on the printer of the page setup.
    void rvActionQuickPrint1Execute();
    void ToolButton65Click();
    void Labels1Click();
    // The Data Source command.
    void ODBC1Click();
    // Posted (as a queued call) when the merge could not open the data source: runs the Data
    // Source command once the merge command has returned.
    void WM_EDITDATASOURCE();
    void miLabelRepeatClick();
    // The field list: dropped down by the arrow of "Insert fields." once the data source is
    // open (else the Data Source command runs), and after the Data Source command.
    void pmFakeDropDown2Popup();
    void WM_SHOWFIELDLIST();
    void InsertChosenField();
    // Posted after a field was inserted: its properties dialog opens once the list has gone.
    void WM_EDITFIELDPROPS();
    // The action list of "Apply an Action".
    void pmFldActionsPopup();
    void ApplyChosenAction();
    void tbtnHintsClick();
    TfrmFields *FieldListPopup = nullptr;
    TfrmFields *ActionListPopup = nullptr;
    // Field Properties: for a data field at the caret, opens the data source if it can and
    // then the field properties dialog (Apply disabled without a record).
    void miFldPropClick();
    void OpenFieldProperties();
    // BarCode Properties: the bar code dialog for a fixed barcode at the caret.
    void miBarCodeClick();
    // Bar Code: inserts a placeholder barcode at the caret and runs BarCode Properties on it.
    void miInsBarCodeClick();
    void miInsCounterClick();
    void miCounterClick();
    void HelpWeb1Click();
    void License1Click();
    void CheckforNewVersion1Click();
    void About1Click();

    // Stores the module's definition into the template (an empty connection removes
    // ADOConnStr) and marks the document modified.
    void WriteDataSourceKeys();
    void WritePageSetupKeys();
    void applyPageSettings(const TPageSettings &page);
    // Shows a merged result as a new, unsaved, modified document without a data source; not
    // when the user cancels saving the template first.
    void showMergedDocument(const class TDocument &merged);
    // Every print and export of the editor's document goes through the print job: the
    // document's own sheets and flowing text, its problems told to the user.
    // reportProblems: whether what does not fit is shown (a preview repaints; it says it once).
    // calibrated: the printer's calibration undone (paper; not the preview on screen).
    bool printDocument(const class TDocument &document, class QPrinter &printer,
                       bool reportProblems = true, bool calibrated = true);
    void exportDocumentPdf(const class TDocument &document, const QString &path);
    void showPrintProblems(const QList<TMergeProblem> &problems);

    void ReadSettings();
    void WriteSettings();
    void ApplyLanguage();
    void ShowWelcome();

    // The context menu of the editor with the program's additions for the caret's item.
    QMenu *createContextMenu();

    // The editing actions the menus and tool bars are made of.
    TrvActionsResource &actionsResource() const { return *m_actions; }
    // The font-name and font-size boxes and their rules.
    QComboBox *cmbFont = nullptr;
    QComboBox *cmbFontSize = nullptr;
    void RebuildDocumentFonts();
    void cmbFontClick();
    void cmbFontSizeClick();
    void RichViewEdit1CurTextStyleChanged();
    // Whether an entry of the font-name box is one of the document's fonts (drawn in bold).
    static bool isMarkedFont(const QComboBox &box, int index);
    // The zoom box in the status bar, and the steps of Zoom In and Zoom Out.
    QComboBox *cmbZoom = nullptr;
    static constexpr std::array<int, 11> ZoomSteps{25, 33, 50, 67, 75, 100, 125, 150, 200, 300, 400};
    static int nextZoom(int percent, bool larger);
    // Paragraph > "Remove this line when its fields are empty", for the fields on the lines of
    // the selection.
    QAction *actRemoveEmptyLine = nullptr;
    bool removesEmptyLineAtCaret() const;
    void setRemoveEmptyLine(bool on);
    enum
    {
        FitWidth = -1,
        FitPage = -2
    };
    // The ruler under the tool bars.
    class TRuler *RVRuler1 = nullptr;
    // The ruler re-reads the page's margins.
    void RVAControlPanel1MarginsChanged();
    // Follows a hyperlink of the editor.
    void RichViewEdit1Jump(const QString &target);
    // The status bar hint while a picture of a document is read; finished clears it.
    void RVAControlPanel1Download(const QString &source, bool finished);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;

private:
    void createActions();
    void createEditingMenus();
    void createToolBars();
    void retranslate();
    // Fills the size box with the sizes of a font, the updating flag set meanwhile.
    void fillFontSizes(const QString &family);
    void DocumentFileChanged(const QString &fileName, bool isNew);
    void DocumentOpened(const QString &fileName);
    // The platform's save prompt: false when the user cancelled.
    bool querySave();
    // Gives the last field of each label that the merge dialog changed between before and
    // after (the template it was given and the one it merged) "Read Record After", as one
    // edit of the editor's document.
    void takeReadAfterFrom(const class TDocument &before, const class TDocument &after);
    bool saveTo(const QString &path);
    // Opens the module's connection and query for its definition without showing the data
    // source dialog; false when they are not both open afterwards.
    bool OpenDataSource(bool ask);
    void updateCaption();

    TQtUserPrompts *m_prompts = nullptr;
    TPageSettings m_page;
    TdmDataSrc *m_dataModule = nullptr;
    QString m_filePath;
    QString m_openFolder;
    QString m_printTitle;
    bool m_isNew = true;

    QMenu *m_fileMenu = nullptr;
    QMenu *m_recentMenu = nullptr;
    // The templates opened or saved last, newest first, at most RecentCount.
    QStringList m_recentFiles;
    void fillRecentMenu();
    QMenu *m_editMenu = nullptr;
    QAction *actZoomIn = nullptr;
    QAction *actZoomOut = nullptr;
    QAction *actZoomReal = nullptr;
    QAction *actZoomWidth = nullptr;
    QAction *actZoomPage = nullptr;
    QMenu *m_fontMenu = nullptr;
    QMenu *m_fontSizeMenu = nullptr;
    QMenu *m_fontStyleMenu = nullptr;
    QMenu *m_paragraphMenu = nullptr;
    QMenu *m_insertMenu = nullptr;
    QMenu *m_toolsMenu = nullptr;
    QMenu *m_helpMenu = nullptr;
    QAction *actNew = nullptr;
    QAction *actOpen = nullptr;
    QAction *actSave = nullptr;
    QAction *actSaveAs = nullptr;
    QAction *actPageSetup = nullptr;
    QAction *actPrint = nullptr;
    QAction *actPreview = nullptr;
    QAction *actExit = nullptr;
    QAction *actExport = nullptr;
    TrvActionsResource *m_actions = nullptr;
    QMenu *m_formatMenu = nullptr;
    QMenu *m_tableMenu = nullptr;
    QMenu *m_tableSelectMenu = nullptr;
    QMenu *m_cellAlignMenu = nullptr;
    QMenu *m_cellBordersMenu = nullptr;
    QMenu *m_spellMenu = nullptr;
    QMenu *pmFakeDropDown = nullptr;
    QAction *m_pickerButtonAction = nullptr; // the colour action whose button was pressed
    bool m_updating = false;
    QString m_lastFontText;
    QAction *miInsBarCode = nullptr;
    QAction *Labels1 = nullptr;
    QAction *miLabelRepeat = nullptr;
    QAction *miFldProp = nullptr;
    QAction *miBarCode = nullptr;
    QAction *miCounter = nullptr;
    QAction *miInsCounter = nullptr;
    QAction *ToolButton65 = nullptr;
    QAction *ODBC1 = nullptr;
    QToolButton *tbDataSrc = nullptr;
    QToolButton *tbFldAction = nullptr;
    QAction *tbtnHints = nullptr;
    QAction *HelpWeb1 = nullptr;
    QAction *License1 = nullptr;
    QAction *CheckforNewVersion1 = nullptr;
    QAction *About1 = nullptr;
};
