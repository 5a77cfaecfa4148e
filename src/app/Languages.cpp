/*
 * Maps each interface language name to its compiled translation and keeps at most one translator
 * installed in the application at a time. The fixed table drives both the names offered and the
 * lookups. switchTo loads the new file before it removes the old translator, so a load that fails
 * leaves the current language and its translator in place. English needs no file: switching to it
 * only removes the installed translator.
 */
#include "Languages.h"

#include "AppFolders.h"

#include <QCoreApplication>
#include <QTranslator>

namespace {

struct Language
{
    const char *name;
    const char *file; // the compiled translation's file name; none for English
};

constexpr Language Languages[] = {
    {"English (US)", nullptr},
    {"German", "vantero_de.qm"},
};

} // namespace

QString TLanguageRegistry::translationFile(const QString &name)
{
    for (const Language &language : Languages) {
        if (name != QString::fromUtf8(language.name) || !language.file)
            continue;
        const QString file = QString::fromUtf8(language.file);
        const QString installed = AppFolders::findDeliveredFile(
            QCoreApplication::applicationDirPath(), QStringLiteral("translations/") + file);
        // A delivered copy found on disk wins over the built-in resource; when none is found,
        // "vantero_de.qm" is read from ":/i18n/vantero_de.qm".
        return installed.isEmpty() ? QStringLiteral(":/i18n/") + file : installed;
    }
    return QString();
}

TLanguageRegistry &TLanguageRegistry::instance()
{
    static TLanguageRegistry registry;
    return registry;
}

TLanguageRegistry::TLanguageRegistry() : m_current(EnglishUS) {}

QStringList TLanguageRegistry::names() const
{
    QStringList names;
    for (const Language &language : Languages)
        names << QString::fromUtf8(language.name);
    return names;
}

bool TLanguageRegistry::switchTo(const QString &name)
{
    for (const Language &language : Languages) {
        if (name != QString::fromUtf8(language.name))
            continue;
        auto *translator = language.file ? new QTranslator(this) : nullptr;
        // The old translator goes only after the new one has loaded; an English entry skips this
        // test because translator is null.
        if (translator && !translator->load(translationFile(name))) {
            delete translator;
            return false;
        }
        if (m_translator) {
            QCoreApplication::removeTranslator(m_translator);
            delete m_translator;
        }
        m_translator = translator;
        if (m_translator)
            QCoreApplication::installTranslator(m_translator);
        m_current = name;
        return true;
    }
    return false;
}
