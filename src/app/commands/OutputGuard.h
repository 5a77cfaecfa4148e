#pragma once

#include <QStringList>

// What a command may write over. A command's output never replaces one of its inputs (the
// template, a file of its data source), and replaces an existing file only when it is a PDF or
// PNG file that this program wrote, or when the user says --force: a mistyped "-o" must not
// destroy a database or a document.
enum class OutputKind
{
    Pdf,
    Png
};

// An empty text when output may be written; otherwise why not, with what to do, for the user.
QString refusedOutput(const QString &output, OutputKind kind, const QStringList &inputs,
                      bool force);

// Whether the file is a PDF or PNG file that this program wrote (by its creator mark).
bool isOwnOutput(const QString &path, OutputKind kind);
