/*
 * Tests that file names decode from bytes to UTF-16 and encode back unchanged. Valid UTF-8 decodes
 * as itself, while each byte outside a valid sequence becomes the lone surrogate 0xDC00 plus that
 * byte, which encoding turns back into the byte. The edge rows also hold the result against
 * FromUtf8, which shows each such byte as U+FFFD, and, for valid sequences, against
 * Utf8SequenceAt, AppendCodePoint and AppendUtf8.
 */
#include "text/file_name_text.h"

#include <random>

#include "support/doctest_text.h"
#include "support/printable.h"
#include "text/utf16.h"
#include "text/utf8.h"

TEST_CASE("valid UTF-8 names decode as UTF-8")
{
    CHECK(DecodeFileName("Castle.sms") == u"Castle.sms");
    CHECK(DecodeFileName("\xC3\x96k\xC3\xB6 \xE6\x97\xA5 \xF0\x9F\x9A\x80.gg") ==
          u"\u00D6k\u00F6 \u65E5 \U0001F680.gg");
    CHECK(EncodeFileName(u"\u00D6k\u00F6 \u65E5 \U0001F680.gg") ==
          "\xC3\x96k\xC3\xB6 \xE6\x97\xA5 \xF0\x9F\x9A\x80.gg");
}

TEST_CASE("bytes that are no UTF-8 become lone surrogates, one each")
{
    struct Row
    {
        const char *what;
        std::string_view bytes;
        std::u16string_view text;
    };
    // Each bad byte maps to 0xDC00 plus its value: for example, byte 0xE9 becomes 0xDCE9, and
    // every byte of a rejected sequence is kept separately.
    const Row rows[] = {
        {"Latin-1 e acute", "Caf\xE9.sms", u"Caf\xDCE9.sms"},
        {"CP437 u umlaut", "M\x81nchen.gg", u"M\xDC81nchen.gg"},
        {"overlong slash", "\xC0\xAF", u"\xDCC0\xDCAF"},
        {"encoded surrogate", "\xED\xA0\x80", u"\xDCED\xDCA0\xDC80"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\xDCF4\xDC90\xDC80\xDC80"},
        {"cut short", "ab\xE6\x97", u"ab\xDCE6\xDC97"},
        {"lone continuation", "\x80x", u"\xDC80x"},
    };
    for (const Row &row : rows)
    {
        CAPTURE(row.what);
        CHECK(DecodeFileName(row.bytes) == row.text);
        CHECK(EncodeFileName(row.text) == row.bytes);
    }
}

TEST_CASE("every byte string survives the round trip")
{
    // The fixed seed makes any failing round repeat from run to run.
    std::mt19937 random(4711);
    for (int round = 0; round < 2000; ++round)
    {
        // Lengths run from 0 to 11, and about one byte in three is a continuation byte, so partial
        // and stray sequences turn up often.
        std::string bytes(random() % 12, '\0');
        for (char &b : bytes)
            b = char(random() % 3 == 0 ? 0x80 + random() % 0x80 : random() % 256);
        CAPTURE(round);
        CHECK(EncodeFileName(DecodeFileName(bytes)) == bytes);
    }
}

TEST_CASE("UTF-8 sequences at the edges of their lengths are read, those just beyond are not")
{
    struct Row
    {
        std::string_view bytes;
        char32_t code;  // 0: no valid sequence
    };
    const Row rows[] = {
        {"\x7F", 0x7F},
        {"\xC1\xBF", 0},  // U+007F, overlong
        {"\xC2\x80", 0x80},
        {"\xDF\xBF", 0x7FF},
        {"\xE0\x9F\xBF", 0},  // U+07FF, overlong
        {"\xE0\xA0\x80", 0x800},
        {"\xED\x9F\xBF", 0xD7FF},
        {"\xED\xA0\x80", 0},  // the surrogates
        {"\xED\xBF\xBF", 0},
        {"\xEE\x80\x80", 0xE000},
        {"\xEF\xBF\xBF", 0xFFFF},
        {"\xF0\x8F\xBF\xBF", 0},  // U+FFFF, overlong
        {"\xF0\x90\x80\x80", 0x10000},
        {"\xF4\x8F\xBF\xBF", 0x10FFFF},
        {"\xF4\x90\x80\x80", 0},  // beyond Unicode
        {"\xF5\x80\x80\x80", 0},
    };
    for (const Row &row : rows)
    {
        CAPTURE(test_support::Printable(DecodeFileName(row.bytes)));
        char32_t code = 0;
        // Utf8SequenceAt gives 0 for an invalid sequence; otherwise it gives the number of bytes
        // read and puts the code point in code.
        const std::size_t length = Utf8SequenceAt(row.bytes, 0, &code);
        if (row.code == 0)
        {
            CHECK(length == 0);
            // A name keeps each byte; a text shows each as the replacement character.
            std::u16string escaped;
            for (const char b : row.bytes)
                escaped.push_back(char16_t(0xDC00 + static_cast<unsigned char>(b)));
            CHECK(DecodeFileName(row.bytes) == escaped);
            // FromUtf8 replaces each byte of an invalid sequence, giving as many U+FFFD as there
            // are bytes.
            CHECK(FromUtf8(row.bytes) == std::u16string(row.bytes.size(), u'\uFFFD'));
        }
        else
        {
            CHECK(length == row.bytes.size());
            CHECK(code == row.code);
            std::u16string text;
            AppendCodePoint(text, row.code);
            CHECK(DecodeFileName(row.bytes) == text);
            CHECK(FromUtf8(row.bytes) == text);
            std::string bytes;
            AppendUtf8(bytes, row.code);
            CHECK(bytes == row.bytes);
        }
        // Valid or not, every row's bytes must come back unchanged.
        CHECK(EncodeFileName(DecodeFileName(row.bytes)) == row.bytes);
    }
    // U+10000 is two code units in UTF-16, the last one-unit code point one.
    CHECK(DecodeFileName("\xF0\x90\x80\x80") == u"\xD800\xDC00");
    // A code point below U+10000 stays a single code unit, unlike U+10000 in the line above, which
    // becomes a pair.
    CHECK(DecodeFileName("\xEF\xBF\xBF") == u"\xFFFF");
}
