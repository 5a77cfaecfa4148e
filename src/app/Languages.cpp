#include "Languages.h"

#include <QCoreApplication>
#include <QTranslator>

namespace {

struct Language
{
    const char *name;
    const char *file; // compiled translation in the program's resources; none for English
};

constexpr Language Languages[] = {
    {"English (US)", nullptr},
    {"German", ":/i18n/vantero_de.qm"},
};

} // namespace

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
        if (translator && !translator->load(QString::fromUtf8(language.file))) {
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
