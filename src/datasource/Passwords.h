#pragma once

#include <QString>

#include <functional>
#include <optional>

// Where passwords of connection strings live between sessions: never in the template, which
// keeps the connection string with its password values emptied. The key is that emptied string.
class TPasswordVault
{
public:
    virtual ~TPasswordVault() = default;
    virtual std::optional<QString> read(const QString &key) = 0;
    virtual bool write(const QString &key, const QString &password) = 0;
};

// The system keyring through QtKeychain (Secret Service, KWallet, Keychain, Credential Store).
// Without one it stores nothing: there is no plain-text fallback.
class TKeychainVault : public TPasswordVault
{
public:
    std::optional<QString> read(const QString &key) override;
    bool write(const QString &key, const QString &password) override;
};

// Asks the user for the password of a data source once; false when cancelled. The text names
// the source (the connection string without passwords).
using TPasswordPrompt = std::function<bool(const QString &source, QString &password)>;

// What a connection does to find a password the string lacks.
struct TPasswordSources
{
    TPasswordVault *vault = nullptr;
    TPasswordPrompt prompt;
};
