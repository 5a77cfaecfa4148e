#pragma once

// A small shop database and a one-paragraph template for the field dialogs: "Before <field>
// after", with the caret inside the field.

#include "DocumentFixture.h"
#include "TdmDataSrc.h"
#include "TextDocumentConverter.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextCursor>
#include <QTextEdit>

namespace fixture {

// Table goods: id 1 a full row, id 2 every column null, id 3 letters in the code.
inline bool goodsDatabase(const QString &file)
{
    bool ok = false;
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("goodsfixture"));
        db.setDatabaseName(file);
        if (db.open()) {
            QSqlQuery q(db);
            ok = q.exec(QStringLiteral("CREATE TABLE goods (id INTEGER, Name TEXT, Price REAL, "
                                       "Code TEXT, Made TEXT, Days INTEGER, Photo TEXT, "
                                       "Picture BLOB)")) &&
                 q.exec(QStringLiteral("INSERT INTO goods VALUES (1, 'Pear', -1234.5, "
                                       "'590123412345', '2026-03-09 14:30:00', 10, 'pear.png', "
                                       "NULL)")) &&
                 q.exec(QStringLiteral("INSERT INTO goods VALUES (2, NULL, NULL, NULL, NULL, "
                                       "NULL, NULL, NULL)")) &&
                 q.exec(QStringLiteral("INSERT INTO goods VALUES (3, 'Plum', 2, "
                                       "'AB-59012341234567', NULL, 1, NULL, NULL)"));
            // Pictures in the column: a magenta JPEG in row 1, a PNG in row 3 (a column's
            // bytes are read as JPEG only).
            QImage image(6, 4, QImage::Format_RGB32);
            image.fill(Qt::magenta);
            for (const auto &[id, format] : {std::pair{1, "JPEG"}, std::pair{3, "PNG"}}) {
                QByteArray bytes;
                QBuffer buffer(&bytes);
                buffer.open(QIODevice::WriteOnly);
                image.save(&buffer, format);
                q.prepare(QStringLiteral("UPDATE goods SET Picture = ? WHERE id = ?"));
                q.addBindValue(bytes);
                q.addBindValue(id);
                ok = ok && q.exec();
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("goodsfixture"));
    return ok;
}

// Opens the module on one row of goods; false when the query did not open.
inline bool openGoods(TdmDataSrc &module, const QString &file, int id)
{
    module.SetConnection(QStringLiteral("Provider=SQLite;Data Source=") + file);
    module.SetDefinition(QStringLiteral("goods"),
                         QStringLiteral("SELECT * FROM goods WHERE id = %1").arg(id), QString());
    try {
        return module.OpenQuery(false) && module.ADOQuery1.active();
    } catch (const Exception &) {
        return false;
    }
}

// The template: "Before ", the field (text "Shown" or, with picture, a small picture), " after".
inline void loadField(QTextEdit &editor, const QString &tag, bool picture = false)
{
    TDocument d = document();
    d.body.items.clear();
    d.properties = TPropertyList();
    d.body.items.push_back(text(QStringLiteral("Before "), Normal));
    if (picture) {
        TItem item = TItem::pictureItem(fixture::picture("png", Qt::red));
        item.sameAsPrev = true;
        item.tag = tag;
        d.body.items.push_back(item);
    } else {
        d.body.items.push_back(text(QStringLiteral("Shown"), Field, true, false, tag));
    }
    d.body.items.push_back(text(QStringLiteral(" after"), Normal, true));
    modelToTextDocument(d, *editor.document());
    QTextCursor cursor(editor.document());
    cursor.setPosition(9); // inside the field ("Before " is 7 characters)
    if (picture)
        cursor.setPosition(7);
    editor.setTextCursor(cursor);
}

// The items of the template's only paragraph.
inline std::vector<TItem> items(const QTextEdit &editor)
{
    return textDocumentToModel(*editor.document()).body.items;
}

inline QString plainText(const QTextEdit &editor)
{
    QString s;
    for (const TItem &item : items(editor))
        s += item.isText() ? item.text : QStringLiteral("[picture]");
    return s;
}

// The first item carrying a tag, or a default item.
inline TItem taggedItem(const QTextEdit &editor)
{
    for (const TItem &item : items(editor)) {
        if (!item.tag.isEmpty())
            return item;
    }
    return TItem{};
}

inline TFieldDBTag definitionOf(const TItem &item)
{
    return TFieldDBTag(TFieldTag(item.tag).data());
}

} // namespace fixture
