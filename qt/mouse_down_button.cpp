#include "qt/mouse_down_button.h"

#include <QGuiApplication>
#include <QMouseEvent>

void MouseDownButton::mousePressEvent(QMouseEvent *event)
{
    QPushButton::mousePressEvent(event);
    event->accept();
    emit mouseDown(event->button());
    // A message box opened meanwhile took the release with it; don't leave the button stuck down.
    if (isDown() && !(QGuiApplication::mouseButtons() & Qt::LeftButton))
        setDown(false);
}
