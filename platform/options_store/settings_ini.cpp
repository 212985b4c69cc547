/*
 * Reads and rewrites QSettings-style INI text without touching any file. The bytes are cut into
 * lines that keep their own line ends, and each line is classed as a section header, a key or
 * something else. Names and values are decoded and encoded by two matching pairs of escaping
 * routines. Reading follows the current section and decodes the keys asked for. Writing follows
 * sections the same way to choose which lines to drop and where one block of new key lines goes,
 * then copies every other line byte for byte. Both first strip a leading UTF-8 byte order mark,
 * which writing puts back.
 */
#include "platform/options_store/settings_ini.h"

#include <algorithm>

#include "text/utf16.h"
#include "text/utf8.h"

namespace platform
{
namespace
{

// Gives the value of one hex digit in either case, or -1 for anything else. Callers use -1 both to
// end a run of digits and to reject an escape.
int hexValue(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

// Line ends are not blanks here, since lines arrive already split. Only space, tab, form feed and
// vertical tab are trimmed.
bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\f' || c == '\v';
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// --- Lines ---------------------------------------------------------------------------------

struct Line
{
    std::string_view text;  // without its line end
    std::string_view end;   // "\n", "\r\n", "\r" or nothing for a last line without one
};

// An empty file gives no lines, and a file ending in a line end gives no empty last line. For
// example, "a\r\nb\rc" gives "a" with "\r\n", "b" with "\r", and "c" with no end. The views point
// into file, which must outlive the result.
std::vector<Line> splitLines(std::string_view file)
{
    std::vector<Line> lines;
    std::size_t start = 0;
    while (start < file.size())
    {
        std::size_t stop = file.find_first_of("\r\n", start);
        if (stop == std::string_view::npos)
        {
            lines.push_back({file.substr(start), {}});
            break;
        }
        const std::size_t endLength =
            file[stop] == '\r' && stop + 1 < file.size() && file[stop + 1] == '\n' ? 2 : 1;
        lines.push_back({file.substr(start, stop - start), file.substr(stop, endLength)});
        start = stop + endLength;
    }
    return lines;
}

// A key or section name with QSettings' escapes undone: "%XX" and "%UXXXX" for characters
// beyond letters, digits and "_-.", "\" for "/".
std::u16string unescapedName(std::string_view name)
{
    const std::u16string text = FromUtf8(name);
    std::u16string result;
    for (std::size_t i = 0; i < text.size();)
    {
        if (text[i] == u'\\')
        {
            result.push_back(u'/');
            ++i;
            continue;
        }
        // A '%' as the last character is kept as it is.
        if (text[i] != u'%' || i + 1 == text.size())
        {
            result.push_back(text[i++]);
            continue;
        }
        std::size_t first = i + 1;
        std::size_t digits = 2;
        if (text[first] == u'U')
        {
            ++first;
            digits = 4;
        }
        // With too few characters left for the digits, the escape is marked invalid before any
        // digit is read.
        int value = first + digits <= text.size() ? 0 : -1;
        for (std::size_t k = 0; value >= 0 && k < digits; ++k)
        {
            const int h = hexValue(text[first + k]);
            value = h < 0 ? -1 : value * 16 + h;
        }
        // An invalid escape keeps its '%' and moves on one character, so what follows is read as
        // plain text. "%zz" stays "%zz" and "%U4" stays "%U4", while "%41" gives "A" and "%U20AC"
        // gives U+20AC.
        if (value < 0)
        {
            result.push_back(u'%');
            ++i;
            continue;
        }
        result.push_back(char16_t(value));
        i = first + digits;
    }
    return result;
}

// Undoes unescapedName, with hex in upper case: a space gives "%20", U+00E9 gives "%E9", U+20AC
// gives "%U20AC", and "/" gives "\". Each UTF-16 unit is handled alone, so the two halves of a
// surrogate pair give two "%U" escapes.
std::string escapedName(std::u16string_view name)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string result;
    for (const char16_t c : name)
    {
        if (c == u'/')
        {
            result.push_back('\\');
        }
        else if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
                 c == u'_' || c == u'-' || c == u'.')
        {
            result.push_back(char(c));
        }
        else if (c <= 0xFF)
        {
            result += {'%', hex[c >> 4], hex[c & 0xF]};
        }
        else
        {
            result +=
                {'%', 'U', hex[c >> 12], hex[(c >> 8) & 0xF], hex[(c >> 4) & 0xF], hex[c & 0xF]};
        }
    }
    return result;
}

// What one line of the file is.
struct Parsed
{
    enum Kind
    {
        Other,  // blank, comment or a line that is neither section nor key
        Section,
        Key,
    } kind = Other;
    std::u16string name;     // the section's or the key's
    std::string_view value;  // a key's value as written, up to an unquoted ';'
};

// A section name ends at the first ']', or at the line's end if there is none, and text after the
// ']' is ignored. A line with no unquoted '=' before an unquoted ';' is Other.
Parsed parseLine(std::string_view text)
{
    Parsed parsed;
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    if (text.empty() || text.front() == ';')
        return parsed;
    if (text.front() == '[')
    {
        const std::size_t close = text.find(']');
        parsed.kind = Parsed::Section;
        parsed.name =
            unescapedName(trimmed(text.substr(1, close == text.npos ? text.npos : close - 1)));
        return parsed;
    }
    // The first '=' outside quotes ends the key; a ';' outside quotes starts a comment.
    bool quoted = false;
    std::size_t equals = text.npos;
    std::size_t stop = text.size();
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        // A backslash skips the character after it, so an escaped quote, '=' or ';' never counts
        // here.
        if (c == '\\')
            ++i;
        else if (c == '"')
            quoted = !quoted;
        else if (c == '=' && !quoted && equals == text.npos)
            equals = i;
        else if (c == ';' && !quoted)
        {
            stop = i;
            break;
        }
    }
    if (equals == text.npos || equals > stop)
        return parsed;
    parsed.kind = Parsed::Key;
    parsed.name = unescapedName(trimmed(text.substr(0, equals)));
    // The value is not trimmed: unescapedValue drops its leading blanks and, outside quotes, its
    // trailing ones. It is a view into the file's bytes.
    parsed.value = text.substr(equals + 1, stop - equals - 1);
    return parsed;
}

// --- Values --------------------------------------------------------------------------------

// A value's text as QSettings reads it: quotes group, backslash escapes, and commas outside
// quotes separate the items of a list, which comes back joined by ", " so that a hand-edited
// value keeps all it said.
std::u16string unescapedValue(std::string_view value)
{
    std::vector<std::u16string> items;
    std::u16string current;
    bool quoted = false;
    bool currentQuoted = false;
    std::size_t keep = 0;  // trailing blanks are cut back to here, never into an escape
    std::size_t i = 0;

    auto skipBlanks = [&]
    {
        while (i < value.size() && (value[i] == ' ' || value[i] == '\t'))
            ++i;
    };
    auto chopTrailing = [&]
    {
        while (current.size() > keep && (current.back() == u' ' || current.back() == u'\t'))
            current.pop_back();
    };
    // Reads as many digits of base as follow at i and appends their code point; a value beyond
    // U+10FFFF becomes U+FFFD. In base 8, a digit such as '8' ends the run because its value is
    // not below base.
    auto appendNumber = [&](int base)
    {
        char32_t number = 0;
        while (i < value.size())
        {
            const int digit = hexValue(char16_t(static_cast<unsigned char>(value[i])));
            if (digit < 0 || digit >= base)
                break;
            number = number * char32_t(base) + char32_t(digit);
            ++i;
        }
        AppendCodePoint(current, number > 0x10FFFF ? U'\uFFFD' : number);
    };

    skipBlanks();
    keep = current.size();
    while (i < value.size())
    {
        const char c = value[i];
        if (c == '\\')
        {
            if (++i >= value.size())
                break;
            const char e = value[i++];
            static const char escapes[][2] = {{'a', '\a'}, {'b', '\b'},  {'f', '\f'}, {'n', '\n'},
                                              {'r', '\r'}, {'t', '\t'},  {'v', '\v'}, {'"', '"'},
                                              {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
            bool named = false;
            for (const auto &escape : escapes)
                if (e == escape[0])
                {
                    current.push_back(char16_t(escape[1]));
                    named = true;
                    break;
                }
            if (!named)
            {
                // "\x" needs at least one hex digit after it; otherwise it is dropped like any
                // unlisted letter. For an octal escape, i steps back so that its first digit is
                // part of the number: "\101" gives "A".
                if (e == 'x' && i < value.size() &&
                    hexValue(char16_t(static_cast<unsigned char>(value[i]))) >= 0)
                    appendNumber(16);
                else if (e >= '0' && e <= '7')
                {
                    --i;
                    appendNumber(8);
                }
                // Any other escaped character is dropped, as QSettings drops it.
            }
            // Moving keep past the escape stops an escaped trailing tab, such as a final "\t",
            // from being cut.
            keep = current.size();
        }
        else if (c == '"')
        {
            ++i;
            currentQuoted = true;
            quoted = !quoted;
            // After a closing quote, the blanks that follow are skipped and keep moves to the end,
            // so the quoted text's own spaces are never cut.
            if (!quoted)
            {
                skipBlanks();
                keep = current.size();
            }
        }
        else if (c == ',' && !quoted)
        {
            // Only an item with no quotes has its trailing blanks cut, so in `" a " , b` the first
            // item keeps both spaces.
            if (!currentQuoted)
                chopTrailing();
            items.push_back(std::move(current));
            current.clear();
            currentQuoted = false;
            ++i;
            skipBlanks();
            keep = 0;
        }
        else
        {
            // A plain run stops at a backslash, a quote or an unquoted comma. It is decoded from
            // UTF-8 in one piece, so a multibyte character inside the run is never split.
            std::size_t j = i + 1;
            while (j < value.size() && value[j] != '\\' && value[j] != '"' &&
                   (value[j] != ',' || quoted))
                ++j;
            current += FromUtf8(value.substr(i, j - i));
            i = j;
        }
    }
    if (!currentQuoted)
        chopTrailing();
    // For example, `a , "b,c" ` gives the items "a" and "b,c", joined as "a, b,c". Without an
    // unquoted comma, the single item comes back as it is.
    if (items.empty())
        return current;
    items.push_back(std::move(current));
    std::u16string joined;
    for (std::size_t k = 0; k < items.size(); ++k)
        joined += (k ? u", " : u"") + items[k];
    return joined;
}

// The text a stored value stands for, after QSettings' "@" markers: "@@" for a text that starts
// with "@", "@String(...)" for one holding a NUL character. None for an invalid value.
std::optional<std::u16string> textOfValue(std::u16string value)
{
    // For example, "@@x" gives "@x", "@String(a)" gives "a" and "@Invalid()" gives none. "@Other",
    // or "@String(" without a final ')', comes back unchanged.
    if (value.empty() || value.front() != u'@')
        return value;
    if (value.starts_with(u"@@"))
        return value.substr(1);
    if (value == u"@Invalid()")
        return std::nullopt;
    for (const std::u16string_view marker :
         {std::u16string_view(u"@String("), std::u16string_view(u"@ByteArray(")})
        if (value.starts_with(marker) && value.back() == u')')
            return value.substr(marker.size(), value.size() - marker.size() - 1);
    return value;
}

// One value as QSettings writes it after "key=".
std::string valueText(std::u16string_view value)
{
    // The markers are added before escaping, so a NUL inside "@String(...)" is still written as
    // "\0" on the line.
    std::u16string text(value);
    if (text.find(u'\0') != text.npos)
        text = u"@String(" + text + u")";
    else if (!text.empty() && text.front() == u'@')
        text.insert(text.begin(), u'@');

    static const char hex[] = "0123456789abcdef";
    // Writes lower-case hex with no leading zeros, and "0" for zero. The reader takes hex digits
    // greedily, which is why escapeHexDigit exists.
    auto hexOf = [](unsigned n)
    {
        std::string digits;
        do
        {
            digits.insert(digits.begin(), hex[n % 16]);
            n /= 16;
        } while (n);
        return digits;
    };
    std::string result;
    bool needsQuotes = false;
    bool escapeHexDigit = false;  // after "\x.." or "\0", a hex digit would run on into it
    for (std::size_t at = 0; at < text.size(); ++at)
    {
        const char16_t c = text[at];
        if (c == u';' || c == u',' || c == u'=')
            needsQuotes = true;
        // The flag survives this branch, so every hex digit in a row is escaped. A NUL followed by
        // "12" is written "\0\x31\x32", because "\012" or "\x312" would be read back as one
        // number.
        if (escapeHexDigit && hexValue(c) >= 0)
        {
            result += "\\x" + hexOf(c);
            continue;
        }
        escapeHexDigit = false;
        switch (c)
        {
            case u'\0':
                result += "\\0";
                escapeHexDigit = true;
                break;
            case u'\a':
                result += "\\a";
                break;
            case u'\b':
                result += "\\b";
                break;
            case u'\f':
                result += "\\f";
                break;
            case u'\n':
                result += "\\n";
                break;
            case u'\r':
                result += "\\r";
                break;
            case u'\t':
                result += "\\t";
                break;
            case u'\v':
                result += "\\v";
                break;
            case u'"':
            case u'\\':
                result += '\\';
                result += char(c);
                break;
            default:
                // Other control characters get a hex escape; U+001B, for example, gives "\x1b".
                if (c <= 0x1F)
                {
                    result += "\\x" + hexOf(c);
                    escapeHexDigit = true;
                }
                else
                {
                    // The whole code point, so a surrogate pair is one UTF-8 sequence; a
                    // surrogate without its other half as U+FFFD.
                    std::size_t units = 1;
                    const char32_t point = CodePointAt(text, at, &units);
                    AppendUtf8(result, units == 1 && point >= 0xD800 && point <= 0xDFFF ? U'\uFFFD'
                                                                                        : point);
                    at += units - 1;
                }
        }
    }
    // Quotes protect ';', ',' and '=', and leading or trailing spaces, which the reader would
    // otherwise drop. Tabs never need quotes, being written as "\t".
    if (needsQuotes || (!result.empty() && (result.front() == ' ' || result.back() == ' ')))
        result = '"' + result + '"';
    return result;
}

}  // namespace

std::vector<std::optional<std::u16string>> ReadIniValues(std::string_view file,
                                                         std::u16string_view section,
                                                         std::span<const std::u16string_view> keys)
{
    // Keys before any section header count as the section with an empty name, because current
    // starts empty.
    std::vector<std::optional<std::u16string>> values(keys.size());
    if (file.starts_with("\xEF\xBB\xBF"))
        file.remove_prefix(3);
    std::u16string current;
    for (const Line &line : splitLines(file))
    {
        Parsed parsed = parseLine(line.text);
        if (parsed.kind == Parsed::Section)
            current = std::move(parsed.name);
        if (parsed.kind != Parsed::Key || current != section)
            continue;
        // A key matches only by exact, case-sensitive comparison of its unescaped name. If keys
        // lists a name twice, only its first slot is filled. A later line with the same key
        // overwrites an earlier one.
        const auto key = std::find(keys.begin(), keys.end(), parsed.name);
        if (key != keys.end())
            values[std::size_t(key - keys.begin())] = textOfValue(unescapedValue(parsed.value));
    }
    return values;
}

std::string WithIniValues(std::string_view file, std::u16string_view section,
                          std::span<const SettingValue> values)
{
    std::string_view bom;
    if (file.starts_with("\xEF\xBB\xBF"))
    {
        bom = file.substr(0, 3);
        file.remove_prefix(3);
    }
    const std::vector<Line> lines = splitLines(file);
    // New lines get CRLF only if the first line ends with it; an empty file, or one whose first
    // line ends in a lone "\r", gets "\n".
    const std::string_view eol = !lines.empty() && lines.front().end == "\r\n" ? "\r\n" : "\n";

    // Every value goes into one block, in the order given, including values already in the file.
    std::string block;
    for (const SettingValue &value : values)
        block += escapedName(value.key) + "=" + valueText(value.value) + std::string(eol);

    // Where the values go: in place of the first line that held one of them, else after the
    // last line of the section, else in a section of their own at the end.
    std::vector<bool> replaced(lines.size(), false);
    std::size_t insertAt = lines.size();
    bool found = false;
    bool sectionSeen = false;
    std::size_t sectionEnd = 0;  // one past the last non-blank line of the first such section
    bool inSection = false;
    bool inFirstSection = false;
    std::u16string current;
    // Matching keys are dropped from every section with this name, so no old value survives in a
    // repeated section. sectionEnd follows only the first such section, and comment lines count as
    // non-blank.
    for (std::size_t k = 0; k < lines.size(); ++k)
    {
        Parsed parsed = parseLine(lines[k].text);
        if (parsed.kind == Parsed::Section)
        {
            inSection = parsed.name == section;
            inFirstSection = inSection && !sectionSeen;
            if (inFirstSection)
            {
                sectionSeen = true;
                sectionEnd = k + 1;
            }
            continue;
        }
        if (inFirstSection && !trimmed(lines[k].text).empty())
            sectionEnd = k + 1;
        if (!inSection || parsed.kind != Parsed::Key)
            continue;
        const bool ours =
            std::any_of(values.begin(), values.end(),
                        [&](const SettingValue &value) { return value.key == parsed.name; });
        if (!ours)
            continue;
        replaced[k] = true;
        if (!found)
        {
            found = true;
            insertAt = k;
        }
    }
    // For example, "[a]\nx=1\n\n[b]\n" with y=2 for section a: no line holds y and sectionEnd is
    // 2, so the result is "[a]\nx=1\ny=2\n\n[b]\n" and the blank line stays before [b].
    if (!found && sectionSeen)
        insertAt = sectionEnd;

    std::string out(bom);
    out.reserve(file.size() + block.size() + 16);
    for (std::size_t k = 0; k < lines.size(); ++k)
    {
        // Where a matching key was found, insertAt is that line, which is also marked replaced, so
        // the block takes its place.
        if (k == insertAt)
            out += block;
        if (replaced[k])
            continue;
        out += lines[k].text;
        // A last line without a line end gets one when something follows it.
        out += lines[k].end.empty() && insertAt > k ? eol : lines[k].end;
    }
    // The block is appended either because the section's last non-blank line is the file's last
    // line, or because no such section exists and a new header is written.
    if (insertAt == lines.size())
    {
        if (!sectionSeen)
        {
            if (!lines.empty())
                out += eol;  // a blank line between sections, as QSettings leaves one
            out += "[" + escapedName(section) + "]" + std::string(eol);
        }
        out += block;
    }
    return out;
}

}  // namespace platform
