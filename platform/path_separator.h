#pragma once

namespace platform
{

// Separates the parts of a path: "/" on Linux, "\" on Windows.
extern const char16_t PathSeparator;

}  // namespace platform
