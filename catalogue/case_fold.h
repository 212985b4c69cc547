#pragma once

// Unicode simple case folding, from a table generated from the Unicode data, so that the game
// list orders names alike whatever the platform's own case functions would do.
char32_t CaseFoldedBeyondAscii(char32_t c);

inline char32_t CaseFolded(char32_t c)
{
    if (c < 0x80)
        return (c >= U'A' && c <= U'Z') ? c + (U'a' - U'A') : c;
    return CaseFoldedBeyondAscii(c);
}
