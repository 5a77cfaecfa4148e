#include "TfrmFields.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

namespace {
// The narrowest the window gets, in average characters.
constexpr int MinimumChars = 12;
} // namespace

TfrmFields::TfrmFields(QWidget *parent) : QWidget(parent, Qt::Popup)
{
    setObjectName(QStringLiteral("frmFields"));
    lbFields = new QListWidget(this);
    lbFields->setObjectName(QStringLiteral("lbFields"));
    lbFields->setToolTip(tr("Click to insert or anywhere else to cancel"));
    lbFields->setSelectionMode(QAbstractItemView::SingleSelection);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lbFields);
    lbFields->installEventFilter(this);
    // A scroll area asks for room for its scroll bars however few its rows: one row is enough.
    lbFields->setMinimumSize(1, 1);
    resize(sizeForEntries(screenSize()));
    connect(lbFields, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem *> selected = lbFields->selectedItems();
        if (selected.isEmpty() || !isVisible())
            return;
        Choice = selected.first()->text();
        ChoiceData = selected.first()->data(Qt::UserRole).toInt();
        close();
    });
}

bool TfrmFields::eventFilter(QObject *watched, QEvent *event)
{
    // The list gets a current entry with the focus; the first Down in a freshly opened list
    // still takes the first entry, not the one below it.
    if (watched == lbFields && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Down &&
        lbFields->selectedItems().isEmpty() && lbFields->count() > 0) {
        lbFields->setCurrentRow(0);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmFields::SetItems(const QList<TEntry> &entries)
{
    ClearItems();
    for (const TEntry &entry : entries) {
        auto *item = new QListWidgetItem(entry.text, lbFields);
        item->setData(Qt::UserRole, entry.data);
    }
    resize(sizeForEntries(screenSize()));
}

void TfrmFields::ClearItems()
{
    const QSignalBlocker quiet(lbFields);
    lbFields->clear();
    resize(sizeForEntries(screenSize()));
}

int TfrmFields::count() const
{
    return lbFields->count();
}

void TfrmFields::setCloseNotification(std::function<void()> notification)
{
    m_closeNotification = std::move(notification);
}

QPoint TfrmFields::placement(const QRect &button, const QSize &window, const QSize &screen)
{
    // The rectangle's right and bottom are those of the edges, one past the last pixel.
    const int right = button.left() + button.width();
    const int bottom = button.top() + button.height();
    int top = bottom;
    if (screen.height() < top + window.height())
        top = button.top() - window.height();
    if (top < 0)
        top = 0;
    int left = button.left();
    if (screen.width() < left + window.width())
        left = right - window.width();
    if (left < 0)
        left = 0;
    return QPoint(left, top);
}

QSize TfrmFields::screenSize()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(1 << 20, 1 << 20);
}

QSize TfrmFields::sizeForEntries(const QSize &screen) const
{
    const int frame = 2 * lbFields->frameWidth();
    const int rowHeight =
        lbFields->count() > 0 ? lbFields->sizeHintForRow(0) : lbFields->fontMetrics().height() + 2;
    // An empty list still shows one row, as something to click away.
    const int rows = qMax(1, lbFields->count());
    int height = rows * rowHeight + frame;
    int width = (lbFields->count() > 0 ? lbFields->sizeHintForColumn(0) : 0) + frame;
    const int maxHeight = qMax(rowHeight + frame, screen.height() / 2);
    if (height > maxHeight) {
        height = maxHeight - (maxHeight - frame) % rowHeight;
        width += lbFields->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, lbFields);
    }
    // Never narrower than a short word list reads well in, never wider than the screen.
    width = qBound(lbFields->fontMetrics().averageCharWidth() * MinimumChars, width,
                   qMax(1, screen.width()));
    return QSize(width, height);
}

void TfrmFields::ShowUnder(QWidget *button)
{
    const QRect rect(button->mapToGlobal(QPoint(0, 0)), button->size());
    const QSize size = screenSize();
    resize(sizeForEntries(size));
    move(placement(rect, frameSize(), size));
    show();
}

void TfrmFields::showEvent(QShowEvent *event)
{
    {
        const QSignalBlocker quiet(lbFields);
        lbFields->clearSelection();
        lbFields->setCurrentItem(nullptr);
    }
    Choice.clear();
    ChoiceData = 0;
    QWidget::showEvent(event);
    activateWindow();
    lbFields->setFocus();
}

void TfrmFields::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // The notification is taken off before it runs, so that it runs once per showing.
    const std::function<void()> notification = std::move(m_closeNotification);
    m_closeNotification = nullptr;
    if (notification)
        notification();
}
