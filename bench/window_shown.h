#pragma once

#include <QCoreApplication>
#include <QWidget>
#include <QWindow>

// Returns once widget's window is exposed and has been painted.
inline void WaitUntilShown(QWidget &widget)
{
    while (!widget.windowHandle() || !widget.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    widget.repaint();
    QCoreApplication::processEvents();
}
