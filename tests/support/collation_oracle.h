#pragma once

// The platform's collator called directly, text against text, and the list order written out
// with it name by name and run by run: the reference the launcher's sort is judged by.

#include <functional>
#include <random>
#include <string>
#include <string_view>

namespace oracle
{

// Windows orders by the user's locale alone, which no program can change for itself: the tests
// of other languages run on Linux only.
#ifdef _WIN32
inline constexpr bool OnWindows = true;
#else
inline constexpr bool OnWindows = false;
#endif

// A text of one to mostPieces pieces of what troubles collations: apostrophes, hyphens, letters
// some languages read as one, accents, case, Thai vowels written before their consonant, runs of
// digits with leading zeros, blanks.
std::u16string RandomText(std::mt19937 &random, int mostPieces);

// Orders both the reference and the launcher by language ("cs_CZ"); empty: the user's own. False
// where the platform cannot be told (Windows takes the user's locale only).
bool OrderBy(std::string_view language);

// <0, 0 or >0, as the collator itself compares a and b: ucol_strcoll at secondary strength on
// Linux, CompareStringW with NORM_IGNORECASE on Windows.
int Collate(std::u16string_view a, std::u16string_view b);

// Two list lines in the list's order: the shown names, then the file names, each compared run by
// run (ASCII digits by value, the text between them by Collate with a "0" after it where a
// number follows), then the exact text.
bool LineLess(std::u16string_view a, std::u16string_view b);

// The same with the runs of text compared by collate (<0, 0 or >0) instead.
using CollateFn = std::function<int(std::u16string_view a, std::u16string_view b)>;
bool LineLessBy(std::u16string_view a, std::u16string_view b, const CollateFn &collate);

// Orders by language while alive, by the user's own again afterwards.
struct OrderedBy
{
    explicit OrderedBy(std::string_view language) : chosen(OrderBy(language)) {}
    ~OrderedBy() { OrderBy({}); }
    OrderedBy(const OrderedBy &) = delete;
    OrderedBy &operator=(const OrderedBy &) = delete;
    bool chosen;
};

}  // namespace oracle
