/*
 * Gives the shared path separator its value on Unix-like systems, as a forward slash.
 */
#include "platform/path_separator.h"

namespace platform
{

const char16_t PathSeparator = u'/';

}  // namespace platform
