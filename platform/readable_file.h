#pragma once

#include <string_view>

#include "system/system_types.h"

namespace platform
{

// Whether the file at path can be opened to be read, as the desktop's opener will need it to be.
ReadableFile CheckReadable(std::u16string_view path);

}  // namespace platform
