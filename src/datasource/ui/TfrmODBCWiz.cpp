#include "TfrmODBCWiz.h"

#include "TTitleFit.h"
#include "ui_TfrmODBCWiz.h"

#include <QMouseEvent>
#include <QStyle>

namespace {
// The entry's result travels with its icon and its label, as the designed form kept it in
// each control's tag.
const char *const TagProperty = "tag";
} // namespace

TfrmODBCWiz::TfrmODBCWiz(QWidget *parent) : QDialog(parent), ui(new Ui::TfrmODBCWiz)
{
    ui->setupUi(this);
    TTitleFit::apply(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    const struct
    {
        QLabel *icon;
        QLabel *label;
        QStyle::StandardPixmap pixmap;
        Result result;
    } entries[] = {
        {ui->imgAccess, ui->lblAccess, QStyle::SP_DriveHDIcon, AccessDatabase},
        {ui->imgExcel, ui->lblExcel, QStyle::SP_FileDialogDetailedView, ExcelWorkbook},
        {ui->imgCsv, ui->lblCsv, QStyle::SP_DirIcon, CsvTextFiles},
        {ui->imgOther, ui->lblOther, QStyle::SP_DriveNetIcon, OtherDataSource},
        {ui->imgNone, ui->lblNone, QStyle::SP_DialogDiscardButton, NoDataSource},
    };
    for (const auto &entry : entries) {
        entry.icon->setPixmap(style()->standardIcon(entry.pixmap).pixmap(32, 32));
        QFont bold = entry.label->font();
        bold.setBold(true);
        entry.label->setFont(bold);
        for (QLabel *control : {entry.icon, entry.label}) {
            control->setProperty(TagProperty, int(entry.result));
            control->setCursor(Qt::PointingHandCursor);
            control->installEventFilter(this);
        }
    }
}

TfrmODBCWiz::~TfrmODBCWiz() = default;

QLabel *TfrmODBCWiz::entryLabel(Result result) const
{
    for (QLabel *label : {ui->lblAccess, ui->lblExcel, ui->lblCsv, ui->lblOther, ui->lblNone}) {
        if (label->property(TagProperty).toInt() == result)
            return label;
    }
    return nullptr;
}

bool TfrmODBCWiz::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        LabelClick(watched);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmODBCWiz::LabelClick(QObject *control)
{
    done(control->property(TagProperty).toInt());
}
