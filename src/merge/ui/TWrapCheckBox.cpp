#include "TWrapCheckBox.h"

#include <QStyleOptionButton>
#include <QStylePainter>

QRect TWrapCheckBox::textRect() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    const QRect indicator = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
    const int spacing = style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, this);
    return rect().adjusted(indicator.right() + 1 + spacing, 0, 0, 0);
}

QSize TWrapCheckBox::sizeHint() const
{
    const QRect text = fontMetrics().boundingRect(textRect(), Qt::TextWordWrap, this->text());
    return QSize(QCheckBox::sizeHint().width(),
                 qMax(QCheckBox::sizeHint().height(), text.height()));
}

void TWrapCheckBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QRect text = textRect();
    // The box stands level with the first line.
    QStyleOptionButton box = option;
    box.rect = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
    box.rect.moveTop(qMax(0, (fontMetrics().height() - box.rect.height()) / 2));
    painter.drawPrimitive(QStyle::PE_IndicatorCheckBox, box);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextShowMnemonic,
                     this->text());
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = fontMetrics().boundingRect(text, Qt::TextWordWrap, this->text());
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

bool TWrapCheckBox::hitButton(const QPoint &pos) const
{
    return rect().contains(pos);
}
