/*
 * Each row pairs a text as the options store may hold it with the CheckState reading it must give,
 * what naming the case in test output. The rows show the rule: blanks or tabs around one whole
 * decimal number with an optional sign whose value is 0, 1 or 2 give that state, and any other
 * text, including fractions, trailing letters, overflow and negative values, reads as clear.
 */
#pragma once

// Stored texts of the "Use other:" box and the state each stands for: shared by the core's
// tests and the front ends' tests.

#include <string_view>

#include "launcher/launcher_settings.h"

struct CheckValueRow
{
    const char *what;
    std::u16string_view stored;
    CheckState read;
};

inline constexpr CheckValueRow CheckValues[] = {
    {"0 is clear", u"0", CheckState::Clear},
    {"1 is checked", u"1", CheckState::Checked},
    {"2 is greyed", u"2", CheckState::Greyed},
    {"blanks around a number", u" 1 ", CheckState::Checked},
    {"tabs around a number", u"\t2\t", CheckState::Greyed},
    {"a leading zero", u"01", CheckState::Checked},
    {"a plus sign", u"+2", CheckState::Greyed},
    {"minus zero", u"-0", CheckState::Clear},
    {"text counts as clear", u"yes", CheckState::Clear},
    {"out of range counts as clear", u"3", CheckState::Clear},
    {"a number that begins as 2 counts as clear", u"20", CheckState::Clear},
    {"a blank inside counts as clear", u"1 2", CheckState::Clear},
    {"a character below the digits counts as clear", u"0/", CheckState::Clear},
    {"negative counts as clear", u"-1", CheckState::Clear},
    {"blank counts as clear", u"", CheckState::Clear},
    {"a fraction counts as clear", u"1.5", CheckState::Clear},
    {"trailing letters count as clear", u"1x", CheckState::Clear},
    {"a sign alone counts as clear", u"+", CheckState::Clear},
    {"too large counts as clear", u"99999999999999999999", CheckState::Clear},
};
