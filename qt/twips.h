#pragma once

#include <QRect>

#include "form/window_table.h"

// Window layouts are given in twips: 15 to a device-independent pixel, which Qt scales for the
// screen.
constexpr int Px(int twips)
{
    return (twips + 7) / 15;
}

inline QRect PxRect(const TwipsRect &place)
{
    return QRect(Px(place.left), Px(place.top), Px(place.width), Px(place.height));
}
