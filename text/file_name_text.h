#pragma once

#include <string>
#include <string_view>

// File names on Linux are bytes, mostly but not always UTF-8: collections unpacked from old
// archives hold Latin-1 or CP437 names. Each byte that is not part of valid UTF-8 becomes a lone
// surrogate U+DC80..U+DCFF on the way in and the very same byte on the way out, so every name
// survives the round trip through the launcher's UTF-16 text exactly.
std::u16string DecodeFileName(std::string_view bytes);
// The same into text, reusing its room: for reading many names in a row.
void DecodeFileName(std::string_view bytes, std::u16string &text);
std::string EncodeFileName(std::u16string_view text);
