#include "qt/elided_label.h"

#include <QPainter>
#include <QStyle>

#include "qt/text_room.h"

void ElidedLabel::setText(const QString &text)
{
    QLabel::setText(text);
    setToolTip(text);
}

QSize ElidedLabel::minimumSizeHint() const
{
    const QMargins around = contentsMargins();
    return {QLabel::minimumSizeHint().width(),
            ReachOf(font()).height() + 2 * margin() + around.top() + around.bottom()};
}

void ElidedLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideMiddle, area.width());
    // The line is centred by all that its letters may reach, not by the font's line alone, so
    // that no mark is cut off at the top or the bottom.
    const int baseline = CentredBaseline(ReachOf(font()), area.top(), area.height());
    const int width = fontMetrics().horizontalAdvance(shown);
    const Qt::Alignment across = QStyle::visualAlignment(layoutDirection(), alignment());
    int left = area.left();
    if (across & Qt::AlignHCenter)
        left += (area.width() - width) / 2;
    else if (across & Qt::AlignRight)
        left = area.right() + 1 - width;
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    painter.drawText(QPoint(left, baseline), shown);
}
