#pragma once

#include <string>
#include <string_view>

namespace platform
{

// A key for text in the order of its code units, three bytes each, none of them zero, ended by
// a zero byte as the collators' keys are: for a text the collator makes no key of (ICU without
// its data, a text Windows refuses).
inline void AppendCodeUnitKey(std::u16string_view text, std::string &key)
{
    for (const char16_t c : text)
        key += {char(1 + (c >> 14)), char(1 + ((c >> 7) & 0x7F)), char(1 + (c & 0x7F))};
    key.push_back('\0');
}

}  // namespace platform
