#pragma once

#include <windows.h>

// Hands msg to the keyboard handling of window's controls (Tab, Enter, Escape) or dispatches it.
void HandleMessage(HWND window, MSG &msg);

// Runs until the program is to end; gives the exit code.
int RunMessageLoop(HWND window);

// Runs while window, a modal one, is open and not done; an end of the program asked for
// meanwhile is passed on to the loop outside.
void RunModalLoop(HWND window, const bool &done);
