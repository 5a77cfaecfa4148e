#pragma once

#include <QString>

// How the receiving database reads the text: the file sources (SQLite) take "[name]" as a
// quoted name and never escape with a backslash; a server may use brackets for arrays and, in
// some dialects or in E'...' strings, backslash escapes.
enum class TSqlDialect
{
    Sqlite,
    Server
};

// Sources are opened to be read. Raises EProviderError unless the text is one query (SELECT,
// WITH ... SELECT, VALUES) with nothing that writes, creates, drops, locks or ends a
// transaction, so that no such statement ever reaches a driver. Where the dialect leaves the
// reading of a literal or a comment open (backslash escapes, nested comments), every reading
// must pass.
void checkReadOnlyQuery(const QString &sql, TSqlDialect dialect);
