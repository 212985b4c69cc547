#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "catalogue/rom_scan.h"

// The order of the game list, as the desktop's own file lists order names. The rule, once:
//
// - What decides first is the name the list shows (the name column without its padding); where
//   those are equal, the file name; where those are equal too, the exact text of the line, code
//   unit by code unit.
// - A name is compared item by item, from its start: it is a run of text, then a run of ASCII
//   digits, then a run of text and so on. Runs of digits compare by their value, leading zeros
//   left aside ("Game 2" before "Game 10"; "007" and "7" are alike). Runs of text compare as the
//   user's language orders text: each language's own letters and rules, accents counting, case
//   not.
// - A number stands where a "0" would: a run of text that a number follows is compared as if a
//   "0" ended it. So a number comes before a letter ("Game 2" before "Game B"), a blank before a
//   number ("b 1" before "b0"), and a name that ends first comes first ("b" before "b 1").
// - An item decides before any later one. An accent in a run of text therefore decides before a
//   number after it ("Emile 10" before "\u00C9mile 2"), while case, which the comparison of the
//   runs leaves aside, decides only at the very end, through the exact text ("apple 2" before
//   "Apple 10"; "CASTLE.sms" before "Castle.sms").
// - Names alike under the rule, as "Game 01" and "Game 1" are, so go to the file names and then
//   to the exact text: "Game 01.sms" before "Game 1.sms". The order is total.

// Sorts lines into that order, the runs of text keyed by the user's language's collator.
void SortGameLines(GameLines &lines);

// Appends a run of text's collation key to key: any bytes, compared as unsigned bytes, a key
// that is the start of another coming first.
using TextKeyFn = std::function<void(std::u16string_view text, std::string &key)>;

// The same order with the runs of text keyed by textKey.
void SortGameLines(GameLines &lines, const TextKeyFn &textKey);

// The line a user's typing in the list finds, as the desktop's own lists find one: the first
// whose shown name starts with typed as the same letters in the user's language, case and accents
// aside (the collator that orders the list, at its first strength), looked for from line from on
// and then, where roundAgain, from the top; none where no line does.
std::optional<std::size_t> LineTypedFor(const GameLines &lines, std::u16string_view typed,
                                        std::size_t from, bool roundAgain);
