// The floor of the merge benchmark's label cases: the same 3 x 10 US Letter address labels,
// three lines each, drawn with QPainter::drawText straight onto a QPdfWriter, with no template,
// no data source and no text layout. What the merge cannot beat, since it paints with the same
// toolkit; bench_merge prints its time beside this one's.
//   merge_floor RECORDS labels|barcode OUT.pdf
// prints "seconds pages". With "barcode" each label also gets the Code 128 B bars of its code,
// drawn as rectangles, below its lines.

#include "BarcodeEncoder.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include <cstdio>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: merge_floor RECORDS labels|barcode OUT.pdf\n");
        return 2;
    }
    const int records = QByteArray(argv[1]).toInt();
    const bool barcode = QByteArray(argv[2]) == "barcode";
    QElapsedTimer timer;
    timer.start();

    QPdfWriter writer(QString::fromLocal8Bit(argv[3]));
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    writer.setResolution(1200);
    QPainter painter(&writer);
    painter.setFont(QFont(QStringLiteral("Arial"), 10));
    painter.setPen(Qt::black);
    // In the writer's 1200-dpi pixels; a bar module is a 96-dpi pixel, as the merge's.
    const double inch = 1200;
    const double mm = inch / 25.4;
    const double module = inch / 96;
    const double line = painter.fontMetrics().lineSpacing();
    const double ascent = painter.fontMetrics().ascent();
    int pages = 0;
    for (int i = 0; i < records; ++i) {
        const int onPage = i % 30;
        if (onPage == 0 && pages++ > 0)
            writer.newPage();
        const double left = 5 * mm + (onPage % 3) * 2.75 * inch + 0.06 * inch;
        const double top = 13 * mm + (onPage / 3) * inch + 0.06 * inch;
        // The bench's records: first, last, street, city, zip, code.
        const QString lines[3] = {
            QStringLiteral("First%1 Last%1").arg(i),
            QStringLiteral("%1 Long Street Name").arg(i % 9000 + 10),
            QStringLiteral("%1 Springfield").arg(10000 + i % 89999, 5, 10, QLatin1Char('0'))};
        for (int l = 0; l < 3; ++l)
            painter.drawText(QPointF(left, top + ascent + l * line), lines[l]);
        if (barcode) {
            QString code = QStringLiteral("VT%1").arg(i, 7, 10, QLatin1Char('0'));
            QString printed;
            const QByteArray elements = encodeCode128(bcCode128B, code, printed, false, csmNone);
            double x = left;
            const double y = top + 3 * line;
            for (const char e : elements) {
                const double width = (e >= '5' ? e - '5' + 1 : e - '0' + 1) * module;
                if (e >= '5')
                    painter.fillRect(QRectF(x, y, width, 18 * module), Qt::black);
                x += width;
            }
        }
    }
    painter.end();
    std::printf("%.2f %d\n", timer.nsecsElapsed() / 1e9, pages);
    return 0;
}
