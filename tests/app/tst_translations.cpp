/*
 * Checks the German translation three ways. First, lupdate is run over the sources into a copy of
 * the committed .ts file to find texts that are new, unfinished or dropped. Second, every
 * translation must carry the same placeholders and mnemonic as its English text. Third, several
 * dialogs built in German must show no English text left over. readTs parses a .ts file into
 * TsMessage entries, markersOf reduces a text to the markers compared, shownTexts collects a
 * dialog's visible texts by control name, and firstFew shortens failure lists.
 */
#include "LabelCatalogue.h"
#include "Languages.h"
#include "PageSettings.h"
#include "TdmDataSrc.h"
#include "TfrmLabel.h"
#include "TfrmODBCList.h"
#include "TfrmODBCWiz.h"
#include "TfrmPrint.h"
#include "ui/TfrmPageSetup.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <functional>
#include <memory>

namespace {

// One text of a .ts file: its context and English source, and its translations (two forms for
// a text with a count); unfinished when the translator has not given them yet.
struct TsMessage
{
    QString context;
    QString source;
    QStringList translations;
    bool unfinished = false;

    // Messages of the committed and the updated file are matched by this key, so the same English
    // text in two contexts counts as two entries.
    QString key() const { return context + QStringLiteral(": ") + source; }
};

// Streams the XML once, keeping the current context and message as state: a name element sets the
// context, a message element starts a fresh entry, and its translation element completes and
// appends it. A message without a translation element is never appended. error is written only on
// failure, so callers pass an empty string; a failed open returns an empty list.
QList<TsMessage> readTs(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return {};
    }
    QList<TsMessage> messages;
    QXmlStreamReader xml(&file);
    QString context;
    TsMessage message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            // Resetting here keeps the translations of the previous message from carrying over.
            message = TsMessage{context, QString(), QStringList(), false};
        } else if (xml.name() == QLatin1String("source")) {
            message.source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            // The type is read before the inner loop, because the attributes belong to the
            // translation start element and are gone once the reader moves on.
            const QStringView type = xml.attributes().value(QLatin1String("type"));
            message.unfinished = type == QLatin1String("unfinished");
            // A translation without a count is text; one with a count holds its forms.
            while (!xml.atEnd()) {
                xml.readNext();
                if (xml.isCharacters() && !xml.isWhitespace())
                    message.translations.append(xml.text().toString());
                else if (xml.isStartElement() && xml.name() == QLatin1String("numerusform"))
                    message.translations.append(xml.readElementText());
                else if (xml.isEndElement() && xml.name() == QLatin1String("translation"))
                    break;
            }
            // Vanished and obsolete entries count as not translated as well.
            if (type == QLatin1String("vanished") || type == QLatin1String("obsolete"))
                message.unfinished = true;
            // A missing text or a single empty form, such as a blank second plural, marks the
            // whole message unfinished.
            if (message.translations.isEmpty() || message.translations.contains(QString()))
                message.unfinished = true;
            messages.append(message);
        }
    }
    // Messages read before a parse error are still returned, with the error set.
    if (xml.hasError())
        *error = xml.errorString();
    return messages;
}

// Keeps a failure message short: at most five entries, each cut to 100 characters with line breaks
// shown as \n, so eight texts give five lines and "... and 3 more".
QString firstFew(const QStringList &texts)
{
    QStringList shown = texts.mid(0, 5);
    for (QString &text : shown)
        text =
            QStringLiteral("  ") + text.left(100).replace(QLatin1Char('\n'), QLatin1String("\\n"));
    if (texts.size() > shown.size())
        shown << QStringLiteral("  ... and %1 more").arg(texts.size() - shown.size());
    return shown.join(QLatin1Char('\n'));
}

// Placeholders (%1 to %99, %n) and the keyboard mnemonic ("&" before a letter) of a text.
QStringList markersOf(const QString &text)
{
    // Matches % followed by one or two digits or by n; "%100" yields "%10", since at most two
    // digits are taken.
    static const QRegularExpression placeholder(QStringLiteral("%(\\d{1,2}|n)"));
    QStringList markers;
    for (const QRegularExpressionMatch &match : placeholder.globalMatch(text))
        markers << match.captured(0);
    // Sorting and dropping repeats make order and repetition irrelevant: "%2 of %1" and "%1 von %2
    // (%1)" both give ["%1", "%2"].
    markers.sort();
    markers.removeDuplicates();
    // An & counts only when the character before it is not & and the one after is neither & nor
    // white space, so "&&" and "A & B" have no mnemonic while "&Open" has.
    static const QRegularExpression mnemonic(QStringLiteral("(^|[^&])&[^&\\s]"));
    if (text.contains(mnemonic))
        markers << QStringLiteral("&");
    return markers;
}

// The texts a dialog shows: title, labels, buttons, group boxes and tabs, by control.
QMap<QString, QString> shownTexts(QWidget *dialog)
{
    QMap<QString, QString> texts;
    texts.insert(QStringLiteral("title"), dialog->windowTitle());
    for (QWidget *widget : dialog->findChildren<QWidget *>()) {
        const QString name = widget->objectName();
        // Unnamed widgets and those whose names start with qt_ are skipped, so keys stay the same
        // between two builds of the same dialog.
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")))
            continue;
        if (auto *label = qobject_cast<QLabel *>(widget))
            texts.insert(name, label->text());
        else if (auto *button = qobject_cast<QAbstractButton *>(widget))
            texts.insert(name, button->text());
        else if (auto *group = qobject_cast<QGroupBox *>(widget))
            texts.insert(name, group->title());
        // A tool tip gets its own key, so one widget can contribute both its text and its tip.
        if (!widget->toolTip().isEmpty())
            texts.insert(name + QStringLiteral(" tool tip"), widget->toolTip());
        // Keyed by the box's name and the numeric value of each standard button.
        if (auto *box = qobject_cast<QDialogButtonBox *>(widget)) {
            // Qt's own standard buttons carry no names of ours.
            for (QAbstractButton *button : box->buttons())
                texts.insert(name + QStringLiteral(" ") +
                                 QString::number(int(box->standardButton(button))),
                             button->text());
        }
        if (auto *tabs = qobject_cast<QTabWidget *>(widget)) {
            // Tabs are keyed by index, so their order must match between the two languages.
            for (int i = 0; i < tabs->count(); ++i)
                texts.insert(name + QStringLiteral(" tab %1").arg(i), tabs->tabText(i));
        }
    }
    return texts;
}

using DialogMaker = std::function<std::unique_ptr<QWidget>()>;

} // namespace

// Lets the factory type travel through QTest's data table and QFETCH.
Q_DECLARE_METATYPE(DialogMaker)

class TestTranslations : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void everyTextTranslated();
    void translationsKeepMarkers();
    void dialogsInGerman_data();
    void dialogsInGerman();

private:
    TdmDataSrc m_module;
    TPageSettings m_page;
    QTemporaryDir m_dir;
    bool m_inches = false;
};

void TestTranslations::cleanup()
{
    TLanguageRegistry::instance().switchTo(EnglishUS);
}

// The sources read into a copy of the German file: nothing new, nothing unfinished, nothing
// kept that the sources no longer have. The file is refreshed with
// "cmake --build build --target update_translations".
void TestTranslations::everyTextTranslated()
{
    // The committed file is never touched: lupdate works on a copy in a throw-away directory.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString copy = dir.filePath(QStringLiteral("vantero_de.ts"));
    QVERIFY(QFile::copy(QStringLiteral(VANTERO_TS_FILE), copy));
    // Owner read and write, so lupdate can rewrite the copy even when the committed file is
    // read-only.
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
    QProcess lupdate;
    // The paths come from compile definitions; -no-obsolete drops entries the sources no longer
    // have, and -locations none leaves source locations out of the copy.
    lupdate.start(QStringLiteral(VANTERO_LUPDATE),
                  {QStringLiteral("-no-obsolete"), QStringLiteral("-locations"),
                   QStringLiteral("none"), QStringLiteral(VANTERO_SOURCES), QStringLiteral("-ts"),
                   copy});
    // Waits up to two minutes; a timeout or a failed start reports the process error.
    QVERIFY2(lupdate.waitForFinished(120000), qPrintable(lupdate.errorString()));
    // A crash or a non-zero exit fails with lupdate's error output as the message.
    QVERIFY2(lupdate.exitStatus() == QProcess::NormalExit && lupdate.exitCode() == 0,
             lupdate.readAllStandardError().constData());

    QString error;
    const QList<TsMessage> committed = readTs(QStringLiteral(VANTERO_TS_FILE), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const QList<TsMessage> updated = readTs(copy, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // An empty update would let both later checks pass without testing anything.
    QVERIFY(!updated.isEmpty());

    QSet<QString> inSources;
    QStringList unfinished;
    // Every key lupdate kept is in the sources; texts it added are marked unfinished and caught by
    // readTs.
    for (const TsMessage &message : updated) {
        inSources.insert(message.key());
        if (message.unfinished)
            unfinished << message.key();
    }
    QStringList gone;
    // A committed key missing from the update was dropped by -no-obsolete because the sources no
    // longer contain it.
    for (const TsMessage &message : committed) {
        if (!inSources.contains(message.key()))
            gone << message.key();
    }
    const QString refresh =
        QStringLiteral("\nRefresh with: cmake --build build --target update_translations");
    QVERIFY2(unfinished.isEmpty(),
             qPrintable(QStringLiteral("%1 texts have no German translation:\n%2%3")
                            .arg(unfinished.size())
                            .arg(firstFew(unfinished), refresh)));
    QVERIFY2(gone.isEmpty(),
             qPrintable(QStringLiteral("%1 translated texts are no longer in the sources:\n%2%3")
                            .arg(gone.size())
                            .arg(firstFew(gone), refresh)));
}

// A translation has the placeholders of its text, so that no value goes missing or is shown
// twice, and a mnemonic where the text has one.
void TestTranslations::translationsKeepMarkers()
{
    QString error;
    // Reads the committed file itself, so no lupdate run is needed here.
    const QList<TsMessage> messages = readTs(QStringLiteral(VANTERO_TS_FILE), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QStringList wrong;
    for (const TsMessage &message : messages) {
        const QStringList expected = markersOf(message.source);
        // Every form of a text with a count is checked, so each plural form must keep %n too.
        // Example: "&Open %1" gives ["%1", "&"], and "%1 ö&ffnen" passes.
        for (const QString &translation : message.translations) {
            if (markersOf(translation) != expected)
                wrong << message.key() + QStringLiteral(" -> ") + translation;
        }
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(firstFew(wrong)));
}

void TestTranslations::dialogsInGerman_data()
{
    QTest::addColumn<DialogMaker>("make");
    // Each row holds a factory, so the same dialog can be built once in English and once in
    // German.
    QTest::newRow("data source chooser")
        << DialogMaker([] { return std::make_unique<TfrmODBCWiz>(); });
    QTest::newRow("data source connection")
        << DialogMaker([this] { return std::make_unique<TfrmODBCList>(m_module); });
    QTest::newRow("merge") << DialogMaker(
        [this] { return std::make_unique<TfrmPrint>(m_module, m_page); });
    QTest::newRow("page setup") << DialogMaker(
        [this] { return std::make_unique<TfrmPageSetup>(m_page, false); });
    QTest::newRow("question") << DialogMaker([] {
        auto box = std::make_unique<QMessageBox>(
            QMessageBox::Question, QStringLiteral("Vantero"), QStringLiteral("?"),
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box->setObjectName(QStringLiteral("question"));
        return box;
    });
    QTest::newRow("labels") << DialogMaker([this] {
        const TCatalogueFiles files{m_dir.filePath(QStringLiteral("userlbls.ini")),
                                    m_dir.filePath(QStringLiteral("labels.ini"))};
        return std::make_unique<TfrmLabel>(files, m_page, m_inches);
    });
}

// With the German translation loaded, every text of these dialogs is German: none stays as
// its English text, except words that German writes alike.
void TestTranslations::dialogsInGerman()
{
    QFETCH(DialogMaker, make);
    // The English dialog is built before the switch and lives only to the end of this statement,
    // long enough for shownTexts to read it.
    const QMap<QString, QString> english = shownTexts(make().get());
    QVERIFY(TLanguageRegistry::instance().switchTo(QStringLiteral("German")));
    const std::unique_ptr<QWidget> dialog = make();
    const QMap<QString, QString> german = shownTexts(dialog.get());
    // Equal keys show that both builds have the same named controls, tool tips, buttons and tabs.
    QCOMPARE(german.keys(), english.keys());
    // Texts without a run of two ASCII letters, like "%1:" or "...", are not checked.
    static const QRegularExpression words(QStringLiteral("[A-Za-z]{2,}"));
    // Compared with the whole text only, so "OK" is skipped but "OK?" is not.
    const QStringList alike{QStringLiteral("OK"), QStringLiteral("mm"), QStringLiteral("Vantero")};
    QStringList untranslated;
    for (auto it = english.cbegin(); it != english.cend(); ++it) {
        if (!it.value().contains(words) || alike.contains(it.value()))
            continue;
        // A text counts as untranslated only when German shows exactly the English string under
        // the same key.
        if (german.value(it.key()) == it.value())
            untranslated << it.key() + QStringLiteral(": ") + it.value();
    }
    QVERIFY2(untranslated.isEmpty(), qPrintable(firstFew(untranslated)));
    // The German dialog must still have a title.
    QVERIFY(!german.value(QStringLiteral("title")).isEmpty());
}

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
