/*
 * Cuts and quotes command lines by two sets of rules. SplitCommandLine and QuoteCommandWord follow
 * the Linux word rules, and QuoteWindowsArgument and WindowsProgramOf follow the Windows ones.
 * isCommandSpace is the white-space test the Linux side uses.
 */
#include "platform/program_start/command_line.h"

#include <algorithm>

namespace platform
{
namespace
{

bool isCommandSpace(char16_t c)
{
    // White space as Unicode has it, the character classes QChar::isSpace takes.
    return c == u' ' || (c >= u'\t' && c <= u'\r') || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F ||
           c == 0x205F || c == 0x3000;
}

}  // namespace

std::vector<std::u16string> SplitCommandLine(std::u16string_view commandLine)
{
    std::vector<std::u16string> words;
    std::u16string word;
    // Counts the run of double quotes just read. A third quote acts at once; shorter runs are
    // judged at the next other character.
    int quotes = 0;
    bool quoted = false;
    for (const char16_t c : commandLine)
    {
        if (c == u'"')
        {
            if (++quotes == 3)
            {
                quotes = 0;
                word.push_back(c);
            }
            continue;
        }
        // A lone quote opens or closes grouping, while a pair adds nothing, so a""b gives ab and
        // "" alone gives no word.
        if (quotes == 1)
            quoted = !quoted;
        quotes = 0;
        if (!quoted && isCommandSpace(c))
        {
            // Runs of white space give no empty words.
            if (!word.empty())
                words.push_back(std::move(word));
            word.clear();
        }
        else
        {
            word.push_back(c);
        }
    }
    if (!word.empty())
        words.push_back(std::move(word));
    return words;
}

std::u16string QuoteCommandWord(std::u16string_view text)
{
    const bool plain =
        !text.empty() && std::none_of(text.begin(), text.end(),
                                      [](char16_t c) { return isCommandSpace(c) || c == u'"'; });
    if (plain)
        return std::u16string(text);
    // Each quote inside becomes three, which SplitCommandLine reads back as one: a"b becomes
    // "a"""b".
    std::u16string quoted = u"\"";
    for (const char16_t c : text)
    {
        if (c == u'"')
            quoted += u"\"\"\"";
        else
            quoted.push_back(c);
    }
    quoted.push_back(u'"');
    return quoted;
}

std::u16string QuoteWindowsArgument(std::u16string_view text)
{
    if (!text.empty() && text.find_first_of(u" \t") == std::u16string_view::npos)
        return std::u16string(text);
    std::size_t trailing = 0;
    while (trailing < text.size() && text[text.size() - 1 - trailing] == u'\\')
        ++trailing;
    std::u16string quoted = u"\"";
    quoted += text;
    quoted.append(trailing, u'\\');
    quoted.push_back(u'"');
    return quoted;
}

std::u16string WindowsProgramOf(std::u16string_view commandLine)
{
    const std::size_t start = commandLine.find_first_not_of(u" \t");
    if (start == std::u16string_view::npos)
        return {};
    const std::u16string_view line = commandLine.substr(start);
    // "C:\x y\p.exe" -a gives C:\x y\p.exe, and an unclosed quote takes the rest of the line.
    if (line.front() == u'"')
    {
        const std::size_t end = line.find(u'"', 1);
        return std::u16string(
            line.substr(1, end == std::u16string_view::npos ? line.npos : end - 1));
    }
    return std::u16string(line.substr(0, line.find_first_of(u" \t")));
}

}  // namespace platform
