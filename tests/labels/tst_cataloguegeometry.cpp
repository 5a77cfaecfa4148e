// Every sheet of the delivered catalogue, chosen in the labels dialog in either unit, saved
// with the template's page keys and merged to PDF: each label lands where its maker puts it.
// Positions are read from the PDF with pdftotext, never computed from our own numbers.

#include "AnsweringPrompts.h"
#include "DocumentOps.h"
#include "GridPreview.h"
#include "LabelCatalogue.h"
#include "PdfWords.h"
#include "PrintJob.h"
#include "TemplateKeys.h"
#include "TextDocumentConverter.h"
#include "TfrmLabel.h"

#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QPageSize>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <memory>

namespace {

TCatalogueFiles deliveredCatalogue(const QTemporaryDir &dir)
{
    return {dir.filePath(QStringLiteral("userlbls.ini")), QStringLiteral(VANTERO_LABELS_INI)};
}

// Every paper the catalogue names, so that choosing a sheet selects its own.
QList<TPaper> cataloguePapers(const TLabelCatalogue &catalogue)
{
    QList<TPaper> papers;
    QSet<int> codes;
    for (int i = 0; i < int(catalogue.entries().size()); ++i) {
        const auto fields = catalogue.entryFields(i);
        if (!fields)
            continue;
        const int code = fields->at(1).toInt();
        if (!codes.contains(code) && QPageSize::id(code) != QPageSize::Custom) {
            codes.insert(code);
            papers.append({QPageSize::name(QPageSize::id(code)), code});
        }
    }
    return papers;
}

} // namespace

class TestCatalogueGeometry : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void labelsWhereTheMakerPutsThem_data();
    void labelsWhereTheMakerPutsThem();

private:
    QTemporaryDir m_dir;
    std::unique_ptr<TLabelCatalogue> m_catalogue;
};

void TestCatalogueGeometry::initTestCase()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is needed to read positions from the PDF");
    new TAnsweringPrompts; // no message box may wait for a click
    m_catalogue = std::make_unique<TLabelCatalogue>(deliveredCatalogue(m_dir));
    QVERIFY(m_catalogue->load().isEmpty());
    QVERIFY(!m_catalogue->entries().empty());
}

void TestCatalogueGeometry::labelsWhereTheMakerPutsThem_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<bool>("inches");
    TLabelCatalogue catalogue(deliveredCatalogue(m_dir));
    catalogue.load();
    for (int i = 0; i < int(catalogue.entries().size()); ++i) {
        for (const bool inches : {false, true}) {
            QTest::addRow("%s, %s", qPrintable(catalogue.entries()[size_t(i)].name),
                          inches ? "inches" : "mm")
                << i << inches;
        }
    }
}

void TestCatalogueGeometry::labelsWhereTheMakerPutsThem()
{
    QFETCH(int, entry);
    QFETCH(bool, inches);
    const auto fields = m_catalogue->entryFields(entry);
    QVERIFY(fields);
    const TLabelSheet sheet = TLabelSheet::fromFields(*fields);
    const int rows = sheet.rows.toInt();
    const int columns = sheet.columns.toInt();

    // The user picks the sheet in the labels dialog, working in the unit of the row.
    QTextEdit editor;
    modelToTextDocument(TDocument::makeEmpty(), *editor.document());
    bool unitsInInches = inches;
    TPageSettings start;
    TfrmLabel dialog(deliveredCatalogue(m_dir), start, unitsInInches);
    TScreenResolution::set(96);
    dialog.setPapers(cataloguePapers(*m_catalogue));
    QVERIFY(dialog.PrepareLabels(&editor, start.topMarginMM, start.leftMarginMM));
    auto *list = dialog.findChild<QComboBox *>(QStringLiteral("cbLabelsBuilt"));
    list->setCurrentIndex(entry + 1);
    emit list->activated(entry + 1);
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("OkBtn")), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));

    // Saved and opened again: the page keys carry the margins.
    TPropertyList keys;
    storePageKeys(keys, dialog.pageSettings());
    TPageSettings page;
    applyPageKeys(keys, page);
    QCOMPARE(page.paperCode, sheet.paperCode);
    QCOMPARE(page.customPaperMM, sheet.customPaperMM); // a roll label's page of its own
    QCOMPARE(page.landscape, sheet.orientation == 1);

    TDocument document = textDocumentToModel(*editor.document());
    const int grid = findLabelGrid(document.body);
    QVERIFY(grid >= 0);
    TTable &table = *document.body.items[size_t(grid)].table;
    QCOMPARE(table.rowCount(), rows);
    QCOMPARE(table.columnCount(), columns);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            TContainer &label = table.cell(r, c)->content;
            label.items.clear();
            label.items.push_back(
                TItem::textItem(QStringLiteral("R%1C%2").arg(r + 1).arg(c + 1), 0));
        }
    }
    const QString path = m_dir.filePath(QStringLiteral("sheet.pdf"));
    TDocumentCopies copies(document);
    TPrintJob job(copies, page, TPrintOptions{});
    job.writePdf(path, QString());

    QHash<QString, fixture::Word> words;
    for (const fixture::Word &word : fixture::pdfWords(path))
        words.insert(word.text, word);
    QCOMPARE(fixture::pdfPages(path), 1);
    // A word starts at its label's corner plus the padding: pdftotext puts a word's left edge
    // at the first glyph's origin and its top at the line's top.
    double worst = 0;
    QString where;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const QString name = QStringLiteral("R%1C%2").arg(r + 1).arg(c + 1);
            QVERIFY2(words.contains(name), qPrintable(name + QStringLiteral(" is not printed")));
            const fixture::Word &word = words[name];
            const double left = sheet.pageLeft + c * (sheet.labelWidth + sheet.hDistance);
            const double top = sheet.pageTop + r * (sheet.labelHeight + sheet.vDistance);
            const double dx = fixture::ptToMM(word.xMin) - sheet.padding - left;
            const double dy = fixture::ptToMM(word.yMin) - sheet.padding - top;
            for (const double d : {dx, dy}) {
                if (qAbs(d) > qAbs(worst)) {
                    worst = d;
                    where = QStringLiteral("%1 off by %2 mm across, %3 mm down")
                                .arg(name)
                                .arg(dx, 0, 'f', 3)
                                .arg(dy, 0, 'f', 3);
                }
            }
        }
    }
    QVERIFY2(qAbs(worst) < 0.1, qPrintable(where));
}

QTEST_MAIN(TestCatalogueGeometry)
#include "tst_cataloguegeometry.moc"
