#pragma once

#include <string>

namespace platform
{

// Separates the parts of a path.
extern const char16_t PathSeparator;

// The full path of the folder that holds the running program, without a trailing separator.
std::u16string AppFolder();

}  // namespace platform
