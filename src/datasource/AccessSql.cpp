/*
 * Rewrites Access SQL into SQLite SQL in one left-to-right pass that copies quoted texts, quoted
 * names and "--" comments unchanged and rewrites only what lies between them. It also supplies the
 * SQLite functions that the rewritten calls name. Access function names become "vantero_" names,
 * so registerAccessFunctions must have run on a database before translated SQL is prepared there.
 * readDate is the one date reader behind #date# literals, Format and isoDateParameter, and only
 * isoDateParameter lets it try the locale's short date form. isoText writes back out every date
 * that is accepted.
 */
#include "AccessSql.h"

#include "FormatSettings.h"

#include <QDateTime>
#include <QHash>
#include <QLocale>

#include <sqlite3.h>

namespace {

// Dates as Access reads them in SQL (month first) and as the file sources store them.
QDateTime readDate(const QString &text, bool withLocale)
{
    // Forms are tried in list order and the first that parses wins, so the fixed ISO and
    // month-first forms take precedence over the locale's form when a text fits both.
    const QString s = text.trimmed();
    QStringList forms = {
        "yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-ddTHH:mm:ss",
        "M/d/yyyy",   "M/d/yyyy H:mm:ss",    "M/d/yyyy H:mm"};
    if (withLocale) {
        QString shortForm = QLocale().dateFormat(QLocale::ShortFormat);
        // A two-digit year in the locale form is widened, so "dd.MM.yy" becomes "dd.MM.yyyy" and
        // years are read in full.
        if (shortForm.contains(QLatin1String("yy")) && !shortForm.contains(QLatin1String("yyyy")))
            shortForm.replace(QLatin1String("yy"), QLatin1String("yyyy"));
        forms.append(shortForm);
    }
    for (const QString &form : forms) {
        const QDateTime dt = QDateTime::fromString(s, form);
        if (dt.isValid())
            return dt;
        // Date-only forms are tried again as a plain date, which comes back at the start of that
        // day.
        if (!form.contains(u'H')) {
            const QDate d = QDate::fromString(s, form);
            if (d.isValid())
                return d.startOfDay();
        }
    }
    return QDateTime();
}

QString isoText(const QDateTime &dt)
{
    // Midnight is written as a date alone: 2023-12-31 00:00 gives "2023-12-31", while 2023-12-31
    // 14:05 gives "2023-12-31 14:05:00".
    return dt.time() == QTime(0, 0) ? dt.date().toString(Qt::ISODate)
                                    : dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

QString textOf(sqlite3_value *v)
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(v));
    // A null text pointer gives a null QString. The byte count is taken after sqlite3_value_text,
    // so it measures the UTF-8 form.
    return text ? QString::fromUtf8(text, sqlite3_value_bytes(v)) : QString();
}

void resultText(sqlite3_context *context, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the text, which it must, since utf8 is freed when this
    // function returns.
    sqlite3_result_text(context, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

// The text functions take NULL to NULL, as Access does.
template<typename F> void textFunction(sqlite3_context *context, sqlite3_value **argv, F f)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(context);
    resultText(context, f(textOf(argv[0])));
}

void ucase(sqlite3_context *c, int, sqlite3_value **argv)
{
    textFunction(c, argv, [](const QString &s) { return s.toUpper(); });
}

void lcase(sqlite3_context *c, int, sqlite3_value **argv)
{
    textFunction(c, argv, [](const QString &s) { return s.toLower(); });
}

void mid(sqlite3_context *c, int argc, sqlite3_value **argv)
{
    // Access counts from 1: Mid("Hello", 2, 3) gives start 1 and length 3, hence "ell". A start
    // below 1 is taken as 1 and a negative length as 0. Without a third argument the length is -1,
    // which takes the rest of the text.
    const qsizetype start = std::max<qsizetype>(sqlite3_value_int64(argv[1]), 1) - 1;
    const qsizetype length = argc > 2 ? std::max<qsizetype>(sqlite3_value_int64(argv[2]), 0) : -1;
    textFunction(c, argv, [&](const QString &s) { return s.mid(start, length); });
}

void left(sqlite3_context *c, int, sqlite3_value **argv)
{
    // A negative count is taken as 0 and gives an empty text; right does the same.
    const qsizetype n = std::max<qsizetype>(sqlite3_value_int64(argv[1]), 0);
    textFunction(c, argv, [&](const QString &s) { return s.left(n); });
}

void right(sqlite3_context *c, int, sqlite3_value **argv)
{
    const qsizetype n = std::max<qsizetype>(sqlite3_value_int64(argv[1]), 0);
    textFunction(c, argv, [&](const QString &s) { return s.right(n); });
}

void len(sqlite3_context *c, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(c);
    // The length is counted in UTF-16 units of the value's text, so a number is measured as
    // written: Len(123) gives 3.
    sqlite3_result_int64(c, textOf(argv[0]).size());
}

void nz(sqlite3_context *c, int argc, sqlite3_value **argv)
{
    // A non-NULL first argument comes back unchanged, with its own type. With no second argument,
    // a NULL becomes an empty text.
    if (sqlite3_value_type(argv[0]) != SQLITE_NULL)
        return sqlite3_result_value(c, argv[0]);
    if (argc > 1)
        return sqlite3_result_value(c, argv[1]);
    sqlite3_result_text(c, "", 0, SQLITE_STATIC);
}

// Format(date, picture) with the picture language of date fields, which has Access's letters
// ("m" months, "n" minutes). A value that is no date comes back as its text.
void format(sqlite3_context *c, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(c);
    const QString value = textOf(argv[0]);
    QDateTime dt = readDate(value, false);
    // A bare time such as "14:05:00" has 8 characters with a colon at index 2. It is read on the
    // date 1899-12-30, which lets a time picture format it.
    if (!dt.isValid() && value.size() == 8 && value[2] == u':')
        dt = QDateTime(QDate(1899, 12, 30), QTime::fromString(value, QStringLiteral("HH:mm:ss")));
    if (!dt.isValid())
        return resultText(c, value);
    // The settings are the user data given at registration, built once from the locale at that
    // time.
    const auto *settings = static_cast<const TFormatSettings *>(sqlite3_user_data(c));
    resultText(c, formatDateTime(textOf(argv[1]), dt, *settings));
}

void deleteSettings(void *settings)
{
    // SQLite gets this as the destructor of the Format function's user data, so the settings live
    // exactly as long as that registration.
    delete static_cast<TFormatSettings *>(settings);
}

} // namespace

QString translateAccessSql(const QString &sql)
{
    // Keys are upper case because words are compared after toUpper, so UCase, ucase and UCASE all
    // map to the same function.
    static const QHash<QString, QString> functions = {
        {"UCASE", "vantero_ucase"}, {"LCASE", "vantero_lcase"},  {"MID", "vantero_mid"},
        {"LEFT", "vantero_left"},   {"RIGHT", "vantero_right"},  {"LEN", "vantero_len"},
        {"NZ", "vantero_nz"},       {"FORMAT", "vantero_format"}};
    QString out;
    out.reserve(sql.size() + 16);
    QString limit;
    QStringList lastWords; // the words before, upper case, for TOP
    const qsizetype n = sql.size();
    qsizetype i = 0;
    // Copies from the opening character through the closing one. A doubled closing quote is an
    // escaped quote and stays inside, but "]]" is not treated that way. An unclosed quote runs to
    // the end of the text.
    auto copyQuoted = [&](QChar close) {
        const qsizetype start = i++;
        while (i < n) {
            if (sql[i] == close) {
                if (i + 1 < n && sql[i + 1] == close && close != u']') {
                    i += 2;
                    continue;
                }
                ++i;
                break;
            }
            ++i;
        }
        out += QStringView(sql).mid(start, i - start);
    };
    while (i < n) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"' || c == u'`') {
            copyQuoted(c);
        } else if (c == u'[') {
            copyQuoted(u']');
        } else if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            // A "--" comment is copied up to its newline, not including it, so nothing in the
            // comment is rewritten.
            const qsizetype end = sql.indexOf(u'\n', i);
            const qsizetype stop = end < 0 ? n : end;
            out += QStringView(sql).mid(i, stop - i);
            i = stop;
        } else if (c == u'&') {
            out += QStringLiteral("||");
            ++i;
        } else if (c == u'#') {
            // A "#" that does not open a readable date before the next "#" is copied alone, and
            // scanning goes on after it.
            const qsizetype end = sql.indexOf(u'#', i + 1);
            const QDateTime dt =
                end > i ? readDate(sql.mid(i + 1, end - i - 1), false) : QDateTime();
            if (dt.isValid()) {
                out += u'\'' + isoText(dt) + u'\'';
                i = end + 1;
            } else {
                out += c;
                ++i;
            }
        } else if (c.isLetter() || c == u'_') {
            const qsizetype start = i;
            while (i < n && isWordChar(sql[i]))
                ++i;
            const QString word = sql.mid(start, i - start);
            const QString upper = word.toUpper();
            qsizetype j = i;
            while (j < n && sql[j].isSpace())
                ++j;
            // TOP counts only as the word right after SELECT, or after SELECT DISTINCT, as
            // lastWords records them in upper case.
            const bool afterSelect =
                !lastWords.isEmpty() &&
                (lastWords.last() == QLatin1String("SELECT") ||
                 (lastWords.last() == QLatin1String("DISTINCT") && lastWords.size() > 1 &&
                  lastWords[lastWords.size() - 2] == QLatin1String("SELECT")));
            // Only the first TOP followed by digits and then a non-word character is taken.
            // "SELECT TOP 5 Name FROM T;" loses "TOP 5 " and ends as "SELECT Name FROM T LIMIT 5".
            // "TOP 5x" or a second TOP stays as written.
            if (upper == QLatin1String("TOP") && afterSelect && limit.isEmpty()) {
                qsizetype k = j;
                while (k < n && sql[k].isDigit())
                    ++k;
                if (k > j && (k >= n || !isWordChar(sql[k]))) {
                    limit = sql.mid(j, k - j);
                    i = k;
                    while (i < n && sql[i].isSpace())
                        ++i;
                    continue;
                }
            }
            lastWords.append(upper);
            // A name is replaced only when "(" follows it after any spaces, so a column named Left
            // is left alone.
            if (j < n && sql[j] == u'(' && functions.contains(upper))
                out += functions.value(upper);
            else
                out += word;
        } else {
            out += c;
            ++i;
        }
    }
    if (!limit.isEmpty()) {
        // Trailing spaces and semicolons are removed first, so LIMIT lands inside the statement
        // rather than after its terminator.
        while (!out.isEmpty() && (out.back().isSpace() || out.back() == u';'))
            out.chop(1);
        out += QStringLiteral(" LIMIT ") + limit;
    }
    return out;
}

void registerAccessFunctions(sqlite3 *db)
{
    // The deterministic flag lets SQLite treat calls with equal arguments as giving equal results.
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    using Function = void (*)(sqlite3_context *, int, sqlite3_value **);
    static const struct
    {
        const char *name;
        int arguments;
        Function function;
    } functions[] = {
        {"vantero_ucase", 1, ucase}, {"vantero_lcase", 1, lcase}, {"vantero_mid", 2, mid},
        {"vantero_mid", 3, mid},     {"vantero_left", 2, left},   {"vantero_right", 2, right},
        {"vantero_len", 1, len},     {"vantero_nz", 1, nz},       {"vantero_nz", 2, nz},
    };
    // Mid and Nz appear twice, once per argument count, because SQLite binds each pair of name and
    // argument count to one function.
    for (const auto &f : functions)
        sqlite3_create_function_v2(db, f.name, f.arguments, flags, nullptr, f.function, nullptr,
                                   nullptr, nullptr);
    // Format is registered apart from the table because it alone carries user data: a settings
    // object that it owns and that deleteSettings frees.
    sqlite3_create_function_v2(db, "vantero_format", 2, flags,
                               new TFormatSettings(TFormatSettings::fromLocale(QLocale())), format,
                               nullptr, nullptr, deleteSettings);
}

QString isoDateParameter(const QString &value)
{
    // Unlike the #date# reader, this one also accepts the locale's short date form.
    const QDateTime dt = readDate(value, true);
    return dt.isValid() ? isoText(dt) : QString();
}
