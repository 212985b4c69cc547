#include "text/file_name_text.h"

#include <cstdint>
#include <cstring>

#include "text/utf16.h"
#include "text/utf8.h"

std::u16string DecodeFileName(std::string_view bytes)
{
    std::u16string text;
    DecodeFileName(bytes, text);
    return text;
}

void DecodeFileName(std::string_view bytes, std::u16string &text)
{
    // Never more code units than bytes: write straight into a buffer of that size.
    if (text.size() < bytes.size())
        text.resize(bytes.size());
    char16_t *out = text.data();
    std::size_t at = 0;
    while (at < bytes.size())
    {
        // Names are mostly ASCII: eight bytes at a time while none has its high bit set.
        std::uint64_t word;
        while (at + 8 <= bytes.size() &&
               (std::memcpy(&word, bytes.data() + at, 8), (word & 0x8080808080808080u) == 0))
        {
            for (int k = 0; k < 8; ++k)
                out[k] = char16_t(static_cast<unsigned char>(bytes[at + std::size_t(k)]));
            out += 8;
            at += 8;
        }
        if (at == bytes.size())
            break;
        const auto b = static_cast<unsigned char>(bytes[at]);
        if (b < 0x80)
        {
            *out++ = char16_t(b);
            ++at;
            continue;
        }
        char32_t c = 0;
        if (const std::size_t length = Utf8SequenceAt(bytes, at, &c))
        {
            if (c < 0x10000)
            {
                *out++ = char16_t(c);
            }
            else
            {
                c -= 0x10000;
                *out++ = char16_t(0xD800 + (c >> 10));
                *out++ = char16_t(0xDC00 + (c & 0x3FF));
            }
            at += length;
        }
        else
        {
            *out++ = char16_t(0xDC00 + b);
            ++at;
        }
    }
    text.resize(std::size_t(out - text.data()));
}

std::string EncodeFileName(std::u16string_view text)
{
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t at = 0; at < text.size();)
    {
        std::size_t units = 1;
        const char32_t c = CodePointAt(text, at, &units);
        at += units;
        if (c >= 0xDC80 && c <= 0xDCFF)
            bytes.push_back(char(c - 0xDC00));  // an escaped byte goes back as itself
        else
            AppendUtf8(bytes, c);  // any other lone surrogate as if it were a code point (WTF-8)
    }
    return bytes;
}
