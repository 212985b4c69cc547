#pragma once

#include <QFont>

#include "form/window_table.h"

// The font a table asks for, or the nearest installed face of its kind: a fixed-pitch one for
// the game list, whose columns need it.
QFont FontFor(const FontSpec &wanted);
