// Save, load and editor conversion of two templates: a label sheet of 3 x 10 labels with 60
// fields and two pictures, and a letter of about 50 pages. Prints the median of repeated runs.

#include "DocumentFile.h"
#include "DocumentFixture.h"
#include "TextDocumentConverter.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextDocument>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

TDocument labelSheet()
{
    using namespace fixture;
    TDocument d = TDocument::makeEmpty();
    // Copies text style 0 and marks only the copy as protected, so style 0 stays as it was and the
    // template also carries a protected style.
    d.styles.textStyles.push_back(d.styles.textStyles[0]);
    d.styles.textStyles.back().protection = rvprModifyProtect | rvprConcateProtect;
    d.body.items.clear();
    TItem logo = TItem::pictureItem(picture("png", Qt::darkBlue, {300, 120}));
    logo.tag = fieldTag(QStringLiteral("Logo"), 15, fmImage, TTagImageFmt{}.text());
    TTable grid;
    grid.cellPadding = 0;
    grid.cellHSpacing = 7.2;
    grid.cellVSpacing = 0;
    // Thirty label cells, 10 rows of 3, each holding a Name field and a Street field.
    for (int r = 0; r < 10; ++r) {
        std::vector<std::optional<TCell>> row;
        for (int c = 0; c < 3; ++c) {
            TCell label;
            label.bestWidth = 189;
            label.bestHeight = 72;
            label.content.items.push_back(
                text(QStringLiteral("Name"), 2, false, false,
                     fieldTag(QStringLiteral("Name"), 1, fmString, QStringLiteral(";;"))));
            label.content.items.push_back(
                text(QStringLiteral("Street"), 2, false, false,
                     fieldTag(QStringLiteral("Street"), 1, fmString, QStringLiteral(";;"), 1,
                              c == 2 ? raReadAfter : raNone)));
            row.push_back(label);
        }
        grid.rows.push_back(row);
    }
    TLabelGridList layout;
    layout.rows = 10;
    layout.columns = 3;
    // The label sizes and spacing are in the layout's own units, not in the cell sizes' units.
    layout.labelHeight = 25400;
    layout.labelWidth = 66675;
    layout.horizontalSpacing = 3175;
    TItem gridItem = fixture::labelGridItem(grid, layout);
    d.body.items.push_back(gridItem);
    d.body.items.push_back(logo);
    d.body.items.push_back(TItem::pictureItem(picture("jpeg", Qt::darkGreen, {400, 400})));
    // The JPEG picture is marked sameAsPrev, so it follows the PNG logo instead of starting its
    // own paragraph.
    d.body.items.back().sameAsPrev = true;
    return d;
}

TDocument letter()
{
    using namespace fixture;
    TDocument d = TDocument::makeEmpty();
    d.body.items.clear();
    const QString sentence = QStringLiteral(
        "We are pleased to confirm the order placed on your account, and we will ship the goods "
        "to the address we hold for you within the next few working days. ");
    // 400 rounds of three items make 1,200 items; the field and the closing sentence are
    // sameAsPrev, so each round is one paragraph.
    for (int p = 0; p < 400; ++p) {
        d.body.items.push_back(text(sentence + sentence, 0));
        d.body.items.push_back(text(QStringLiteral("Customer"), 0, true, false,
                                    fieldTag(QStringLiteral("Customer"), 1, fmString, QString())));
        d.body.items.push_back(text(sentence, 0, true));
    }
    return d;
}

// Needs runs of at least 1: an empty list would make the final index read past the end.
double medianMs(int runs, const std::function<void()> &work)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(times.begin(), times.end());
    // With 21 runs the sorted index is 10, the middle value, so one slow run caused by a cache
    // miss or a page fault does not change the result.
    return times[times.size() / 2];
}

void measure(const char *name, const TDocument &document, const QString &path)
{
    const int runs = 21;
    // Serialised once, only to print the size of the saved template.
    QByteArray bytes = documentToBytes(document);
    QTextDocument text;
    // Built once beforehand, so the "from editor" timing covers only the conversion back to the
    // model.
    modelToTextDocument(document, text);
    const double save = medianMs(runs, [&] { saveDocumentFile(document, path); });
    // Has to come after the save timing: it reads the file that the last save run left at the
    // path.
    const double load = medianMs(runs, [&] { (void)loadDocumentFile(path); });
    const double toEditor = medianMs(runs, [&] {
        QTextDocument t;
        modelToTextDocument(document, t);
    });
    const double fromEditor = medianMs(runs, [&] { (void)textDocumentToModel(text); });
    std::printf("%-12s %8lld bytes  save %7.2f ms  load %7.2f ms  to editor %7.2f ms  "
                "from editor %7.2f ms\n",
                name, static_cast<long long>(bytes.size()), save, load, toEditor, fromEditor);
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    // Holds both saved templates and deletes them when main returns.
    QTemporaryDir dir;
    std::printf(
        "template document, median of 21 runs (target for the label sheet: each under 20 ms)\n");
    measure("label sheet", labelSheet(), dir.filePath(QStringLiteral("labels.vnt")));
    measure("letter", letter(), dir.filePath(QStringLiteral("letter.vnt")));
    return 0;
}
