#pragma once

#include "Exception.h"

#include <QSizeF>
#include <QStringList>

#include <optional>
#include <vector>

// The label sheet catalogue: "labels.ini", the standard sheets delivered with the program and
// only read, and "userlbls.ini", the user's own sheets. Line 1 of either file is never an
// entry; every further line is one sheet in comma text with twelve fields: name, paper code,
// orientation, rows, columns, then page top, page left, label padding, label height, label
// width, vertical and horizontal distance in thousandths of a millimetre. A line whose first
// character other than a blank is ';' is a note (where a sheet's figures come from, say) and
// an empty line is nothing; neither is listed, and the lines after them keep their numbers.
// A paper of its own (a roll label's page) stands in the paper field as its width and length
// in portrait, in thousandths of a millimetre: "29000x90000".

class ECatalogueError : public Exception
{
public:
    using Exception::Exception;
};

// One sheet's measures as the labels dialog holds them; lengths in millimetres.
struct TLabelSheet
{
    QString name;
    int paperCode = 1;
    QSizeF customPaperMM; // with paper code 256: the paper's own size, portrait
    int orientation = 0;  // 0 portrait, 1 landscape
    QString rows;         // as typed: checked only when a grid is built
    QString columns;
    double pageTop = 0;
    double pageLeft = 0;
    double padding = 0;
    double labelHeight = 0;
    double labelWidth = 0;
    double vDistance = 0;
    double hDistance = 0;

    // The twelve fields of an entry: a paper code that is not a number reads as 1, an
    // orientation as 0, a length as 0; lengths are rounded to thousandths of a millimetre.
    static TLabelSheet fromFields(const QStringList &fields);

    // Why these measures cannot be a sheet, empty when they can: every length finite and not
    // negative, labels larger than nothing, rows and columns from 1, and the grid on its paper
    // (for a paper code the printer knows; any other paper is taken as 10 m). Counts that are
    // not numbers pass: building the grid refuses them with its own message.
    QString measureFault() const;
    // Lengths written as whole thousandths of a millimetre, halves to even.
    QStringList fields() const;
    // Never a note: a name that starts with ';' stands in double quotes.
    QString line() const;
};

struct TCatalogueEntry
{
    QString name; // the line's first field
    QString line; // the line as it stands in its file
    QString file;
    int lineNumber = 0; // from 1
};

// Where the two files are for a program in appDir: the user's file in the user's data folder
// (next to the program only in a build tree or portable copy, see AppFolders); the standard
// file next to the program or in the installed data folder.
struct TCatalogueFiles
{
    QString user;
    QString standard;

    static TCatalogueFiles locate(const QString &appDir);
};

class TLabelCatalogue
{
public:
    static const QString UserFileName;     // "userlbls.ini"
    static const QString StandardFileName; // "labels.ini"
    static const QString GuardLine;

    explicit TLabelCatalogue(const TCatalogueFiles &files) : m_files(files) {}

    const TCatalogueFiles &files() const { return m_files; }

    // Lists the user's sheets, then the standard ones, each in file order. A missing file is
    // skipped; a file that exists but cannot be read is left out and named in the messages
    // returned, while the other file still lists.
    QStringList load();
    const std::vector<TCatalogueEntry> &entries() const { return m_entries; }

    // The twelve fields of entry index (from 0), or nullopt when its line has another number
    // of fields.
    std::optional<QStringList> entryFields(int index) const;
    // Why entry index applies nothing, naming its file and line.
    QString damagedEntryMessage(int index) const;

    // Lists the sheet at the end and stores it in the user's file directly after line 1, so
    // that it comes first the next time the catalogue is read. Raises ECatalogueError when the
    // file cannot be read or written (the listed entry then stays for this session only) and
    // when the measures make no sheet (nothing listed or written). An empty name does nothing.
    void save(const TLabelSheet &sheet);

    // Stores sheets in the user's file in the order given, ahead of its other entries, in one
    // write; sheets whose line the file holds already are left out. Returns how many were
    // added. Does not change the listing: load again to see them.
    int addToUserFile(const std::vector<TLabelSheet> &sheets);

private:
    // The lines of the user's file, an empty list when it does not exist.
    QStringList readUserLines() const;
    void writeUserLines(QStringList lines) const;

    TCatalogueFiles m_files;
    std::vector<TCatalogueEntry> m_entries;
};

// Whether a line of a catalogue file is a note rather than a sheet.
bool isCatalogueNote(const QString &line);

// The lines of a catalogue file (CR LF, LF or CR; UTF-8, or an 8-bit code page when it is not
// UTF-8). Raises ECatalogueError naming the file when it cannot be read.
QStringList readCatalogueLines(const QString &path);
