/*
 * Checks that dialogs open wide enough to show their whole window title, the program's name after
 * it and three title-bar buttons, in US English and German. Each row of the main test carries a
 * factory that builds a fresh dialog after the language registry has been switched. The row may
 * then give the dialog a later title, shows it and compares its width with neededWidth. Two
 * further tests build bare QDialogs, call TTitleFit::apply on them and check that a longer title
 * widens the dialog within a bound, while a title that already fits leaves the size hints alone.
 * cleanup puts US English back after every row, so a German row never leaks into the next one.
 */
#include "Document.h"
#include "LabelCatalogue.h"
#include "Languages.h"
#include "PageSettings.h"
#include "TConnBuilder.h"
#include "TConnEditForm.h"
#include "TTitleFit.h"
#include "TdmDataSrc.h"
#include "TfrmBuildBC.h"
#include "TfrmCalibration.h"
#include "TfrmFieldProp.h"
#include "TfrmGetParm.h"
#include "TfrmLabel.h"
#include "TfrmLabelName.h"
#include "TfrmODBCList.h"
#include "TfrmODBCWiz.h"
#include "TfrmQryWizard.h"
#include "actions/ActionDialogs.h"
#include "ui/TfrmAbout.h"
#include "ui/TfrmPageSetup.h"
#include "ui/TfrmSplash.h"

#include <QApplication>
#include <QDialog>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <functional>
#include <memory>

using DialogMaker = std::function<std::unique_ptr<QWidget>()>;
// Registers the factory type with Qt's meta-type system; without it QTest::addColumn<DialogMaker>
// and QFETCH cannot carry the factories through the test data.
Q_DECLARE_METATYPE(DialogMaker)

class TestTitleFit : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void dialogsShowTheirTitles_data();
    void dialogsShowTheirTitles();
    void widthFollowsTheTitle_data();
    void widthFollowsTheTitle();
    void shortTitleChangesNothing();

private:
    // Holds the catalogue and settings files given to the labels and calibration dialogs; it lives
    // as long as the test object, so every row can point into it.
    QTemporaryDir m_dir;
    // Shared by the factories that capture this, so every row that needs a data module or page
    // settings passes these same members.
    TdmDataSrc m_module;
    TPageSettings m_page;
    bool m_inches = false;
};

namespace {

// What a window manager needs at least: the whole title and the program's name in the title
// font, bold, and room for three buttons as wide as the text is high.
int neededWidth(const QWidget *window)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    const QFontMetrics metrics(font);
    // For example, a title font 16 pixels high adds 48 pixels to the advance of title and suffix.
    return metrics.horizontalAdvance(window->windowTitle() + QStringLiteral(" \u2014 Vantero")) +
           3 * metrics.height();
}

} // namespace

void TestTitleFit::initTestCase()
{
    QApplication::setApplicationName(QStringLiteral("Vantero"));
    // Set once before any row, so the page setup, labels and calibration dialogs all start from
    // page settings with this flag on.
    m_page.hasDeviceMode = true;
}

void TestTitleFit::cleanup()
{
    // Runs after every row, so a German row leaves US English for the next row and the next test.
    TLanguageRegistry::instance().switchTo(EnglishUS);
}

void TestTitleFit::dialogsShowTheirTitles_data()
{
    QTest::addColumn<DialogMaker>("make");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("language");
    // German titles are longer.
    auto row = [](const char *name, DialogMaker make, const QString &title = QString()) {
        for (const QString &language : {EnglishUS, QStringLiteral("German")}) {
            QTest::addRow("%s, %s", name, qPrintable(language)) << make << title << language;
        }
    };
    row("data source chooser", [] { return std::make_unique<TfrmODBCWiz>(); });
    row("parameter", [] { return std::make_unique<TfrmGetParm>(); });
    // An explicit title here checks a title given after construction, set by the test just before
    // the dialog is shown.
    row(
        "connection string", [] { return std::make_unique<TConnEditForm>(); },
        QStringLiteral("ODBC Connection String"));
    row("data link", [] { return std::make_unique<TConnBuilder>(); });
    row("query wizard", [] { return std::make_unique<TfrmQryWizard>(); });
    // Factories that capture this reach the shared module, page settings and directory; every call
    // still builds a new dialog.
    row("data source", [this] { return std::make_unique<TfrmODBCList>(m_module); });
    row("label name", [] { return std::make_unique<TfrmLabelName>(); });
    row("labels", [this] {
        const TCatalogueFiles files{m_dir.filePath(QStringLiteral("userlbls.ini")),
                                    m_dir.filePath(QStringLiteral("labels.ini"))};
        return std::make_unique<TfrmLabel>(files, m_page, m_inches);
    });
    row("about", [] { return std::make_unique<TfrmAbout>(); });
    row("welcome", [] { return std::make_unique<TfrmSplash>(); });
    row("page setup", [this] { return std::make_unique<TfrmPageSetup>(m_page, false); });
    row("bar code", [] { return std::make_unique<TfrmBuildBC>(); });
    row(
        "field properties", [this] { return std::make_unique<TfrmFieldProp>(m_module); },
        QStringLiteral("Field Properties: Customer delivery address (WideString)"));
    row("calibration", [this] {
        return std::make_unique<TfrmCalibration>(m_dir.filePath(QStringLiteral("vantero.ini")),
                                                 QString(), m_page, TDocument::makeEmpty());
    });
    row("font", [] { return std::make_unique<TfrmFontEx>(QTextCharFormat()); });
    row("paragraph", [] { return std::make_unique<TfrmParagraph>(QTextBlockFormat()); });
    row("borders", [] { return std::make_unique<TfrmParaBorder>(QTextBlockFormat()); });
    row("list style", [] { return std::make_unique<TfrmListStyle>(0); });
    row("table properties", [] { return std::make_unique<TfrmTableProps>(QTextTableFormat()); });
    row("object properties", [] { return std::make_unique<TfrmObjectProps>(QTextImageFormat()); });
    row("symbol", [] { return std::make_unique<TfrmSymbol>(QStringLiteral("Liberation Sans")); });
    row("hyperlink",
        [] { return std::make_unique<TfrmHyperlink>(QStringLiteral("here"), false, QString()); });
    row("character case", [] { return std::make_unique<TfrmCharCase>(); });
    row("insert table", [] { return std::make_unique<TfrmInsertTable>(); });
    row("paste special", [] {
        return std::make_unique<TfrmPasteSpecial>(QStringList{QStringLiteral("text/plain")});
    });
}

// Every dialog is wide enough for its title, also one it is given after it was made.
void TestTitleFit::dialogsShowTheirTitles()
{
    QFETCH(DialogMaker, make);
    QFETCH(QString, title);
    QFETCH(QString, language);
    // The language is switched before the factory runs, so the dialog is built while that language
    // is active; QVERIFY stops the row if the switch reports failure.
    QVERIFY(TLanguageRegistry::instance().switchTo(language));
    const std::unique_ptr<QWidget> dialog = make();
    if (!title.isEmpty())
        dialog->setWindowTitle(title);
    dialog->show();
    // Waiting until the window is exposed makes the width the one it has on screen.
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    // An empty title would let the width check pass without testing anything.
    QVERIFY(!dialog->windowTitle().isEmpty());
    // neededWidth is measured again for the message, so a failure shows title, width and needed
    // width, such as "Titel: 240 < 312".
    QVERIFY2(dialog->width() >= neededWidth(dialog.get()),
             qPrintable(QStringLiteral("%1: %2 < %3")
                            .arg(dialog->windowTitle())
                            .arg(dialog->width())
                            .arg(neededWidth(dialog.get()))));
}

// A dialog whose layout fixes its size, one that only sets a minimum, and one without a box
// layout all grow with a longer title, before and after they are shown.
void TestTitleFit::widthFollowsTheTitle_data()
{
    // kind picks the layout: 0 is a box layout with a fixed-size constraint, 1 a plain box layout
    // that only sets a minimum, and 2 a grid layout.
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("shownFirst");
    // Each kind runs twice, with the title changed before the first show and after it, giving six
    // rows.
    for (bool shown : {false, true}) {
        const char *when = shown ? " (shown)" : "";
        QTest::addRow("fixed box layout%s", when) << 0 << shown;
        QTest::addRow("box layout%s", when) << 1 << shown;
        QTest::addRow("grid layout%s", when) << 2 << shown;
    }
}

void TestTitleFit::widthFollowsTheTitle()
{
    QFETCH(int, kind);
    QFETCH(bool, shownFirst);
    QDialog dialog;
    auto *label = new QLabel(QStringLiteral("OK?"), &dialog);
    if (kind == 2) {
        auto *grid = new QGridLayout(&dialog);
        grid->addWidget(label, 0, 0);
    } else {
        auto *box = new QVBoxLayout(&dialog);
        box->addWidget(label);
        if (kind == 0)
            box->setSizeConstraint(QLayout::SetFixedSize);
    }
    dialog.setWindowTitle(QStringLiteral("Short"));
    // apply is called while the title is still short, so the test checks that it reacts to a title
    // given later.
    TTitleFit::apply(&dialog);
    // With shownFirst the dialog is already on screen when its title changes.
    if (shownFirst) {
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    }
    dialog.setWindowTitle(
        QStringLiteral("A title much longer than the dialog's only label, which is short"));
    // Shows the dialog in the rows that had not shown it yet; in the others it is already visible.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Lets events queued by the title change and the showing be handled before the width is read.
    QApplication::processEvents();
    QVERIFY2(dialog.width() >= neededWidth(&dialog),
             qPrintable(QStringLiteral("%1 < %2").arg(dialog.width()).arg(neededWidth(&dialog))));
    // The upper bound catches a dialog widened far beyond its title: at most 199 pixels more than
    // needed are allowed.
    QVERIFY(dialog.width() < neededWidth(&dialog) + 200);
}

// A title that fits leaves the dialog as its contents make it.
void TestTitleFit::shortTitleChangesNothing()
{
    QDialog plain;
    QDialog fitted;
    // Both dialogs get the same layout, a 60-character label and a two-letter title, so they
    // differ only in whether apply was called.
    for (QDialog *dialog : {&plain, &fitted}) {
        auto *box = new QVBoxLayout(dialog);
        auto *label = new QLabel(QString(60, QLatin1Char('W')), dialog);
        box->addWidget(label);
        dialog->setWindowTitle(QStringLiteral("Hi"));
    }
    TTitleFit::apply(&fitted);
    // Equal hints show that apply added no width or minimum of its own when the title already
    // fits.
    QCOMPARE(fitted.sizeHint(), plain.sizeHint());
    QCOMPARE(fitted.minimumSizeHint(), plain.minimumSizeHint());
}

QTEST_MAIN(TestTitleFit)
#include "tst_titlefit.moc"
