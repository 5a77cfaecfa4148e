#pragma once

#include <QObject>
#include <QStringList>

class QTranslator;

// The interface languages, by exact name. "English (US)" is the program's own text; the others
// come from the translation files delivered with the program (translations/ in its data
// folder, where a translator may update them), or the copies built into the program.
class TLanguageRegistry : public QObject
{
    Q_OBJECT
public:
    static TLanguageRegistry &instance();

    QStringList names() const;
    QString current() const { return m_current; }
    // Switches by exact name; an unknown name (or one whose texts cannot be loaded) changes
    // nothing and returns false.
    bool switchTo(const QString &name);
    // The file a language's texts are read from; empty for English.
    static QString translationFile(const QString &name);

private:
    TLanguageRegistry();
    QString m_current;
    QTranslator *m_translator = nullptr;
};

inline const QString EnglishUS = QStringLiteral("English (US)");
