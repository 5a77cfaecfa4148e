#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

// Base of every error an operation raises. The message is the text the user sees; the
// user-interface layer catches these and shows the message, the command line prints it.
class Exception : public std::exception
{
public:
    explicit Exception(const QString &message) : m_message(message), m_utf8(message.toUtf8()) {}
    const QString &message() const noexcept { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// A text that had to be an integer was not one (the strict conversion).
class EConvertError : public Exception
{
public:
    using Exception::Exception;
};
