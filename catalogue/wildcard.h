#pragma once

#include <cstddef>

// True when name matches pattern, where '*' stands for any run of characters and '?' for one;
// ASCII letters match without regard to case. Works on bytes and on UTF-16 alike.
template <typename Char>
bool WildcardMatch(const Char *name, std::size_t nameLength, const Char *pattern,
                   std::size_t patternLength)
{
    auto lower = [](Char c) { return (c >= 'A' && c <= 'Z') ? Char(c - 'A' + 'a') : c; };

    // The usual "*.ext": a plain comparison of the name's end, without the general search.
    bool plainSuffix = patternLength > 0 && pattern[0] == '*';
    for (std::size_t k = 1; plainSuffix && k < patternLength; ++k)
        plainSuffix = pattern[k] != '*' && pattern[k] != '?';
    if (plainSuffix)
    {
        const std::size_t suffix = patternLength - 1;
        if (nameLength < suffix)
            return false;
        for (std::size_t k = 0; k < suffix; ++k)
            if (lower(name[nameLength - suffix + k]) != lower(pattern[1 + k]))
                return false;
        return true;
    }

    std::size_t n = 0;
    std::size_t p = 0;
    std::size_t starAt = patternLength;  // none yet
    std::size_t resumeAt = 0;
    while (n < nameLength)
    {
        if (p < patternLength && pattern[p] == '*')
        {
            starAt = p++;
            resumeAt = n;
        }
        else if (p < patternLength && (pattern[p] == '?' || lower(pattern[p]) == lower(name[n])))
        {
            ++p;
            ++n;
        }
        else if (starAt != patternLength)
        {
            p = starAt + 1;
            n = ++resumeAt;
        }
        else
        {
            return false;
        }
    }
    while (p < patternLength && pattern[p] == '*')
        ++p;
    return p == patternLength;
}
