#pragma once

#include <string>

namespace platform
{

// The system's text for an errno value ("Permission denied").
std::u16string ErrorText(int error);

}  // namespace platform
