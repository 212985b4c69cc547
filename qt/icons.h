#pragma once

#include <QIcon>

// The program's icon (a cartridge, 32 x 32), for its windows.
QIcon ProgramIcon();
