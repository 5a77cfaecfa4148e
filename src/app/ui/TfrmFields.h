#pragma once

#include <QWidget>

#include <functional>

class QListWidget;

// A drop-down list without a title bar: the field list and the action list of the main
// window. Taking an entry (a click, or moving onto it with the keyboard) closes it with that
// entry as its choice; clicking anywhere else closes it without one. It is hidden, never
// destroyed, between uses.
class TfrmFields : public QWidget
{
    Q_OBJECT
public:
    struct TEntry
    {
        QString text;
        int data = 0;
    };

    explicit TfrmFields(QWidget *parent = nullptr);

    void SetItems(const QList<TEntry> &entries);
    void ClearItems();
    int count() const;

    // Runs once, when the window closes next; set before each showing.
    void setCloseNotification(std::function<void()> notification);
    // Shows the window at the button (below it, or above it near the screen's bottom edge)
    // without making it modal.
    void ShowUnder(QWidget *button);
    // Where the window goes for a button's rectangle on a screen of the given size.
    static QPoint placement(const QRect &button, const QSize &window, const QSize &screen);
    // The window's size for its entries on a screen of the given size: every entry whole,
    // one under the other, up to half the screen's height, so that it fits above or below
    // any button; longer lists scroll.
    QSize sizeForEntries(const QSize &screen) const;

    // The text and number of the entry taken; empty and 0 when none was.
    QString Choice;
    int ChoiceData = 0;

    QListWidget *lbFields = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    static QSize screenSize();
    std::function<void()> m_closeNotification;
};
