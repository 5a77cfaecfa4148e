#include "SqlStatement.h"

#include "ProviderError.h"

#include <QCoreApplication>
#include <QSet>
#include <QStringList>

#include <vector>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("TSqlStatement", text);
}

struct Word
{
    QString upper;
    bool call = false; // followed by "(": a function of that name, not the keyword
};

struct Statement
{
    std::vector<Word> words;
    bool hasTokens = false;
    bool startsWithWord = false;
};

bool isWordStart(QChar c)
{
    return c.isLetter() || c == u'_';
}

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_' || c == u'$';
}

// Splits the text into statements at ";" outside literals, quoted names and comments, and
// collects each statement's bare words. Literal contents are skipped, so a ';' or a DELETE
// inside a string counts for nothing.
std::vector<Statement> scan(const QString &sql, bool backslashEscapes, bool bracketsQuote,
                            bool nestedComments)
{
    std::vector<Statement> statements(1);
    const qsizetype n = sql.size();
    qsizetype i = 0;
    auto skipQuoted = [&](QChar close, bool escapes) {
        ++i;
        while (i < n) {
            const QChar c = sql[i];
            if (escapes && c == u'\\') {
                i += 2;
                continue;
            }
            if (c == close) {
                if (i + 1 < n && sql[i + 1] == close) {
                    i += 2;
                    continue;
                }
                ++i;
                return;
            }
            ++i;
        }
    };
    while (i < n) {
        const QChar c = sql[i];
        Statement &current = statements.back();
        if (c.isSpace()) {
            ++i;
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            while (i < n && sql[i] != u'\n')
                ++i;
        } else if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            // PostgreSQL nests block comments, most others end at the first "*/".
            int depth = 0;
            while (i < n) {
                if (sql[i] == u'/' && i + 1 < n && sql[i + 1] == u'*' &&
                    (depth == 0 || nestedComments)) {
                    ++depth;
                    i += 2;
                } else if (sql[i] == u'*' && i + 1 < n && sql[i + 1] == u'/') {
                    i += 2;
                    if (--depth == 0)
                        break;
                } else {
                    ++i;
                }
            }
        } else if (c == u';') {
            ++i;
            if (current.hasTokens)
                statements.emplace_back();
        } else if (c == u'\'') {
            current.hasTokens = true;
            skipQuoted(u'\'', backslashEscapes);
        } else if (c == u'"' || c == u'`') {
            current.hasTokens = true;
            skipQuoted(c, false);
        } else if (c == u'[' && bracketsQuote) {
            current.hasTokens = true;
            skipQuoted(u']', false);
        } else if (isWordStart(c)) {
            const qsizetype start = i;
            while (i < n && isWordChar(sql[i]))
                ++i;
            Word word;
            word.upper = sql.mid(start, i - start).toUpper();
            if ((word.upper == QLatin1String("E") || word.upper == QLatin1String("X")) && i < n &&
                sql[i] == u'\'') {
                // E'...' takes backslash escapes in every PostgreSQL setting; X'..' is hex.
                current.hasTokens = true;
                skipQuoted(u'\'', word.upper == QLatin1String("E"));
                continue;
            }
            qsizetype j = i;
            while (j < n && sql[j].isSpace())
                ++j;
            word.call = j < n && sql[j] == u'(';
            if (!current.hasTokens)
                current.startsWithWord = true;
            current.hasTokens = true;
            current.words.push_back(word);
        } else {
            if (c != u'(')
                current.hasTokens = true;
            ++i;
        }
    }
    if (!statements.back().hasTokens)
        statements.pop_back();
    return statements;
}

void check(const QString &sql, bool server, bool backslashEscapes, bool bracketsQuote,
           bool nestedComments)
{
    const std::vector<Statement> statements =
        scan(sql, backslashEscapes, bracketsQuote, nestedComments);
    if (statements.empty())
        throw EProviderError(tr("The query has no SQL text."));
    if (statements.size() > 1)
        throw EProviderError(tr("The SQL text holds %1 statements; a data source runs one "
                                "query at a time.")
                                 .arg(statements.size()));
    const Statement &s = statements.front();
    static const QSet<QString> starts = {QStringLiteral("SELECT"), QStringLiteral("WITH"),
                                         QStringLiteral("VALUES")};
    if (s.words.empty() || !starts.contains(s.words.front().upper))
        throw EProviderError(
            tr("The SQL text is not a query (it begins with \"%1\"); data sources are only read.")
                .arg(s.words.empty() ? sql.trimmed().left(20) : s.words.front().upper));
    // Words that make one statement write or lock: a data-modifying WITH, SELECT ... INTO,
    // FOR UPDATE. As function names ("replace(", "left(") they are harmless and pass.
    static const QSet<QString> writes = {"INSERT", "UPDATE", "DELETE", "MERGE", "UPSERT", "INTO"};
    // A server may also run a second statement written without ";" (a batch); SQLite never
    // does, so there a column may be called Load or Begin.
    static const QSet<QString> serverWrites = {
        "REPLACE",   "DROP",    "CREATE",  "ALTER",      "TRUNCATE", "RENAME",   "GRANT",
        "REVOKE",    "ATTACH",  "DETACH",  "PRAGMA",     "VACUUM",   "REINDEX",  "COPY",
        "CALL",      "EXEC",    "EXECUTE", "LOCK",       "COMMIT",   "ROLLBACK", "BEGIN",
        "SAVEPOINT", "RELEASE", "PREPARE", "DEALLOCATE", "LISTEN",   "NOTIFY",   "LOAD",
        "DO",        "SET",     "DECLARE", "SHUTDOWN",   "KILL",     "USE",
    };
    for (const Word &w : s.words) {
        if (!w.call && (writes.contains(w.upper) || (server && serverWrites.contains(w.upper))))
            throw EProviderError(tr("The SQL text holds \"%1\": only queries are run on a data "
                                    "source, which is never changed.")
                                     .arg(w.upper));
    }
}

} // namespace

void checkReadOnlyQuery(const QString &sql, TSqlDialect dialect)
{
    if (dialect == TSqlDialect::Sqlite) {
        check(sql, false, false, true, false);
        return;
    }
    // The server's dialect is not known here: every reading must pass.
    for (const bool escapes : {false, true}) {
        for (const bool nested : {false, true})
            check(sql, true, escapes, false, nested);
    }
}
