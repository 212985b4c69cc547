#include "platform/file_name_text.h"

#include <cstdint>
#include <cstring>

namespace platform
{
namespace
{

bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// The length of the valid UTF-8 sequence at bytes[at], and its code point; 0 when none starts
// there. Overlong forms, surrogates and code points beyond U+10FFFF are not valid.
std::size_t validSequence(std::string_view bytes, std::size_t at, char32_t *c)
{
    const auto b0 = static_cast<unsigned char>(bytes[at]);
    std::size_t length;
    char32_t min;
    if (b0 >= 0xC2 && b0 <= 0xDF)
        length = 2, min = 0x80, *c = b0 & 0x1F;
    else if (b0 >= 0xE0 && b0 <= 0xEF)
        length = 3, min = 0x800, *c = b0 & 0x0F;
    else if (b0 >= 0xF0 && b0 <= 0xF4)
        length = 4, min = 0x10000, *c = b0 & 0x07;
    else
        return 0;
    if (bytes.size() - at < length)
        return 0;
    for (std::size_t k = 1; k < length; ++k)
    {
        const auto b = static_cast<unsigned char>(bytes[at + k]);
        if (!isContinuation(b))
            return 0;
        *c = (*c << 6) | (b & 0x3F);
    }
    if (*c < min || *c > 0x10FFFF || (*c >= 0xD800 && *c <= 0xDFFF))
        return 0;
    return length;
}

}  // namespace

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
        if (const std::size_t length = validSequence(bytes, at, &c))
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
    for (std::size_t at = 0; at < text.size(); ++at)
    {
        char32_t c = text[at];
        if (c >= 0xD800 && c <= 0xDBFF && at + 1 < text.size() && text[at + 1] >= 0xDC00 &&
            text[at + 1] <= 0xDFFF)
        {
            c = 0x10000 + ((c - 0xD800) << 10) + (char32_t(text[at + 1]) - 0xDC00);
            ++at;
        }
        else if (c >= 0xDC80 && c <= 0xDCFF)
        {
            bytes.push_back(char(c - 0xDC00));  // an escaped byte goes back as itself
            continue;
        }
        // Any other lone surrogate is written as if it were a code point, as WTF-8 does.
        if (c < 0x80)
        {
            bytes.push_back(char(c));
        }
        else if (c < 0x800)
        {
            bytes.push_back(char(0xC0 | (c >> 6)));
            bytes.push_back(char(0x80 | (c & 0x3F)));
        }
        else if (c < 0x10000)
        {
            bytes.push_back(char(0xE0 | (c >> 12)));
            bytes.push_back(char(0x80 | ((c >> 6) & 0x3F)));
            bytes.push_back(char(0x80 | (c & 0x3F)));
        }
        else
        {
            bytes.push_back(char(0xF0 | (c >> 18)));
            bytes.push_back(char(0x80 | ((c >> 12) & 0x3F)));
            bytes.push_back(char(0x80 | ((c >> 6) & 0x3F)));
            bytes.push_back(char(0x80 | (c & 0x3F)));
        }
    }
    return bytes;
}

}  // namespace platform
