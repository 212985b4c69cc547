#pragma once

#include <span>

#include <QFont>
#include <QRect>
#include <QWidget>

#include "launcher/form_layout.h"

// Window layouts are given in twips: 15 to a device-independent pixel.
constexpr int Px(int twips)
{
    return (twips + 7) / 15;
}

inline QRect PxRect(const TwipsRect &place)
{
    return QRect(Px(place.left), Px(place.top), Px(place.width), Px(place.height));
}

// The font a layout asks for, or the nearest installed face of its kind: a fixed-pitch one for
// the game list, whose columns need it.
QFont FontFor(const FontSpec &wanted);

// Sets the Tab order of window's controls to the order of names, and gives the first the focus.
void ApplyTabOrder(QWidget *window, std::span<const char *const> names);

// A child control with its object name (the name the launcher's code uses for it), its place
// and its font.
template <typename W>
W *MakeControl(QWidget *parent, const ControlSpec &wanted)
{
    auto *widget = new W(parent);
    widget->setObjectName(QLatin1String(wanted.name));
    widget->setGeometry(PxRect(wanted.place));
    widget->setFont(FontFor(wanted.font));
    return widget;
}
