#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

// Returns once widget's window is exposed and has been painted for the first time. (Forcing a
// repaint on top would count a second paint that no program does.)
inline void WaitUntilShown(QWidget &widget)
{
    struct PaintSeen : QObject
    {
        bool seen = false;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                seen = true;
            return false;
        }
    } paint;
    widget.installEventFilter(&paint);
    while (!paint.seen || !widget.windowHandle() || !widget.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::processEvents();
    widget.removeEventFilter(&paint);
}
