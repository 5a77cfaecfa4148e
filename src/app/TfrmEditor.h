#pragma once

#include "PageSettings.h"
#include "PropertyList.h"
#include "TemplateKeys.h"

#include <QMainWindow>

class QAction;
class QMenu;
class QToolButton;
class TfrmFields;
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
    void HelpWeb1Click();
    void License1Click();
    void CheckforNewVersion1Click();
    void About1Click();

    // Stores the module's definition into the template (an empty connection removes
    // ADOConnStr) and marks the document modified.
    void WriteDataSourceKeys();
    void WritePageSetupKeys();
    void applyPageSettings(const TPageSettings &page);
    // Shows a merged result as a new, unsaved, modified document without a data source.
    void showMergedDocument(const class TDocument &merged);

    void ReadSettings();
    void WriteSettings();
    void ApplyLanguage();
    void ShowWelcome();

    // The context menu of the editor with the program's additions for the caret's item.
    QMenu *createContextMenu();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;

private:
    void createActions();
    void retranslate();
    void DocumentFileChanged(const QString &fileName, bool isNew);
    void DocumentOpened(const QString &fileName);
    // The platform's save prompt: false when the user cancelled.
    bool querySave();
    bool saveTo(const QString &path);
    QString tagAtCaret() const;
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
    QMenu *m_editMenu = nullptr;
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
    QAction *actExportPdf = nullptr;
    QAction *actExit = nullptr;
    QAction *actUndo = nullptr;
    QAction *actRedo = nullptr;
    QAction *actCut = nullptr;
    QAction *actCopy = nullptr;
    QAction *actPaste = nullptr;
    QAction *actSelectAll = nullptr;
    QAction *actBold = nullptr;
    QAction *actItalic = nullptr;
    QAction *actUnderline = nullptr;
    QAction *actAlign[4] = {};
    QAction *miInsBarCode = nullptr;
    QAction *Labels1 = nullptr;
    QAction *miLabelRepeat = nullptr;
    QAction *miFldProp = nullptr;
    QAction *miBarCode = nullptr;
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
