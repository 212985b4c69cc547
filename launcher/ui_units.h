#pragma once

#include <QFont>
#include <QRect>
#include <QWidget>

// Window layouts are given in twips: 15 to a device-independent pixel.
constexpr int Px(int twips)
{
    return (twips + 7) / 15;
}

inline QRect TwipsRect(int left, int top, int width, int height)
{
    return QRect(Px(left), Px(top), Px(width), Px(height));
}

// A child control with its object name (the name the launcher's code uses for it), the name a
// screen reader announces, and its place.
template <typename W>
W *MakeControl(QWidget *parent, const char *name, const QString &accessibleName, const QRect &rect)
{
    auto *widget = new W(parent);
    widget->setObjectName(QLatin1String(name));
    widget->setAccessibleName(accessibleName);
    widget->setGeometry(rect);
    return widget;
}

// "Tahoma", or the nearest installed sans-serif face.
QFont TahomaFont(qreal pointSize, bool bold = false);

// "Courier", or the nearest installed fixed-pitch face.
QFont CourierFont(qreal pointSize);
