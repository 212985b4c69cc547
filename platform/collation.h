#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace platform
{

// How the user's language orders texts, as the desktop's own file lists order them: accented
// letters beside their base letter, each language's own rules, case ignored. The language is the
// one the environment names when the collator is made: LC_ALL, LC_COLLATE or LANG on Linux, the
// user's locale on Windows.
class Collator
{
public:
    Collator();

    // Appends the collator's own sort key for text to key. Two texts are in the order their
    // keys are in, compared byte by byte as unsigned (a key that is the start of another
    // first); texts that differ in case alone have the same key. A key ends in a zero byte and
    // holds no other.
    void appendSortKey(std::u16string_view text, std::string &key) const;

    // Whether text starts with start as the same letters, case and accents aside: the collator's
    // first strength, as the desktop's lists find a line by what the user types ("e" finds
    // "Éclair"). An empty start starts every text.
    bool startsWith(std::u16string_view text, std::u16string_view start) const;

private:
    // ICU's collator on Linux, shared with the collators made after it for as long as the
    // language stays the same; none on Windows.
    std::shared_ptr<void> handle_;
};

}  // namespace platform
