#pragma once

#include <QColor>
#include <QFlags>
#include <QFont>
#include <QString>

// The questions the program asks its user: message boxes and file choosers. Everything asks
// through the current prompts, so that the editor shows real dialogs, the command line answers
// without a display, and tests answer in the user's place.
class TUserPrompts
{
public:
    enum Kind
    {
        Error,
        Warning,
        Information,
        Confirmation
    };
    enum Button
    {
        NoButton = 0,
        Ok = 0x1,
        Cancel = 0x2,
        Yes = 0x4,
        No = 0x8,
        YesToAll = 0x10,
    };
    Q_DECLARE_FLAGS(Buttons, Button)

    virtual ~TUserPrompts() = default;

    // Shows text (lines joined by CR LF) with the given buttons; returns the one chosen, or
    // defaultButton when nobody can be asked.
    virtual Button message(Kind kind, const QString &text, Buttons buttons,
                           Button defaultButton) = 0;
    // An empty string when the user cancelled.
    virtual QString openFileName(const QString &caption, const QString &path,
                                 const QString &filter) = 0;
    // The same starting on the filter selectedFilter names (";;"-separated filters) and setting
    // it to the one the user chose; a file name without extension gets defaultSuffix.
    virtual QString openFileNameWithFilter(const QString &caption, const QString &path,
                                           const QString &filter, QString &selectedFilter,
                                           const QString &defaultSuffix)
    {
        (void)selectedFilter, (void)defaultSuffix;
        return openFileName(caption, path, filter);
    }
    virtual QString saveFileName(const QString &caption, const QString &path,
                                 const QString &filter) = 0;
    // An existing folder; an empty string when the user cancelled.
    virtual QString folderName(const QString &caption, const QString &path) = 0;
    // Opens a web address in the user's browser; false when that failed.
    virtual bool openUrl(const QString &url) = 0;
    // Colour and font choosers starting from the value given, under the caption when there is
    // one; they change it and return true only when the user confirmed a choice. Without a
    // display nobody can choose: cancelled.
    virtual bool chooseColor(QColor &color, const QString &caption = QString())
    {
        return (void)color, (void)caption, false;
    }
    // scalableOnly offers outline fonts only, the ones that print at any size.
    virtual bool chooseFont(QFont &font, bool scalableOnly, const QString &caption = QString())
    {
        return (void)font, (void)scalableOnly, (void)caption, false;
    }

    static TUserPrompts &current();
    // Whether prompts were installed (otherwise the non-interactive ones answer).
    static bool installed();
    // Installs prompts (not owned); nullptr goes back to the non-interactive ones.
    static void setCurrent(TUserPrompts *prompts);
};
Q_DECLARE_OPERATORS_FOR_FLAGS(TUserPrompts::Buttons)

// Answers without asking: messages go to stderr and take their default button, file choosers
// are cancelled. What a command-line run uses.
// The colour the user chose in the colour chooser, starting from initial; an invalid colour
// when they cancelled.
inline QColor chosenColor(const QString &caption, const QColor &initial)
{
    QColor color = initial;
    return TUserPrompts::current().chooseColor(color, caption) ? color : QColor();
}

class TNonInteractivePrompts : public TUserPrompts
{
public:
    Button message(Kind kind, const QString &text, Buttons buttons, Button defaultButton) override;
    QString openFileName(const QString &, const QString &, const QString &) override { return {}; }
    QString saveFileName(const QString &, const QString &, const QString &) override { return {}; }
    QString folderName(const QString &, const QString &) override { return {}; }
    bool openUrl(const QString &) override { return false; }
};
