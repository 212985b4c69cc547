#pragma once

#include <QPushButton>

// A push button that acts when a mouse button goes down on it, whichever button it is. Clicks
// and the keyboard (Space, Enter) run nothing.
class MouseDownButton final : public QPushButton
{
    Q_OBJECT

public:
    using QPushButton::QPushButton;

signals:
    void mouseDown(Qt::MouseButton button);

protected:
    void mousePressEvent(QMouseEvent *event) override;
};
