#pragma once

#include <QString>

struct sqlite3;

// Templates and users write Access SQL for the file sources, which run on SQLite. The common
// forms are translated outside literals and quoted names: "&" joins texts ("||"), #date#
// literals (month first, as Access reads them, or ISO) become ISO text, "SELECT TOP n" becomes
// a LIMIT, and UCase, LCase, Mid, Left, Right, Len, Nz and Format call functions of ours
// (Trim and IIf are SQLite's own).
QString translateAccessSql(const QString &sql);

// The functions the translation calls, on a database of imported tables.
void registerAccessFunctions(sqlite3 *db);

// A parameter value that is a date (ISO, month first as Access reads "12/31/2023", or the
// locale's short date) as the ISO text the file sources store; empty when it is none.
QString isoDateParameter(const QString &value);
