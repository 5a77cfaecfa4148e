#pragma once

#include <QCheckBox>

// A check box whose caption wraps onto further lines within its width, where QCheckBox would
// cut it off.
class TWrapCheckBox : public QCheckBox
{
    Q_OBJECT
public:
    using QCheckBox::QCheckBox;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    QRect textRect() const;
};
