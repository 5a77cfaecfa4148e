#include "TfrmEditor.h"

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
#include "PrinterPageSettings.h"
#include "Printing.h"
#include "ProviderError.h"
#include "QtUserPrompts.h"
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
#include "ui/TfrmAbout.h"
#include "ui/TfrmFields.h"
#include "ui/TfrmPageSetup.h"
#include "ui/TfrmSplash.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStatusBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextTable>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace {

const QString DefaultFileName = QStringLiteral("Untitled.vnt");
const QString CaptionDesigned = QStringLiteral("Vantero");

// The designed bounds: left 197, top 108, client area 622 by 424.
constexpr int DesignedLeft = 197;
constexpr int DesignedTop = 108;
constexpr int DesignedWidth = 622;
constexpr int DesignedHeight = 424;

void showError(const QString &text)
{
    TUserPrompts::current().message(TUserPrompts::Error, text, TUserPrompts::Ok, TUserPrompts::Ok);
}

QString fileFilter()
{
    return QCoreApplication::translate("TfrmEditor", "Vantero Files (*.vnt)");
}

} // namespace

TfrmEditor::TfrmEditor(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmEditor"));
    if (!TUserPrompts::installed()) {
        m_prompts = new TQtUserPrompts(this);
        TUserPrompts::setCurrent(m_prompts);
    }
    // Start-up creates the module before the window; a window made without it (embedded,
    // or in a test of something else) still needs one.
    m_dataModule = TdmDataSrc::instance();
    if (!m_dataModule)
        m_dataModule = new TdmDataSrc(this);

    RichViewEdit1 = new TTemplateEditor(this);
    RichViewEdit1->setObjectName(QStringLiteral("RichViewEdit1"));
    RichViewEdit1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(RichViewEdit1, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        QMenu *menu = createContextMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(RichViewEdit1->viewport()->mapToGlobal(at));
    });
    setCentralWidget(RichViewEdit1);
    setGeometry(DesignedLeft, DesignedTop, DesignedWidth, DesignedHeight);
    createActions();
    statusBar();

    // What the window does when it is created, in this order.
    AppVersion = TVVersionInfo().value(QStringLiteral("FileVersion"));
    CaptionSuffix = QStringLiteral(" - ") + CaptionDesigned;
    m_page.headerText.clear();
    ReadSettings();
    ApplyLanguage();
    rvActionNew1Execute();
}

TfrmEditor::~TfrmEditor()
{
    if (m_prompts && &TUserPrompts::current() == m_prompts)
        TUserPrompts::setCurrent(nullptr);
}

void TfrmEditor::createActions()
{
    auto add = [this](QMenu *menu, const char *name, auto handler,
                      const QKeySequence &shortcut = {}) {
        QAction *action = menu->addAction(QString());
        action->setObjectName(QLatin1String(name));
        if (!shortcut.isEmpty())
            action->setShortcut(shortcut);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };

    m_fileMenu = menuBar()->addMenu(QString());
    actNew = add(
        m_fileMenu, "rvActionNew1", [this] { rvActionNew1Execute(); }, QKeySequence::New);
    actOpen = add(
        m_fileMenu, "rvActionOpen1", [this] { rvActionOpen1Execute(); }, QKeySequence::Open);
    actSave = add(
        m_fileMenu, "rvActionSave1", [this] { rvActionSave1Execute(); }, QKeySequence::Save);
    actSaveAs = add(
        m_fileMenu, "rvActionSaveAs1", [this] { rvActionSaveAs1Execute(); }, QKeySequence::SaveAs);
    m_fileMenu->addSeparator();
    actPageSetup = add(m_fileMenu, "rvActionPageSetup1", [this] { rvActionPageSetup1Execute(); });
    actPreview =
        add(m_fileMenu, "rvActionPrintPreview1", [this] { rvActionPrintPreview1Execute(); });
    actPrint = add(
        m_fileMenu, "rvActionPrint1", [this] { rvActionPrint1Execute(); }, QKeySequence::Print);
    actExportPdf = add(m_fileMenu, "rvActionExportPdf1", [this] { rvActionExportPdf1Execute(); });
    m_fileMenu->addSeparator();
    actExit = add(m_fileMenu, "Exit1", [this] { close(); });

    m_editMenu = menuBar()->addMenu(QString());
    actUndo = add(
        m_editMenu, "rvActionUndo1", [this] { RichViewEdit1->undo(); }, QKeySequence::Undo);
    actRedo = add(
        m_editMenu, "rvActionRedo1", [this] { RichViewEdit1->redo(); }, QKeySequence::Redo);
    m_editMenu->addSeparator();
    actCut = add(
        m_editMenu, "rvActionCut1", [this] { RichViewEdit1->cut(); }, QKeySequence::Cut);
    actCopy = add(
        m_editMenu, "rvActionCopy1", [this] { RichViewEdit1->copy(); }, QKeySequence::Copy);
    actPaste = add(
        m_editMenu, "rvActionPaste1", [this] { RichViewEdit1->paste(); }, QKeySequence::Paste);
    m_editMenu->addSeparator();
    actSelectAll = add(
        m_editMenu, "rvActionSelectAll1", [this] { RichViewEdit1->selectAll(); },
        QKeySequence::SelectAll);
    connect(RichViewEdit1, &QTextEdit::undoAvailable, actUndo, &QAction::setEnabled);
    connect(RichViewEdit1, &QTextEdit::redoAvailable, actRedo, &QAction::setEnabled);
    connect(RichViewEdit1, &QTextEdit::copyAvailable, actCut, &QAction::setEnabled);
    connect(RichViewEdit1, &QTextEdit::copyAvailable, actCopy, &QAction::setEnabled);
    actUndo->setEnabled(false);
    actRedo->setEnabled(false);
    actCut->setEnabled(false);
    actCopy->setEnabled(false);

    m_fontMenu = menuBar()->addMenu(QString());
    m_fontStyleMenu = m_fontMenu->addMenu(QString());
    auto styleToggle = [this](const char *name, const QKeySequence &key,
                              void (*apply)(QTextCharFormat &, bool)) {
        QAction *action = m_fontStyleMenu->addAction(QString());
        action->setObjectName(QLatin1String(name));
        action->setShortcut(key);
        action->setCheckable(true);
        connect(action, &QAction::triggered, this, [this, apply](bool on) {
            QTextCharFormat format;
            apply(format, on);
            RichViewEdit1->mergeCurrentCharFormat(format);
        });
        return action;
    };
    actBold = styleToggle("rvActionFontBold1", QKeySequence::Bold, [](QTextCharFormat &f, bool on) {
        f.setFontWeight(on ? QFont::Bold : QFont::Normal);
    });
    actItalic = styleToggle("rvActionFontItalic1", QKeySequence::Italic,
                            [](QTextCharFormat &f, bool on) { f.setFontItalic(on); });
    actUnderline = styleToggle("rvActionFontUnderline1", QKeySequence::Underline,
                               [](QTextCharFormat &f, bool on) { f.setFontUnderline(on); });
    m_fontSizeMenu = m_fontMenu->addMenu(QString());
    for (int size : {8, 9, 10, 11, 12, 14, 16, 18, 20, 24, 28, 36, 48, 72}) {
        QAction *action = m_fontSizeMenu->addAction(QString::number(size));
        connect(action, &QAction::triggered, this, [this, size] {
            QTextCharFormat format;
            format.setFontPointSize(size);
            RichViewEdit1->mergeCurrentCharFormat(format);
        });
    }
    connect(RichViewEdit1, &QTextEdit::currentCharFormatChanged, this,
            [this](const QTextCharFormat &format) {
                actBold->setChecked(format.fontWeight() >= QFont::Bold);
                actItalic->setChecked(format.fontItalic());
                actUnderline->setChecked(format.fontUnderline());
            });

    m_paragraphMenu = menuBar()->addMenu(QString());
    const std::pair<const char *, Qt::Alignment> alignments[] = {
        {"rvActionAlignLeft1", Qt::AlignLeft | Qt::AlignAbsolute},
        {"rvActionAlignCenter1", Qt::AlignHCenter},
        {"rvActionAlignRight1", Qt::AlignRight | Qt::AlignAbsolute},
        {"rvActionAlignJustify1", Qt::AlignJustify}};
    for (int i = 0; i < 4; ++i) {
        const Qt::Alignment alignment = alignments[i].second;
        actAlign[i] = add(m_paragraphMenu, alignments[i].first,
                          [this, alignment] { RichViewEdit1->setAlignment(alignment); });
    }

    // The program's own menus and items are not translated.
    m_insertMenu = menuBar()->addMenu(QString());
    miInsBarCode = m_insertMenu->addAction(QStringLiteral("&Bar Code..."));
    miInsBarCode->setObjectName(QStringLiteral("miInsBarCode"));
    connect(miInsBarCode, &QAction::triggered, this, &TfrmEditor::miInsBarCodeClick);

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
    m_toolsMenu->addSeparator();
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

    auto icon = [this](const char *theme, QStyle::StandardPixmap fallback) {
        return QIcon::fromTheme(QLatin1String(theme), style()->standardIcon(fallback));
    };
    actNew->setIcon(icon("document-new", QStyle::SP_FileIcon));
    actOpen->setIcon(icon("document-open", QStyle::SP_DialogOpenButton));
    actSave->setIcon(icon("document-save", QStyle::SP_DialogSaveButton));
    actUndo->setIcon(icon("edit-undo", QStyle::SP_ArrowBack));
    actRedo->setIcon(icon("edit-redo", QStyle::SP_ArrowForward));
    ToolButton65->setIcon(icon("mail-send", QStyle::SP_MediaPlay));
    QToolBar *files = addToolBar(QStringLiteral("File"));
    files->setObjectName(QStringLiteral("tbFile"));
    files->addAction(actNew);
    files->addAction(actOpen);
    files->addAction(actSave);
    files->addSeparator();
    files->addAction(actUndo);
    files->addAction(actRedo);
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
            QTimer::singleShot(0, menu, &QMenu::close);
            QMetaObject::invokeMethod(this, arrow, Qt::QueuedConnection);
        });
        button->setMenu(menu);
        tools->addWidget(button);
        return button;
    };
    tbDataSrc = dropDown("tbDataSrc", QStringLiteral("Insert fields."),
                         icon("insert-text", QStyle::SP_FileDialogDetailedView),
                         &TfrmEditor::pmFakeDropDown2Popup);
    tbDataSrc->menu()->setObjectName(QStringLiteral("pmFakeDropDown2"));
    connect(tbDataSrc, &QToolButton::clicked, this, &TfrmEditor::ODBC1Click);
    tbFldAction = dropDown("tbFldAction", QStringLiteral("Apply an Action"),
                           icon("media-skip-forward", QStyle::SP_MediaSkipForward),
                           &TfrmEditor::pmFldActionsPopup);
    tbFldAction->menu()->setObjectName(QStringLiteral("pmFldActions"));
    connect(tbFldAction, &QToolButton::clicked, this, &TfrmEditor::pmFldActionsPopup);
    tools->addAction(ToolButton65);
    tbtnHints = tools->addAction(QStringLiteral("Info Ballons On/Off"));
    tbtnHints->setObjectName(QStringLiteral("tbtnHints"));
    tbtnHints->setIcon(icon("help-hint", QStyle::SP_MessageBoxInformation));
    tbtnHints->setCheckable(true);
    tbtnHints->setChecked(true);
    connect(tbtnHints, &QAction::triggered, this, &TfrmEditor::tbtnHintsClick);

    FieldListPopup = new TfrmFields(this);
    FieldListPopup->setObjectName(QStringLiteral("FieldListPopup"));
    ActionListPopup = new TfrmFields(this);
    ActionListPopup->setObjectName(QStringLiteral("ActionListPopup"));
    const QStringList actions = actionListEntries();
    QList<TfrmFields::TEntry> entries;
    for (int i = 0; i < actions.size(); ++i)
        entries.append({actions[i], i});
    ActionListPopup->SetItems(entries);
    connect(m_dataModule, &TdmDataSrc::fieldListCleared, FieldListPopup, &TfrmFields::ClearItems);
    connect(m_dataModule, &TdmDataSrc::fieldListFilled, this, [this] {
        QList<TfrmFields::TEntry> columns;
        for (const TdmDataSrc::TFieldItem &item : m_dataModule->fieldItems())
            columns.append({item.name, item.type});
        FieldListPopup->SetItems(columns);
    });
}

void TfrmEditor::retranslate()
{
    m_fileMenu->setTitle(tr("&File"));
    actNew->setText(tr("&New"));
    actNew->setStatusTip(tr("Start a new template."));
    actOpen->setText(tr("&Open..."));
    actOpen->setStatusTip(tr("Open a template."));
    actSave->setText(tr("&Save"));
    actSave->setStatusTip(tr("Save the template."));
    actSaveAs->setText(tr("Save &As..."));
    actSaveAs->setStatusTip(tr("Save the template under a new name."));
    actPageSetup->setText(tr("Page Set&up..."));
    actPageSetup->setStatusTip(tr("Paper, margins, header and footer of the template."));
    actPreview->setText(tr("Print Pre&view..."));
    actPrint->setText(tr("&Print..."));
    actExportPdf->setText(tr("&Export to PDF..."));
    actPreview->setStatusTip(tr("See the pages as they will print."));
    actPrint->setStatusTip(tr("Print the template."));
    actExportPdf->setStatusTip(tr("Write the template's pages to a PDF file."));
    actExit->setText(tr("Exit"));
    m_editMenu->setTitle(tr("&Edit"));
    actUndo->setText(tr("&Undo"));
    actRedo->setText(tr("&Redo"));
    actCut->setText(tr("Cu&t"));
    actCopy->setText(tr("&Copy"));
    actPaste->setText(tr("&Paste"));
    actSelectAll->setText(tr("Select &All"));
    m_fontMenu->setTitle(tr("&Font"));
    m_fontStyleMenu->setTitle(tr("&Style"));
    m_fontSizeMenu->setTitle(tr("S&ize"));
    actBold->setText(tr("&Bold"));
    actItalic->setText(tr("&Italic"));
    actUnderline->setText(tr("&Underline"));
    m_paragraphMenu->setTitle(tr("&Paragraph"));
    actAlign[0]->setText(tr("Align &Left"));
    actAlign[1]->setText(tr("&Center"));
    actAlign[2]->setText(tr("Align &Right"));
    actAlign[3]->setText(tr("&Justify"));
    m_insertMenu->setTitle(tr("&Insert"));
}

void TfrmEditor::ApplyLanguage()
{
    // Fonts follow the language's script by themselves here; the captions are re-read.
    retranslate();
}

void TfrmEditor::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QMainWindow::changeEvent(event);
}

bool TfrmEditor::event(QEvent *event)
{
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
    if (!settings.load(SettingsFileName))
        return;
    QRect bounds = geometry();
    if (const int left = settings.intValue(QStringLiteral("FORMLEFT")))
        bounds.moveLeft(left);
    if (const int height = settings.intValue(QStringLiteral("FORMHEIGHT")))
        bounds.setHeight(height);
    if (const int width = settings.intValue(QStringLiteral("FORMWIDTH")))
        bounds.setWidth(width);
    if (const int top = settings.intValue(QStringLiteral("FORMTOP")))
        bounds.moveTop(top);
    setGeometry(bounds);
    LastTemplate = settings.value(QStringLiteral("TEMPLATE"));
    if (!LastTemplate.isEmpty())
        m_openFolder = QFileInfo(LastTemplate).absolutePath();
    UnitsInInches = settings.value(QStringLiteral("UNITS")) != QLatin1String("MM");
    const QString language = settings.value(QStringLiteral("LANGUAGE"));
    if (!language.isEmpty())
        TLanguageRegistry::instance().switchTo(language); // an unknown name changes nothing
}

void TfrmEditor::WriteSettings()
{
    QStringList lines{QStringLiteral("TEMPLATE=") + LastTemplate,
                      UnitsInInches ? QStringLiteral("UNITS=INCHES") : QStringLiteral("UNITS=MM"),
                      QStringLiteral("LANGUAGE=") + TLanguageRegistry::instance().current()};
    if (!(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))) {
        const QRect frame = frameGeometry();
        lines << QStringLiteral("FORMLEFT=%1").arg(frame.left())
              << QStringLiteral("FORMHEIGHT=%1").arg(geometry().height())
              << QStringLiteral("FORMWIDTH=%1").arg(geometry().width())
              << QStringLiteral("FORMTOP=%1").arg(frame.top());
    }
    TSettingsFile::write(SettingsFileName, lines);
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
        if (!LastTemplate.isEmpty() && QFileInfo::exists(LastTemplate))
            openFile(LastTemplate);
        else
            rvActionOpen1Execute();
        break;
    case TfrmSplash::NewTemplate:
        ODBC1Click();
        break;
    case TfrmSplash::NewLabelTemplate:
        Labels1Click();
        if (RichViewEdit1->document()->isModified())
            ODBC1Click(); // a label grid was built
        break;
    default:
        break;
    }
}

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
    setWindowTitle(CurrentFileName + (m_isNew ? QStringLiteral(" (*)") : QString()) +
                   CaptionSuffix);
    setWindowModified(RichViewEdit1->document()->isModified());
}

void TfrmEditor::DocumentFileChanged(const QString &fileName, bool isNew)
{
    CurrentFileName = QFileInfo(fileName).fileName();
    m_printTitle = CurrentFileName;
    m_isNew = isNew;
    if (isNew) {
        TPropertyList properties = templateProperties();
        properties.set(TemplateKey::ConnStr, QString());
        setTemplateProperties(properties);
        if (ResetDataSourceOnNew)
            m_dataModule->SetConnection(QString());
    } else {
        LastTemplate = QFileInfo(fileName).absoluteFilePath();
        m_openFolder = QFileInfo(fileName).absolutePath();
    }
    updateCaption();
}

void TfrmEditor::DocumentOpened(const QString &fileName)
{
    TPropertyList properties = templateProperties();
    try {
        m_dataModule->loadDefinition(applyTemplateProperties(properties, m_page));
    } catch (const Exception &error) {
        // The template's page keys stopped the applying: its data source stays unread, and
        // the module does not keep the previous template's.
        m_dataModule->loadDefinition(std::nullopt);
        TUserPrompts::current().message(TUserPrompts::Error, error.message(), TUserPrompts::Ok,
                                        TUserPrompts::Ok);
    }
    const bool modified = RichViewEdit1->document()->isModified();
    setTemplateProperties(properties);
    RichViewEdit1->document()->setModified(modified);
    LastTemplate = QFileInfo(fileName).absoluteFilePath();
    m_openFolder = QFileInfo(fileName).absolutePath();
}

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
    modelToTextDocument(TDocument::makeEmpty(), *RichViewEdit1->document());
    FieldListPopup->ClearItems();
    m_filePath.clear();
    DocumentFileChanged(DefaultFileName, true);
    RichViewEdit1->document()->setModified(false);
    return true;
}

bool TfrmEditor::rvActionOpen1Execute()
{
    if (!querySave())
        return false;
    const QString path =
        TUserPrompts::current().openFileName(tr("Open"), m_openFolder, fileFilter());
    return !path.isEmpty() && openFile(path);
}

bool TfrmEditor::openFile(const QString &path)
{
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
    RichViewEdit1->document()->setModified(false);
    updateCaption();
    return true;
}

bool TfrmEditor::saveTo(const QString &path)
{
    try {
        saveDocumentFile(textDocumentToModel(*RichViewEdit1->document()), path);
    } catch (const Exception &error) {
        TUserPrompts::current().message(TUserPrompts::Error, error.message(), TUserPrompts::Ok,
                                        TUserPrompts::Ok);
        return false;
    }
    m_filePath = QFileInfo(path).absoluteFilePath();
    RichViewEdit1->document()->setModified(false);
    DocumentFileChanged(m_filePath, false);
    return true;
}

bool TfrmEditor::rvActionSave1Execute()
{
    if (m_isNew || m_filePath.isEmpty())
        return rvActionSaveAs1Execute();
    return saveTo(m_filePath);
}

bool TfrmEditor::rvActionSaveAs1Execute()
{
    const QString start =
        m_filePath.isEmpty() ? QDir(m_openFolder).filePath(CurrentFileName) : m_filePath;
    QString path = TUserPrompts::current().saveFileName(tr("Save As"), start, fileFilter());
    if (path.isEmpty())
        return false;
    if (QFileInfo(path).suffix().isEmpty())
        path += QLatin1String(".vnt");
    return saveTo(path);
}

void TfrmEditor::rvActionPageSetup1Execute()
{
    TfrmPageSetup dialog(m_page, UnitsInInches, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    applyPageSettings(dialog.pageSettings());
}

void TfrmEditor::rvActionPrintPreview1Execute()
{
    const TDocument document = textDocumentToModel(*RichViewEdit1->document());
    QPrinter printer(QPrinter::HighResolution);
    applyToPrinter(m_page, printer);
    printer.setDocName(m_printTitle);
    QPrintPreviewDialog preview(&printer, this);
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [&](QPrinter *target) { printCopies({&document}, m_page, *target); });
    preview.exec();
}

void TfrmEditor::rvActionPrint1Execute()
{
    QPrinter printer(QPrinter::HighResolution);
    applyToPrinter(m_page, printer);
    printer.setDocName(m_printTitle);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const TDocument document = textDocumentToModel(*RichViewEdit1->document());
    if (!printCopies({&document}, m_page, printer)) {
        TUserPrompts::current().message(
            TUserPrompts::Error,
            tr("The printer \"%1\" could not be started.").arg(printer.printerName()),
            TUserPrompts::Ok, TUserPrompts::Ok);
    }
}

bool TfrmEditor::rvActionExportPdf1Execute()
{
    const QString base = QFileInfo(CurrentFileName).completeBaseName() + QLatin1String(".pdf");
    QString path = TUserPrompts::current().saveFileName(
        tr("Export"), QDir(m_openFolder).filePath(base), tr("PDF Files (*.pdf)"));
    if (path.isEmpty())
        return false;
    if (QFileInfo(path).suffix().isEmpty())
        path += QLatin1String(".pdf");
    try {
        exportPdf(textDocumentToModel(*RichViewEdit1->document()), m_page, path, m_printTitle);
    } catch (const Exception &error) {
        TUserPrompts::current().message(TUserPrompts::Error, error.message(), TUserPrompts::Ok,
                                        TUserPrompts::Ok);
        return false;
    }
    return true;
}

void TfrmEditor::applyPageSettings(const TPageSettings &page)
{
    m_page = page;
    WritePageSetupKeys();
}

void TfrmEditor::WritePageSetupKeys()
{
    TPropertyList properties = templateProperties();
    storePageKeys(properties, m_page);
    setTemplateProperties(properties);
    RichViewEdit1->document()->setModified(true);
}

void TfrmEditor::WriteDataSourceKeys()
{
    TPropertyList properties = templateProperties();
    m_dataModule->storeDefinition(properties);
    setTemplateProperties(properties);
    RichViewEdit1->document()->setModified(true);
}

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
    if (m_dataModule->ADOQuery1.active())
        QMetaObject::invokeMethod(this, &TfrmEditor::WM_SHOWFIELDLIST, Qt::QueuedConnection);
}

void TfrmEditor::pmFakeDropDown2Popup()
{
    if (m_dataModule->ADOConnection1.connected() || OpenDataSource(false)) {
        WM_SHOWFIELDLIST();
        return;
    }
    QMetaObject::invokeMethod(this, &TfrmEditor::WM_EDITDATASOURCE, Qt::QueuedConnection);
}

void TfrmEditor::WM_SHOWFIELDLIST()
{
    if (FieldListPopup->count() == 0)
        return;
    FieldListPopup->setCloseNotification([this] { InsertChosenField(); });
    FieldListPopup->ShowUnder(tbDataSrc);
}

void TfrmEditor::InsertChosenField()
{
    if (FieldListPopup->Choice.isEmpty())
        return;
    TFieldDBTag definition;
    definition.build(FieldListPopup->Choice, FieldListPopup->ChoiceData, fmNone, QString());
    insertTextField(RichViewEdit1, FieldListPopup->Choice, definition.text(), tkDataField, raNone);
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
    applyRecordAction(RichViewEdit1, ActionListPopup->ChoiceData);
}

void TfrmEditor::tbtnHintsClick()
{
    RichViewEdit1->setItemHintsEnabled(!RichViewEdit1->itemHintsEnabled());
    tbtnHints->setChecked(RichViewEdit1->itemHintsEnabled());
}

bool TfrmEditor::OpenDataSource(bool ask)
{
    return ::OpenDataSource(RichViewEdit1->document(), *m_dataModule, ask, this);
}

void TfrmEditor::ToolButton65Click()
{
    TUserPrompts &prompts = TUserPrompts::current();
    if (templateProperties().find(TemplateKey::ConnStr) < 0) {
        prompts.message(
            TUserPrompts::Error,
            QStringLiteral("The current file,%1, has no Data Source connection defined!")
                    .arg(CurrentFileName) +
                QStringLiteral("\r\nOpen a Template or define a Data Source."),
            TUserPrompts::Ok, TUserPrompts::Ok);
        return;
    }
    if (RichViewEdit1->document()->isModified()) {
        prompts.message(TUserPrompts::Information, QStringLiteral("Save your work first!"),
                        TUserPrompts::Ok, TUserPrompts::Ok);
        return;
    }
    TdmDataSrc &dm = *m_dataModule;
    if (dm.ADOConnection1.connected()) {
        dm.CloseQuery();
        try {
            if (!dm.OpenQuery(true))
                return;
        } catch (const EProviderError &) {
            // The query stays closed: reported as such just below.
        }
    } else if (!OpenDataSource(true)) {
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
        dialog.TemplateStream = documentToBytes(textDocumentToModel(*RichViewEdit1->document()));
        if (!dialog.Prepare(CurrentFileName))
            return;
        if (dialog.exec() != QDialog::Accepted)
            return;
        showMergedDocument(documentFromBytes(dialog.TemplateStream, CurrentFileName));
    } catch (const Exception &error) {
        showError(error.message());
    }
}

void TfrmEditor::showMergedDocument(const TDocument &merged)
{
    ResetDataSourceOnNew = false;
    rvActionNew1Execute();
    ResetDataSourceOnNew = true;
    modelToTextDocument(merged, *RichViewEdit1->document());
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
    TfrmLabel dialog(TCatalogueFiles::locate(AppDir), m_page, UnitsInInches, this);
    if (!dialog.PrepareLabels(RichViewEdit1, m_page.topMarginMM, m_page.leftMarginMM))
        return;
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The page setup dialog reads UnitsInInches each time it opens, which the labels dialog
    // has set; there is no ruler to switch.
    applyPageSettings(dialog.pageSettings());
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
    selectCell(grid->cellAt(0, 0));
    RichViewEdit1->copy();
    for (int row = 0; row < grid->rows(); ++row) {
        for (int column = 0; column < grid->columns(); ++column) {
            const QTextTableCell cell = grid->cellAt(row, column);
            if (cell.row() != row || cell.column() != column)
                continue; // covered by a merged neighbour
            selectCell(cell);
            RichViewEdit1->paste();
        }
    }
    QTextCursor first = grid->cellAt(0, 0).firstCursorPosition();
    RichViewEdit1->setTextCursor(first);
}

void TfrmEditor::miFldPropClick()
{
    const TFieldTag tag(tagAtCaret());
    if (tag.valid() && (tag.kind() == tkDataField || tag.kind() == tkContinuation))
        OpenFieldProperties();
}

void TfrmEditor::OpenFieldProperties()
{
    TdmDataSrc &dm = *m_dataModule;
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
        if (dialog.PrepareForCurrentField(RichViewEdit1))
            dialog.exec();
    } catch (const Exception &error) {
        showError(error.message());
    }
}

void TfrmEditor::miBarCodeClick()
{
    const TFieldTag tag(tagAtCaret());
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
    definition.build(QStringLiteral("0"), 1, fmNone, QString());
    insertTextField(RichViewEdit1, QStringLiteral("Bar Code"), definition.text(), tkBarcode,
                    raNone);
    // The caret now stands after the placeholder: step back onto it.
    QTextCursor cursor = RichViewEdit1->textCursor();
    cursor.movePosition(QTextCursor::PreviousCharacter);
    RichViewEdit1->setTextCursor(cursor);
    miBarCodeClick();
}

QString TfrmEditor::tagAtCaret() const
{
    QTextCursor cursor = RichViewEdit1->textCursor();
    QTextCursor probe(cursor);
    if (!probe.atBlockEnd())
        probe.movePosition(QTextCursor::NextCharacter);
    return probe.charFormat().stringProperty(TextProperty::Tag);
}

QMenu *TfrmEditor::createContextMenu()
{
    QMenu *menu = RichViewEdit1->createStandardContextMenu();
    const TFieldTag tag(tagAtCaret());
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
    TUserPrompts::current().openUrl(updateCheckAddress(AppVersion));
}

void TfrmEditor::About1Click()
{
    TfrmAbout about(this);
    about.exec();
}

void TfrmEditor::closeEvent(QCloseEvent *event)
{
    if (!querySave()) {
        event->ignore();
        return;
    }
    WriteSettings();
    event->accept();
}
