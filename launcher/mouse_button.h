#pragma once

// The mouse buttons as the launcher's handlers tell them apart.
enum class MouseButton
{
    Left = 1,
    Right = 2,
    Middle = 4,
    Other = 0,  // the side buttons some mice have
};
