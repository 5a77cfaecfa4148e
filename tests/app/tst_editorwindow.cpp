/*
 * Drives the editor's main window through Qt Test: each slot builds a TfrmEditor, or a page setup
 * dialog, then runs a command and checks what comes of it. It checks the settings file written on
 * closing, the document model, the template properties, the data module's state and the messages,
 * file questions and URLs recorded by the answering prompts. init points the global
 * SettingsFileName into a temporary directory, deletes any earlier file and resets the globals the
 * window reads, then creates a fresh TAnsweringPrompts whose queued answers reply to the window's
 * questions; cleanup deletes it. Modal dialogs are answered by QTimer callbacks queued before the
 * command that opens them, so they run inside the dialog's own event loop. Document contents are
 * compared by turning the editor's QTextDocument back into a TDocument model with
 * textDocumentToModel.
 */
#include "AnsweringPrompts.h"
#include "AppValues.h"
#include "DialogFixtures.h"
#include "DocumentFile.h"
#include "DocumentFixture.h"
#include "DocumentOps.h"
#include "EditorFields.h"
#include "FieldGuard.h"
#include "FieldPropFixture.h"
#include "FieldTag.h"
#include "Languages.h"
#include "MergeFixture.h"
#include "TdmDataSrc.h"
#include "TemplateEditor.h"
#include "TextDocumentConverter.h"
#include "TfrmBuildBC.h"
#include "TfrmEditor.h"
#include "TfrmFieldProp.h"
#include "TfrmLabel.h"
#include "TfrmODBCList.h"
#include "TfrmODBCWiz.h"
#include "TfrmPrint.h"
#include "ui/TfrmCounter.h"
#include "ui/TfrmPageSetup.h"
#include "ui/TfrmSplash.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QStatusBar>
#include <QTextTable>
#include <QTimer>
#include <QUrlQuery>

#include <functional>

// Test case whose private slots Qt Test runs in declaration order, each between init and cleanup;
// a slot ending in _data supplies the rows for the slot of the same name.
class TestEditorWindow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void settingsFileName_data();
    void settingsFileName();
    void settings_data();
    void settings();
    void maximisedWritesNoWindowKeys();
    void geometryAndRecentFilesKept();
    void calibrationsSurviveClosing();
    void cancelledCloseWritesNothing();
    void welcome_data();
    void welcome();
    void welcomeHelpKeepsDialogOpen();
    void mergeChecks();
    void mergedDocumentIsNewAndWithoutSource();
    void mergeCommandEditPreview();
    void mergeCommandClosed();
    void removeEmptyLineFromTheParagraphMenu();
    void mergeCommandReadAfterForTheTemplate_data();
    void mergeCommandReadAfterForTheTemplate();
    void mergeCommandStops_data();
    void mergeCommandStops();
    void dataSourceKeys();
    void dataSourceCommand();
    void saveAndOpen();
    void openDamagedTemplate();
    void openTemplateWithBadPageKeys();
    void allLabelsEqualFirst();
    void labelsCommand();
    void welcomeNewLabelTemplate();
    void checkForUpdates();
    void exportPdf();
    void fieldPropertiesCommand_data();
    void fieldPropertiesCommand();
    void fieldPropertiesOnPlainText();
    void insertBarCode_data();
    void insertBarCode();
    void insertCounter();
    void pageSetupKeepsExactMargins_data();
    void pageSetupKeepsExactMargins();
    void pageSetupHeaderAndFooterBoxes();

private:
    // Writes the lines joined by CRLF, with a CRLF after the last one, into the current settings
    // file and returns its path; if the file cannot be opened nothing is written and the path is
    // still returned.
    QString writeSettings(const QStringList &lines);
    // Reads the settings file back as lines split on CRLF, dropping empty pieces; a missing file
    // gives an empty list, which lets a test check that nothing was written.
    QStringList readSettings() const;

    // One temporary directory for the life of the test object, so files made by one slot or data
    // row, such as a database created only if missing, remain for later rows.
    QTemporaryDir m_dir;
    // Created in init and deleted in cleanup, so recorded messages and queued answers start empty
    // for every slot and every data row.
    TAnsweringPrompts *m_prompts = nullptr;
};

void TestEditorWindow::init()
{
    m_prompts = new TAnsweringPrompts;
    // Every slot starts without a settings file, so the editor reads defaults unless the slot
    // writes the file first.
    SettingsFileName = m_dir.filePath(QStringLiteral("vantero.ini"));
    QFile::remove(SettingsFileName);
    // Globals the editor reads and writes; they are reset so one slot's remembered template, units
    // choice or first-run state does not carry into the next.
    LastTemplate.clear();
    UnitsInInches = false;
    FirstActivation = false;
    // The registry is a singleton, so a row that switched to German would otherwise leave later
    // slots with translated menu titles.
    TLanguageRegistry::instance().switchTo(EnglishUS);
}

void TestEditorWindow::cleanup()
{
    delete m_prompts;
    m_prompts = nullptr;
}

QString TestEditorWindow::writeSettings(const QStringList &lines)
{
    QFile file(SettingsFileName);
    if (file.open(QIODevice::WriteOnly))
        file.write(lines.join(QLatin1String("\r\n")).toUtf8() + "\r\n");
    return SettingsFileName;
}

QStringList TestEditorWindow::readSettings() const
{
    QFile file(SettingsFileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(file.readAll());
    // SkipEmptyParts drops the empty piece after the final CRLF, so a file of nine written lines
    // gives nine entries.
    return text.split(QLatin1String("\r\n"), Qt::SkipEmptyParts);
}

void TestEditorWindow::settingsFileName_data()
{
    // Each row pairs an executable's file name with the settings file name expected beside it in
    // the same directory.
    QTest::addColumn<QString>("executable");
    QTest::addColumn<QString>("settings");
    QTest::newRow("plain") << "labeler"
                           << "labeler.ini";
    QTest::newRow("with extension") << "labeler.exe"
                                    << "labeler.ini";
    // Everything from the first dot onwards is replaced: my.label.exe gives my.ini, not
    // my.label.ini.
    QTest::newRow("first dot counts") << "my.label.exe"
                                      << "my.ini";
}

void TestEditorWindow::settingsFileName()
{
    QFETCH(QString, executable);
    QFETCH(QString, settings);
    // Both sides go through m_dir.filePath, so the directory part must be kept and only the file
    // name changes.
    QCOMPARE(settingsFileNameFor(m_dir.filePath(executable)), m_dir.filePath(settings));
}

// Each row gives the lines written before the window opens (an empty list means no file at all),
// the expected left edge, units flag, current language and first menu title, and the UNITS line
// expected after closing.
void TestEditorWindow::settings_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("left");
    QTest::addColumn<bool>("inches");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("fileMenu");
    QTest::addColumn<QString>("unitsWritten");

    // With no file the defaults apply: left edge 197, millimetres and English (US), written back
    // as UNITS=MM.
    QTest::newRow("no file") << QStringList() << 197 << false << "English (US)"
                             << "&File"
                             << "UNITS=MM";
    // Only the upper-case value MM selects millimetres; mm in lower case reads as inches and is
    // written back as UNITS=INCHES.
    QTest::newRow("lower-case mm means inches")
        << QStringList{"UNITS=mm"} << 197 << true << "English (US)"
        << "&File"
        << "UNITS=INCHES";
    // A file that exists but has no UNITS line gives inches, unlike the row with no file at all,
    // which gives millimetres.
    QTest::newRow("missing units mean inches")
        << QStringList{"TEMPLATE="} << 197 << true << "English (US)"
        << "&File"
        << "UNITS=INCHES";
    // Key names match regardless of case, while the UNITS value does not, as the lower-case mm row
    // shows.
    QTest::newRow("key case ignored")
        << QStringList{"formleft=300", "UNITS=MM"} << 300 << false << "English (US)"
        << "&File"
        << "UNITS=MM";
    // Leading blanks before the number are accepted: "  250" reads as 250.
    QTest::newRow("blanks before a number")
        << QStringList{"FORMLEFT=  250", "UNITS=MM"} << 250 << false << "English (US)"
        << "&File"
        << "UNITS=MM";
    // A trailing blank makes the value unreadable, so the default 197 stays instead of 250.
    QTest::newRow("a blank after it is unreadable")
        << QStringList{"FORMLEFT=250 ", "UNITS=MM"} << 197 << false << "English (US)"
        << "&File"
        << "UNITS=MM";
    // A leading $ marks hexadecimal: $12C = 1*256 + 2*16 + 12 = 300.
    QTest::newRow("hexadecimal") << QStringList{"FORMLEFT=$12C", "UNITS=MM"} << 300 << false
                                 << "English (US)"
                                 << "&File"
                                 << "UNITS=MM";
    // With a key given twice the first line is used: 0x190 = 400 wins over the later 500, which
    // also shows a 0x prefix is read.
    QTest::newRow("first line wins") << QStringList{"FORMLEFT=0x190", "FORMLEFT=500", "UNITS=MM"}
                                     << 400 << false << "English (US)"
                                     << "&File"
                                     << "UNITS=MM";
    // A known language name switches the registry, and the first menu title is translated with it.
    QTest::newRow("German") << QStringList{"UNITS=MM", "LANGUAGE=German"} << 197 << false
                            << "German"
                            << "&Datei"
                            << "UNITS=MM";
    // An unknown name leaves English (US) in place, and that is what the LANGUAGE line then writes
    // back.
    QTest::newRow("unknown language ignored")
        << QStringList{"UNITS=MM", "LANGUAGE=Klingon"} << 197 << false << "English (US)"
        << "&File"
        << "UNITS=MM";
}

void TestEditorWindow::settings()
{
    QFETCH(QStringList, lines);
    QFETCH(int, left);
    QFETCH(bool, inches);
    QFETCH(QString, language);
    QFETCH(QString, fileMenu);
    QFETCH(QString, unitsWritten);

    // Only non-empty rows write a file, so the no file row really starts without one.
    if (!lines.isEmpty())
        writeSettings(lines);
    {
        TfrmEditor editor;
        // The left edge comes from FORMLEFT, or is 197 when the value is missing or unreadable.
        QCOMPARE(editor.geometry().left(), left);
        QCOMPARE(UnitsInInches, inches);
        QCOMPARE(TLanguageRegistry::instance().current(), language);
        QCOMPARE(editor.menuBar()->actions().first()->text(), fileMenu);
        // The program's own menus stay in English.
        // File, Edit, Font, Paragraph, Format, Insert, Table, the hidden Spell, Tools, Help.
        QVERIFY(editor.menuBar()->actions().at(8)->text() == QLatin1String("&Tools"));
        QVERIFY(editor.menuBar()->actions().at(9)->text() == QLatin1String("&Help"));
        // Nothing was typed, so close returns true without asking anything; the settings file is
        // read back only after this close.
        editor.show();
        QVERIFY(editor.close());
    }
    // The written file has exactly nine lines in a fixed order: TEMPLATE, UNITS and LANGUAGE, ZOOM
    // at index 3, FORMLEFT at 4, FORMTOP at 7 and FORMGEOMETRY last; indexes 5 and 6 are only
    // counted.
    const QStringList written = readSettings();
    // TEMPLATE is empty because no template was opened and init cleared LastTemplate.
    QCOMPARE(written.value(0), QStringLiteral("TEMPLATE="));
    QCOMPARE(written.value(1), unitsWritten);
    QCOMPARE(written.value(2), QStringLiteral("LANGUAGE=") + language);
    QCOMPARE(written.size(), 9);
    QCOMPARE(written.value(3), QStringLiteral("ZOOM=100"));
    QVERIFY(written.value(4).startsWith(QLatin1String("FORMLEFT=")));
    QVERIFY(written.value(7).startsWith(QLatin1String("FORMTOP=")));
    QVERIFY(written.value(8).startsWith(QLatin1String("FORMGEOMETRY=")));
}

void TestEditorWindow::calibrationsSurviveClosing()
{
    // The calibration dialog writes them; the window's own rewrite on closing keeps them.
    const QStringList calibrations{"PRNOFFSETX.Office=-5", "PRNOFFSETY.Office=3",
                                   "PRNSCALE.Office=1002", "PRNOFFSETX.VPDF=abc"};
    // UNITS=MM comes first so the window keeps millimetres; the calibration lines follow it.
    writeSettings(QStringList{"UNITS=MM"} + calibrations);
    {
        TfrmEditor editor;
        editor.show();
        QVERIFY(editor.close());
    }
    const QStringList written = readSettings();
    // The calibration entries come back in their original order as the last lines of the file,
    // after the window's own keys.
    QCOMPARE(written.mid(written.size() - calibrations.size()), calibrations);
    // UNITS keeps its place on the second line, right after TEMPLATE.
    QCOMPARE(written.value(1), QStringLiteral("UNITS=MM"));
}

void TestEditorWindow::maximisedWritesNoWindowKeys()
{
    TfrmEditor editor;
    editor.showMaximized();
    QVERIFY(editor.close());
    // Only the window's own record, which keeps the maximised state and the normal size.
    const QStringList written = readSettings();
    // Five lines instead of nine: the four lines from FORMLEFT to FORMTOP written for a normal
    // window are left out, and FORMGEOMETRY moves up to index 4.
    QCOMPARE(written.size(), 5);
    QVERIFY(written.value(4).startsWith(QLatin1String("FORMGEOMETRY=")));
}

// The window comes back where it was, with its zoom and the recent-files list (newest first,
// eight at the most); an entry whose template has gone leaves the list when chosen.
void TestEditorWindow::geometryAndRecentFilesKept()
{
    QStringList paths;
    // Ten templates, two more than the eight entries the list keeps, so recent0 and recent1 must
    // drop out.
    for (int i = 0; i < 10; ++i) {
        paths << m_dir.filePath(QStringLiteral("recent%1.vnt").arg(i));
        saveDocumentFile(TDocument::makeEmpty(), paths.last());
    }
    QRect where;
    {
        TfrmEditor editor;
        editor.show();
        editor.setGeometry(123, 134, 700, 500);
        where = editor.geometry();
        for (const QString &path : std::as_const(paths))
            QVERIFY(editor.openFile(path));
        editor.RichViewEdit1->setZoomPercent(150);
        QVERIFY(editor.close());
    }
    // A second window reads the settings file the first one wrote on closing.
    TfrmEditor editor;
    editor.show();
    QCOMPARE(editor.geometry(), where);
    QCOMPARE(editor.RichViewEdit1->zoomPercent(), 150);
    QStringList newestFirst;
    // The files were opened 0 to 9, so newest first is 9 down to 2: eight entries.
    for (int i = 9; i >= 2; --i)
        newestFirst << paths[i];
    QCOMPARE(editor.recentFiles(), newestFirst);
    // RecentFiles1 is the submenu with one action per list entry.
    auto *menu = editor.findChild<QMenu *>(QStringLiteral("RecentFiles1"));
    QVERIFY(menu && menu->isEnabled());
    QCOMPARE(menu->actions().size(), 8);
    QVERIFY(menu->actions().first()->text().endsWith(QLatin1String("recent9.vnt")));
    // The newest entry's file is deleted before it is chosen, so opening it fails, one message
    // explains why, and the entry leaves the list, making recent8 the first.
    QFile::remove(paths[9]);
    menu->actions().first()->trigger();
    QCOMPARE(m_prompts->messages.size(), 1); // it cannot be opened, and says why
    QCOMPARE(editor.recentFiles(), newestFirst.mid(1));
    menu->actions().first()->trigger(); // recent8.vnt opens
    // Opening an entry puts it at the front of the list.
    QCOMPARE(editor.recentFiles().first(), paths[8]);
    // Marked unmodified so the close below asks nothing and no queued answer is needed.
    editor.RichViewEdit1->document()->setModified(false);
    QVERIFY(editor.close());
}

void TestEditorWindow::cancelledCloseWritesNothing()
{
    TfrmEditor editor;
    editor.show();
    // One typed character makes the untitled document modified, so closing asks whether to save
    // it.
    QTest::keyClicks(editor.RichViewEdit1, QStringLiteral("x"));
    // The queued Cancel is the reply to that save question.
    m_prompts->answers = {TUserPrompts::Cancel};
    // The refused close keeps the window visible and writes no settings file.
    QVERIFY(!editor.close());
    QVERIFY(editor.isVisible());
    QVERIFY(!QFile::exists(SettingsFileName));
    // Exactly one message, the save question, and it names the default file name Untitled.vnt.
    QCOMPARE(m_prompts->messages.size(), 1);
    QVERIFY(m_prompts->messages.first().text.contains(QLatin1String("Untitled.vnt")));
}

namespace {

// Clicks a welcome entry once the modal dialog is up.
void clickWelcomeEntry(const QString &buttonName)
{
    // Queued before ShowWelcome is called, the callback runs from within the welcome dialog's
    // modal event loop.
    QTimer::singleShot(0, [buttonName] {
        auto *dialog = qobject_cast<TfrmSplash *>(QApplication::activeModalWidget());
        // If no welcome dialog is the active modal widget the callback does nothing.
        if (!dialog)
            return;
        // A name matching no button, such as none in the data rows, rejects the dialog, which is
        // the closed without a choice case.
        if (auto *button = dialog->findChild<QAbstractButton *>(buttonName))
            button->click();
        else
            dialog->reject();
    });
}

} // namespace

void TestEditorWindow::welcome_data()
{
    // Columns: the object name of the welcome entry clicked, whether the settings name last.vnt as
    // TEMPLATE, how many file-open questions are expected, and whether the window ends on
    // last.vnt.
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("lastExists");
    QTest::addColumn<int>("openDialogs");
    QTest::addColumn<bool>("opened");

    // lblOpen asks for a file; no file answer is queued, so nothing opens.
    QTest::newRow("open template") << "lblOpen" << false << 1 << false;
    // imgOpenLast opens the remembered template directly, without asking for a file.
    QTest::newRow("open last template") << "imgOpenLast" << true << 0 << true;
    // With no remembered template, Open Last falls back to asking for a file.
    QTest::newRow("open last template, none known") << "lblOpenLast" << false << 1 << false;
    // none matches no button, so the dialog is rejected and nothing opens.
    QTest::newRow("closed without a choice") << "none" << true << 0 << false;
}

void TestEditorWindow::welcome()
{
    QFETCH(QString, entry);
    QFETCH(bool, lastExists);
    QFETCH(int, openDialogs);
    QFETCH(bool, opened);

    // last.vnt exists in every row, but only rows with lastExists name it in the settings file.
    const QString last = m_dir.filePath(QStringLiteral("last.vnt"));
    saveDocumentFile(fixture::document(), last);
    if (lastExists)
        writeSettings({QStringLiteral("TEMPLATE=") + last, QStringLiteral("UNITS=MM")});
    TfrmEditor editor;
    editor.show();
    // Queued first, because the dialog's loop inside ShowWelcome is what runs the click.
    clickWelcomeEntry(entry);
    editor.ShowWelcome();
    // Counts the file questions the prompts recorded.
    QCOMPARE(m_prompts->fileQuestions.size(), openDialogs);
    QCOMPARE(editor.filePath() == last, opened);
}

void TestEditorWindow::welcomeHelpKeepsDialogOpen()
{
    TfrmEditor editor;
    editor.show();
    // Runs inside the welcome dialog's loop: clicks Help, checks the dialog is still visible, then
    // rejects it so ShowWelcome can return.
    QTimer::singleShot(0, [] {
        auto *dialog = qobject_cast<TfrmSplash *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        dialog->findChild<QAbstractButton *>(QStringLiteral("lblHelp"))->click();
        QVERIFY(dialog->isVisible());
        dialog->reject();
    });
    editor.ShowWelcome();
    // Help is recorded as one URL, which ends in the English help page path.
    QCOMPARE(m_prompts->urls.size(), 1);
    QVERIFY(m_prompts->urls.first().endsWith(QLatin1String("/en/vantero/help.php")));
}

void TestEditorWindow::mergeChecks()
{
    TfrmEditor editor;
    // The Tools menu item and the tool bar button are one enabled action.
    QAction *merge = editor.findChild<QAction *>(QStringLiteral("ToolButton65"));
    QVERIFY(merge && merge->isEnabled());
    // On a new untitled document with no data source the first check fails, giving one error that
    // names Untitled.vnt.
    merge->trigger();
    QCOMPARE(m_prompts->messages.size(), 1);
    QCOMPARE(m_prompts->messages.first().kind, TUserPrompts::Error);
    // The text is compared whole, including the missing space after the comma and the CRLF before
    // the second sentence.
    QCOMPARE(m_prompts->messages.first().text,
             QStringLiteral("The current file,Untitled.vnt, has no Data Source connection defined!"
                            "\r\nOpen a Template or define a Data Source."));

    // An opened template without a data source gets an empty ADOConnStr: the first check passes.
    TDocument plain = TDocument::makeEmpty();
    const QString path = m_dir.filePath(QStringLiteral("plain.vnt"));
    saveDocumentFile(plain, path);
    QVERIFY(editor.openFile(path));
    // find gives a non-negative index once the key exists, even with an empty value.
    QVERIFY(editor.templateProperties().find(QStringLiteral("ADOConnStr")) >= 0);
    // The typed a makes the opened template modified, so the next check, for unsaved work, stops
    // the merge instead.
    QTest::keyClicks(editor.RichViewEdit1, QStringLiteral("a"));
    m_prompts->messages.clear();
    // The click handler is called directly here rather than through the action.
    editor.ToolButton65Click();
    QCOMPARE(m_prompts->messages.size(), 1);
    // This second stop is an Information message, not an Error like the first.
    QCOMPARE(m_prompts->messages.first().kind, TUserPrompts::Information);
    QCOMPARE(m_prompts->messages.first().text, QStringLiteral("Save your work first!"));
}

void TestEditorWindow::mergedDocumentIsNewAndWithoutSource()
{
    TfrmEditor editor;
    const QString path = m_dir.filePath(QStringLiteral("source.vnt"));
    saveDocumentFile(fixture::document(), path);
    QVERIFY(editor.openFile(path));
    // fixture::document carries an SQLite data source, which the module takes over when the
    // template opens.
    QCOMPARE(editor.dataModule().ADOConnection1.connectionString(),
             QStringLiteral("Provider=SQLite;Data Source=/tmp/people.db"));

    // Showing a merge result makes the editor hold a modified, untitled document with no
    // ADOConnStr, and the module's connection string is cleared.
    editor.showMergedDocument(fixture::document());
    QVERIFY(editor.RichViewEdit1->document()->isModified());
    QCOMPARE(editor.templateProperties().find(QStringLiteral("ADOConnStr")), -1);
    QVERIFY(editor.dataModule().ADOConnection1.connectionString().isEmpty());
    // (*) in the title marks the unsaved state of the untitled document.
    QCOMPARE(editor.windowTitle(), QStringLiteral("Untitled.vnt (*) - Vantero"));
    QCOMPARE(LastTemplate, path); // a new document leaves the last template alone
    // A second merge now reports the missing data source.
    editor.ToolButton65Click();
    QVERIFY(m_prompts->messages.last().text.startsWith(
        QLatin1String("The current file,Untitled.vnt,")));
}

namespace {

// Answers the merge dialog once it is up: clicks the named button; records whether it came.
struct TMergeDialogAnswer
{
    // Set only when a TfrmPrint is the active modal widget at the moment the queued callback runs.
    bool shown = false;
    // Text of the lRecords label as the dialog showed it, read before the button is clicked.
    QString records;

    // Call before starting the merge; each call queues one callback, so a second merge needs a
    // second arm.
    void arm(const char *button)
    {
        const QString name = QLatin1String(button);
        // Captures this, so the answer object must live until the callback has run, as a local in
        // the test body does.
        QTimer::singleShot(0, [this, name] {
            auto *dialog = qobject_cast<TfrmPrint *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            shown = true;
            records = dialog->findChild<QLabel *>(QStringLiteral("lRecords"))->text();
            dialog->findChild<QAbstractButton *>(name)->click();
        });
    }
};

} // namespace

void TestEditorWindow::mergeCommandEditPreview()
{
    // Removed first so the people table holds exactly the five rows made in this run.
    const QString database = m_dir.filePath(QStringLiteral("edit.db"));
    QFile::remove(database);
    QVERIFY(fixture::peopleDatabase(database, 5));
    const QString path = m_dir.filePath(QStringLiteral("labels.vnt"));
    // A 2 by 2 label template over that database whose query has one parameter, Max.
    saveDocumentFile(fixture::labelTemplate(
                         database, 2, 2,
                         QStringLiteral("SELECT Name FROM people WHERE seq <= :Max ORDER BY seq"),
                         QStringLiteral("9")),
                     path);
    TfrmEditor editor;
    // The parameter prompt is replaced by one that answers 5 and records each question, installed
    // before the template opens.
    fixture::TAnsweringParameters::Shared parameters;
    parameters.answers = {QStringLiteral("5")};
    editor.dataModule().setParameterPromptFactory(
        fixture::TAnsweringParameters::factory(parameters));
    QVERIFY(editor.openFile(path));

    TMergeDialogAnswer answer;
    // btnEdit puts the merge result into the editor instead of printing it.
    answer.arm("btnEdit");
    editor.ToolButton65Click();
    QVERIFY(answer.shown);
    // The records label shows 0 at the moment the dialog comes up.
    QCOMPARE(answer.records, QStringLiteral("0"));
    // One parameter, asked once, labelled with its position: Max (1 of 1).
    QCOMPARE(parameters.questions, QStringList{QStringLiteral("Max (1 of 1)")});
    QVERIFY(m_prompts->messages.isEmpty());

    const TDocument merged = textDocumentToModel(*editor.RichViewEdit1->document());
    // Max = 5 selects people 1 to 5 in seq order; three empty texts follow, making eight label
    // texts, two full rounds of the grid's four labels.
    QCOMPARE(fixture::labelTexts(std::vector<TDocument>{merged}),
             fixture::people(1, 5) + QStringList(3, QString()));
    QVERIFY(editor.RichViewEdit1->document()->isModified());
    QCOMPARE(editor.windowTitle(), QStringLiteral("Untitled.vnt (*) - Vantero"));
    // The merged document carries no data source: no ADOConnStr property, a cleared connection
    // string and a closed query, while LastTemplate still names the template.
    QCOMPARE(merged.properties.find(QStringLiteral("ADOConnStr")), -1);
    QVERIFY(editor.dataModule().ADOConnection1.connectionString().isEmpty());
    QVERIFY(!editor.dataModule().ADOQuery1.active());
    QCOMPARE(LastTemplate, path);
}

void TestEditorWindow::mergeCommandClosed()
{
    const QString database = m_dir.filePath(QStringLiteral("closed.db"));
    QFile::remove(database);
    QVERIFY(fixture::peopleDatabase(database, 3));
    const QString path = m_dir.filePath(QStringLiteral("closed.vnt"));
    // A 2 by 2 template with the fixture's own query.
    const TDocument templ = fixture::labelTemplate(database, 2, 2);
    saveDocumentFile(templ, path);
    TfrmEditor editor;
    QVERIFY(editor.openFile(path));
    TMergeDialogAnswer answer;
    // btnClose leaves the dialog without printing or editing.
    answer.arm("btnClose");
    editor.ToolButton65Click();
    QVERIFY(answer.shown);
    // The template stays as it was, and its data source open for the next merge.
    QVERIFY(textDocumentToModel(*editor.RichViewEdit1->document()).body == templ.body);
    QVERIFY(!editor.RichViewEdit1->document()->isModified());
    QCOMPARE(editor.filePath(), path);
    // The connection stays open after Close, unlike the Edit case, where the connection string is
    // cleared.
    QVERIFY(editor.dataModule().ADOConnection1.connected());

    // A second merge closes and reopens the query: the dialog comes again.
    answer = {};
    answer.arm("btnClose");
    editor.ToolButton65Click();
    QVERIFY(answer.shown);
    // Neither merge recorded an error message.
    QVERIFY(m_prompts->messages.isEmpty());
}

namespace {

// The record action of the data field of each label of the document's grid, in reading order.
QList<int> labelActions(const TDocument &d)
{
    QList<int> actions;
    // A negative index means the body has no label grid, and the list stays empty.
    const int grid = findLabelGrid(d.body);
    if (grid < 0)
        return actions;
    // Rows and cells are walked in order, so the list is in reading order; a cell without a data
    // field adds nothing and a cell with two adds two.
    for (const auto &row : d.body.items[size_t(grid)].table->rows) {
        for (const auto &cell : row) {
            for (const TItem &item : cell->content.items) {
                // TFieldTag parses the item's tag string; plain text gives an invalid tag and is
                // skipped.
                const TFieldTag tag(item.tag);
                if (tag.valid() && tag.kind() == tkDataField)
                    actions << tag.action();
            }
        }
    }
    return actions;
}

} // namespace

// Paragraph > "Remove this line when its fields are empty" gives every field of the caret's
// line the option, shows it ticked there, and undoes in one step.
void TestEditorWindow::removeEmptyLineFromTheParagraphMenu()
{
    TfrmEditor editor;
    TTemplateEditor *edit = editor.RichViewEdit1;
    // Builds a string data field definition for the column and returns its tag text.
    auto field = [](const QString &column) {
        TFieldDBTag definition;
        definition.build(column, 1, fmString, QStringLiteral(";;"));
        return definition.text();
    };
    // The first paragraph holds plain text only; the second, where the caret ends, holds two
    // fields separated by a space.
    edit->textCursor().insertText(QStringLiteral("plain"), QTextCharFormat());
    edit->textCursor().insertBlock();
    insertTextField(edit, QStringLiteral("Street"), field(QStringLiteral("Street")), tkDataField,
                    raNone);
    edit->textCursor().insertText(QStringLiteral(" "), QTextCharFormat());
    insertTextField(edit, QStringLiteral("Unit"), field(QStringLiteral("Unit")), tkDataField,
                    raNone);
    // Neither field has the option at first.
    QVERIFY(!editor.removesEmptyLineAtCaret());
    editor.actRemoveEmptyLine->trigger();
    QVERIFY(editor.actRemoveEmptyLine->isChecked());
    QVERIFY(editor.removesEmptyLineAtCaret());
    int marked = 0;
    // Counts data fields across the whole body; only the two on the caret's line exist, so both
    // must carry the option.
    for (const TItem &item : textDocumentToModel(*edit->document()).body.items) {
        const TFieldTag tag(item.tag);
        if (tag.valid() && tag.kind() == tkDataField) {
            QVERIFY(TFieldDBTag(tag.data()).removesEmptyLine());
            ++marked;
        }
    }
    QCOMPARE(marked, 2);
    edit->undo();
    // After one undo the caret's line no longer reports the option.
    QVERIFY(!editor.removesEmptyLineAtCaret());
    // A line without a field says so and stays as it is.
    edit->moveCursor(QTextCursor::Start);
    editor.actRemoveEmptyLine->setChecked(false); // as the menu shows it there
    editor.actRemoveEmptyLine->trigger();
    // The action ends unchecked, and the status bar message, printed if the check fails, mentions
    // no field.
    QVERIFY(!editor.actRemoveEmptyLine->isChecked());
    QVERIFY2(editor.statusBar()->currentMessage().contains(QLatin1String("no field")),
             qPrintable(editor.statusBar()->currentMessage()));
    // Marked unmodified so the window is destroyed without asking to save.
    edit->document()->setModified(false);
}

void TestEditorWindow::mergeCommandReadAfterForTheTemplate_data()
{
    QTest::addColumn<QString>("button"); // how the dialog is left after the hint's Yes
    QTest::addColumn<int>("saveAnswer"); // to the question whether to save the template
    QTest::addColumn<bool>("merged");    // the editor shows the merged labels

    // Printing leaves the template in the editor with the read-after actions applied but unsaved,
    // so no save question is answered.
    QTest::newRow("printed, then closed") << "btnPrint" << int(TUserPrompts::NoButton) << false;
    // Editing replaces the template with the merge, so the changed template is saved first when
    // the editor asks.
    QTest::newRow("edited, the template saved first")
        << "btnEdit" << int(TUserPrompts::Yes) << true;
    // Cancelling the save question stops the edit; the changed template stays, unsaved.
    QTest::newRow("edited, saving cancelled: the template stays")
        << "btnEdit" << int(TUserPrompts::Cancel) << false;
}

void TestEditorWindow::mergeCommandReadAfterForTheTemplate()
{
    QFETCH(QString, button);
    QFETCH(int, saveAnswer);
    QFETCH(bool, merged);
    const QString database = m_dir.filePath(QStringLiteral("hint.db"));
    QFile::remove(database);
    QVERIFY(fixture::peopleDatabase(database, 5));
    // Labels made equal to the first before anything reads a record.
    TDocument templ = fixture::labelTemplate(database, 2, 2);
    // Every cell's first item becomes the same Name field with action raNone, so every label would
    // show one record, which brings up the hint checked below.
    for (auto &row : templ.body.items[0].table->rows) {
        for (auto &cell : row)
            cell->content.items.front().tag = fixture::fieldTag(QStringLiteral("Name"), 1, fmString,
                                                                QStringLiteral(";;"), 1, raNone);
    }
    const QString path = m_dir.filePath(QStringLiteral("hint.vnt"));
    saveDocumentFile(templ, path);
    TfrmEditor editor;
    QVERIFY(editor.openFile(path));
    // Four labels each: the record actions expected before and after the hint's Yes.
    const QList<int> none(4, raNone), readAfter(4, raReadAfter);

    // The first answer, Yes, accepts the hint, which switches the labels to raReadAfter; a second
    // answer, when a row gives one, replies to the save question.
    m_prompts->answers = {TUserPrompts::Yes};
    if (saveAnswer != TUserPrompts::NoButton)
        m_prompts->answers << TUserPrompts::Button(saveAnswer);
    // Printer output goes to a PDF file in the temporary directory, so printing needs no printer
    // device.
    const QString pdf = m_dir.filePath(QStringLiteral("hint.pdf"));
    QFile::remove(pdf);
    bool shown = false;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<TfrmPrint *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        shown = true;
        dialog->printer().setOutputFormat(QPrinter::PdfFormat);
        dialog->printer().setOutputFileName(pdf);
        dialog->findChild<QAbstractButton *>(button)->click();
        // If the clicked button left the dialog open, Close ends it so the merge command can
        // return.
        if (dialog->isVisible())
            dialog->findChild<QAbstractButton *>(QStringLiteral("btnClose"))->click();
    });
    editor.ToolButton65Click();
    QVERIFY(shown);
    // value(0) gives an empty text when no message was recorded, so the check fails instead of
    // reading past the list.
    QVERIFY(m_prompts->messages.value(0).text.startsWith(
        QLatin1String("Every label will show the same record")));
    const TDocument shownDocument = textDocumentToModel(*editor.RichViewEdit1->document());
    if (merged) {
        // All five people appear, followed by three empty labels.
        QCOMPARE(fixture::labelTexts(std::vector<TDocument>{shownDocument}),
                 fixture::people(1, 5) + QStringList(3, QString()));
        // Saved before the merged labels took its place.
        QCOMPARE(labelActions(loadDocumentFile(path)), readAfter);
        return;
    }
    // Not merged: the editor still holds the template file.
    QCOMPARE(editor.filePath(), path);
    // The shown template has raReadAfter on all four labels and is modified, while the file on
    // disk still has raNone.
    QCOMPARE(labelActions(shownDocument), readAfter);
    QVERIFY(editor.RichViewEdit1->document()->isModified());
    QCOMPARE(labelActions(loadDocumentFile(path)), none);
    // One step undoes it on every label.
    editor.RichViewEdit1->undo();
    QCOMPARE(labelActions(textDocumentToModel(*editor.RichViewEdit1->document())), none);
}

void TestEditorWindow::mergeCommandStops_data()
{
    QTest::addColumn<QString>("connection");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("connectFirst");
    QTest::addColumn<QString>("message");       // how the first error box begins; empty: none
    QTest::addColumn<bool>("dataSourceDialog"); // the deferred Data Source command came up
    QTest::addColumn<bool>("mergeDialog");

    // Same file the test slot uses; m_dir lives for the whole object, so the path matches across
    // rows.
    const QString database = m_dir.filePath(QStringLiteral("stops.db"));
    const QString source = QStringLiteral("Provider=SQLite;Data Source=") + database;
    const QString good = QStringLiteral("SELECT Name FROM people ORDER BY seq");
    const QString asking = QStringLiteral("SELECT Name FROM people WHERE seq <= :Max");
    // A connection to a database file that was never created: the error comes first, then the data
    // source dialog.
    QTest::newRow("source that cannot be opened: the data source command follows")
        << QStringLiteral("Provider=SQLite;Data Source=") +
               m_dir.filePath(QStringLiteral("none.db"))
        << "people" << good << false << "Unable to open DataSource!" << true << false;
    // ADOTable names a table the database does not have.
    QTest::newRow("table not found")
        << source << "persons" << good << false << "Table not found!" << true << false;
    // The silent open falls back to the plain query of the table, as the dialog would.
    QTest::newRow("query fails on a closed connection")
        << source << "people" << QStringLiteral("SELECT Nope FROM people") << false << QString()
        << false << true;
    // The same bad query on a connection opened beforehand reports the error and opens neither
    // dialog.
    QTest::newRow("query fails on an open connection")
        << source << "people" << QStringLiteral("SELECT Nope FROM people") << true
        << "Unable to open DataSource!" << false << false;
    // The parameter prompt has no answers, so it is cancelled: on an open connection nothing more
    // happens.
    QTest::newRow("parameters cancelled on an open connection")
        << source << "people" << asking << true << QString() << false << false;
    // On a closed connection the cancelled parameters lead on to the data source dialog.
    QTest::newRow("parameters cancelled on a closed connection")
        << source << "people" << asking << false << QString() << true << false;
}

void TestEditorWindow::mergeCommandStops()
{
    QFETCH(QString, connection);
    QFETCH(QString, table);
    QFETCH(QString, sql);
    QFETCH(bool, connectFirst);
    QFETCH(QString, message);
    QFETCH(bool, dataSourceDialog);
    QFETCH(bool, mergeDialog);

    const QString database = m_dir.filePath(QStringLiteral("stops.db"));
    // The database is created by the first row and reused by the rest.
    if (!QFile::exists(database))
        QVERIFY(fixture::peopleDatabase(database, 3));
    // The row's connection string and table override the fixture's; properties are copied, changed
    // and assigned back.
    TDocument templ = fixture::labelTemplate(database, 2, 2, sql);
    TPropertyList properties = templ.properties;
    properties.set(QStringLiteral("ADOConnStr"), connection);
    properties.set(QStringLiteral("ADOTable"), table);
    templ.properties = properties;
    const QString path = m_dir.filePath(QStringLiteral("stops.vnt"));
    saveDocumentFile(templ, path);

    TfrmEditor editor;
    fixture::TAnsweringParameters::Shared parameters; // no answers: the user cancels
    editor.dataModule().setParameterPromptFactory(
        fixture::TAnsweringParameters::factory(parameters));
    QVERIFY(editor.openFile(path));
    // Opening the connection before the merge selects the open-connection branch of the rows.
    if (connectFirst)
        editor.dataModule().ADOConnection1.open();
    TMergeDialogAnswer answer;
    // Closes the merge dialog if it comes; answer.shown tells whether it did.
    answer.arm("btnClose");
    // The deferred Data Source command brings up its dialog: the user closes it.
    int dataSourceDialogs = 0;
    // Polls every 20 ms rather than firing once, because the data source dialog may come up at any
    // point during the wait, including after ToolButton65Click returns.
    QTimer closer;
    connect(&closer, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        // Both the chooser and the list dialog count; each is rejected so the wait can continue.
        if (qobject_cast<TfrmODBCWiz *>(modal) || qobject_cast<TfrmODBCList *>(modal)) {
            ++dataSourceDialogs;
            static_cast<QDialog *>(modal)->reject();
        }
    });
    closer.start(20);
    editor.ToolButton65Click();
    QTest::qWait(200); // the deferred calls run
    closer.stop();
    QCOMPARE(answer.shown, mergeDialog);
    QCOMPARE(dataSourceDialogs > 0, dataSourceDialog);
    QCOMPARE(m_prompts->messages.isEmpty(), message.isEmpty());
    if (!message.isEmpty()) {
        QCOMPARE(m_prompts->messages.first().kind, TUserPrompts::Error);
        QVERIFY2(m_prompts->messages.first().text.startsWith(message),
                 qPrintable(m_prompts->messages.first().text));
    }
    // Every stop leaves the template unmodified and still open.
    QVERIFY(!editor.RichViewEdit1->document()->isModified());
    QCOMPARE(editor.filePath(), path);
}

void TestEditorWindow::dataSourceKeys()
{
    TfrmEditor editor;
    TdmDataSrc &dm = editor.dataModule();
    TDataSourceDefinition definition;
    definition.connectionString = QStringLiteral("Provider=SQLite;Data Source=/tmp/a.db");
    definition.tableName = QStringLiteral("People");
    definition.sqlText = QStringLiteral("SELECT * FROM \"People\"");
    definition.whereList = QStringLiteral("City;\"EQUAL TO\";:City;;\"EQUAL TO\";''");
    definition.advancedSQL = false;
    dm.loadDefinition(definition); // as the data source dialog leaves the module
    // Writes the module's current definition into the template properties.
    editor.WriteDataSourceKeys();
    QStringList entries = editor.templateProperties().entries();
    // Eight entries, beginning with ADOConnStr and ending with ADOSQLADV=0, which comes from
    // advancedSQL being false.
    QCOMPARE(entries.size(), 8);
    QCOMPARE(entries.first(), QStringLiteral("ADOConnStr=Provider=SQLite;Data Source=/tmp/a.db"));
    QCOMPARE(entries.last(), QStringLiteral("ADOSQLADV=0"));
    // Changing the keys marks the document modified.
    QVERIFY(editor.RichViewEdit1->document()->isModified());

    // With an empty WhereList the ADOWHERE key is removed instead of being written empty.
    dm.WhereList.clear();
    editor.WriteDataSourceKeys();
    QCOMPARE(editor.templateProperties().find(QStringLiteral("ADOWHERE")), -1);

    // Cleared through the dialog.
    dm.SetDefinition(QString(), QString(), QString());
    dm.SetConnection(QString());
    editor.WriteDataSourceKeys();
    // With no connection, ADOConnStr is removed as well.
    QCOMPARE(editor.templateProperties().find(QStringLiteral("ADOConnStr")), -1);
}

// The command and the welcome dialog's "New Template" run the data source dialog; a confirmed
// definition lands in the template properties.
void TestEditorWindow::dataSourceCommand()
{
    const QString db = m_dir.filePath(QStringLiteral("shop.db"));
    QVERIFY(dialogs::writeShop(db));
    TfrmEditor editor;
    editor.show();
    // Each WhenShown handler acts on the next dialog of its type; its fired flag, checked later,
    // shows that the dialog came.
    auto chooser = dialogs::WhenShown::act<TfrmODBCWiz>([](TfrmODBCWiz *w) {
        // OtherDataSource on the chooser leads on to the list dialog.
        QTest::mouseClick(w->entryLabel(TfrmODBCWiz::OtherDataSource), Qt::LeftButton);
    });
    auto dialog = dialogs::WhenShown::act<TfrmODBCList>([&db](TfrmODBCList *w) {
        // Connects to the shop database with People selected, as the user would, then confirms
        // with btnConn.
        w->ConnectAndList(dialogs::sqliteConnection(db), QStringLiteral("People"), false, false);
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("btnConn")), Qt::LeftButton);
    });
    // New Template in the welcome dialog starts the data source dialogs.
    clickWelcomeEntry(QStringLiteral("lblNew"));
    editor.ShowWelcome();
    QVERIFY(chooser->fired);
    QVERIFY(dialog->fired);
    const TPropertyList properties = editor.templateProperties();
    QCOMPARE(properties.get(QStringLiteral("ADOConnStr")), dialogs::sqliteConnection(db));
    QCOMPARE(properties.get(QStringLiteral("ADOTable")), QStringLiteral("People"));
    QCOMPARE(properties.get(QStringLiteral("ADOSQL")), QStringLiteral("SELECT * FROM \"People\""));
    // The table quote characters, two double quotes, match the quoting used in ADOSQL.
    QCOMPARE(properties.get(QStringLiteral("ADOQUOTETBL")), QStringLiteral("\"\""));
    QVERIFY(editor.RichViewEdit1->document()->isModified());

    // "No Data Source" with Yes clears it again, through the menu item.
    auto noSource = dialogs::WhenShown::act<TfrmODBCWiz>([](TfrmODBCWiz *w) {
        QTest::mouseClick(w->entryLabel(TfrmODBCWiz::NoDataSource), Qt::LeftButton);
    });
    // Yes replies to the confirmation before the source is cleared.
    m_prompts->answers << TUserPrompts::Yes;
    // ODBC1 is the menu action of the data source command.
    editor.findChild<QAction *>(QStringLiteral("ODBC1"))->trigger();
    QVERIFY(noSource->fired);
    QCOMPARE(editor.templateProperties().find(QStringLiteral("ADOConnStr")), -1);

    // An opened template's definition is what the dialog starts from; Cancel keeps it all.
    TDocument other = TDocument::makeEmpty();
    TDataSourceDefinition definition;
    definition.connectionString = dialogs::sqliteConnection(db);
    definition.tableName = QStringLiteral("Empty");
    definition.sqlText = QStringLiteral("SELECT * FROM [Empty]");
    // Writes the definition as template properties before the file is saved.
    storeDataSourceKeys(other.properties, definition);
    const QString path = m_dir.filePath(QStringLiteral("other.vnt"));
    saveDocumentFile(other, path);
    QVERIFY(editor.openFile(path));
    QString selected;
    auto chooser2 = dialogs::WhenShown::act<TfrmODBCWiz>([](TfrmODBCWiz *w) {
        QTest::mouseClick(w->entryLabel(TfrmODBCWiz::OtherDataSource), Qt::LeftButton);
    });
    auto cancelled = dialogs::WhenShown::act<TfrmODBCList>([&selected](TfrmODBCList *w) {
        // The list dialog comes up with the template's table selected; it is read before
        // cancelling.
        selected = w->SelectedTable;
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("btnCancel")), Qt::LeftButton);
    });
    // The handler is called directly; it runs the same chooser and list dialogs.
    editor.ODBC1Click();
    QVERIFY(cancelled->fired);
    QCOMPARE(selected, QStringLiteral("Empty"));
    // Cancelled, the template stays unmodified and keeps its Empty table.
    QVERIFY(!editor.RichViewEdit1->document()->isModified());
    QCOMPARE(editor.templateProperties().get(QStringLiteral("ADOTable")), QStringLiteral("Empty"));
}

void TestEditorWindow::saveAndOpen()
{
    // No extension in the answer: saving adds .vnt.
    const QString path = m_dir.filePath(QStringLiteral("saved"));
    {
        TfrmEditor editor;
        // Loads the fixture model into the editor's document.
        modelToTextDocument(fixture::document(), *editor.RichViewEdit1->document());
        m_prompts->fileAnswers = {path};
        QVERIFY(editor.rvActionSave1Execute()); // a new document asks for a name
        // The title, LastTemplate and print title all use the name with .vnt added.
        QCOMPARE(editor.windowTitle(), QStringLiteral("saved.vnt - Vantero"));
        QCOMPARE(LastTemplate, path + QStringLiteral(".vnt"));
        QCOMPARE(editor.printTitle(), QStringLiteral("saved.vnt"));
    }
    TfrmEditor editor;
    // The second window opens the file through the file question, using the full name.
    m_prompts->fileAnswers = {path + QStringLiteral(".vnt")};
    QVERIFY(editor.rvActionOpen1Execute());
    // The body, the page settings (15 mm top margin, header Invoice) and the data source all come
    // back from the file.
    QVERIFY(textDocumentToModel(*editor.RichViewEdit1->document()).body ==
            fixture::document().body);
    QCOMPARE(editor.pageSettings().topMarginMM, 15.0);
    QCOMPARE(editor.pageSettings().headerText, QStringLiteral("Invoice"));
    QCOMPARE(editor.dataModule().TableName, QStringLiteral("People"));
    QCOMPARE(editor.dataModule().SQLText(), QStringLiteral("SELECT * FROM \"People\""));
    // A freshly opened template is not modified.
    QVERIFY(!editor.RichViewEdit1->document()->isModified());
}

void TestEditorWindow::openDamagedTemplate()
{
    const QString path = m_dir.filePath(QStringLiteral("damaged.vnt"));
    // Twelve bytes written as they are, which cannot be read as a template.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("VNTF\x01\x00\x00\x00\xff\xff\x00\x00", 12);
    file.close();
    TfrmEditor editor;
    // The typed text shows whether the current document survives a failed open.
    QTest::keyClicks(editor.RichViewEdit1, QStringLiteral("kept"));
    // The failed open returns false and reports one message naming the file.
    QVERIFY(!editor.openFile(path));
    QCOMPARE(m_prompts->messages.size(), 1);
    QVERIFY(m_prompts->messages.first().text.contains(QLatin1String("damaged.vnt")));
    QCOMPARE(editor.RichViewEdit1->toPlainText(), QStringLiteral("kept"));
}

void TestEditorWindow::openTemplateWithBadPageKeys()
{
    TfrmEditor editor;
    const QString good = m_dir.filePath(QStringLiteral("good.vnt"));
    saveDocumentFile(fixture::document(), good);
    QVERIFY(editor.openFile(good));
    // The first template's data source is loaded into the module.
    QVERIFY(!editor.dataModule().ADOConnection1.connectionString().isEmpty());

    // A paper code that is not a number stops the applying before the data-source keys: the
    // module does not keep the previous template's source.
    TDocument bad = fixture::document();
    TPropertyList properties = bad.properties;
    properties.set(QStringLiteral("ADOConnStr"),
                   QStringLiteral("Provider=SQLite;Data Source=/tmp/b.db"));
    // A4 where a number is expected.
    properties.set(QStringLiteral("PrnPAPERCODE"), QStringLiteral("A4"));
    properties.set(QStringLiteral("PrnPAPERSOURCE"), QStringLiteral("15"));
    bad.properties = properties;
    const QString path = m_dir.filePath(QStringLiteral("badpage.vnt"));
    saveDocumentFile(bad, path);
    // openFile still returns true; the problem is reported as one error message.
    QVERIFY(editor.openFile(path));
    QCOMPARE(m_prompts->messages.size(), 1);
    QCOMPARE(m_prompts->messages.first().kind, TUserPrompts::Error);
    QVERIFY(editor.dataModule().ADOConnection1.connectionString().isEmpty());
}

void TestEditorWindow::allLabelsEqualFirst()
{
    // A 3 by 2 label grid whose second row has a cell merged over two columns.
    TDocument sheet = fixture::document();
    // Item 15 of the fixture body is the label grid.
    TTable &grid = *sheet.body.items[15].table;
    // Cell (1,1) spans two columns and the cell it covers is emptied, leaving five cells in six
    // positions.
    grid.rows[1][1]->colSpan = 2;
    grid.rows[1][2].reset();
    grid.rows[0][0]->content.items[0].text = QStringLiteral("First label");
    TFieldTag photoTag(sheet.body.items[7].tag);
    grid.rows[0][0]->content.items.push_back(sheet.body.items[7]); // a picture field too
    // Two other labels get different text, which the command must replace.
    for (auto *cell : {&*grid.rows[0][1], &*grid.rows[1][0]})
        cell->content.items[0].text = QStringLiteral("other");

    TfrmEditor editor;
    modelToTextDocument(sheet, *editor.RichViewEdit1->document());
    // Copies the first label to the others in the loaded document.
    editor.miLabelRepeatClick();

    const TDocument result = textDocumentToModel(*editor.RichViewEdit1->document());
    const TTable &after = *result.body.items[15].table;
    // cell() looks a cell up by row and column and gives null where no cell starts, which the loop
    // below skips.
    const TContainer &first = after.cell(0, 0)->content;
    QCOMPARE(first.items[0].text, QStringLiteral("First label"));
    int cells = 0;
    for (int r = 0; r < after.rowCount(); ++r) {
        for (int c = 0; c < after.columnCount(); ++c) {
            const TCell *cell = after.cell(r, c);
            if (!cell)
                continue;
            ++cells;
            // Each cell must match the first item by item: text, tag and style number.
            QCOMPARE(cell->content.count(), first.count());
            for (int i = 0; i < first.count(); ++i) {
                QCOMPARE(cell->content.items[size_t(i)].text, first.items[size_t(i)].text);
                QCOMPARE(cell->content.items[size_t(i)].tag, first.items[size_t(i)].tag);
                QCOMPARE(cell->content.items[size_t(i)].styleNo, first.items[size_t(i)].styleNo);
            }
        }
    }
    // Six positions minus the one covered by the span.
    QCOMPARE(cells, 5);
    // The span itself survives the copy.
    QCOMPARE(after.cell(1, 1)->colSpan, 2);

    // An empty first label: every label emptied, whatever the clipboard holds.
    QGuiApplication::clipboard()->setText(QStringLiteral("ZZ from elsewhere"));
    // The first cell is cut down to a single empty item.
    grid.rows[0][0]->content.items.resize(1);
    grid.rows[0][0]->content.items[0].text.clear();
    modelToTextDocument(sheet, *editor.RichViewEdit1->document());
    editor.miLabelRepeatClick();
    const QString text = editor.RichViewEdit1->document()->toPlainText();
    // Neither the clipboard text nor the other labels' earlier text remains.
    QVERIFY2(!text.contains(QLatin1String("ZZ")) && !text.contains(QLatin1String("other")),
             qPrintable(text));
    const TDocument emptied = textDocumentToModel(*editor.RichViewEdit1->document());
    const TTable &cleared = *emptied.body.items[15].table;
    // Every item of every cell is empty in both text and tag.
    for (int r = 0; r < cleared.rowCount(); ++r) {
        for (int c = 0; c < cleared.columnCount(); ++c) {
            if (const TCell *cell = cleared.cell(r, c)) {
                for (const TItem &item : cell->content.items)
                    QVERIFY(item.text.isEmpty() && item.tag.isEmpty());
            }
        }
    }
}

void TestEditorWindow::labelsCommand()
{
    TfrmEditor editor;
    // AppDir is pointed at the temporary directory before the command runs.
    AppDir = m_dir.path() + QLatin1Char('/');
    auto *labels = editor.findChild<QAction *>(QStringLiteral("Labels1"));
    QVERIFY(labels && labels->isEnabled());
    // Builds a fresh context menu and returns its last item's text; the menu is deleted on return.
    auto lastMenuItem = [&editor] {
        const std::unique_ptr<QMenu> menu(editor.createContextMenu());
        return menu->actions().last()->text();
    };
    // No label grid yet, so the menu has no label item.
    QVERIFY(!lastMenuItem().startsWith(QLatin1String("Label")));

    // The user fills a 2 by 3 sheet in inches and confirms.
    QTimer::singleShot(0, [] {
        auto *dialog = qobject_cast<TfrmLabel *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        QTest::mouseClick(dialog->findChild<QRadioButton *>(QStringLiteral("rbInches")),
                          Qt::LeftButton);
        // Values typed into the dialog's boxes; editingFinished is emitted by hand because setText
        // does not emit it.
        const std::pair<const char *, const char *> values[] = {
            {"eRows", "2"},       {"eColumns", "3"},     {"eTopMargin", "0.5"},
            {"eLeftMargin", "1"}, {"eLabelHeight", "1"}, {"eLabelWidth", "2"}};
        for (const auto &[name, text] : values) {
            auto *box = dialog->findChild<QLineEdit *>(QLatin1String(name));
            box->setText(QLatin1String(text));
            emit box->editingFinished();
        }
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("OkBtn")),
                          Qt::LeftButton);
    });
    labels->trigger();

    // Choosing inches in the dialog switches the global unit.
    QVERIFY(UnitsInInches);
    QVERIFY(editor.RichViewEdit1->document()->isModified());
    // Half an inch is kept as it is; older builds read the whole millimetres beside it.
    QCOMPARE(editor.pageSettings().topMarginMM, 12.7);
    QCOMPARE(editor.pageSettings().leftMarginMM, 25.4);
    // TopMarginMM holds 12.7 rounded to 13, while TopMarginUM keeps 12700 micrometres.
    QCOMPARE(editor.templateProperties().get(QStringLiteral("TopMarginMM")), QStringLiteral("13"));
    QCOMPARE(editor.templateProperties().get(QStringLiteral("TopMarginUM")),
             QStringLiteral("12700"));
    QCOMPARE(editor.templateProperties().get(QStringLiteral("RightMarginMM")),
             QStringLiteral("24"));
    const TDocument model = textDocumentToModel(*editor.RichViewEdit1->document());
    // The grid is inserted as the first body item.
    QCOMPARE(findLabelGrid(model.body), 0);
    // The 2 and 3 match the rows and columns typed, and 1000 and 2000 match the label height of 1
    // and width of 2 inches scaled by 1000.
    QCOMPARE(TFieldTag(model.body.items[0].tag).data(), QStringLiteral("0;2;3;0;0;0;1000;2000"));
    // With the grid in place the context menu ends with the label properties item.
    QCOMPARE(lastMenuItem(), QStringLiteral("Label Properties..."));
}

void TestEditorWindow::welcomeNewLabelTemplate()
{
    TfrmEditor editor;
    editor.show();
    QString seen;
    // Once the labels dialog is up (after the welcome dialog closed), the user cancels it.
    std::function<void()> cancelLabels = [&seen, &cancelLabels] {
        auto *dialog = qobject_cast<TfrmLabel *>(QApplication::activeModalWidget());
        if (!dialog) {
            // Polls again in 10 ms until the labels dialog is the active modal widget.
            QTimer::singleShot(10, cancelLabels);
            return;
        }
        seen = dialog->windowTitle();
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("CancelBtn")),
                          Qt::LeftButton);
    };
    QTimer::singleShot(0, [&cancelLabels] {
        auto *splash = qobject_cast<TfrmSplash *>(QApplication::activeModalWidget());
        QVERIFY(splash);
        // Queued before the click so it is already waiting when the labels dialog's loop starts.
        QTimer::singleShot(0, cancelLabels);
        splash->findChild<QAbstractButton *>(QStringLiteral("lblNewLabel"))->click();
    });
    editor.ShowWelcome();
    // The labels dialog opened in its inserting mode, and cancelling it left the document
    // unmodified.
    QCOMPARE(seen, QStringLiteral("Labels - Inserting"));
    QVERIFY(!editor.RichViewEdit1->document()->isModified());
}

void TestEditorWindow::checkForUpdates()
{
    TfrmEditor editor;
    // A known version so the query string can be checked.
    AppVersion = QStringLiteral("0.4.4.0");
    editor.CheckforNewVersion1Click();
    QCOMPARE(m_prompts->urls.size(), 1);
    const QUrl url(m_prompts->urls.first());
    QVERIFY(url.path().endsWith(QLatin1String("/en/vantero/download.php")));
    // The verpre query item carries the running version.
    QCOMPARE(QUrlQuery(url).queryItemValue(QStringLiteral("verpre")), QStringLiteral("0.4.4.0"));
}

void TestEditorWindow::exportPdf()
{
    TfrmEditor editor;
    QTest::keyClicks(editor.RichViewEdit1, QStringLiteral("Exported words"));
    const QString path = m_dir.filePath(QStringLiteral("out"));
    // Two file answers: the first for a successful export, the second a path inside a directory
    // that does not exist.
    m_prompts->fileAnswers = {path, m_dir.filePath(QStringLiteral("no/such/dir/out.pdf"))};
    // The .pdf extension is added to the name given without one.
    QVERIFY(editor.rvActionExportPdf1Execute());
    // Runs pdftotext, which must be installed; - sends the text to standard output, with a 30
    // second limit.
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {path + QStringLiteral(".pdf"), QStringLiteral("-")});
    QVERIFY(text.waitForFinished(30000));
    QVERIFY(
        QString::fromUtf8(text.readAllStandardOutput()).contains(QLatin1String("Exported words")));
    QVERIFY(m_prompts->messages.isEmpty());

    // The second export fails and reports one message naming out.pdf.
    QVERIFY(!editor.rvActionExportPdf1Execute());
    QCOMPARE(m_prompts->messages.size(), 1);
    QVERIFY(m_prompts->messages.first().text.contains(QLatin1String("out.pdf")));
}

void TestEditorWindow::fieldPropertiesCommand_data()
{
    QTest::addColumn<int>("row"); // 0: no record; -1: no data source at all
    QTest::addColumn<QString>("warning");
    QTest::addColumn<bool>("apply");
    const QString readOnly = QStringLiteral("\r\nOpening Field properties in READ ONLY mode!");
    // Record 1 exists: Apply is enabled and no warning comes.
    QTest::newRow("record") << 1 << QString() << true;
    // id = 0 matches no row, giving the empty warning plus the read-only line, and Apply disabled.
    QTest::newRow("empty") << 0 << QStringLiteral("Data Source is empty!") + readOnly << false;
    // No properties at all: the data source cannot be opened, and the dialog is read-only too.
    QTest::newRow("no data source")
        << -1 << QStringLiteral("Unable to open DataSource!") + readOnly << false;
}

void TestEditorWindow::fieldPropertiesCommand()
{
    QFETCH(int, row);
    QFETCH(QString, warning);
    QFETCH(bool, apply);
    const QString database = m_dir.filePath(QStringLiteral("goods.db"));
    // The goods database is created by the first row and reused by the rest.
    if (!QFile::exists(database))
        QVERIFY(fixture::goodsDatabase(database));
    TDocument templ = fixture::document();
    // Three items: plain text, a Price field showing Shown, then plain text.
    templ.body.items = {fixture::text(QStringLiteral("Before "), fixture::Normal),
                        fixture::text(QStringLiteral("Shown"), fixture::Field, true, false,
                                      fixture::fieldTag(QStringLiteral("Price"), 6, 7, QString())),
                        fixture::text(QStringLiteral(" after"), fixture::Normal, true)};
    templ.properties = TPropertyList();
    // Rows with a data source select the goods row by id, with the advanced SQL flag on; the other
    // row keeps empty properties.
    if (row >= 0) {
        templ.properties = TPropertyList(
            QStringList{QStringLiteral("ADOConnStr=Provider=SQLite;Data Source=") + database,
                        QStringLiteral("ADOTable=goods"),
                        QStringLiteral("ADOSQL=SELECT * FROM goods WHERE id = %1").arg(row),
                        QStringLiteral("ADOSQLADV=1")});
    }
    const QString path = m_dir.filePath(QStringLiteral("field.vnt"));
    saveDocumentFile(templ, path);
    TfrmEditor editor;
    QVERIFY(editor.openFile(path));
    QTextCursor cursor = editor.RichViewEdit1->textCursor();
    // Before is 7 characters with its space, so Shown covers 7 to 12 and position 9 lies inside
    // the field.
    cursor.setPosition(9);
    editor.RichViewEdit1->setTextCursor(cursor);
    {
        const std::unique_ptr<QMenu> menu(editor.createContextMenu());
        // At that caret the context menu ends with the field properties item.
        QCOMPARE(menu->actions().last()->text(), QStringLiteral("Field Properties..."));
    }

    bool shown = false;
    bool applyEnabled = false;
    int suspended = 0;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<TfrmFieldProp *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        shown = true;
        // FieldGuardSuspend is read while the dialog is open: it must be above zero then and back
        // to zero afterwards.
        suspended = FieldGuardSuspend;
        applyEnabled = dialog->findChild<QPushButton *>(QStringLiteral("btnApply"))->isEnabled();
        // Apply is clicked only when enabled; Close ends the dialog in every row.
        if (applyEnabled)
            dialog->findChild<QPushButton *>(QStringLiteral("btnApply"))->click();
        dialog->findChild<QPushButton *>(QStringLiteral("btnClose"))->click();
    });
    editor.findChild<QAction *>(QStringLiteral("miFldProp"))->trigger();
    QVERIFY(shown);
    QCOMPARE(applyEnabled, apply);
    QVERIFY(suspended > 0);
    QCOMPARE(FieldGuardSuspend, 0);
    if (warning.isEmpty()) {
        QVERIFY(m_prompts->messages.isEmpty());
    } else {
        // last(): the warning is the final message recorded.
        QCOMPARE(m_prompts->messages.last().kind, TUserPrompts::Warning);
        QCOMPARE(m_prompts->messages.last().text, warning);
    }
    // Applied, the field shows the record's value; read-only, the never-formatted field goes.
    const QString text = editor.RichViewEdit1->toPlainText();
    if (apply)
        QVERIFY2(text.startsWith(QLatin1String("Before ")) &&
                     text.contains(QLatin1String("1,234.50")),
                 qPrintable(text));
    else
        QCOMPARE(text, QStringLiteral("Before  after"));
}

void TestEditorWindow::fieldPropertiesOnPlainText()
{
    TfrmEditor editor;
    QTest::keyClicks(editor.RichViewEdit1, QStringLiteral("Plain words"));
    QTextCursor cursor = editor.RichViewEdit1->textCursor();
    // Caret inside plain text, with no field there.
    cursor.setPosition(3);
    editor.RichViewEdit1->setTextCursor(cursor);
    bool shown = false;
    // Any modal dialog that comes up is noted and closed.
    QTimer::singleShot(0, [&shown] {
        if (QWidget *dialog = QApplication::activeModalWidget()) {
            shown = true;
            dialog->close();
        }
    });
    // Neither the field properties nor the barcode properties command acts on plain text.
    editor.findChild<QAction *>(QStringLiteral("miFldProp"))->trigger();
    editor.findChild<QAction *>(QStringLiteral("miBarCode"))->trigger();
    // Lets the queued callback run before the checks.
    QCoreApplication::processEvents();
    QVERIFY(!shown);
    QCOMPARE(editor.RichViewEdit1->toPlainText(), QStringLiteral("Plain words"));
    QVERIFY(m_prompts->messages.isEmpty());
}

void TestEditorWindow::insertBarCode_data()
{
    QTest::addColumn<QString>("code"); // empty: Close without Apply
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("messages");
    // Closed at once: the text and model are as before.
    QTest::newRow("closed at once: as before") << QString() << "Plain words" << 0;
    // An unusable code: Apply fails with one message, and the placeholder text Bar Code stays at
    // position 3.
    QTest::newRow("failed Apply keeps the placeholder") << "ABC 12345678901234"
                                                        << "PlaBar Codein words" << 1;
    // A usable code becomes a picture, one object replacement character U+FFFC at the caret.
    QTest::newRow("applied") << "590123412345" << QStringLiteral("Pla%1in words").arg(QChar(0xFFFC))
                             << 0;
}

void TestEditorWindow::insertBarCode()
{
    QFETCH(QString, code);
    QFETCH(QString, after);
    QFETCH(int, messages);
    TfrmEditor editor;
    QTest::keyClicks(editor.RichViewEdit1, QStringLiteral("Plain words"));
    QTextCursor cursor = editor.RichViewEdit1->textCursor();
    cursor.setPosition(3);
    editor.RichViewEdit1->setTextCursor(cursor);
    const TContainer before = textDocumentToModel(*editor.RichViewEdit1->document()).body;
    bool shown = false;
    int suspended = 0;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<TfrmBuildBC *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        shown = true;
        suspended = FieldGuardSuspend;
        // Apply is clicked only when a code is given; Cancel ends the dialog in every row.
        if (!code.isEmpty()) {
            dialog->findChild<QLineEdit *>(QStringLiteral("eCode"))->setText(code);
            dialog->findChild<QPushButton *>(QStringLiteral("btnApply"))->click();
        }
        dialog->findChild<QPushButton *>(QStringLiteral("btnCancel"))->click();
    });
    editor.findChild<QAction *>(QStringLiteral("miInsBarCode"))->trigger();
    QVERIFY(shown);
    QVERIFY(suspended > 0);
    QCOMPARE(FieldGuardSuspend, 0);
    QCOMPARE(editor.RichViewEdit1->toPlainText(), after);
    QCOMPARE(m_prompts->messages.size(), messages);
    // Closed at once, the model equals the one taken before.
    if (code.isEmpty())
        QVERIFY(textDocumentToModel(*editor.RichViewEdit1->document()).body == before);
    if (!code.isEmpty()) {
        // The barcode (or its placeholder) can be opened again from the context menu, the
        // caret in its placeholder or just after its picture.
        cursor = editor.RichViewEdit1->textCursor();
        // Position 4 is one character past position 3, where the placeholder or picture starts.
        cursor.setPosition(4);
        editor.RichViewEdit1->setTextCursor(cursor);
        const std::unique_ptr<QMenu> menu(editor.createContextMenu());
        QCOMPARE(menu->actions().last()->text(), QStringLiteral("BarCode Properties..."));
    }
}

// Insert > Counter puts the counter's first value at the caret as one field; it survives saving
// and opening, its properties change it in place with its record action, and typing inside it
// goes after it.
void TestEditorWindow::insertCounter()
{
    const QString path = m_dir.filePath(QStringLiteral("counter.vnt"));
    // Queues a callback for the counter dialog: fill its fields, then accept or reject.
    auto answer = [](std::function<void(TfrmCounter &)> fill, bool accept) {
        QTimer::singleShot(0, [fill, accept] {
            auto *dialog = qobject_cast<TfrmCounter *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            fill(*dialog);
            accept ? dialog->accept() : dialog->reject();
        });
    };
    // Moves the caret to the position and returns the parsed tag at it.
    auto tagAt = [](TfrmEditor &editor, int position) {
        QTextCursor cursor = editor.RichViewEdit1->textCursor();
        cursor.setPosition(position);
        editor.RichViewEdit1->setTextCursor(cursor);
        return TFieldTag(tagAtCaret(editor.RichViewEdit1));
    };
    {
        TfrmEditor editor;
        QTest::keyClicks(editor.RichViewEdit1, QStringLiteral("Plain words"));
        // Caret after Pla.
        tagAt(editor, 3);
        // Rejected: nothing is inserted, although the start was filled in.
        answer([](TfrmCounter &d) { d.eStart->setText(QStringLiteral("7")); }, false);
        editor.findChild<QAction *>(QStringLiteral("miInsCounter"))->trigger();
        QCOMPARE(editor.RichViewEdit1->toPlainText(), QStringLiteral("Plain words"));
        answer(
            [](TfrmCounter &d) {
                d.eStart->setText(QStringLiteral("950"));
                d.spnWidth->setValue(6);
                // Width 6 zero-pads 950 to 000950; the preview shows three successive values with
                // the default step of 1.
                QCOMPARE(d.lblPreview->text(), QStringLiteral("000950, 000951, 000952 ..."));
            },
            true);
        editor.findChild<QAction *>(QStringLiteral("miInsCounter"))->trigger();
        QCOMPARE(editor.RichViewEdit1->toPlainText(), QStringLiteral("Pla000950in words"));
        // Position 5 lies in 000950, which covers 3 to 9; the tag's action is set to read after
        // and written back at that position.
        TFieldTag tag = tagAt(editor, 5);
        QCOMPARE(tag.kind(), tkCounter);
        tag.setAction(raReadAfter);
        setItemTag(editor.RichViewEdit1, 5, tag.text());
        // The file answer names the new document for saving.
        m_prompts->fileAnswers = {path};
        QVERIFY(editor.rvActionSave1Execute());
    }
    TfrmEditor editor;
    QVERIFY(editor.openFile(path));
    TFieldTag tag = tagAt(editor, 5);
    QCOMPARE(tag.kind(), tkCounter);
    QCOMPARE(tag.action(), raReadAfter);
    // Read back after opening: 950, 1 and 6 as entered, with both texts empty.
    QVERIFY(TCounterDef::read(tag.data()) == (TCounterDef{950, 1, 6, QString(), QString()}));
    const std::unique_ptr<QMenu> menu(editor.createContextMenu());
    QCOMPARE(menu->actions().last()->text(), QStringLiteral("Counter Properties..."));

    answer(
        [](TfrmCounter &d) {
            d.spnStep->setValue(5);
            d.ePrefix->setText(QStringLiteral("No. "));
        },
        true);
    // miCounter opens the properties of the counter at the caret.
    editor.findChild<QAction *>(QStringLiteral("miCounter"))->trigger();
    // The prefix No. goes before the padded value; the step changes no visible text.
    QCOMPARE(editor.RichViewEdit1->toPlainText(), QStringLiteral("PlaNo. 000950in words"));
    tag = tagAt(editor, 4);
    QCOMPARE(tag.action(), raReadAfter);
    QVERIFY(TCounterDef::read(tag.data()) == (TCounterDef{950, 5, 6, "No. ", QString()}));
    QCOMPARE(tagAt(editor, 13).text(), tag.text()); // one item from its start to its end

    // No. 000950 covers 3 to 13, so a caret at 6 is inside it, yet the typed x lands after the
    // field, at 13.
    tagAt(editor, 6);
    QTest::keyClicks(editor.RichViewEdit1, QStringLiteral("x"));
    QCOMPARE(editor.RichViewEdit1->toPlainText(), QStringLiteral("PlaNo. 000950xin words"));
}

// The header and footer boxes are alike and show a usable line of text (a company's address
// with a page number), growing with the dialog.
void TestEditorWindow::pageSetupHeaderAndFooterBoxes()
{
    TPageSettings page;
    page.hasDeviceMode = true;
    // false selects millimetres in the dialog.
    TfrmPageSetup dialog(page, false);
    dialog.show();
    // Waits for the window to be exposed so the widths reflect the real layout.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *header = dialog.findChild<QLineEdit *>(QStringLiteral("eHeader"));
    auto *footer = dialog.findChild<QLineEdit *>(QStringLiteral("eFooter"));
    QVERIFY(header && footer);
    QCOMPARE(footer->width(), header->width());
    const QString line = QStringLiteral("Vantero Ltd, 12 Harbour Road, Linz - page 3");
    // The line's width in the footer's font must be less than the box width; the width is printed
    // if the check fails.
    QVERIFY2(footer->fontMetrics().horizontalAdvance(line) < footer->width(),
             qPrintable(QString::number(footer->width())));
    const int before = footer->width();
    // Widening the dialog by 150 px must widen the boxes by at least 100 px, keeping them equal.
    dialog.resize(dialog.width() + 150, dialog.height());
    QApplication::processEvents();
    QVERIFY(footer->width() >= before + 100);
    QCOMPARE(footer->width(), header->width());
}

void TestEditorWindow::pageSetupKeepsExactMargins_data()
{
    QTest::addColumn<bool>("inches");
    QTest::newRow("millimetres") << false;
    QTest::newRow("inches") << true;
}

// A label sheet's margins (10.7 mm, 3/16 inch) survive the page setup untouched; a box the
// user changes takes what was typed.
void TestEditorWindow::pageSetupKeepsExactMargins()
{
    QFETCH(bool, inches);
    TPageSettings page;
    page.topMarginMM = 10.7;
    // 4.7625 mm = 3/16 in × 25.4.
    page.leftMarginMM = 4.7625;
    TfrmPageSetup dialog(page, inches);
    // Read back without edits, the settings equal those passed in, unrounded.
    QCOMPARE(dialog.pageSettings(), page);
    auto *top = dialog.findChild<QDoubleSpinBox *>(QStringLiteral("eTop"));
    QVERIFY(top);
    // 0.5 in = 12.7 mm; in millimetres, 12.25 is taken as typed.
    top->setValue(inches ? 0.5 : 12.25);
    const TPageSettings changed = dialog.pageSettings();
    // A tolerance of 1e-9 allows for the inch conversion.
    QVERIFY(qAbs(changed.topMarginMM - (inches ? 12.7 : 12.25)) < 1e-9);
    // The untouched left margin keeps 4.7625 exactly.
    QCOMPARE(changed.leftMarginMM, 4.7625);
}

// QTEST_MAIN creates the application object the widget tests need and runs every slot.
QTEST_MAIN(TestEditorWindow)
#include "tst_editorwindow.moc"
