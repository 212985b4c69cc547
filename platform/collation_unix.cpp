#include "platform/collation.h"

#include <unicode/ucol.h>

#include <cstdlib>
#include <memory>

#include "platform/code_unit_key.h"

namespace platform
{
namespace
{

// The user's language for ordering text, as the C library reads it: LC_ALL, else LC_COLLATE,
// else LANG; "sv_SE.UTF-8@euro" is "sv_SE" to ICU, and "C" or "POSIX" the root's order.
std::string usersLanguage()
{
    for (const char *variable : {"LC_ALL", "LC_COLLATE", "LANG"})
    {
        const char *value = std::getenv(variable);
        if (!value || !*value)
            continue;
        std::string language = value;
        language = language.substr(0, language.find_first_of(".@"));
        return language == "C" || language == "POSIX" ? std::string() : language;
    }
    return {};
}

std::shared_ptr<UCollator> openCollator(const std::string &language)
{
    UErrorCode status = U_ZERO_ERROR;
    // A language ICU does not know falls back to its parent, or to the root's order.
    UCollator *collator = ucol_open(language.c_str(), &status);
    if (U_FAILURE(status))
    {
        status = U_ZERO_ERROR;
        collator = ucol_open("", &status);
    }
    if (!collator)
        return nullptr;
    // Secondary: accents count, case does not.
    ucol_setStrength(collator, UCOL_SECONDARY);
    return std::shared_ptr<UCollator>(collator, ucol_close);
}

// The collator for language, opened once and kept while the language stays the same: opening
// one takes longer than keying a folder of a few hundred names.
std::shared_ptr<UCollator> collatorFor(const std::string &language)
{
    static std::shared_ptr<UCollator> open;
    static std::string openFor;
    if (!open || openFor != language)
    {
        open = openCollator(language);
        openFor = language;
    }
    return open;
}

// ICU's bound of kind for the texts whose key's first level, the letters alone, starts as key's
// does: never longer than key and the two bytes that end an upper bound. Empty where ICU gives
// none, which no key lies between.
std::string boundOf(const std::string &key, UColBoundMode kind)
{
    std::string bound(key.size() + 2, '\0');
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = ucol_getBound(reinterpret_cast<const uint8_t *>(key.data()),
                                         int32_t(key.size()), kind, 1,
                                         reinterpret_cast<uint8_t *>(bound.data()),
                                         int32_t(bound.size()), &status);
    bound.resize(U_SUCCESS(status) ? std::size_t(length) : 0);
    return bound;
}

}  // namespace

Collator::Collator() : handle_(collatorFor(usersLanguage())) {}

Collator::Start Collator::startOf(std::u16string_view start) const
{
    Start made;
    made.collator_ = this;
    made.start_ = start;
    // The texts that start with start's letters are those whose keys lie from the lower bound
    // of start's key at the first level up to, not including, its upper bound for longer texts:
    // ICU's own search by a key's start. Not asked where there is no collator, or no start.
    std::string key;
    appendSortKey(start, key);
    made.lower_ = boundOf(key, UCOL_BOUND_LOWER);
    made.upper_ = boundOf(key, UCOL_BOUND_UPPER_LONG);
    return made;
}

bool Collator::Start::of(std::u16string_view text) const
{
    if (!collator_->handle_ || start_.empty())
        return text.starts_with(start_);
    std::string key;
    collator_->appendSortKey(text, key);
    return lower_ <= key && key < upper_;
}

void Collator::appendSortKey(std::u16string_view text, std::string &key) const
{
    UCollator *by = static_cast<UCollator *>(handle_.get());
    if (!by)
        return AppendCodeUnitKey(text, key);
    // Most keys fit on the stack; a longer one is asked for again with the room it needs.
    uint8_t near[512];
    const int32_t length =
        ucol_getSortKey(by, text.data(), int32_t(text.size()), near, int32_t(sizeof near));
    if (length <= 0)
        return AppendCodeUnitKey(text, key);
    if (std::size_t(length) <= sizeof near)
    {
        key.append(reinterpret_cast<const char *>(near), std::size_t(length));
        return;
    }
    const std::size_t at = key.size();
    key.resize(at + std::size_t(length));
    ucol_getSortKey(by, text.data(), int32_t(text.size()),
                    reinterpret_cast<uint8_t *>(key.data() + at), length);
}

}  // namespace platform
