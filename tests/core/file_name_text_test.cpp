#include "text/file_name_text.h"

#include <random>

#include "support/doctest_text.h"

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
    std::mt19937 random(4711);
    for (int round = 0; round < 2000; ++round)
    {
        std::string bytes(random() % 12, '\0');
        for (char &b : bytes)
            b = char(random() % 3 == 0 ? 0x80 + random() % 0x80 : random() % 256);
        CAPTURE(round);
        CHECK(EncodeFileName(DecodeFileName(bytes)) == bytes);
    }
}
