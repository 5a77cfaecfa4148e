// Builds the examples: the SQLite database of people.csv (invented names and addresses) and two
// templates bound to it, an address-label sheet and a letter.
//
// mkexamples PEOPLE.csv OUTDIR

#include "BarcodeTypes.h"
#include "DocumentFile.h"
#include "FieldTag.h"
#include "FormatParams.h"
#include "MyStringList.h"
#include "TemplateKeys.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>

#include <cstdio>

namespace {

// Indices into the document's text styles, matching the order baseDocument pushes them: 0 and 1
// come from the empty document, and 2 to 5 are appended in this order.
enum Style
{
    Normal = 0,
    Link = 1,
    Field = 2,
    NameField = 3,
    Title = 4,
    Small = 5
};

// Every template here starts from this document, so the Style values hold for both; the body is
// emptied so that each builder adds only its own items.
TDocument baseDocument()
{
    TDocument d = TDocument::makeEmpty(); // 0 normal, 1 hyperlink
    d.styles.textStyles[0].fontName = QStringLiteral("Liberation Sans");
    TTextStyle field = d.styles.textStyles[0];
    // Field text is protected from modification and concatenation, and text typed after it
    // switches back to the Normal style.
    field.protection = rvprModifyProtect | rvprConcateProtect | rvprDoNotAutoSwitch;
    field.nextStyle = Normal;
    field.standard = false;
    d.styles.textStyles.push_back(field); // 2
    // NameField is a copy of Field, so it has the same protection and differs only in being bold.
    TTextStyle name = field;
    name.bold = true;
    d.styles.textStyles.push_back(name); // 3
    TTextStyle title = d.styles.textStyles[0];
    title.fontSize = 16;
    title.bold = true;
    title.color = QColor(0x1d, 0x35, 0x57);
    d.styles.textStyles.push_back(title); // 4
    TTextStyle small = d.styles.textStyles[0];
    small.fontSize = 8;
    small.color = QColor(0x55, 0x55, 0x55);
    d.styles.textStyles.push_back(small); // 5
    d.body.items.clear();
    return d;
}

// In this file, an item with sameAsPrev set continues the line of the item before it, and the
// others start a new line; this is how a label gets its name, street and city-state-zip lines.
TItem text(const QString &s, int style, bool sameAsPrev = false)
{
    TItem item = TItem::textItem(s, style);
    item.sameAsPrev = sameAsPrev;
    return item;
}

// Wraps two encodings: the column's database definition (column, data type, format and its
// parameters) becomes the payload of a data-field tag with the given read action; the item's
// visible text is the column name.
TItem field(const QString &column, int dataType, int format, const QString &params, int style,
            bool sameAsPrev = false, int action = raNone)
{
    TFieldDBTag definition;
    definition.build(column, dataType, format, params);
    TFieldTag tag;
    tag.build(tkDataField, 1, definition.text(), action);
    TItem item = text(column, style, sameAsPrev);
    item.tag = tag.text();
    return item;
}

// String parameters hold an optional mask, a right-to-left flag and an empty third value.
QString stringParams(const QString &mask = QString(), bool rightToLeft = false)
{
    return TStringFormatParams{mask, rightToLeft, QString()}.text();
}

// Stores the source in the document's properties: an SQLite connection to the given file, table
// people, the query, double quotes as identifier quotes, and an ascending sort on last.
void bindToSource(TDocument &d, const QString &database, const QString &sql)
{
    TDataSourceDefinition source;
    source.connectionString = QStringLiteral("Provider=SQLite;Data Source=") + database;
    source.tableName = QStringLiteral("people");
    source.sqlText = sql;
    source.quoteChars = QStringLiteral("\"\"");
    source.orderByList =
        TMyStringList{QStringLiteral("last"), QStringLiteral("Ascending")}.delimitedText();
    source.advancedSQL = false;
    storeDataSourceKeys(d.properties, source);
}

// 30 address labels of 2.625 by 1 inches on US Letter, 3 across and 10 down, 0.125 inch apart
// across; the sheet's top margin is 0.5 inch and its left margin 0.1875 inch.
TDocument addressLabels(const QString &database)
{
    TDocument d = baseDocument();
    // Ten rows of three cells, each cell one label; only the horizontal gap is set between cells.
    TTable grid;
    grid.cellPadding = 0;
    grid.cellHSpacing = 9; // 0.125 inch in points
    grid.cellVSpacing = 0;
    grid.borderWidth = 0;
    grid.cellBorderWidth = 0;
    for (int r = 0; r < 10; ++r) {
        std::vector<std::optional<TCell>> row;
        for (int c = 0; c < 3; ++c) {
            TCell label;
            // 2.625 inches at 72 points per inch is 189 points; the height of 72 points is one
            // inch.
            label.bestWidth = 189; // 2.625 inch in points
            label.bestHeight = 72;
            label.vAlign = 1;
            auto &items = label.content.items;
            items.push_back(
                field(QStringLiteral("first"), 24, fmString, stringParams(), NameField));
            items.push_back(text(QStringLiteral(" "), NameField, true));
            items.push_back(
                field(QStringLiteral("last"), 24, fmString, stringParams(), NameField, true));
            items.push_back(field(QStringLiteral("street"), 24, fmString, stringParams(), Field));
            items.push_back(field(QStringLiteral("city"), 24, fmString, stringParams(), Field));
            items.push_back(text(QStringLiteral(", "), Field, true));
            items.push_back(
                field(QStringLiteral("state"), 24, fmString, stringParams(), Field, true));
            items.push_back(text(QStringLiteral(" "), Field, true));
            // The last field of a label moves on to the next person.
            items.push_back(field(QStringLiteral("zip"), 24, fmString,
                                  stringParams(QStringLiteral("00000")), Field, true, raReadAfter));
            row.push_back(label);
        }
        grid.rows.push_back(row);
    }
    // Grid values are in thousandths of the unit: 2625 is 2.625 inches, 1000 is 1 inch, 125 is
    // 0.125 inch and 100 is 0.1 inch of padding.
    TLabelGridList layout;
    layout.unit = TLabelGridList::Inches;
    layout.rows = 10;
    layout.columns = 3;
    layout.padding = 100;
    layout.labelHeight = 1000;
    layout.labelWidth = 2625;
    layout.horizontalSpacing = 125;
    TFieldTag tag;
    // The label-grid tag on the table item is what marks this table as the label sheet.
    tag.build(tkLabelGrid, 1, layout.text(), raNone);
    TItem item = TItem::tableItem(grid);
    item.tag = tag.text();
    d.body.items.push_back(item);

    // 13 mm is about the 0.5 inch top margin (12.7 mm), and 5 mm about the 0.1875 inch left margin
    // (4.76 mm).
    TPageSettings page;
    page.paperCode = 1; // Letter
    page.topMarginMM = 13;
    page.leftMarginMM = 5;
    page.bottomMarginMM = 12;
    page.rightMarginMM = 4;
    storePageKeys(d.properties, page);
    // The query's ORDER BY on last matches the orderByList stored by bindToSource.
    bindToSource(d, database, QStringLiteral("SELECT * FROM \"people\" ORDER BY \"last\" "));
    return d;
}

// A one-page letter per person, with their balance as currency, the date they joined, their
// phone number through a mask and their customer number as a Code 128 barcode.
TDocument letter(const QString &database)
{
    TDocument d = baseDocument();
    auto &items = d.body.items;
    items.push_back(text(QStringLiteral("Vantero Supplies"), Title));
    // Merged letters flow on one after another: the page break makes each start a page of its
    // own (the one before the first letter adds no page).
    items.back().pageBreakBefore = true;
    items.push_back(text(QStringLiteral("12 Harbour Road, Fairview, OR 97024"), Small));
    items.push_back(text(QString(), Normal));
    items.push_back(field(QStringLiteral("first"), 24, fmString, stringParams(), Field));
    items.push_back(text(QStringLiteral(" "), Field, true));
    items.push_back(field(QStringLiteral("last"), 24, fmString, stringParams(), Field, true));
    items.push_back(field(QStringLiteral("street"), 24, fmString, stringParams(), Field));
    items.push_back(field(QStringLiteral("city"), 24, fmString, stringParams(), Field));
    items.push_back(text(QStringLiteral(", "), Field, true));
    items.push_back(field(QStringLiteral("state"), 24, fmString, stringParams(), Field, true));
    items.push_back(text(QStringLiteral(" "), Field, true));
    items.push_back(field(QStringLiteral("zip"), 24, fmString, stringParams(), Field, true));
    items.push_back(text(QString(), Normal));
    items.push_back(text(QStringLiteral("Dear "), Normal));
    items.push_back(field(QStringLiteral("first"), 24, fmString, stringParams(), Field, true));
    items.push_back(text(QStringLiteral(","), Normal, true));
    items.push_back(text(QString(), Normal));
    items.push_back(text(QStringLiteral("Thank you for being with us since "), Normal));
    TDateTimeFormatParams since;
    since.format = QStringLiteral("mmmm d, yyyy");
    items.push_back(field(QStringLiteral("since"), 24, fmDateTime, since.text(), Field, true));
    items.push_back(text(QStringLiteral(". The balance of your account is "), Normal, true));
    // Balances show with a dollar sign, comma thousands separators and two decimals; a negative is
    // red, and a null balance prints as $0.00.
    TNumberFormatParams balance;
    balance.currencySymbol = QStringLiteral("$");
    balance.thousandsSeparator = u',';
    balance.decimals = 2;
    balance.negativePattern = 1;
    balance.negativeRed = true;
    balance.nullText = QStringLiteral("$0.00");
    balance.applies = true;
    items.push_back(field(QStringLiteral("balance"), 6, fmNumber, balance.text(), Field, true));
    items.push_back(text(QStringLiteral(". We will call you at "), Normal, true));
    items.push_back(field(QStringLiteral("phone"), 24, fmString,
                          stringParams(QStringLiteral("(000) 000-0000")), Field, true));
    items.push_back(text(QStringLiteral(" if anything changes."), Normal, true));
    items.push_back(text(QString(), Normal));
    items.push_back(text(QStringLiteral("Yours sincerely,"), Normal));
    items.push_back(text(QStringLiteral("The Vantero team"), Normal));
    items.push_back(text(QString(), Normal));
    items.push_back(text(QStringLiteral("Customer number:"), Small));
    // Bars are drawn from the customer column as Code 128 B, with a 2-pixel narrowest element, a
    // wide-to-narrow ratio of 2 and a height of 40.
    TBarcodeFormatParams code;
    code.typ = bcCode128B;
    code.modul = 2;
    code.ratio = 2;
    code.height = 40;
    code.textPosition = 5; // below, centred
    code.fontName = QStringLiteral("Liberation Sans");
    code.fontSize = 8;
    TFieldDBTag definition;
    definition.build(QStringLiteral("customer"), 24, fmBarcode, code.text(QLocale::c()));
    TFieldTag tag;
    // The barcode is the letter's last field: the next letter is for the next person.
    tag.build(tkDataField, 1, definition.text(), raReadAfter);
    // The barcode field is a picture item rather than text: a white 160 by 40 PNG that carries the
    // data-field tag.
    QImage placeholder(160, 40, QImage::Format_RGB32);
    placeholder.fill(Qt::white);
    TItem barcode = TItem::pictureItem(TGraphic::fromImage(placeholder, "png"));
    barcode.tag = tag.text();
    items.push_back(barcode);

    // 25 mm margins all round, with the footer text placed 12 mm from the page edge.
    TPageSettings page;
    page.paperCode = 1;
    page.topMarginMM = 25;
    page.bottomMarginMM = 25;
    page.leftMarginMM = 25;
    page.rightMarginMM = 25;
    page.footerYMM = 12;
    page.footerText = QStringLiteral("Vantero Supplies - an example letter");
    storePageKeys(d.properties, page);
    // The letter takes only the people of one state, named by the :State parameter.
    bindToSource(d, database, QStringLiteral("SELECT * FROM \"people\" WHERE \"state\" = :State "));
    // OR is stored under the template's Parms key, alongside the :State query.
    d.properties.set(TemplateKey::Parms, QStringLiteral("OR"));
    return d;
}

bool makeDatabase(const QString &csvPath, const QString &database)
{
    QFile csv(csvPath);
    if (!csv.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "mkexamples: cannot read %s\n", qPrintable(csvPath));
        return false;
    }
    // Starting from a fresh file lets a rerun succeed, since CREATE TABLE fails when people
    // already exists.
    QFile::remove(database);
    bool ok = true;
    {
        // The connection is given a name so that it can be removed afterwards; db and q live in
        // this block so they are destroyed before removeDatabase, which requires that no query or
        // handle still uses the connection.
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("examples"));
        db.setDatabaseName(database);
        // The steps chain through ok: a failed open skips the table creation and the loop, and a
        // failed insert ends the loop.
        ok = db.open();
        QSqlQuery q(db);
        // Declared types keep zip codes and phone numbers as text, leading zeros and all.
        ok = ok && q.exec(QStringLiteral(
                       "CREATE TABLE people (id INTEGER, first TEXT, last TEXT, street TEXT, "
                       "city TEXT, state TEXT, zip TEXT, phone TEXT, customer TEXT, balance REAL, "
                       "since DATE)"));
        // All inserts share one transaction rather than committing row by row.
        db.transaction();
        QTextStream in(&csv);
        in.readLine(); // the header
        // The file is ours: plain fields, no quoting, no commas inside a field.
        while (ok && !in.atEnd()) {
            const QStringList f = in.readLine().split(u',');
            // Lines without exactly 11 fields, blank ones included, are skipped without a message.
            if (f.size() != 11)
                continue;
            q.prepare(
                QStringLiteral("INSERT INTO people VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
            // id is bound as an integer and balance as a double; fields 1 to 8 and the date are
            // bound as text.
            q.addBindValue(f[0].toInt());
            for (int i = 1; i <= 8; ++i)
                q.addBindValue(f[i]);
            q.addBindValue(f[9].toDouble());
            q.addBindValue(f[10]);
            ok = q.exec();
        }
        if (!ok)
            std::fprintf(stderr, "mkexamples: %s\n", qPrintable(q.lastError().text()));
        // The commit runs even after a failure, so rows inserted before the failing one stay in
        // the file, but ok is false and main exits with status 1.
        db.commit();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("examples"));
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: mkexamples PEOPLE.csv OUTDIR\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[2]));
    // The output folder is created, parents included, before the database is written into it.
    QDir().mkpath(out.path());
    const QString database = out.absoluteFilePath(QStringLiteral("people.db"));
    // The database is built first because both templates store its absolute path in their
    // connection strings.
    if (!makeDatabase(QString::fromLocal8Bit(argv[1]), database))
        return 1;
    // One exception ends both saves: if the label sheet fails, the letter is not written.
    try {
        saveDocumentFile(addressLabels(database),
                         out.absoluteFilePath(QStringLiteral("address-labels.vnt")));
        saveDocumentFile(letter(database), out.absoluteFilePath(QStringLiteral("letter.vnt")));
    } catch (const Exception &error) {
        std::fprintf(stderr, "mkexamples: %s\n", qPrintable(error.message()));
        return 1;
    }
    return 0;
}
