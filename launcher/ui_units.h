#pragma once

#include <QFont>
#include <QRect>
#include <QtMath>

// Window layouts are given in twips: 15 to a device-independent pixel.
constexpr int Px(int twips)
{
    return (twips + 7) / 15;
}

inline QRect TwipsRect(int left, int top, int width, int height)
{
    return QRect(Px(left), Px(top), Px(width), Px(height));
}

// "Tahoma", or the nearest installed sans-serif face.
QFont TahomaFont(qreal pointSize, bool bold = false);

// "Courier", or the nearest installed fixed-pitch face.
QFont CourierFont(qreal pointSize);
