/*
 * Builds and runs the template editor's main window. Menus and tool bars are filled with the
 * action module's shared QActions, and the window's own commands, the zoom and font boxes and the
 * ruler are added around a TTemplateEditor. The template lives in the editor's QTextDocument. Its
 * properties (connection string, page keys, copies column, shrink-to-fit) are read and written as
 * a whole list through templateProperties and setTemplateProperties. Opening runs openFile, then
 * DocumentFileChanged, then DocumentOpened, which hands the template's definition to the data
 * module, while saving goes through saveTo. m_updating stops the font-box handlers from acting on
 * changes the code makes itself; settings are read in the constructor and written in closeEvent.
 */
#include "TfrmEditor.h"

#include "AppIcons.h"
#include "AppValues.h"
#include "DocumentFile.h"
#include "DocumentOps.h"
#include "EditorFields.h"
#include "FieldActions.h"
#include "FieldGuard.h"
#include "FieldTag.h"
#include "Languages.h"
#include "PageRenderer.h"
#include "PasswordDialog.h"
#include "PrintJob.h"
#include "PrinterPageSettings.h"
#include "Printing.h"
#include "ProviderError.h"
#include "QtUserPrompts.h"
#include "SafeFile.h"
#include "SettingsFile.h"
#include "TdmDataSrc.h"
#include "TemplateEditor.h"
#include "TextDocumentConverter.h"
#include "TfrmBuildBC.h"
#include "TfrmFieldProp.h"
#include "TfrmGetParm.h"
#include "TfrmLabel.h"
#include "TfrmODBCList.h"
#include "TfrmPrint.h"
#include "VersionInfo.h"
#include "WebLinks.h"
#include "actions/ActionDialogs.h"
#include "actions/DocumentExport.h"
#include "actions/TRuler.h"
#include "actions/TrvActionsResource.h"
#include "ui/TfrmAbout.h"
#include "ui/TfrmCounter.h"
#include "ui/TfrmFields.h"
#include "ui/TfrmPageSetup.h"
#include "ui/TfrmSplash.h"

#include <QAction>
#include <QSignalBlocker>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextTable>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

#include <algorithm>

namespace {

// A family name without the foundry that fontconfig appends where two foundries make a
// family of one name ("C059 [UKWN]").
QString plainFamilyName(QString family)
{
    // lastIndexOf takes the last " [", so "C059 [UKWN]" becomes "C059". bracket > 0 keeps a name
    // that begins with " [" whole, and a name with no closing bracket stays as it is.
    const qsizetype bracket = family.lastIndexOf(QLatin1String(" ["));
    if (bracket > 0 && family.endsWith(QLatin1Char(']')))
        family.truncate(bracket);
    return family;
}

// The installed font families, each once, without foundries.
QStringList fontFamilyNames()
{
    QStringList names;
    // Two foundries of one family give one entry: "C059 [A]" and "C059 [B]" both reduce to "C059",
    // which only the first adds. The order is the font database's own.
    for (const QString &family : QFontDatabase::families()) {
        const QString name = plainFamilyName(family);
        if (!names.contains(name))
            names.append(name);
    }
    return names;
}

} // namespace

namespace {

// Item data of the font-name box: the entry is one of the document's fonts.
constexpr int MarkedRole = Qt::UserRole + 1;

// The name a new template shows in the caption and is first offered under by Save As; m_filePath
// stays empty for it, so it is never treated as a real path.
const QString DefaultFileName = QStringLiteral("Untitled.vnt");
// updateCaption puts this after " - " at the end of every window title, through CaptionSuffix.
const QString CaptionDesigned = QStringLiteral("Vantero");

// The designed bounds: left 197, top 108, client area 622 by 424.
constexpr int DesignedLeft = 197;
constexpr int DesignedTop = 108;
constexpr int DesignedWidth = 622;
constexpr int DesignedHeight = 424;

// An error message with a single Ok button, shown through whichever TUserPrompts is current.
void showError(const QString &text)
{
    TUserPrompts::current().message(TUserPrompts::Error, text, TUserPrompts::Ok, TUserPrompts::Ok);
}

// Translated at each call, so a file dialog opened after a language switch shows the filter in the
// new language.
QString fileFilter()
{
    return QCoreApplication::translate("TfrmEditor", "Vantero Files (*.vnt)");
}

} // namespace

TfrmEditor::TfrmEditor(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmEditor"));
    // The window installs Qt prompts of its own only when no prompts are installed yet; the
    // destructor takes them out again only while they are still the current ones.
    if (!TUserPrompts::installed()) {
        m_prompts = new TQtUserPrompts(this);
        TUserPrompts::setCurrent(m_prompts);
    }
    // Start-up creates the module before the window; a window made without it (embedded,
    // or in a test of something else) still needs one.
    m_dataModule = TdmDataSrc::instance();
    if (!m_dataModule)
        m_dataModule = new TdmDataSrc(this);

    // The editor must exist before the action module is pointed at it and before the menus, tool
    // bars and ruler are built, since all of them reach RichViewEdit1.
    RichViewEdit1 = new TTemplateEditor(this);
    RichViewEdit1->setObjectName(QStringLiteral("RichViewEdit1"));
    RichViewEdit1->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu is built anew at each request and deletes itself when it closes, so its field items
    // match the tag at the caret when it opens.
    connect(RichViewEdit1, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        QMenu *menu = createContextMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(RichViewEdit1->viewport()->mapToGlobal(at));
    });
    setCentralWidget(RichViewEdit1);
    setGeometry(DesignedLeft, DesignedTop, DesignedWidth, DesignedHeight);
    // Start-up creates the action module before the window; a window made without it makes
    // its own.
    m_actions = TrvActionsResource::instance();
    if (!m_actions)
        m_actions = new TrvActionsResource(this);
    m_actions->setEditor(RichViewEdit1);
    m_actions->setDialogParent(this);
    createActions();
    createEditingMenus();
    createToolBars();
    // statusBar() creates the bar on its first call; it has to exist before cmbZoom is made its
    // child.
    statusBar();
    cmbZoom = new QComboBox(statusBar());
    cmbZoom->setObjectName(QStringLiteral("cmbZoom"));
    cmbZoom->setEditable(true);
    cmbZoom->setInsertPolicy(QComboBox::NoInsert);
    // Each step's item carries its percent as data. The two fit items carry the FitWidth and
    // FitPage markers instead and get their text in retranslate().
    for (int percent : ZoomSteps)
        cmbZoom->addItem(QStringLiteral("%1 %").arg(percent), percent);
    cmbZoom->addItem(QString(), FitWidth);
    cmbZoom->addItem(QString(), FitPage);
    cmbZoom->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    statusBar()->addPermanentWidget(cmbZoom);
    // The edit text is written with the box's signals blocked, so showing a zoom never reads back
    // as a choice.
    auto showZoom = [this](int percent) {
        const QSignalBlocker quiet(cmbZoom);
        cmbZoom->setEditText(QStringLiteral("%1 %").arg(percent));
    };
    connect(RichViewEdit1, &TTemplateEditor::zoomChanged, this, showZoom);
    connect(cmbZoom, &QComboBox::activated, this, [this, showZoom](int index) {
        // An item's data is either a percent or a fit marker. A marker becomes the percent the
        // editor computes for the window as it is now, and the box then shows that number, not the
        // item's text, because it reads the zoom back from the editor.
        const int chosen = cmbZoom->itemData(index).toInt();
        RichViewEdit1->setZoomPercent(chosen == FitWidth  ? RichViewEdit1->fitWidthPercent()
                                      : chosen == FitPage ? RichViewEdit1->fitPagePercent()
                                                          : chosen);
        showZoom(RichViewEdit1->zoomPercent());
        RichViewEdit1->setFocus();
    });
    connect(cmbZoom->lineEdit(), &QLineEdit::editingFinished, this, [this, showZoom] {
        // "150", "150 %" or "150%"; anything else puts the current zoom back.
        QString typed = cmbZoom->currentText();
        // Every "%" is dropped before trimming, so "150", "150 %" and "150%" all read as 150.
        // "abc" fails toInt: the zoom stays, and the box shows it again.
        typed.remove(QLatin1Char('%'));
        bool number = false;
        const int percent = typed.trimmed().toInt(&number);
        if (number)
            RichViewEdit1->setZoomPercent(percent);
        showZoom(RichViewEdit1->zoomPercent());
    });
    // Shows the starting zoom; zoomChanged keeps the box in step when ReadSettings or a key
    // changes it later.
    showZoom(RichViewEdit1->zoomPercent());

    // What the window does when it is created, in this order.
    AppVersion = TVVersionInfo().value(QStringLiteral("FileVersion"));
    CaptionSuffix = QStringLiteral(" - ") + CaptionDesigned;
    m_page.headerText.clear();
    // ReadSettings needs the ruler and the recent menu built above. It may also switch the
    // language, so ApplyLanguage comes after it and sets the captions in the language that was
    // read.
    ReadSettings();
    ApplyLanguage();
    // Starts on an empty template; this also sets the first caption and page, and leaves the
    // document unmodified.
    rvActionNew1Execute();
}

TfrmEditor::~TfrmEditor()
{
    // Only prompts this window installed, and only while they are current, are uninstalled;
    // prompts someone else set survive the window.
    if (m_prompts && &TUserPrompts::current() == m_prompts)
        TUserPrompts::setCurrent(nullptr);
}

void TfrmEditor::createActions()
{
    // The editing actions live in the action module; the menus up to Paragraph are built
    // from it here, Format, Insert's own items and Table in createEditingMenus().
    auto take = [this](QMenu *menu, const char *name) {
        // The module's action is shared, not copied: the same QAction sits in the module, in menus
        // and on tool bars, and the menu does not become its owner.
        QAction *action = m_actions->action(QLatin1String(name));
        menu->addAction(action);
        return action;
    };
    // file also connects the action's triggered signal to this window's handler; a handler's bool
    // result is dropped.
    auto file = [this, take](const char *name, auto handler) {
        QAction *action = take(m_fileMenu, name);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    m_fileMenu = menuBar()->addMenu(QString());
    actNew = file("rvActionNew1", [this] { rvActionNew1Execute(); });
    actOpen = file("rvActionOpen1", [this] { rvActionOpen1Execute(); });
    actSave = file("rvActionSave1", [this] { rvActionSave1Execute(); });
    actSaveAs = file("rvActionSaveAs1", [this] { rvActionSaveAs1Execute(); });
    actExport = file("rvActionExport1", [this] { rvActionExport1Execute(); });
    m_fileMenu->addSeparator();
    actPageSetup = file("rvActionPageSetup1", [this] { rvActionPageSetup1Execute(); });
    actPreview = file("rvActionPrintPreview1", [this] { rvActionPrintPreview1Execute(); });
    actPrint = file("rvActionPrint1", [this] { rvActionPrint1Execute(); });
    // Quick Print goes into no menu; it is reached from the Main tool bar, which createToolBars
    // builds from this same action.
    connect(m_actions->action(QStringLiteral("rvActionQuickPrint1")), &QAction::triggered, this,
            [this] { rvActionQuickPrint1Execute(); });
    m_fileMenu->addSeparator();
    // Empty and disabled until fillRecentMenu has at least one path from ReadSettings or from an
    // open or save.
    m_recentMenu = m_fileMenu->addMenu(QString());
    m_recentMenu->setObjectName(QStringLiteral("RecentFiles1"));
    m_recentMenu->menuAction()->setObjectName(QStringLiteral("RecentFiles1"));
    m_recentMenu->setEnabled(false);
    m_fileMenu->addSeparator();
    actExit = m_fileMenu->addAction(QString());
    actExit->setObjectName(QStringLiteral("Exit1"));
    actExit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q)); // the platform's Quit may be unset
    connect(actExit, &QAction::triggered, this, [this] { close(); });

    m_editMenu = menuBar()->addMenu(QString());
    // A separator is told by the first character alone, and any other name is passed to take as it
    // stands.
    for (const char *name :
         {"rvActionUndo1", "rvActionRedo1", "-", "rvActionCut1", "rvActionCopy1", "rvActionPaste1",
          "rvActionPasteSpecial1", "-", "rvActionFind1", "rvActionFindNext1", "rvActionReplace1",
          "-", "rvActionCharCase1", "-", "rvActionInsertPageBreak1", "rvActionRemovePageBreak1",
          "-", "rvActionSelectAll1"})
        *name == '-' ? (void)m_editMenu->addSeparator() : (void)take(m_editMenu, name);

    // The zoom: the page at its real size on this screen, larger or smaller, or as wide or
    // whole as the window allows. The menus stay as they are: the zoom has its keys and the
    // status bar's box.
    auto zoom = [this](const char *name, const QList<QKeySequence> &keys,
                       std::function<int()> percent) {
        // Each zoom action is added to the window, not to a menu, so its keys work anywhere in the
        // window while no menu shows it. percent is called when the action triggers, so the fit
        // actions use the window's size at that moment.
        auto *action = new QAction(this);
        addAction(action);
        action->setObjectName(QLatin1String(name));
        action->setShortcuts(keys);
        connect(action, &QAction::triggered, this,
                [this, percent] { RichViewEdit1->setZoomPercent(percent()); });
        return action;
    };
    // Ctrl+= zooms in too, for keyboards where "+" needs Shift.
    actZoomIn = zoom("ZoomIn1",
                     {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)},
                     [this] { return nextZoom(RichViewEdit1->zoomPercent(), true); });
    actZoomOut = zoom("ZoomOut1", {QKeySequence(Qt::CTRL | Qt::Key_Minus)},
                      [this] { return nextZoom(RichViewEdit1->zoomPercent(), false); });
    actZoomReal = zoom("ZoomReal1", {QKeySequence(Qt::CTRL | Qt::Key_0)}, [] { return 100; });
    actZoomWidth = zoom("ZoomFitWidth1", {}, [this] { return RichViewEdit1->fitWidthPercent(); });
    actZoomPage = zoom("ZoomFitPage1", {}, [this] { return RichViewEdit1->fitPagePercent(); });

    // The Font menu holds the font dialogs, style and size submenus and the colours, all of them
    // module actions.
    m_fontMenu = menuBar()->addMenu(QString());
    take(m_fontMenu, "rvActionFonts1");
    take(m_fontMenu, "rvActionFontEx1");
    m_fontMenu->addSeparator();
    m_fontStyleMenu = m_fontMenu->addMenu(QString());
    for (const char *name :
         {"rvActionFontBold1", "rvActionFontItalic1", "rvActionFontUnderline1",
          "rvActionFontStrikeout1", "-", "rvActionFontAllCaps1", "rvActionFontOverline1"})
        *name == '-' ? (void)m_fontStyleMenu->addSeparator() : (void)take(m_fontStyleMenu, name);
    m_fontSizeMenu = m_fontMenu->addMenu(QString());
    for (const char *name : {"rvActionFontShrink1", "rvActionFontGrow1", "-",
                             "rvActionFontShrinkOnePoint1", "rvActionFontGrowOnePoint1"})
        *name == '-' ? (void)m_fontSizeMenu->addSeparator() : (void)take(m_fontSizeMenu, name);
    take(m_fontMenu, "rvActionFontColor1");
    take(m_fontMenu, "rvActionFontBackColor1");

    m_paragraphMenu = menuBar()->addMenu(QString());
    for (const char *name : {"rvActionParagraph1",
                             "rvActionParaBorder1",
                             "-",
                             "rvActionAlignLeft1",
                             "rvActionAlignCenter1",
                             "rvActionAlignRight1",
                             "rvActionAlignJustify1",
                             "-",
                             "rvActionParaList1",
                             "rvActionParaBullets1",
                             "rvActionParaNumbering1",
                             "-",
                             "rvActionWordWrap1",
                             "-",
                             "rvActionIndentDec1",
                             "rvActionIndentInc1",
                             "-",
                             "rvActionLineSpacing1001",
                             "rvActionLineSpacing1501",
                             "rvActionLineSpacing2001",
                             "-",
                             "rvActionParaColor1"})
        *name == '-' ? (void)m_paragraphMenu->addSeparator() : (void)take(m_paragraphMenu, name);
    m_paragraphMenu->addSeparator();
    actRemoveEmptyLine = m_paragraphMenu->addAction(QString());
    actRemoveEmptyLine->setObjectName(QStringLiteral("RemoveEmptyLine1"));
    actRemoveEmptyLine->setCheckable(true);
    // triggered passes the item's new checked state, which setRemoveEmptyLine applies to the
    // fields on the selected lines.
    connect(actRemoveEmptyLine, &QAction::triggered, this, &TfrmEditor::setRemoveEmptyLine);
    // The check is not stored anywhere; it is read from the fields under the caret each time the
    // Paragraph menu opens.
    connect(m_paragraphMenu, &QMenu::aboutToShow, this, [this] {
        actRemoveEmptyLine->setChecked(removesEmptyLineAtCaret());
    });

    // The program's own menus and items are not translated.
    m_insertMenu = menuBar()->addMenu(QString());
    miInsBarCode = m_insertMenu->addAction(QStringLiteral("&Bar Code..."));
    miInsBarCode->setObjectName(QStringLiteral("miInsBarCode"));
    connect(miInsBarCode, &QAction::triggered, this, &TfrmEditor::miInsBarCodeClick);
    // Unlike its neighbours, the Counter items get translated texts, set in retranslate().
    miInsCounter = m_insertMenu->addAction(QString());
    miInsCounter->setObjectName(QStringLiteral("miInsCounter"));
    connect(miInsCounter, &QAction::triggered, this, &TfrmEditor::miInsCounterClick);

    m_toolsMenu = menuBar()->addMenu(QStringLiteral("&Tools"));
    Labels1 = m_toolsMenu->addAction(QStringLiteral("Labels..."));
    Labels1->setObjectName(QStringLiteral("Labels1"));
    Labels1->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_L));
    Labels1->setStatusTip(QStringLiteral("Lay the template out as a sheet of labels."));
    connect(Labels1, &QAction::triggered, this, &TfrmEditor::Labels1Click);
    miLabelRepeat = m_toolsMenu->addAction(QStringLiteral("All Labels Equal First"));
    miLabelRepeat->setObjectName(QStringLiteral("miLabelRepeat"));
    miLabelRepeat->setStatusTip(
        QStringLiteral("Copy the first label to every label of the sheet."));
    connect(miLabelRepeat, &QAction::triggered, this, &TfrmEditor::miLabelRepeatClick);
    m_toolsMenu->addSeparator();
    miFldProp = m_toolsMenu->addAction(QStringLiteral("Field Properties..."));
    miFldProp->setObjectName(QStringLiteral("miFldProp"));
    connect(miFldProp, &QAction::triggered, this, &TfrmEditor::miFldPropClick);
    miBarCode = m_toolsMenu->addAction(QStringLiteral("BarCode Properties..."));
    miBarCode->setObjectName(QStringLiteral("miBarCode"));
    connect(miBarCode, &QAction::triggered, this, &TfrmEditor::miBarCodeClick);
    miCounter = m_toolsMenu->addAction(QString());
    miCounter->setObjectName(QStringLiteral("miCounter"));
    connect(miCounter, &QAction::triggered, this, &TfrmEditor::miCounterClick);
    m_toolsMenu->addSeparator();
    // Merge Fields sits in the Tools menu and, added below, on the Fields tool bar; both show the
    // same action.
    ToolButton65 = m_toolsMenu->addAction(QStringLiteral("Merge Fields"));
    ToolButton65->setObjectName(QStringLiteral("ToolButton65"));
    ToolButton65->setToolTip(QStringLiteral("Merge with records."));
    ToolButton65->setStatusTip(QStringLiteral("Merge with records."));
    connect(ToolButton65, &QAction::triggered, this, &TfrmEditor::ToolButton65Click);
    ODBC1 = m_toolsMenu->addAction(QStringLiteral("Data Source..."));
    ODBC1->setObjectName(QStringLiteral("ODBC1"));
    connect(ODBC1, &QAction::triggered, this, &TfrmEditor::ODBC1Click);

    m_helpMenu = menuBar()->addMenu(QStringLiteral("&Help"));
    HelpWeb1 = m_helpMenu->addAction(QStringLiteral("FAQs..."));
    connect(HelpWeb1, &QAction::triggered, this, &TfrmEditor::HelpWeb1Click);
    License1 = m_helpMenu->addAction(QStringLiteral("License..."));
    connect(License1, &QAction::triggered, this, &TfrmEditor::License1Click);
    CheckforNewVersion1 = m_helpMenu->addAction(QStringLiteral("Check for Updates..."));
    connect(CheckforNewVersion1, &QAction::triggered, this, &TfrmEditor::CheckforNewVersion1Click);
    m_helpMenu->addSeparator();
    About1 = m_helpMenu->addAction(QStringLiteral("About..."));
    connect(About1, &QAction::triggered, this, &TfrmEditor::About1Click);

    // The program's own commands; the editing actions have their icons from the action module.
    for (const auto &[action, icon] :
         {std::pair{actExit, "application-exit"}, std::pair{miInsBarCode, "view-barcode"},
          std::pair{Labels1, "x-office-address-book"}, std::pair{miFldProp, "text-field"},
          std::pair{miBarCode, "view-barcode"}, std::pair{ToolButton65, "mail-send"},
          std::pair{ODBC1, "server-database"}, std::pair{HelpWeb1, "help-contextual"},
          std::pair{License1, "license"}, std::pair{About1, "help-about"}})
        action->setIcon(appIcon(QLatin1String(icon)));
    // The Fields bar is made here but placed by createToolBars, which finds it by its object name
    // tbFields and adds it again after the font boxes.
    QToolBar *tools = addToolBar(QStringLiteral("Fields"));
    tools->setObjectName(QStringLiteral("tbFields"));
    // Each drop-down arrow opens an empty menu whose opening only signals the arrow: the list
    // drops down once the menu has gone.
    const auto dropDown = [this, tools](const char *name, const QString &hint, const QIcon &face,
                                        auto arrow) {
        auto *button = new QToolButton(tools);
        button->setObjectName(QLatin1String(name));
        button->setToolTip(hint);
        button->setStatusTip(hint);
        button->setIcon(face);
        button->setPopupMode(QToolButton::MenuButtonPopup);
        auto *menu = new QMenu(button);
        connect(menu, &QMenu::aboutToShow, this, [this, menu, arrow] {
            // The zero-delay close and the queued call both run only once the event loop is back,
            // after QMenu has finished opening the empty menu.
            QTimer::singleShot(0, menu, &QMenu::close);
            QMetaObject::invokeMethod(this, arrow, Qt::QueuedConnection);
        });
        button->setMenu(menu);
        tools->addWidget(button);
        return button;
    };
    // Insert fields: the button's face opens the data source dialog and its arrow the field list.
    tbDataSrc = dropDown("tbDataSrc", QStringLiteral("Insert fields."),
                         appIcon(QStringLiteral("insert-text")), &TfrmEditor::pmFakeDropDown2Popup);
    tbDataSrc->menu()->setObjectName(QStringLiteral("pmFakeDropDown2"));
    connect(tbDataSrc, &QToolButton::clicked, this, &TfrmEditor::ODBC1Click);
    // Apply an Action: face and arrow both open the action list.
    tbFldAction =
        dropDown("tbFldAction", QStringLiteral("Apply an Action"),
                 appIcon(QStringLiteral("media-skip-forward")), &TfrmEditor::pmFldActionsPopup);
    tbFldAction->menu()->setObjectName(QStringLiteral("pmFldActions"));
    connect(tbFldAction, &QToolButton::clicked, this, &TfrmEditor::pmFldActionsPopup);
    tools->addAction(ToolButton65);
    // Starts checked. tbtnHintsClick flips the editor's hints and then sets the check from the
    // editor, so the button shows the editor's state rather than its own toggle.
    tbtnHints = tools->addAction(QStringLiteral("Info Ballons On/Off"));
    tbtnHints->setObjectName(QStringLiteral("tbtnHints"));
    tbtnHints->setIcon(appIcon(QStringLiteral("dialog-information")));
    tbtnHints->setCheckable(true);
    tbtnHints->setChecked(true);
    connect(tbtnHints, &QAction::triggered, this, &TfrmEditor::tbtnHintsClick);

    FieldListPopup = new TfrmFields(this);
    FieldListPopup->setObjectName(QStringLiteral("FieldListPopup"));
    ActionListPopup = new TfrmFields(this);
    ActionListPopup->setObjectName(QStringLiteral("ActionListPopup"));
    // Each entry's data is its index in actionListEntries(); ApplyChosenAction hands that data to
    // applyRecordAction as ChoiceData.
    const QStringList actions = actionListEntries();
    QList<TfrmFields::TEntry> entries;
    for (int i = 0; i < actions.size(); ++i)
        entries.append({actions[i], i});
    ActionListPopup->SetItems(entries);
    // The field list follows the data module: it is emptied when the module's list is cleared and
    // refilled with each column's name and type whenever the list is filled.
    connect(m_dataModule, &TdmDataSrc::fieldListCleared, FieldListPopup, &TfrmFields::ClearItems);
    connect(m_dataModule, &TdmDataSrc::fieldListFilled, this, [this] {
        QList<TfrmFields::TEntry> columns;
        for (const TdmDataSrc::TFieldItem &item : m_dataModule->fieldItems())
            columns.append({item.name, item.type});
        FieldListPopup->SetItems(columns);
    });
}

void TfrmEditor::createEditingMenus()
{
    // fill keeps the listed order, inserting before the given action or appending when there is
    // none; "-" is a separator either way. For Insert the module's items go before
    // actions().value(0), the program's Bar Code item made in createActions.
    auto fill = [this](QMenu *menu, std::initializer_list<const char *> names,
                       QAction *before = nullptr) {
        for (const char *name : names) {
            if (*name == '-') {
                before ? (void)menu->insertSeparator(before) : (void)menu->addSeparator();
                continue;
            }
            QAction *action = m_actions->action(QLatin1String(name));
            before ? menu->insertAction(before, action) : menu->addAction(action);
        }
    };
    m_formatMenu = new QMenu(this);
    // Format goes before Insert and Table before Tools, so createActions must have made those
    // menus first.
    menuBar()->insertMenu(m_insertMenu->menuAction(), m_formatMenu);
    fill(m_formatMenu, {"rvActionBackground1", "rvActionColor1", "-", "rvActionFillColor1",
                        "rvActionItemProperties1"});
    // The program's own "Bar Code..." and "Counter..." stay last.
    fill(m_insertMenu,
         {"rvActionInsertFile1", "rvActionInsertPicture1", "rvActionInsertHLine1",
          "rvActionInsertHyperlink1", "rvActionInsertSymbol1"},
         m_insertMenu->actions().value(0));

    m_tableMenu = new QMenu(this);
    menuBar()->insertMenu(m_toolsMenu->menuAction(), m_tableMenu);
    fill(m_tableMenu, {"rvActionInsertTable1", "-", "rvActionTableInsertColLeft1",
                       "rvActionTableInsertColRight1", "-", "rvActionTableInsertRowsAbove1",
                       "rvActionTableInsertRowsBelow1", "-", "rvActionTableDeleteRows1",
                       "rvActionTableDeleteCols1", "rvActionTableDeleteTable1", "-"});
    // The Select, Align and Borders submenus sit between the separators the surrounding fill calls
    // add.
    m_tableSelectMenu = m_tableMenu->addMenu(QString());
    fill(m_tableSelectMenu, {"rvActionTableSelectTable1", "rvActionTableSelectCols1",
                             "rvActionTableSelectRows1", "rvActionTableSelectCell1"});
    m_tableMenu->addSeparator();
    m_cellAlignMenu = m_tableMenu->addMenu(QString());
    fill(m_cellAlignMenu, {"rvActionTableCellVAlignTop1", "rvActionTableCellVAlignMiddle1",
                           "rvActionTableCellVAlignBottom1", "rvActionTableCellVAlignDefault1"});
    m_cellBordersMenu = m_tableMenu->addMenu(QString());
    fill(m_cellBordersMenu, {"rvActionTableCellLeftBorder1", "rvActionTableCellTopBorder1",
                             "rvActionTableCellRightBorder1", "rvActionTableCellBottomBorder1",
                             "rvActionTableCellAllBorders1", "rvActionTableCellNoBorders1"});
    fill(m_tableMenu, {"-", "rvActionTableSplitCells1", "rvActionTableMergeCells1", "-",
                       "rvActionTableGrid1", "-", "rvActionTableProperties1"});

    // Spelling is not offered: the menu exists and is never shown.
    m_spellMenu = new QMenu(QStringLiteral("Spell"), this);
    m_spellMenu->setObjectName(QStringLiteral("Spell1"));
    QAction *live = m_spellMenu->addAction(QStringLiteral("Live Spell Check"));
    live->setCheckable(true);
    live->setChecked(false);
    live->setEnabled(false);
    m_spellMenu->addAction(QStringLiteral("Spell Check Now"))->setEnabled(false);
    // insertMenu returns the menu's own action; hiding it keeps Spell out of the menu bar while
    // the menu stays a child of the window.
    menuBar()->insertMenu(m_toolsMenu->menuAction(), m_spellMenu)->setVisible(false);

    connect(RichViewEdit1, &TTemplateEditor::linkJump, this, &TfrmEditor::RichViewEdit1Jump);
    // A template dropped on the window opens as File > Open would open it (one window holds
    // one template: the first of several).
    connect(RichViewEdit1, &TTemplateEditor::statusMessage, this,
            [this](const QString &text) { statusBar()->showMessage(text, 15000); });
    // The status message above stays for 15000 ms, that is 15 seconds.
    connect(RichViewEdit1, &TTemplateEditor::templatesDropped, this,
            [this](const QStringList &paths) {
                // Cancel at the save prompt keeps the current template; otherwise only the first
                // dropped path opens.
                if (querySave())
                    openFile(paths.first());
            });
    // resourceLoading drives the status-bar download message in RVAControlPanel1Download.
    connect(RichViewEdit1, &TTemplateEditor::resourceLoading, this,
            &TfrmEditor::RVAControlPanel1Download);
}

void TfrmEditor::createToolBars()
{
    auto bar = [this](const char *name, const QString &title,
                      std::initializer_list<const char *> names) {
        QToolBar *toolBar = addToolBar(title);
        toolBar->setObjectName(QLatin1String(name));
        for (const char *action : names) {
            if (*action == '-')
                toolBar->addSeparator();
            else
                toolBar->addAction(m_actions->action(QLatin1String(action)));
        }
        return toolBar;
    };
    // The Fields bar createActions made; if it is not found, it is simply not moved after the font
    // boxes below.
    QToolBar *tools = findChild<QToolBar *>(QStringLiteral("tbFields"));
    QToolBar *main = bar("tbMain", QStringLiteral("Main"),
                         {"rvActionNew1",
                          "rvActionOpen1",
                          "rvActionSave1",
                          "-",
                          "rvActionPrintPreview1",
                          "rvActionQuickPrint1",
                          "-",
                          "rvActionFind1",
                          "rvActionReplace1",
                          "-",
                          "rvActionCut1",
                          "rvActionCopy1",
                          "rvActionPaste1",
                          "-",
                          "rvActionUndo1",
                          "rvActionRedo1",
                          "-",
                          "rvActionInsertPicture1",
                          "rvActionInsertTable1",
                          "rvActionInsertHyperlink1",
                          "-",
                          "rvActionShowSpecialCharacters1"});
    // The arrow of the Insert Table button drops the table-size picker down.
    pmFakeDropDown = new QMenu(this);
    pmFakeDropDown->setObjectName(QStringLiteral("pmFakeDropDown"));
    auto *pickerAction = new QWidgetAction(pmFakeDropDown);
    auto *picker = new TTableSizePicker;
    pickerAction->setDefaultWidget(picker);
    pmFakeDropDown->addAction(pickerAction);
    // The picker is reset to 0 by 0 each time its menu opens.
    connect(pmFakeDropDown, &QMenu::aboutToShow, picker, [picker] { picker->choose(0, 0); });
    // A pick closes the menu and hands the rows and columns straight to the module's insertTable.
    connect(picker, &TTableSizePicker::picked, this, [this](int rows, int columns) {
        pmFakeDropDown->close();
        m_actions->insertTable(rows, columns);
    });
    // widgetForAction gives the button the Main bar made for Insert Table; its arrow drops the
    // picker down, while its face still triggers the action itself.
    if (auto *button = qobject_cast<QToolButton *>(
            main->widgetForAction(m_actions->action(QStringLiteral("rvActionInsertTable1"))))) {
        button->setMenu(pmFakeDropDown);
        button->setPopupMode(QToolButton::MenuButtonPopup);
    }
    bar("tbCellBorders", QStringLiteral("Cell Borders"),
        {"rvActionTableCellLeftBorder1", "rvActionTableCellRightBorder1", "-",
         "rvActionTableCellTopBorder1", "rvActionTableCellBottomBorder1", "-",
         "rvActionTableCellAllBorders1", "rvActionTableCellNoBorders1"});
    bar("tbTable", QStringLiteral("Table"),
        {"rvActionTableInsertColLeft1", "rvActionTableInsertColRight1",
         "rvActionTableInsertRowsAbove1", "rvActionTableInsertRowsBelow1", "-",
         "rvActionTableDeleteRows1", "rvActionTableDeleteCols1", "rvActionTableDeleteTable1", "-",
         "rvActionTableMergeCells1", "rvActionTableSplitCells1"});
    // Each break starts a row: Main, Cell Borders and Table in the first, Formatting in the
    // second, Font and Fields in the third, and the ruler in the last.
    addToolBarBreak();
    QToolBar *formatting = bar("tbFormatting", QStringLiteral("Formatting"),
                               {"rvActionFontBold1",
                                "rvActionFontItalic1",
                                "rvActionFontUnderline1",
                                "rvActionFontStrikeout1",
                                "rvActionFontOverline1",
                                "-",
                                "rvActionFontGrowOnePoint1",
                                "rvActionFontShrinkOnePoint1",
                                "-",
                                "rvActionFontColor1",
                                "rvActionFontBackColor1",
                                "-",
                                "rvActionAlignLeft1",
                                "rvActionAlignCenter1",
                                "rvActionAlignRight1",
                                "rvActionAlignJustify1",
                                "-",
                                "rvActionParaBullets1",
                                "rvActionParaNumbering1",
                                "-",
                                "rvActionIndentDec1",
                                "rvActionIndentInc1",
                                "-",
                                "rvActionParaColor1"});
    // In a QActionGroup, which is exclusive by default, checking one alignment unchecks the other
    // three.
    auto *alignments = new QActionGroup(this);
    for (const char *name : {"rvActionAlignLeft1", "rvActionAlignCenter1", "rvActionAlignRight1",
                             "rvActionAlignJustify1"})
        alignments->addAction(m_actions->action(QLatin1String(name)));
    addToolBarBreak();
    QToolBar *fonts = addToolBar(QStringLiteral("Font"));
    fonts->setObjectName(QStringLiteral("tbFont"));
    cmbFont = new QComboBox(fonts);
    cmbFont->setObjectName(QStringLiteral("cmbFont"));
    cmbFontSize = new QComboBox(fonts);
    cmbFontSize->setObjectName(QStringLiteral("cmbFontSize"));
    // Both boxes are editable, never add typed text as an item and have no completer. The window
    // filters key presses on the boxes and on their line edits, so eventFilter can catch Enter in
    // either.
    for (QComboBox *box : {cmbFont, cmbFontSize}) {
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setCompleter(nullptr);
        box->setMaxVisibleItems(20);
        box->installEventFilter(this);
        box->lineEdit()->installEventFilter(this);
    }
    // Minimum widths in characters: room for 18 in the family box and 3 in the size box.
    cmbFont->setMinimumContentsLength(18);
    cmbFontSize->setMinimumContentsLength(3);
    // The system's families; RebuildDocumentFonts later puts the template's fonts above them as
    // bold, marked copies.
    cmbFont->addItems(fontFamilyNames());
    fonts->addWidget(cmbFont);
    fonts->addWidget(cmbFontSize);
    connect(cmbFont, &QComboBox::activated, this, [this] { cmbFontClick(); });
    connect(cmbFontSize, &QComboBox::activated, this, [this] { cmbFontSizeClick(); });
    // Leaving a box acts as a click, unless Enter or a choice has just done it.
    connect(cmbFont->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        // m_lastFontText holds the text cmbFontClick last handled, so pressing Enter and then
        // leaving the box applies the font only once.
        if (cmbFont->currentText() != m_lastFontText)
            cmbFontClick();
    });
    // Every move of the caret into different formatting brings both boxes in step with it.
    connect(RichViewEdit1, &QTextEdit::currentCharFormatChanged, this,
            &TfrmEditor::RichViewEdit1CurTextStyleChanged);
    if (tools) {
        // The program's own bar comes last, beside the font boxes.
        addToolBar(tools);
        tools->show();
    }

    // The ruler, flat, below the tool bars.
    addToolBarBreak();
    QToolBar *rulerBar = addToolBar(QStringLiteral("Ruler"));
    rulerBar->setObjectName(QStringLiteral("tbRuler"));
    rulerBar->setMovable(false);
    rulerBar->setFloatable(false);
    RVRuler1 = new TRuler(rulerBar);
    RVRuler1->setEditor(RichViewEdit1);
    rulerBar->addWidget(RVRuler1);
    // The ruler exists only from here on, so the page is pushed to it once now; earlier calls set
    // only the editor's page.
    RVAControlPanel1MarginsChanged();

    // The colour buttons show pressed while their picker is open.
    for (const char *name :
         {"rvActionFontColor1", "rvActionFontBackColor1", "rvActionParaColor1", "rvActionColor1"}) {
        QAction *action = m_actions->action(QLatin1String(name));
        if (auto *button = qobject_cast<QToolButton *>(formatting->widgetForAction(action)))
            connect(button, &QToolButton::pressed, this,
                    [this, action] { m_pickerButtonAction = action; });
    }
    connect(m_actions, &TrvActionsResource::colorPickerShown, this,
            [this, formatting](QAction *action, bool open) {
                if (action != m_pickerButtonAction)
                    return; // invoked from a menu
                // The button stays down while its picker is open and is released when it closes;
                // after that the action is forgotten, so a picker opened from a menu later leaves
                // the button alone.
                if (auto *button = qobject_cast<QToolButton *>(formatting->widgetForAction(action)))
                    button->setDown(open);
                if (!open)
                    m_pickerButtonAction = nullptr;
            });
}

bool TfrmEditor::eventFilter(QObject *watched, QEvent *event)
{
    // Enter in a font box acts as a click and does not reach the box.
    if (event->type() == QEvent::KeyPress && cmbFont) {
        // cmbFont being set means the font boxes exist; the filter is installed on both boxes and
        // on both line edits, so watched is checked against all four.
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == cmbFont || watched == cmbFont->lineEdit()) {
                cmbFontClick();
                // Returning true swallows the key, so the combo box does not also act on Enter.
                return true;
            }
            if (watched == cmbFontSize || watched == cmbFontSize->lineEdit()) {
                cmbFontSizeClick();
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// True only for the bold copies insertMarked added; system entries have no MarkedRole data, which
// reads false.
bool TfrmEditor::isMarkedFont(const QComboBox &box, int index)
{
    return box.itemData(index, MarkedRole).toBool();
}

namespace {

void insertMarked(QComboBox &box, const QString &name)
{
    int at = 0;
    // Marked entries form a locale-sorted block at the top: the loop walks past marked items that
    // sort before name. With "Arial" and "Times" marked, "Courier" goes in at index 1.
    while (at < box.count() && TfrmEditor::isMarkedFont(box, at) &&
           QString::localeAwareCompare(box.itemText(at), name) < 0)
        ++at;
    box.insertItem(at, name);
    box.setItemData(at, true, MarkedRole);
    QFont bold = box.font();
    bold.setBold(true);
    // The marked copy shows bold in the list, taken from the box's own font.
    box.setItemData(at, bold, Qt::FontRole);
}

} // namespace

void TfrmEditor::RebuildDocumentFonts()
{
    if (!cmbFont)
        return;
    // m_updating stops cmbFontClick from acting while this rebuild changes the box.
    m_updating = true;
    const QString text = cmbFont->currentText();
    // Backwards, so removing an item does not shift the ones still to check.
    for (int i = cmbFont->count() - 1; i >= 0; --i) {
        if (isMarkedFont(*cmbFont, i))
            cmbFont->removeItem(i);
    }
    for (const TTextStyle &style : editorStyles(*RichViewEdit1->document()).textStyles) {
        // MatchFixedString compares without case. A style font the system lacks is left out, and
        // one already marked is skipped, because marked copies sit at the top and findText returns
        // the first match.
        const int found = cmbFont->findText(style.fontName, Qt::MatchFixedString);
        if (found < 0 || isMarkedFont(*cmbFont, found))
            continue;
        // The system entry's own spelling is copied, so "arial" in a template appears as the
        // installed "Arial".
        insertMarked(*cmbFont, cmbFont->itemText(found));
    }
    // The box goes back to the text it had; setEditText keeps that text even when it matches no
    // entry and the index is -1.
    cmbFont->setCurrentIndex(cmbFont->findText(text, Qt::MatchFixedString));
    cmbFont->setEditText(text);
    m_updating = false;
}

void TfrmEditor::fillFontSizes(const QString &family)
{
    // The flag is restored to what it was, not cleared: RichViewEdit1CurTextStyleChanged calls
    // this while holding it, and cmbFontClick calls it while not.
    const bool updating = m_updating;
    m_updating = true;
    const QString text = cmbFontSize->currentText();
    cmbFontSize->clear();
    QList<int> sizes = QFontDatabase::pointSizes(family);
    // A scalable family, or one that lists no sizes, gets the standard sizes; any other family
    // gets only its own.
    if (sizes.isEmpty() || QFontDatabase::isSmoothlyScalable(family))
        sizes = QFontDatabase::standardSizes();
    for (int size : std::as_const(sizes))
        cmbFontSize->addItem(QString::number(size));
    // clear() also wipes the edit text, so the size shown before is put back.
    cmbFontSize->setEditText(text);
    m_updating = updating;
}

void TfrmEditor::cmbFontClick()
{
    const int selected = cmbFont->currentIndex();
    // chosen means the edit text is exactly the selected item's. Otherwise the typed text is
    // looked up without case, so "times new roman" finds "Times New Roman".
    const bool chosen = selected >= 0 && cmbFont->itemText(selected) == cmbFont->currentText();
    const QString name = chosen ? cmbFont->itemText(selected) : cmbFont->currentText();
    // Recorded before the m_updating test, so the editingFinished that follows an Enter sees the
    // text as handled.
    m_lastFontText = cmbFont->currentText();
    if (m_updating)
        return;
    // The sizes are refilled for the typed name even when it matches no family.
    fillFontSizes(name);
    int entry = chosen ? selected : cmbFont->findText(name, Qt::MatchFixedString);
    // A name with no entry only beeps; the edit text stays as typed.
    if (entry < 0) {
        TrvActionsResource::beep();
    } else {
        m_updating = true;
        cmbFont->setCurrentIndex(entry);
        m_updating = false;
        // The family is applied as the entry spells it, not as typed.
        m_actions->applyFontFamily(cmbFont->itemText(entry));
        // A family applied from an unmarked system entry joins the marked block too, so a font
        // used once is listed among the document's fonts; the index then moves to the marked copy,
        // which findText meets first.
        const int first = cmbFont->findText(name, Qt::MatchFixedString);
        if (first >= 0 && !isMarkedFont(*cmbFont, first)) {
            m_updating = true;
            insertMarked(*cmbFont, cmbFont->itemText(first));
            cmbFont->setCurrentIndex(cmbFont->findText(name, Qt::MatchFixedString));
            m_updating = false;
        }
    }
    // Recorded again, because the box may now stand on the marked copy, whose text is the same.
    m_lastFontText = cmbFont->currentText();
    RichViewEdit1->setFocus();
}

void TfrmEditor::cmbFontSizeClick()
{
    if (m_updating)
        return;
    bool ok = false;
    // Only a whole positive number applies: "10.5", "0" or an empty box beep and leave the size as
    // it was.
    const int size = cmbFontSize->currentText().toInt(&ok);
    if (ok && size > 0)
        m_actions->applyFontSize(size);
    else
        TrvActionsResource::beep();
    RichViewEdit1->setFocus();
}

void TfrmEditor::RichViewEdit1CurTextStyleChanged()
{
    if (!cmbFont)
        return;
    const QTextCharFormat format = RichViewEdit1->currentCharFormat();
    const QStringList families = format.fontFamilies().toStringList();
    m_updating = true;
    // Only the first of the format's families is looked up.
    int found = families.isEmpty() ? -1 : cmbFont->findText(families.first(), Qt::MatchFixedString);
    if (found < 0) {
        // A font the system lacks ("Arial" where it is not installed): the box shows the one
        // the text really gets through the system's substitution.
        QFont font = format.font();
        // A format that names no family is looked up as Arial through the system's substitution.
        if (families.isEmpty())
            font.setFamily(QStringLiteral("Arial"));
        // QFontInfo reports the family the system actually resolved, stripped of its foundry so
        // that it matches the box's entries.
        found = cmbFont->findText(plainFamilyName(QFontInfo(font).family()), Qt::MatchFixedString);
    }
    // When nothing matches, both boxes keep what they showed before.
    if (found >= 0) {
        cmbFont->setCurrentIndex(found);
        m_lastFontText = cmbFont->currentText();
        fillFontSizes(cmbFont->itemText(found));
        // A format without a point size shows 10; qRound makes 10.5 show as 11.
        const double size = format.fontPointSize() > 0 ? format.fontPointSize() : 10;
        cmbFontSize->setEditText(QString::number(qRound(size)));
    }
    m_updating = false;
}

void TfrmEditor::RichViewEdit1Jump(const QString &target)
{
    // An empty link target is ignored; any other target goes to the current prompts' openUrl.
    if (!target.isEmpty())
        TUserPrompts::current().openUrl(target);
}

void TfrmEditor::RVAControlPanel1Download(const QString &source, bool finished)
{
    // finished clears whatever message is showing; the download message has no timeout and stays
    // until something replaces it.
    if (finished)
        statusBar()->clearMessage();
    else
        statusBar()->showMessage(QStringLiteral("Downloading ") + source + QStringLiteral("..."));
}

namespace {

// The data fields' first items on the lines of the selection (or the caret's line), with
// their tags: the items that hold a field's definition.
std::vector<std::pair<QTextCursor, TFieldTag>> fieldsOnSelectedLines(const QTextEdit &editor)
{
    std::vector<std::pair<QTextCursor, TFieldTag>> fields;
    const QTextCursor caret = editor.textCursor();
    QTextDocument *doc = editor.document();
    // The loop stops after the block that holds the selection's end; with no selection, start and
    // end share a block, so only the caret's line is scanned.
    const QTextBlock last = doc->findBlock(caret.selectionEnd());
    for (QTextBlock block = doc->findBlock(caret.selectionStart()); block.isValid();
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // A fragment is a run of one character format, and a field counts when its Tag
            // property parses as a data field.
            const TFieldTag tag(fragment.charFormat().stringProperty(TextProperty::Tag));
            if (!tag.valid() || tag.kind() != tkDataField)
                continue;
            // Each match becomes a cursor selecting exactly that fragment, so a caller can merge a
            // new format into it in place.
            QTextCursor run(doc);
            run.setPosition(fragment.position());
            run.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            fields.emplace_back(run, tag);
        }
        if (block == last)
            break;
    }
    return fields;
}

} // namespace

bool TfrmEditor::removesEmptyLineAtCaret() const
{
    // True as soon as any field on the lines has the option, so lines with mixed fields show the
    // item checked.
    for (const auto &[run, tag] : fieldsOnSelectedLines(*RichViewEdit1)) {
        if (TFieldDBTag(tag.data()).removesEmptyLine())
            return true;
    }
    return false;
}

// The option belongs to the fields: every field on the lines gets it, or loses it, in one
// step the user can undo.
void TfrmEditor::setRemoveEmptyLine(bool on)
{
    const auto fields = fieldsOnSelectedLines(*RichViewEdit1);
    if (fields.empty()) {
        // With no field there is nothing to change, so the check the click has just set is taken
        // back.
        statusBar()->showMessage(tr("There is no field on this line."), 10000);
        actRemoveEmptyLine->setChecked(false);
        return;
    }
    // edit only opens and closes the undo block; the merges go through each run's own cursor on
    // the same document, inside that block.
    QTextCursor edit(RichViewEdit1->document());
    edit.beginEditBlock();
    // tag is a copy. Its definition is rebuilt with the new option while kind, count and record
    // action stay as they were, and then written back as the run's Tag; mergeCharFormat leaves the
    // run's other formatting alone.
    for (auto [run, tag] : fields) {
        TFieldDBTag definition(tag.data());
        definition.setRemovesEmptyLine(on);
        tag.build(tag.kind(), tag.count(), definition.text(), tag.actionValue());
        QTextCharFormat format;
        format.setProperty(TextProperty::Tag, tag.text());
        run.mergeCharFormat(format);
    }
    edit.endEditBlock();
}

// The next step above or below percent, held at the list's ends. With steps of, say, 50, 100 and
// 150, zooming in from a typed 120 gives 150, zooming out from 120 gives 100, and zooming in from
// 150 stays at 150.
int TfrmEditor::nextZoom(int percent, bool larger)
{
    if (larger) {
        for (int step : ZoomSteps) {
            if (step > percent)
                return step;
        }
        return ZoomSteps.back();
    }
    for (auto it = ZoomSteps.rbegin(); it != ZoomSteps.rend(); ++it) {
        if (*it < percent)
            return *it;
    }
    return ZoomSteps.front();
}

void TfrmEditor::retranslate()
{
    // The module's actions are retranslated first, because the fit items below take their text
    // from the zoom actions.
    m_actions->retranslate();
    m_fileMenu->setTitle(tr("&File"));
    m_recentMenu->setTitle(tr("&Recent Files"));
    actExit->setText(tr("Exit"));
    m_editMenu->setTitle(tr("&Edit"));
    actZoomIn->setText(tr("Zoom &In"));
    actZoomOut->setText(tr("Zoom &Out"));
    actZoomReal->setText(tr("&Real Size"));
    actZoomWidth->setText(tr("Fit &Width"));
    actZoomPage->setText(tr("Fit &Page"));
    cmbZoom->setToolTip(tr("Zoom: the page at its real size is 100 %"));
    // The fit items are found by their data, not their place. Their text is the action's text
    // without the accelerator mark, so "Fit &Width" becomes "Fit Width".
    cmbZoom->setItemText(cmbZoom->findData(FitWidth), actZoomWidth->text().remove(QLatin1Char('&')));
    cmbZoom->setItemText(cmbZoom->findData(FitPage), actZoomPage->text().remove(QLatin1Char('&')));
    // The edit text is rewritten in the "%1 %" form with the editor's zoom.
    cmbZoom->setEditText(QStringLiteral("%1 %").arg(RichViewEdit1->zoomPercent()));
    m_fontMenu->setTitle(tr("&Font"));
    m_fontStyleMenu->setTitle(tr("&Style"));
    m_fontSizeMenu->setTitle(tr("S&ize"));
    m_paragraphMenu->setTitle(tr("&Paragraph"));
    actRemoveEmptyLine->setText(tr("Remove this line when its fields are empty"));
    miInsCounter->setText(tr("&Counter..."));
    miInsCounter->setStatusTip(tr("Insert a number that counts the records as they are merged."));
    miCounter->setText(tr("Counter Properties..."));
    m_formatMenu->setTitle(tr("F&ormat"));
    m_insertMenu->setTitle(tr("&Insert"));
    m_tableMenu->setTitle(tr("&Table"));
    m_tableSelectMenu->setTitle(tr("S&elect"));
    m_cellBordersMenu->setTitle(tr("Cell Borders"));
    m_cellAlignMenu->setTitle(tr("Align Cell Contents"));
}

void TfrmEditor::ApplyLanguage()
{
    // Fonts follow the language's script by themselves here; the captions are re-read.
    retranslate();
}

void TfrmEditor::changeEvent(QEvent *event)
{
    // Installing or removing a translator through TLanguageRegistry makes Qt send LanguageChange
    // to the widgets, so a language switch reaches retranslate here before the base class sees the
    // event.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QMainWindow::changeEvent(event);
}

bool TfrmEditor::event(QEvent *event)
{
    // Only while FirstActivation is set; the queued call checks it again and clears it once the
    // modal welcome dialog has returned.
    if (event->type() == QEvent::WindowActivate && FirstActivation) {
        // After the activation has been handled: the welcome dialog is modal.
        QTimer::singleShot(0, this, [this] {
            if (!FirstActivation)
                return;
            ShowWelcome();
            FirstActivation = false;
        });
    }
    return QMainWindow::event(event);
}

void TfrmEditor::ReadSettings()
{
    TSettingsFile settings;
    // With no settings file, or one that cannot be loaded, everything stays as the constructor
    // left it.
    if (!settings.load(SettingsFileName))
        return;
    // The window's own record of its geometry restores it exactly; the older keys give the
    // frame's corner (so a window does not creep up by its title bar at every start) and the
    // inner size.
    const QByteArray geometry =
        QByteArray::fromBase64(settings.value(QStringLiteral("FORMGEOMETRY")).toLatin1());
    // FORMGEOMETRY, the base64 of saveGeometry(), wins; the separate keys apply only when it is
    // missing or restoreGeometry rejects it.
    if (geometry.isEmpty() || !restoreGeometry(geometry)) {
        QPoint corner = frameGeometry().topLeft();
        QSize size = this->geometry().size();
        // A value of 0 counts as unset: for that key the window keeps its current coordinate or
        // size.
        if (const int left = settings.intValue(QStringLiteral("FORMLEFT")))
            corner.setX(left);
        if (const int top = settings.intValue(QStringLiteral("FORMTOP")))
            corner.setY(top);
        if (const int height = settings.intValue(QStringLiteral("FORMHEIGHT")))
            size.setHeight(height);
        if (const int width = settings.intValue(QStringLiteral("FORMWIDTH")))
            size.setWidth(width);
        // Resized, then moved by the frame's corner, to match WriteSettings, which stores the
        // frame's left and top but the inner width and height.
        resize(size);
        move(corner);
    }
    m_recentFiles.clear();
    // Up to RecentCount paths, RECENT1 first, with empty and repeated entries dropped: RECENT1=a,
    // RECENT2=a, RECENT3=b give the list a, b.
    for (int i = 1; i <= RecentCount; ++i) {
        const QString path = settings.value(QStringLiteral("RECENT%1").arg(i));
        if (!path.isEmpty() && !m_recentFiles.contains(path))
            m_recentFiles << path;
    }
    fillRecentMenu();
    LastTemplate = settings.value(QStringLiteral("TEMPLATE"));
    // The last template's folder is where Open, Save As and Export start.
    if (!LastTemplate.isEmpty())
        m_openFolder = QFileInfo(LastTemplate).absolutePath();
    // Anything but exactly "MM", including a missing key, means inches.
    UnitsInInches = settings.value(QStringLiteral("UNITS")) != QLatin1String("MM");
    RVRuler1->setUnitsInInches(UnitsInInches);
    // ZOOM is applied only when it reads as a whole number.
    bool zoomRead = false;
    const int zoom = settings.value(QStringLiteral("ZOOM")).toInt(&zoomRead);
    if (zoomRead)
        RichViewEdit1->setZoomPercent(zoom);
    const QString language = settings.value(QStringLiteral("LANGUAGE"));
    // A language read from the file is switched to before the constructor's ApplyLanguage, so the
    // captions are set in it.
    if (!language.isEmpty())
        TLanguageRegistry::instance().switchTo(language); // an unknown name changes nothing
}

void TfrmEditor::WriteSettings()
{
    // The file is rebuilt from nothing each time: no key survives unless it is written here,
    // except the calibration lines carried over below.
    QStringList lines{QStringLiteral("TEMPLATE=") + LastTemplate,
                      UnitsInInches ? QStringLiteral("UNITS=INCHES") : QStringLiteral("UNITS=MM"),
                      QStringLiteral("LANGUAGE=") + TLanguageRegistry::instance().current(),
                      QStringLiteral("ZOOM=%1").arg(RichViewEdit1->zoomPercent())};
    // The separate position and size keys are written only for a normal window, so a maximized or
    // minimized close keeps the last normal ones; FORMGEOMETRY is written in every state.
    if (!(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))) {
        const QRect frame = frameGeometry();
        lines << QStringLiteral("FORMLEFT=%1").arg(frame.left())
              << QStringLiteral("FORMHEIGHT=%1").arg(geometry().height())
              << QStringLiteral("FORMWIDTH=%1").arg(geometry().width())
              << QStringLiteral("FORMTOP=%1").arg(frame.top());
    }
    lines << QStringLiteral("FORMGEOMETRY=") + QString::fromLatin1(saveGeometry().toBase64());
    // In list order, newest first, as RECENT1 onwards, which is the order ReadSettings reads back.
    for (int i = 0; i < int(m_recentFiles.size()); ++i)
        lines << QStringLiteral("RECENT%1=%2").arg(i + 1).arg(m_recentFiles[i]);
    // The printers' calibrations are kept by their own dialog; this rewrite keeps them.
    TSettingsFile previous;
    // The old file is read again at write time, so calibrations saved since the start are carried
    // over, not lost.
    if (previous.load(SettingsFileName)) {
        for (const QString &line : previous.lines()) {
            if (TPrinterCalibration::isCalibrationLine(line))
                lines << line;
        }
    }
    try {
        TSettingsFile::write(SettingsFileName, lines);
    } catch (const EWriteError &error) {
        // The window closes all the same; the user learns why the next start forgets it.
        TUserPrompts::current().message(TUserPrompts::Warning, error.message(), TUserPrompts::Ok,
                                        TUserPrompts::Ok);
    }
}

void TfrmEditor::ShowWelcome()
{
    TfrmSplash splash(this);
    connect(&splash, &TfrmSplash::helpRequested, this, &TfrmEditor::HelpWeb1Click);
    switch (splash.exec()) {
    case TfrmSplash::OpenTemplate:
        rvActionOpen1Execute();
        break;
    case TfrmSplash::OpenLastTemplate:
        // Falls back to the Open dialog when there is no last template or its file has gone.
        if (!LastTemplate.isEmpty() && QFileInfo::exists(LastTemplate))
            openFile(LastTemplate);
        else
            rvActionOpen1Execute();
        break;
    case TfrmSplash::NewTemplate:
        // A new template starts with choosing its data source.
        ODBC1Click();
        break;
    case TfrmSplash::NewLabelTemplate:
        Labels1Click();
        // An accepted label dialog marks the document modified through the page keys it writes,
        // and that flag is what this test reads.
        if (RichViewEdit1->document()->isModified())
            ODBC1Click(); // a label grid was built
        break;
    default:
        break;
    }
}

// The properties are read and written as a whole list: callers change one key on a copy and write
// the whole list back.
TPropertyList TfrmEditor::templateProperties() const
{
    return editorProperties(*RichViewEdit1->document());
}

void TfrmEditor::setTemplateProperties(const TPropertyList &properties)
{
    setEditorProperties(*RichViewEdit1->document(), properties);
}

void TfrmEditor::updateCaption()
{
    // The " (*)" marks a template never saved, for example "Untitled.vnt (*) - Vantero"; the
    // modified state goes to the window through setWindowModified.
    setWindowTitle(CurrentFileName + (m_isNew ? QStringLiteral(" (*)") : QString()) +
                   CaptionSuffix);
    setWindowModified(RichViewEdit1->document()->isModified());
}

void TfrmEditor::DocumentFileChanged(const QString &fileName, bool isNew)
{
    // Only the file name is kept, for the caption and the print title; the full path is in
    // m_filePath and LastTemplate.
    CurrentFileName = QFileInfo(fileName).fileName();
    m_printTitle = CurrentFileName;
    m_isNew = isNew;
    // A new template loses its connection string, and the module loses its connection unless
    // ResetDataSourceOnNew has been switched off.
    if (isNew) {
        TPropertyList properties = templateProperties();
        properties.set(TemplateKey::ConnStr, QString());
        setTemplateProperties(properties);
        if (ResetDataSourceOnNew)
            m_dataModule->SetConnection(QString());
    } else {
        // An opened or saved file gets the font box rebuilt for its fonts and goes to the top of
        // the recent list.
        RebuildDocumentFonts();
        LastTemplate = QFileInfo(fileName).absoluteFilePath();
        rememberRecent(LastTemplate);
        m_openFolder = QFileInfo(fileName).absolutePath();
    }
    updateCaption();
}

void TfrmEditor::DocumentOpened(const QString &fileName)
{
    TPropertyList properties = templateProperties();
    try {
        // applyTemplateProperties gets the properties and m_page, and its result is the definition
        // the module loads; the margins are pushed to the editor and ruler only when that
        // succeeds.
        m_dataModule->loadDefinition(applyTemplateProperties(properties, m_page));
        RVAControlPanel1MarginsChanged();
    } catch (const Exception &error) {
        // The template's page keys stopped the applying: its data source stays unread, and
        // the module does not keep the previous template's.
        m_dataModule->loadDefinition(std::nullopt);
        TUserPrompts::current().message(TUserPrompts::Error, error.message(), TUserPrompts::Ok,
                                        TUserPrompts::Ok);
    }
    // Writing the properties back could mark the document modified, so the flag from before is put
    // back after it.
    const bool modified = RichViewEdit1->document()->isModified();
    setTemplateProperties(properties);
    RichViewEdit1->document()->setModified(modified);
    LastTemplate = QFileInfo(fileName).absoluteFilePath();
    m_openFolder = QFileInfo(fileName).absolutePath();
    rememberRecent(LastTemplate);
}

void TfrmEditor::rememberRecent(const QString &path)
{
    // Moves the path to the front without repeats and drops the oldest beyond RecentCount. With a,
    // b, c and a count of 3, remembering b gives b, a, c, and remembering d then gives d, b, a.
    // Paths compare as exact strings.
    m_recentFiles.removeAll(path);
    m_recentFiles.prepend(path);
    while (m_recentFiles.size() > RecentCount)
        m_recentFiles.removeLast();
    fillRecentMenu();
}

void TfrmEditor::fillRecentMenu()
{
    m_recentMenu->clear();
    for (int i = 0; i < int(m_recentFiles.size()); ++i) {
        const QString path = m_recentFiles[i];
        // Numbered &1, &2 and so on in list order, so each entry's digit is its accelerator.
        QAction *entry = m_recentMenu->addAction(
            QStringLiteral("&%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(path)));
        // Each entry captures its path by value, so it opens that path however the list has
        // changed since.
        connect(entry, &QAction::triggered, this, [this, path] {
            if (!querySave())
                return;
            // A template that has gone leaves the list; openFile says why it cannot open.
            if (!openFile(path)) {
                m_recentFiles.removeAll(path);
                fillRecentMenu();
            }
        });
    }
    m_recentMenu->setEnabled(!m_recentFiles.isEmpty());
}

// Whether the caller may go on. An unmodified document or No goes on and Cancel stops; Yes goes on
// only if the save succeeds, and a cancelled Save As counts as a failure.
bool TfrmEditor::querySave()
{
    if (!RichViewEdit1->document()->isModified())
        return true;
    const auto answer = TUserPrompts::current().message(
        TUserPrompts::Confirmation, tr("Save changes to %1?").arg(CurrentFileName),
        TUserPrompts::Yes | TUserPrompts::No | TUserPrompts::Cancel, TUserPrompts::Yes);
    if (answer == TUserPrompts::Cancel)
        return false;
    if (answer == TUserPrompts::Yes)
        return rvActionSave1Execute();
    return true;
}

bool TfrmEditor::rvActionNew1Execute()
{
    if (!querySave())
        return false;
    // The document is replaced by an empty model, the field list is emptied and the path forgotten
    // before DocumentFileChanged marks the template new. Unmodified is set last, after every step
    // that could mark it modified.
    modelToTextDocument(TDocument::makeEmpty(), *RichViewEdit1->document());
    FieldListPopup->ClearItems();
    m_filePath.clear();
    DocumentFileChanged(DefaultFileName, true);
    RVAControlPanel1MarginsChanged();
    RichViewEdit1->document()->setModified(false);
    return true;
}

bool TfrmEditor::rvActionOpen1Execute()
{
    if (!querySave())
        return false;
    const QString path =
        TUserPrompts::current().openFileName(tr("Open"), m_openFolder, fileFilter());
    // An empty path means the dialog was cancelled: false, with the editor unchanged, though
    // querySave may already have saved.
    return !path.isEmpty() && openFile(path);
}

bool TfrmEditor::openFile(const QString &path)
{
    // The file is loaded into a model first, so one that fails to load leaves the editor's
    // document untouched.
    TDocument document;
    try {
        document = loadDocumentFile(path);
    } catch (const Exception &error) {
        TUserPrompts::current().message(TUserPrompts::Error, error.message(), TUserPrompts::Ok,
                                        TUserPrompts::Ok);
        return false;
    }
    modelToTextDocument(document, *RichViewEdit1->document());
    m_filePath = QFileInfo(path).absoluteFilePath();
    DocumentFileChanged(m_filePath, false);
    DocumentOpened(m_filePath);
    RVAControlPanel1MarginsChanged();
    // Cleared after DocumentOpened, which writes the properties back, so a template that has just
    // been opened counts as unmodified; the caption is then set again to show that.
    RichViewEdit1->document()->setModified(false);
    updateCaption();
    return true;
}

bool TfrmEditor::saveTo(const QString &path)
{
    try {
        // The model is written before anything else changes; on failure the path, the flag and the
        // caption stay as they were.
        saveDocumentFile(textDocumentToModel(*RichViewEdit1->document()), path);
    } catch (const Exception &error) {
        TUserPrompts::current().message(TUserPrompts::Error, error.message(), TUserPrompts::Ok,
                                        TUserPrompts::Ok);
        return false;
    }
    m_filePath = QFileInfo(path).absoluteFilePath();
    // Unmodified is set before DocumentFileChanged, so the caption it sets already shows the saved
    // state.
    RichViewEdit1->document()->setModified(false);
    DocumentFileChanged(m_filePath, false);
    return true;
}

bool TfrmEditor::rvActionSave1Execute()
{
    // A new template, or one without a path, always goes through Save As.
    if (m_isNew || m_filePath.isEmpty())
        return rvActionSaveAs1Execute();
    return saveTo(m_filePath);
}

bool TfrmEditor::rvActionSaveAs1Execute()
{
    // The dialog starts at the current file or, for a new template, at its name in the last
    // folder, such as "Untitled.vnt" in the last template's folder.
    const QString start =
        m_filePath.isEmpty() ? QDir(m_openFolder).filePath(CurrentFileName) : m_filePath;
    QString path =
        TUserPrompts::current().saveFileName(m_actions->SaveAsTitle, start, fileFilter());
    if (path.isEmpty())
        return false;
    // A name typed without a suffix gets ".vnt"; one with any other suffix keeps it.
    if (QFileInfo(path).suffix().isEmpty())
        path += QLatin1String(".vnt");
    return saveTo(path);
}

void TfrmEditor::rvActionPageSetup1Execute()
{
    TfrmPageSetup dialog(m_page, UnitsInInches, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Cancel changes nothing. Accepting writes the settings into the template, marks it modified
    // and updates the editor and the ruler.
    applyPageSettings(dialog.pageSettings());
}

void TfrmEditor::rvActionPrintPreview1Execute()
{
    // The model is taken once, so every repaint of the preview prints the same snapshot of the
    // document.
    const TDocument document = textDocumentToModel(*RichViewEdit1->document());
    QPrinter printer(QPrinter::HighResolution);
    applyToPrinter(m_page, printer);
    printer.setDocName(m_printTitle);
    QPrintPreviewDialog preview(&printer, this);
    // The preview paints again at every zoom and page change: what does not fit is said once.
    bool reported = false;
    // document and reported are captured by reference; both outlive the call because
    // preview.exec() blocks until the dialog closes.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, [&](QPrinter *target) {
        // The screen shows the page as it is meant, not as one printer errs.
        printDocument(document, *target, !reported, false);
        // Only the first paint can report, whatever zoom or page the user moves to afterwards.
        reported = true;
    });
    preview.exec();
}

bool TfrmEditor::printDocument(const TDocument &document, QPrinter &printer, bool reportProblems,
                               bool calibrated)
{
    setUpPrinter(printer, m_page);
    TPrintOptions options;
    // The page order is taken from the printer, so it follows what the user chose in a print
    // dialog.
    options.order = pageOrderOf(printer);
    TDocumentCopies copies(document);
    TPrintJob job(copies, m_page, options);
    if (calibrated) {
        // Paper from a printer: its own error undone, what cannot be used said first.
        QStringList problems;
        // The calibration stored for this printer's name in the settings file is read and set on
        // the job before it prints.
        job.setCalibration(
            TPrinterCalibration::load(SettingsFileName, printer.printerName(), &problems));
        if (!problems.isEmpty()) {
            TUserPrompts::current().message(TUserPrompts::Warning,
                                            problems.join(QStringLiteral("\r\n")), TUserPrompts::Ok,
                                            TUserPrompts::Ok);
        }
    }
    // A job that cannot start is reported as a printer that could not be started. Problems are
    // shown only after a successful print, and only when the caller asks for them.
    if (!job.print(printer)) {
        showError(tr("The printer \"%1\" could not be started.").arg(printer.printerName()));
        return false;
    }
    if (reportProblems)
        showPrintProblems(job.problems());
    return true;
}

void TfrmEditor::showPrintProblems(const QList<TMergeProblem> &problems)
{
    if (problems.isEmpty())
        return;
    // One message for all of them; a long list is cut where a message box still fits.
    constexpr int Shown = 25;
    // With 30 problems the first 25 are listed, followed by "... and 5 more.", with %n filling in
    // the count in its plural form.
    QStringList lines{tr("Some of the document does not fit where it is printed:")};
    for (int i = 0; i < problems.size() && i < Shown; ++i)
        lines << problems.at(i).text();
    if (problems.size() > Shown)
        lines << tr("... and %n more.", nullptr, int(problems.size() - Shown));
    TUserPrompts::current().message(TUserPrompts::Warning, lines.join(QStringLiteral("\r\n")),
                                    TUserPrompts::Ok, TUserPrompts::Ok);
}

void TfrmEditor::rvActionPrint1Execute()
{
    QPrinter printer(QPrinter::HighResolution);
    // The printer gets the template's page before the dialog, so the dialog opens with that paper
    // and orientation.
    applyToPrinter(m_page, printer);
    printer.setDocName(m_printTitle);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    printDocument(textDocumentToModel(*RichViewEdit1->document()), printer);
}

bool TfrmEditor::rvActionExportPdf1Execute()
{
    // Suggests the template's name with ".pdf" in the last folder: "Letters.vnt" gives
    // "Letters.pdf".
    const QString base = QFileInfo(CurrentFileName).completeBaseName() + QLatin1String(".pdf");
    QString path = TUserPrompts::current().saveFileName(
        tr("Export"), QDir(m_openFolder).filePath(base), tr("PDF Files (*.pdf)"));
    if (path.isEmpty())
        return false;
    if (QFileInfo(path).suffix().isEmpty())
        path += QLatin1String(".pdf");
    try {
        exportDocumentPdf(textDocumentToModel(*RichViewEdit1->document()), path);
    } catch (const Exception &error) {
        TUserPrompts::current().message(TUserPrompts::Error, error.message(), TUserPrompts::Ok,
                                        TUserPrompts::Ok);
        return false;
    }
    return true;
}

bool TfrmEditor::rvActionExport1Execute()
{
    const QString pdf = tr("PDF Files (*.pdf)");
    const QString html = tr("HTML Files (*.htm *.html)");
    const QString odt = tr("OpenDocument Text (*.odt)");
    const QString text = tr("Text Files (*.txt)");
    const QString rtf = tr("Rich Text Format (*.rtf)");
    const QString xml = tr("XML Files (*.xml)");
    // The suggested name ends in ".pdf", the first of the filters.
    const QString base = QFileInfo(CurrentFileName).completeBaseName() + QLatin1String(".pdf");
    QString path = TUserPrompts::current().saveFileName(
        m_actions->ExportTitle, QDir(m_openFolder).filePath(base),
        QStringList{pdf, html, odt, rtf, xml, text}.join(QLatin1String(";;")));
    if (path.isEmpty())
        return false;
    QString suffix = QFileInfo(path).suffix().toLower();
    // A name without a suffix becomes PDF whichever filter was picked: only the path's extension
    // decides the format.
    if (suffix.isEmpty()) {
        path += QLatin1String(".pdf");
        suffix = QStringLiteral("pdf");
    }
    try {
        const TDocument document = textDocumentToModel(*RichViewEdit1->document());
        // PDF goes through this window's print job and page settings; any other extension goes to
        // exportByExtension, and one it refuses becomes the error below.
        if (suffix == QLatin1String("pdf"))
            exportDocumentPdf(document, path);
        else if (!exportByExtension(document, path, m_actions->ExportImagePrefix))
            throw Exception(tr("Vantero cannot export to \"%1\" files: choose PDF, HTML, "
                               "OpenDocument text, RTF, XML or text.")
                                .arg(suffix));
    } catch (const Exception &error) {
        showError(error.message());
        return false;
    }
    return true;
}

void TfrmEditor::exportDocumentPdf(const TDocument &document, const QString &path)
{
    // The same layout as printing, with default options, written to a PDF file; whatever did not
    // fit is reported once it has been written.
    TDocumentCopies copies(document);
    TPrintJob job(copies, m_page, TPrintOptions{});
    job.writePdf(path, m_printTitle);
    showPrintProblems(job.problems());
}

void TfrmEditor::rvActionQuickPrint1Execute()
{
    // No dialog: a QPrinter made this way is the system's default printer, set to the template's
    // page.
    QPrinter printer(QPrinter::HighResolution);
    applyToPrinter(m_page, printer);
    printer.setDocName(m_printTitle);
    printDocument(textDocumentToModel(*RichViewEdit1->document()), printer);
}

void TfrmEditor::applyPageSettings(const TPageSettings &page)
{
    // m_page is set first, because writing the keys and pushing the margins both read it.
    m_page = page;
    WritePageSetupKeys();
    RVAControlPanel1MarginsChanged();
}

void TfrmEditor::RVAControlPanel1MarginsChanged()
{
    // The editor lays the template out on its paper; the ruler measures the same paper.
    RichViewEdit1->setPage(m_page);
    if (!RVRuler1)
        return;
    // The ruler gets the paper width and the left and right margins, all in millimetres.
    const QSizeF mm = paperSizeMM(m_page);
    RVRuler1->setPage(mm.width(), m_page.leftMarginMM, m_page.rightMarginMM);
}

void TfrmEditor::WritePageSetupKeys()
{
    TPropertyList properties = templateProperties();
    storePageKeys(properties, m_page);
    setTemplateProperties(properties);
    // The page now belongs to the template's properties, so changing the page setup marks the
    // template modified and asks for a save.
    RichViewEdit1->document()->setModified(true);
}

// Stores the data module's definition in the template's properties and marks the template
// modified.
void TfrmEditor::WriteDataSourceKeys()
{
    TPropertyList properties = templateProperties();
    m_dataModule->storeDefinition(properties);
    setTemplateProperties(properties);
    RichViewEdit1->document()->setModified(true);
}

// The queued target for reopening the data source dialog, so the dialog opens after the current
// event has been handled.
void TfrmEditor::WM_EDITDATASOURCE()
{
    ODBC1Click();
}

void TfrmEditor::ODBC1Click()
{
    if (RunDataSourceDialog(RichViewEdit1->document(), *m_dataModule, this)) {
        // Through the module, so that a password typed into the connection string is kept in
        // the system keyring and never in the template.
        WriteDataSourceKeys();
    }
    // Whether or not the dialog was accepted, an open query brings the field list up, queued so
    // that it comes after the dialog has closed.
    if (m_dataModule->ADOQuery1.active())
        QMetaObject::invokeMethod(this, &TfrmEditor::WM_SHOWFIELDLIST, Qt::QueuedConnection);
}

void TfrmEditor::pmFakeDropDown2Popup()
{
    // With a connection, or one opened without asking, the list shows at once; otherwise the data
    // source dialog is queued.
    if (m_dataModule->ADOConnection1.connected() || OpenDataSource(false)) {
        WM_SHOWFIELDLIST();
        return;
    }
    QMetaObject::invokeMethod(this, &TfrmEditor::WM_EDITDATASOURCE, Qt::QueuedConnection);
}

void TfrmEditor::WM_SHOWFIELDLIST()
{
    // An empty list shows nothing. The close notification is set anew each time, so closing the
    // popup inserts its choice.
    if (FieldListPopup->count() == 0)
        return;
    FieldListPopup->setCloseNotification([this] { InsertChosenField(); });
    FieldListPopup->ShowUnder(tbDataSrc);
}

void TfrmEditor::InsertChosenField()
{
    // A popup closed without a choice inserts nothing.
    if (FieldListPopup->Choice.isEmpty())
        return;
    TFieldDBTag definition;
    definition.build(FieldListPopup->Choice, FieldListPopup->ChoiceData, fmNone, QString());
    // The new field's definition holds the chosen column, the column type it was listed with and
    // no format; its text is the column's name.
    insertTextField(RichViewEdit1, FieldListPopup->Choice, definition.text(), tkDataField, raNone);
    // The properties dialog is queued, so it opens on the new field after the insertion has
    // finished.
    QMetaObject::invokeMethod(this, &TfrmEditor::WM_EDITFIELDPROPS, Qt::QueuedConnection);
}

void TfrmEditor::WM_EDITFIELDPROPS()
{
    OpenFieldProperties();
}

void TfrmEditor::pmFldActionsPopup()
{
    ActionListPopup->setCloseNotification([this] { ApplyChosenAction(); });
    ActionListPopup->ShowUnder(tbFldAction);
}

void TfrmEditor::ApplyChosenAction()
{
    if (ActionListPopup->Choice.isEmpty())
        return;
    // The entry's data, its index in the action list, goes to applyRecordAction for the field at
    // the caret.
    applyRecordAction(RichViewEdit1, ActionListPopup->ChoiceData);
}

void TfrmEditor::tbtnHintsClick()
{
    RichViewEdit1->setItemHintsEnabled(!RichViewEdit1->itemHintsEnabled());
    // The check is set from the editor after the flip, so it always shows the editor's actual
    // setting.
    tbtnHints->setChecked(RichViewEdit1->itemHintsEnabled());
}

bool TfrmEditor::OpenDataSource(bool ask)
{
    return ::OpenDataSource(RichViewEdit1->document(), *m_dataModule, ask, this);
}

void TfrmEditor::ToolButton65Click()
{
    TUserPrompts &prompts = TUserPrompts::current();
    // find gives a negative index when the template has no ConnStr key at all.
    if (templateProperties().find(TemplateKey::ConnStr) < 0) {
        prompts.message(
            TUserPrompts::Error,
            QStringLiteral("The current file,%1, has no Data Source connection defined!")
                    .arg(CurrentFileName) +
                QStringLiteral("\r\nOpen a Template or define a Data Source."),
            TUserPrompts::Ok, TUserPrompts::Ok);
        return;
    }
    // A modified template is refused, so the user has to save before merging.
    if (RichViewEdit1->document()->isModified()) {
        prompts.message(TUserPrompts::Information, QStringLiteral("Save your work first!"),
                        TUserPrompts::Ok, TUserPrompts::Ok);
        return;
    }
    TdmDataSrc &dm = *m_dataModule;
    // With a live connection the query is closed and opened again, so the records are read afresh.
    // A false from OpenQuery ends the command without a message; a provider error instead falls
    // through to the "Unable to open" message.
    if (dm.ADOConnection1.connected()) {
        dm.CloseQuery();
        try {
            if (!dm.OpenQuery(true))
                return;
        } catch (const EProviderError &) {
            // The query stays closed: reported as such just below.
        }
    } else if (!OpenDataSource(true)) {
        // Without a connection OpenDataSource asks; if that fails, the data source dialog is
        // queued.
        QMetaObject::invokeMethod(this, &TfrmEditor::WM_EDITDATASOURCE, Qt::QueuedConnection);
        return;
    }
    if (!dm.ADOQuery1.active()) {
        prompts.message(TUserPrompts::Error, QStringLiteral("Unable to open DataSource!"),
                        TUserPrompts::Ok, TUserPrompts::Ok);
        return;
    }
    try {
        TfrmPrint dialog(dm, m_page, this);
        dialog.setSettingsFile(SettingsFileName);
        const TDocument given = textDocumentToModel(*RichViewEdit1->document());
        // The dialog gets the template as bytes of its model and works on its own copy, so the
        // editor's document changes only through the steps after exec.
        dialog.TemplateStream = documentToBytes(given);
        if (!dialog.Prepare(CurrentFileName))
            return;
        // The result is kept while the template's changes below are applied, which happens on
        // Cancel too.
        const int result = dialog.exec();
        // The action the dialog gave its copy belongs to the template: the user can undo it,
        // and is asked to save it before anything replaces the document.
        if (dialog.addedReadAfter())
            takeReadAfterFrom(given, dialog.templateDocument());
        // The column chosen for copies belongs to the template too, for the next merge from
        // here or from the command line.
        if (dialog.copiesColumn() != copiesColumnOf(given.properties)) {
            TPropertyList properties = templateProperties();
            properties.set(QLatin1String(CopiesColumnKey), dialog.copiesColumn());
            setTemplateProperties(properties);
            RichViewEdit1->document()->setModified(true);
            updateCaption();
        }
        if (result != QDialog::Accepted)
            return;
        // showMergedDocument can still be refused at its own save prompt, which leaves the
        // template in place.
        showMergedDocument(dialog.takeMergedDocument());
    } catch (const Exception &error) {
        showError(error.message());
    }
}

void TfrmEditor::takeReadAfterFrom(const TDocument &before, const TDocument &after)
{
    // Nothing happens unless both models have the label grid at the same item index and the editor
    // has it too.
    const int index = findLabelGrid(before.body);
    QTextTable *grid = findLabelGridTable(RichViewEdit1);
    if (index < 0 || !grid || findLabelGrid(after.body) != index)
        return;
    const TTable &was = *before.body.items[size_t(index)].table;
    const TTable &now = *after.body.items[size_t(index)].table;
    QTextDocument *document = RichViewEdit1->document();
    const QTextCursor caret = RichViewEdit1->textCursor();
    QTextCursor edit(document);
    // All the applied actions form one undo step.
    edit.beginEditBlock();
    for (int r = 0; r < was.rowCount() && r < grid->rows(); ++r) {
        for (int c = 0; c < int(was.rows[size_t(r)].size()) && c < grid->columns(); ++c) {
            const TCell *a = was.cell(r, c);
            const TCell *b = now.cell(r, c);
            // Only cells that exist on both sides and whose content differs after the dialog are
            // touched; rows and columns are bounded by the editor's table as well.
            if (!a || !b || a->content == b->content)
                continue;
            const QTextTableCell cell = grid->cellAt(r, c);
            // field ends as the start of the last data field in the cell, scanning all of the
            // cell's blocks.
            int field = -1;
            for (QTextBlock block = document->findBlock(cell.firstPosition());
                 block.isValid() && block.position() <= cell.lastPosition(); block = block.next()) {
                const TBlockItems items(block);
                for (int i = 0; i < items.itemCount(); ++i) {
                    const TFieldTag tag(items.itemTag(i));
                    if (tag.valid() && tag.kind() == tkDataField)
                        field = items.itemStart(i);
                }
            }
            if (field < 0)
                continue;
            QTextCursor inField(document);
            inField.setPosition(field + 1); // in it: its start is the end of the one before
            RichViewEdit1->setTextCursor(inField);
            // applyRecordAction acts at the caret, so the caret is moved into each field first and
            // put back after the loop.
            applyRecordAction(RichViewEdit1, raReadAfter);
        }
    }
    edit.endEditBlock();
    RichViewEdit1->setTextCursor(caret);
}

void TfrmEditor::showMergedDocument(const TDocument &merged)
{
    // rvActionNew1Execute runs with the reset switched off, and the flag is turned back on right
    // after, whatever it returned.
    ResetDataSourceOnNew = false;
    const bool replaced = rvActionNew1Execute();
    ResetDataSourceOnNew = true;
    if (!replaced)
        return;
    // The merged content loses the template's connection string and the module's connection, and
    // it is marked modified so that closing asks to save it.
    RichViewEdit1->setContent(merged);
    FieldListPopup->ClearItems();
    TPropertyList properties = templateProperties();
    properties.set(TemplateKey::ConnStr, QString());
    setTemplateProperties(properties);
    m_dataModule->SetConnection(QString());
    RichViewEdit1->document()->setModified(true);
    updateCaption();
}

void TfrmEditor::Labels1Click()
{
    // The dialog gets the catalogue files found from AppDir, the page, and the units setting.
    TfrmLabel dialog(TCatalogueFiles::locate(AppDir), m_page, UnitsInInches, this);
    // PrepareLabels reads the editor and the top and left margins; false ends the command before
    // the dialog shows.
    if (!dialog.PrepareLabels(RichViewEdit1, m_page.topMarginMM, m_page.leftMarginMM))
        return;
    dialog.setShrinkToFit(shrinkToFitPoints(templateProperties()));
    if (dialog.exec() != QDialog::Accepted)
        return;
    // A key of its own, which readers that do not know it keep and leave alone.
    TPropertyList properties = templateProperties();
    // A shrink value of 0 or less is written as an empty string; the key is written, and the
    // document marked modified, only when its text changes.
    const QString shrink =
        dialog.shrinkToFit() > 0 ? QString::number(dialog.shrinkToFit()) : QString();
    if (properties.get(QLatin1String(ShrinkToFitKey)) != shrink) {
        properties.set(QLatin1String(ShrinkToFitKey), shrink);
        setTemplateProperties(properties);
        RichViewEdit1->document()->setModified(true);
    }
    // The page setup dialog reads UnitsInInches each time it opens, which the labels dialog
    // has set; the ruler follows it here.
    applyPageSettings(dialog.pageSettings());
    RVRuler1->setUnitsInInches(UnitsInInches);
}

void TfrmEditor::miLabelRepeatClick()
{
    QTextTable *grid = findLabelGridTable(RichViewEdit1);
    if (!grid)
        return;
    auto selectCell = [this](const QTextTableCell &cell) {
        QTextCursor cursor = RichViewEdit1->textCursor();
        cursor.setPosition(cell.firstCursorPosition().position());
        cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
        RichViewEdit1->setTextCursor(cursor);
    };
    // The first label is selected so that it can be read and copied.
    selectCell(grid->cellAt(0, 0));
    // An empty first label copies nothing, and pasting would put whatever the clipboard held
    // into every label: the labels are emptied like it instead.
    // (An empty label holds only the mark the editor keeps for empty items.)
    QString firstText = RichViewEdit1->textCursor().selectedText();
    firstText.remove(QChar(0xFEFF));
    firstText.remove(QChar::ParagraphSeparator);
    const bool firstEmpty = firstText.isEmpty();
    // Copying goes through the system clipboard, so a first label that is not empty replaces
    // whatever the clipboard held.
    if (!firstEmpty)
        RichViewEdit1->copy();
    // Every label, the first included, is selected and pasted over or emptied; a cell that a merge
    // covers reports its owner's row or column, so each merged cell is handled once.
    for (int row = 0; row < grid->rows(); ++row) {
        for (int column = 0; column < grid->columns(); ++column) {
            const QTextTableCell cell = grid->cellAt(row, column);
            if (cell.row() != row || cell.column() != column)
                continue; // covered by a merged neighbour
            selectCell(cell);
            if (firstEmpty) {
                QTextCursor cursor = RichViewEdit1->textCursor();
                cursor.removeSelectedText();
            } else {
                RichViewEdit1->paste();
            }
        }
    }
    // The caret goes back to the start of the first label.
    QTextCursor first = grid->cellAt(0, 0).firstCursorPosition();
    RichViewEdit1->setTextCursor(first);
}

void TfrmEditor::miFldPropClick()
{
    const TFieldTag tag(::tagAtCaret(RichViewEdit1));
    // Only data fields and their continuations open field properties; anywhere else the command
    // does nothing.
    if (tag.valid() && (tag.kind() == tkDataField || tag.kind() == tkContinuation))
        OpenFieldProperties();
}

void TfrmEditor::OpenFieldProperties()
{
    TdmDataSrc &dm = *m_dataModule;
    // Opening is tried without asking. A query that is still closed, or that has no records, gives
    // a warning saying the dialog opens read only; the dialog opens either way.
    if (!dm.ADOQuery1.active())
        OpenDataSource(false);
    const QString readOnly = QStringLiteral("\r\nOpening Field properties in READ ONLY mode!");
    if (!dm.ADOQuery1.active()) {
        TUserPrompts::current().message(TUserPrompts::Warning,
                                        QStringLiteral("Unable to open DataSource!") + readOnly,
                                        TUserPrompts::Ok, TUserPrompts::Ok);
    } else if (dm.ADOQuery1.eof()) {
        TUserPrompts::current().message(TUserPrompts::Warning,
                                        QStringLiteral("Data Source is empty!") + readOnly,
                                        TUserPrompts::Ok, TUserPrompts::Ok);
    }
    // The dialog moves the selection itself; the guard would widen it meanwhile.
    TFieldGuardSuspension suspend;
    try {
        TfrmFieldProp dialog(dm, this);
        // The dialog runs only if it could be prepared for the field at the caret.
        if (dialog.PrepareForCurrentField(RichViewEdit1))
            dialog.exec();
    } catch (const Exception &error) {
        showError(error.message());
    }
}

void TfrmEditor::miBarCodeClick()
{
    const TFieldTag tag(::tagAtCaret(RichViewEdit1));
    // Only a bar code at the caret opens the bar code dialog.
    if (!tag.valid() || tag.kind() != tkBarcode)
        return;
    TFieldGuardSuspension suspend;
    try {
        TfrmBuildBC dialog(this);
        if (dialog.PrepareForCurrentBarcode(RichViewEdit1))
            dialog.exec();
    } catch (const Exception &error) {
        showError(error.message());
    }
}

void TfrmEditor::miInsBarCodeClick()
{
    TFieldDBTag definition;
    // The bar code starts as a field defined with "0" and 1 and no format, shown as "Bar Code" and
    // without a record action.
    definition.build(QStringLiteral("0"), 1, fmNone, QString());
    insertTextField(RichViewEdit1, QStringLiteral("Bar Code"), definition.text(), tkBarcode,
                    raNone);
    // The caret now stands after the placeholder: step back onto it.
    QTextCursor cursor = RichViewEdit1->textCursor();
    cursor.movePosition(QTextCursor::PreviousCharacter);
    RichViewEdit1->setTextCursor(cursor);
    // The bar code dialog opens at once on the placeholder just inserted.
    miBarCodeClick();
}

void TfrmEditor::miInsCounterClick()
{
    TfrmCounter dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const TCounterDef counter = dialog.counter();
    // The counter shows counter.text(0) and stores its written definition as the field's data,
    // without a record action.
    insertTextField(RichViewEdit1, counter.text(0), counter.write(), tkCounter, raNone);
}

void TfrmEditor::miCounterClick()
{
    const TFieldTag tag(::tagAtCaret(RichViewEdit1));
    if (!tag.valid() || tag.kind() != tkCounter)
        return;
    TfrmCounter dialog(this);
    dialog.setCounter(TCounterDef::read(tag.data()));
    if (dialog.exec() != QDialog::Accepted)
        return;
    const TCounterDef counter = dialog.counter();
    // The counter is written anew over itself, its record action kept; the guard would widen
    // the selection while it is made.
    TFieldGuardSuspension suspend;
    // selectFieldAtCaret selects the whole counter and returns its start, so the insertion writes
    // over it. The new text is then reselected from that start: a start of 40 and the text "0001"
    // select 40 to 44.
    const int start = selectFieldAtCaret(RichViewEdit1);
    insertTextField(RichViewEdit1, counter.text(0), counter.write(), tkCounter, tag.actionValue());
    QTextCursor cursor = RichViewEdit1->textCursor();
    cursor.setPosition(start);
    cursor.setPosition(start + int(counter.text(0).size()), QTextCursor::KeepAnchor);
    RichViewEdit1->setTextCursor(cursor);
}

QMenu *TfrmEditor::createContextMenu()
{
    QMenu *menu = RichViewEdit1->createStandardContextMenu();
    const TFieldTag tag(::tagAtCaret(RichViewEdit1));
    // Each extra item is a copy that triggers the window's command, taking its enabled state and
    // tooltip when the menu is built; addItem adds the "..." to the caption.
    auto addItem = [menu](QAction *command, const QString &caption) {
        menu->addSeparator();
        QAction *item = menu->addAction(caption + QStringLiteral("..."));
        item->setEnabled(command->isEnabled());
        item->setToolTip(command->toolTip());
        QObject::connect(item, &QAction::triggered, command, &QAction::trigger);
    };
    if (tag.valid() && (tag.kind() == tkDataField || tag.kind() == tkContinuation))
        addItem(miFldProp, QStringLiteral("Field Properties"));
    else if (tag.valid() && tag.kind() == tkBarcode)
        addItem(miBarCode, QStringLiteral("BarCode Properties"));
    else if (tag.valid() && tag.kind() == tkCounter)
        addItem(miCounter, miCounter->text().remove(QLatin1String("...")));
    // A caret anywhere in a document with a label grid also gets Label Properties, which opens the
    // labels dialog.
    if (findLabelGridTable(RichViewEdit1))
        addItem(Labels1, QStringLiteral("Label Properties"));
    return menu;
}

void TfrmEditor::HelpWeb1Click()
{
    TUserPrompts::current().openUrl(helpPageAddress());
}

void TfrmEditor::License1Click()
{
    TUserPrompts::current().openUrl(downloadPageAddress());
}

void TfrmEditor::CheckforNewVersion1Click()
{
    // The update check gets the file version read when the window was made.
    TUserPrompts::current().openUrl(updateCheckAddress(AppVersion));
}

void TfrmEditor::About1Click()
{
    TfrmAbout about(this);
    about.exec();
}

void TfrmEditor::closeEvent(QCloseEvent *event)
{
    // Cancel keeps the window open and writes nothing. Otherwise the settings are written before
    // the window closes, even when the user chose not to save the template.
    if (!querySave()) {
        event->ignore();
        return;
    }
    WriteSettings();
    event->accept();
}
