/*
 * Gives a window a minimum width that fits its title bar text plus room for the bar's icon and
 * buttons, and keeps that width current. apply attaches one watcher object as the window's child.
 * The watcher reacts to the window's title, polish, style and font events by recomputing the
 * width. In a vertical box layout the width becomes a zero-high spacer; otherwise it becomes the
 * window's minimum width, never below its minimum size hint.
 */
#include "TTitleFit.h"

#include <QApplication>
#include <QBoxLayout>
#include <QEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QStyle>
#include <QWidget>

void TTitleFit::apply(QWidget *window)
{
    // Only direct children are searched, so a second apply on the same window adds no second
    // watcher; the window owns the watcher.
    if (!window->findChild<TTitleFit *>(QString(), Qt::FindDirectChildrenOnly))
        new TTitleFit(window);
}

TTitleFit::TTitleFit(QWidget *window) : QObject(window), m_window(window)
{
    window->installEventFilter(this);
    // Runs once at once, so the width holds before any event arrives.
    update();
}

int TTitleFit::titleWidth(const QWidget *window)
{
    QString title = window->windowTitle();
    if (title.isEmpty())
        return 0;
    // The platform adds the program's display name to every title that does not hold it.
    const QString program = QGuiApplication::applicationDisplayName();
    if (!program.isEmpty() && !title.contains(program))
        title += QStringLiteral(" \u2014 ") + program;
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true); // most window managers draw titles bold
    // For example, a 200-pixel title with a 24-pixel bar needs 200 + 4 × 24 = 296.
    const int bar = qMax(window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window),
                         QFontMetrics(font).height());
    // The window icon and close, maximise and minimise buttons, each about as wide as the bar
    // is high.
    return QFontMetrics(font).horizontalAdvance(title) + 4 * bar;
}

bool TTitleFit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window &&
        (event->type() == QEvent::WindowTitleChange || event->type() == QEvent::Polish ||
         event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange))
        update();
    return QObject::eventFilter(watched, event);
}

void TTitleFit::update()
{
    const int width = titleWidth(m_window);
    auto *box = qobject_cast<QBoxLayout *>(m_window->layout());
    if (box && (box->direction() == QBoxLayout::TopToBottom ||
                box->direction() == QBoxLayout::BottomToTop)) {
        const QMargins margins = box->contentsMargins();
        // The spacer sits inside the margins, so 296 with 9-pixel side margins gives 278, never
        // negative.
        const int inner = qMax(0, width - margins.left() - margins.right());
        if (!m_strut) {
            m_strut = new QSpacerItem(inner, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
            // The layout owns the spacer; later calls only resize it.
            box->addSpacerItem(m_strut);
        } else {
            m_strut->changeSize(inner, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
        }
        // Makes the layout recompute its minimum size from the new spacer width.
        box->invalidate();
        return;
    }
    m_window->setMinimumWidth(qMax(m_window->minimumSizeHint().width(), width));
}
