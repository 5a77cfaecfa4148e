#pragma once

#include <QObject>

class QSpacerItem;
class QWidget;

// Keeps a window at least as wide as its title bar needs. Window managers cut a title that does
// not fit ("Connect to...e — Vantero") and the bar is only as wide as the window, so a small
// dialog with a long title loses the words that say what it is for. The width follows every
// change of the title.
class TTitleFit : public QObject
{
    Q_OBJECT
public:
    // Watches window for as long as it lives.
    static void apply(QWidget *window);
    // The width window needs for its title: the title as the bar shows it (with the program's
    // name after it), in the title bar's bold font, and room for the bar's icon and buttons.
    static int titleWidth(const QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit TTitleFit(QWidget *window);
    void update();

    QWidget *m_window;
    // A layout that fixes the window's size to its own would undo a minimum width set on the
    // window, so the width stands in the layout as an empty item of that width.
    QSpacerItem *m_strut = nullptr;
};
