#include "UserPrompts.h"

#include <QTextStream>

namespace {

TUserPrompts *installedPrompts = nullptr;

} // namespace

TUserPrompts &TUserPrompts::current()
{
    static TNonInteractivePrompts fallback;
    return installedPrompts ? *installedPrompts : fallback;
}

bool TUserPrompts::installed()
{
    return installedPrompts != nullptr;
}

void TUserPrompts::setCurrent(TUserPrompts *prompts)
{
    installedPrompts = prompts;
}

TUserPrompts::Button TNonInteractivePrompts::message(Kind kind, const QString &text, Buttons,
                                                     Button defaultButton)
{
    static const char *const labels[] = {"error", "warning", "information", "question"};
    QString flat = text;
    flat.replace(QLatin1String("\r\n"), QLatin1String(" "));
    QTextStream(stderr) << "vantero: " << labels[kind] << ": " << flat << '\n';
    return defaultButton;
}
