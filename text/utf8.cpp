/*
 * Converts between UTF-8 bytes and code points: Utf8SequenceAt checks and decodes one sequence,
 * AppendUtf8 encodes one code point, and FromUtf8 walks the bytes through the first, appending
 * each code point as UTF-16 and U+FFFD for each byte that starts no valid sequence, then moving on
 * one byte.
 */
#include "text/utf8.h"

#include "text/utf16.h"

std::size_t Utf8SequenceAt(std::string_view bytes, std::size_t at, char32_t *c)
{
    const auto b0 = static_cast<unsigned char>(bytes[at]);
    std::size_t length;
    char32_t least;
    if (b0 < 0x80)
    {
        *c = b0;
        return 1;
    }
    // The lead byte gives the length, the least code point that length may hold, and its own
    // payload bits; C0, C1 and F5..FF lead nothing.
    if (b0 >= 0xC2 && b0 <= 0xDF)
        length = 2, least = 0x80, *c = b0 & 0x1F;
    else if (b0 >= 0xE0 && b0 <= 0xEF)
        length = 3, least = 0x800, *c = b0 & 0x0F;
    else if (b0 >= 0xF0 && b0 <= 0xF4)
        length = 4, least = 0x10000, *c = b0 & 0x07;
    else
        return 0;
    // A sequence cut off by the end of bytes is not valid.
    if (bytes.size() - at < length)
        return 0;
    for (std::size_t k = 1; k < length; ++k)
    {
        const auto b = static_cast<unsigned char>(bytes[at + k]);
        if ((b & 0xC0) != 0x80)
            return 0;
        *c = (*c << 6) | (b & 0x3F);
    }
    // Rejects overlong forms: E0 80 80 decodes to 0, below 0x800; also surrogates and values past
    // U+10FFFF.
    if (*c < least || *c > 0x10FFFF || (*c >= 0xD800 && *c <= 0xDFFF))
        return 0;
    return length;
}

void AppendUtf8(std::string &bytes, char32_t c)
{
    // No check is made: a lone surrogate is written in three bytes like any other value below
    // 0x10000.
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

std::u16string FromUtf8(std::string_view bytes)
{
    std::u16string text;
    text.reserve(bytes.size());
    for (std::size_t at = 0; at < bytes.size();)
    {
        char32_t c = 0;
        if (const std::size_t length = Utf8SequenceAt(bytes, at, &c))
        {
            AppendCodePoint(text, c);
            at += length;
        }
        else
        {
            text.push_back(u'\uFFFD');
            ++at;
        }
    }
    return text;
}
