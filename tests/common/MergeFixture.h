#pragma once

// Small fixtures for the merge dialog and the editor's merge command: a SQLite file of people
// P1, P2, ... and label-sheet templates bound to it.

#include "DataAccess.h"
#include "DocumentFixture.h"
#include "Parameters.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <memory>

namespace fixture {

// A table "people" (seq, Name) holding P1 to Pcount in seq order.
inline bool peopleDatabase(const QString &file, int count)
{
    bool ok = false;
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture"));
        db.setDatabaseName(file);
        if (db.open()) {
            QSqlQuery q(db);
            ok = q.exec(QStringLiteral("CREATE TABLE people (seq INTEGER, Name TEXT)"));
            db.transaction();
            for (int i = 1; i <= count && ok; ++i)
                ok = q.exec(QStringLiteral("INSERT INTO people VALUES (%1, 'P%1')").arg(i));
            db.commit();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fixture"));
    return ok;
}

// A label grid of rows by columns whose labels each hold a Name field reading the next
// record after it. Lengths in thousandths of the unit (0 inches, 1 millimetres).
inline TItem labelGrid(int rows, int columns, int unit = 1, double width = 63500,
                       double height = 25400, double hGap = 0, double vGap = 0)
{
    TTable grid;
    for (int r = 0; r < rows; ++r) {
        std::vector<std::optional<TCell>> row;
        for (int c = 0; c < columns; ++c) {
            TCell label;
            label.content.items.push_back(text(QStringLiteral("Name"), Field, false, false,
                                               fieldTag(QStringLiteral("Name"), 1, fmString,
                                                        QStringLiteral(";;"), 1, raReadAfter)));
            row.push_back(label);
        }
        grid.rows.push_back(row);
    }
    TLabelGridList layout;
    layout.unit = unit;
    layout.rows = rows;
    layout.columns = columns;
    layout.labelWidth = width;
    layout.labelHeight = height;
    layout.horizontalSpacing = hGap;
    layout.verticalSpacing = vGap;
    TFieldTag tag;
    tag.build(tkLabelGrid, 1, layout.text(), raNone);
    TItem item = TItem::tableItem(grid);
    item.tag = tag.text();
    return item;
}

// A template of one label sheet, with the data-source keys of the people file.
inline TDocument
labelTemplate(const QString &database, int rows, int columns,
              const QString &sql = QStringLiteral("SELECT Name FROM people ORDER BY seq"),
              const QString &params = QString())
{
    TDocument d = document();
    d.body.items.clear();
    d.body.items.push_back(labelGrid(rows, columns));
    d.properties = TPropertyList(
        QStringList{QStringLiteral("ADOConnStr=Provider=SQLite;Data Source=") + database,
                    QStringLiteral("ADOTable=people"), QStringLiteral("ADOSQL=") + sql,
                    QStringLiteral("ADOPARMS=") + params, QStringLiteral("ADOSQLADV=1")});
    return d;
}

// The texts of the labels of every merged copy in reading order, "" for an emptied one.
inline QStringList labelTexts(const std::vector<TDocument> &copies)
{
    QStringList out;
    for (const TDocument &copy : copies) {
        for (const TItem &item : copy.body.items) {
            if (!item.isTable())
                continue;
            const TTable &grid = *item.table;
            for (int r = 0; r < grid.rowCount(); ++r) {
                for (int c = 0; c < grid.columnCount(); ++c) {
                    QString s;
                    for (const TItem &part : grid.cell(r, c)->content.items)
                        s += part.text;
                    out << s;
                }
            }
        }
    }
    return out;
}

// A query open on a SQLite file, with the connection it runs on.
struct OpenQuery
{
    TDataConnection connection;
    TDataQuery query;
};

inline std::unique_ptr<OpenQuery> openQuery(const QString &database, const QString &sql)
{
    auto source = std::make_unique<OpenQuery>();
    source->connection.setConnectionString(QStringLiteral("Provider=SQLite;Data Source=") +
                                           database);
    source->query.setConnection(&source->connection);
    source->query.setSQL(sql);
    source->query.open();
    return source;
}

inline QStringList people(int from, int to)
{
    QStringList out;
    for (int i = from; i <= to; ++i)
        out << QStringLiteral("P%1").arg(i);
    return out;
}

// One entry of what pdfinfo says about a PDF file ("Pages", "Title"); empty when it cannot.
inline QString pdfInfo(const QString &file, const QString &key)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {file});
    if (!info.waitForFinished(30000) || info.exitCode() != 0)
        return QString();
    const auto match = QRegularExpression(QStringLiteral("^") + QRegularExpression::escape(key) +
                                              QStringLiteral(":\\s+(.*)$"),
                                          QRegularExpression::MultilineOption)
                           .match(QString::fromUtf8(info.readAllStandardOutput()));
    return match.hasMatch() ? match.captured(1).trimmed() : QString();
}

// The page count of a PDF file; -1 when it cannot be read.
inline int pdfPageCount(const QString &file)
{
    bool ok = false;
    const int pages = pdfInfo(file, QStringLiteral("Pages")).toInt(&ok);
    return ok ? pages : -1;
}

// Answers the parameter prompt in the user's place: each answer in turn, a cancel once they
// run out. Counts the questions.
class TAnsweringParameters : public TParameterPrompt
{
public:
    struct Shared
    {
        QStringList answers;
        QStringList questions;
    };
    explicit TAnsweringParameters(Shared &shared) : m_shared(shared) {}
    bool ask(const QString &label, QString &value) override
    {
        m_shared.questions << label;
        if (m_shared.answers.isEmpty())
            return false;
        value = m_shared.answers.takeFirst();
        return true;
    }
    static TParameterPromptFactory factory(Shared &shared)
    {
        return [&shared] { return std::make_unique<TAnsweringParameters>(shared); };
    }

private:
    Shared &m_shared;
};

} // namespace fixture
