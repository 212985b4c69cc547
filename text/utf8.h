#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// UTF-8, for what the launcher reads and writes as bytes: file names on Linux, the options file.

// The code point of the valid UTF-8 sequence at bytes[at] and its length in bytes; length 0 when
// none starts there. Overlong forms, surrogates and code points beyond U+10FFFF are not valid.
std::size_t Utf8SequenceAt(std::string_view bytes, std::size_t at, char32_t *c);

void AppendUtf8(std::string &bytes, char32_t c);

// Lenient, as a text editor is: bytes that are no UTF-8 read as U+FFFD.
std::u16string FromUtf8(std::string_view bytes);
