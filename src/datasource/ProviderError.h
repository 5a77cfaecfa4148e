#pragma once

#include "Exception.h"

// An error the data source reports: a file that cannot be read, a connection refused, SQL the
// provider rejects. The connection dialog shows the message followed by the code.
class EProviderError : public Exception
{
public:
    explicit EProviderError(const QString &message, int code = 0) : Exception(message), m_code(code)
    {}
    int code() const noexcept { return m_code; }

private:
    int m_code;
};

// The connection string itself does not parse (an unterminated quote, an entry without "=").
class EConnectionStringError : public EProviderError
{
public:
    using EProviderError::EProviderError;
};
