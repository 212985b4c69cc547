#pragma once

#include <string>

namespace platform
{

// The full path of the folder that holds the running program, without a trailing separator.
std::u16string AppFolder();

}  // namespace platform
