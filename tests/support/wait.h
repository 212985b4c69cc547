#pragma once

#include <functional>
#include <string>

// Waits for something that happens in folder (a program that records itself, a script that
// leaves a mark): done is asked at once, and again each time the system reports a change of a
// file there, until it says yes or timeoutMs pass without it. No fixed pause: on a fast machine
// it returns as soon as the thing is there, on a slow one it waits for it.
bool WaitUntil(const std::u16string &folder, const std::function<bool()> &done,
               unsigned timeoutMs = 20000);
