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
    virtual QString saveFileName(const QString &caption, const QString &path,
                                 const QString &filter) = 0;
    // An existing folder; an empty string when the user cancelled.
    virtual QString folderName(const QString &caption, const QString &path) = 0;
    // Opens a web address in the user's browser; false when that failed.
    virtual bool openUrl(const QString &url) = 0;
    // A colour from the colour dialog; an invalid colour when the user cancelled (and when
    // nobody can be asked).
    virtual QColor color(const QString &caption, const QColor &initial)
    {
        Q_UNUSED(caption);
        Q_UNUSED(initial);
        return QColor();
    }
    // A font from the font dialog, starting from font; false when the user cancelled.
    virtual bool font(const QString &caption, QFont &font)
    {
        Q_UNUSED(caption);
        Q_UNUSED(font);
        return false;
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
class TNonInteractivePrompts : public TUserPrompts
{
public:
    Button message(Kind kind, const QString &text, Buttons buttons, Button defaultButton) override;
    QString openFileName(const QString &, const QString &, const QString &) override { return {}; }
    QString saveFileName(const QString &, const QString &, const QString &) override { return {}; }
    QString folderName(const QString &, const QString &) override { return {}; }
    bool openUrl(const QString &) override { return false; }
};
