#pragma once

// What the data source dialog tests share: a small SQLite database written by the tests, a
// template document with fields, and a way to act on a modal dialog once it is shown.

#include "Document.h"
#include "FieldTag.h"
#include "TextDocumentConverter.h"

#include <QApplication>
#include <QPointer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>

#include <functional>

namespace dialogs {

// People: one column of each kind the query wizard keeps or drops. Empty: the same columns,
// no records. Odd"Name: a name the double-quoted query cannot hold.
inline bool writeShop(const QString &file)
{
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("shop"));
        db.setDatabaseName(file);
        if (!db.open())
            return false;
        QSqlQuery q(db);
        const char *const statements[] = {
            "CREATE TABLE People (Name String TEXT, \"Last Name\" WideString TEXT, Qty Integer, "
            "Notes Memo TEXT, Photo Blob)",
            "INSERT INTO People VALUES ('Ann', 'O''Brien', 5, 'likes tea', NULL)",
            "INSERT INTO People VALUES ('Bob', 'Smith', 2, NULL, NULL)",
            "INSERT INTO People VALUES ('Alice', 'Ames', 9, NULL, NULL)",
            "CREATE TABLE Empty (Name String TEXT, Qty Integer)",
            "CREATE TABLE \"Odd\"\"Name\" (Code Integer, CUSTOMERID Integer)",
            "INSERT INTO \"Odd\"\"Name\" VALUES (1, 42)",
        };
        for (const char *sql : statements) {
            if (!q.exec(QString::fromLatin1(sql)))
                return false;
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("shop"));
    return true;
}

inline QString sqliteConnection(const QString &file)
{
    return QStringLiteral("Provider=SQLite;Data Source=") + file;
}

inline QString fieldTag(const QString &column)
{
    TFieldDBTag definition;
    definition.build(column, 1, fmString, QString());
    TFieldTag tag;
    tag.build(tkDataField, 1, definition.text(), raNone);
    return tag.text();
}

inline TItem field(const QString &column, bool sameAsPrev = true)
{
    TItem item = TItem::textItem(QLatin1Char('<') + column + QLatin1Char('>'), 0);
    item.tag = fieldTag(column);
    item.sameAsPrev = sameAsPrev;
    return item;
}

inline TItem text(const QString &s, bool sameAsPrev = false)
{
    TItem item = TItem::textItem(s, 0);
    item.sameAsPrev = sameAsPrev;
    return item;
}

// A letter with fields at the top level and a label grid of two cells, each holding fields.
inline TDocument letter(const QStringList &top, const QList<QStringList> &cells)
{
    TDocument d = TDocument::makeEmpty();
    d.body.items.clear();
    d.body.items.push_back(text(QStringLiteral("Dear")));
    for (const QString &name : top)
        d.body.items.push_back(field(name));
    TTable table;
    table.rows.emplace_back();
    for (const QStringList &names : cells) {
        TCell cell;
        cell.content.items.push_back(text(QStringLiteral("To")));
        for (const QString &name : names)
            cell.content.items.push_back(field(name));
        table.rows[0].push_back(cell);
    }
    d.body.items.push_back(TItem::tableItem(table));
    d.body.items.push_back(text(QStringLiteral("End")));
    return d;
}

// The column names of the fields in a container, cells included, in document order.
inline void collectFields(const TContainer &c, QStringList &names)
{
    for (const TItem &item : c.items) {
        if (item.isTable()) {
            for (const auto &row : item.table->rows)
                for (const auto &cell : row)
                    if (cell)
                        collectFields(cell->content, names);
            continue;
        }
        const TFieldTag tag(item.tag);
        if (tag.valid() && tag.kind() == tkDataField)
            names << TFieldDBTag(tag.data()).columnName();
    }
}

inline QStringList fieldsOf(const QTextDocument &document)
{
    QStringList names;
    collectFields(textDocumentToModel(document).body, names);
    return names;
}

// Acts on the next modal dialog of class T as soon as it is the active modal widget, as a
// user would once it has appeared. The returned guard stops waiting when it goes.
class WhenShown : public QObject
{
public:
    template<class T> static std::unique_ptr<WhenShown> act(std::function<void(T *)> action)
    {
        auto watcher = std::make_unique<WhenShown>();
        WhenShown *self = watcher.get();
        QObject::connect(&self->m_timer, &QTimer::timeout, self, [self, action] {
            if (auto *w = qobject_cast<T *>(QApplication::activeModalWidget())) {
                self->m_timer.stop();
                self->fired = true;
                action(w);
            }
        });
        self->m_timer.start(5);
        return watcher;
    }
    bool fired = false;

private:
    QTimer m_timer;
};

} // namespace dialogs
