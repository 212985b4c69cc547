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

    // The start of texts that a user types to find one, as the desktop's lists find a line: the
    // same letters, case and accents aside, the collator's first strength ("e" starts
    // "Éclair"). Made once for what was typed, and asked of each text while the collator lives.
    class Start
    {
    public:
        // Whether text starts so. An empty start starts every text.
        bool of(std::u16string_view text) const;

    private:
        friend class Collator;
        const Collator *collator_ = nullptr;
        std::u16string start_;
        // On Linux, ICU's bounds of the keys of the texts that start so.
        std::string lower_;
        std::string upper_;
    };
    Start startOf(std::u16string_view start) const;

private:
    // ICU's collator on Linux, shared with the collators made after it for as long as the
    // language stays the same; none on Windows.
    std::shared_ptr<void> handle_;
};

}  // namespace platform
