#pragma once

#include <string>
#include <string_view>

namespace test_support
{

// UTF-16 as UTF-8 for messages; a surrogate without its other half as \uXXXX.
std::string Printable(std::u16string_view text);

}  // namespace test_support
