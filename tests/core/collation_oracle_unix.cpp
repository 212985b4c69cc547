/*
 * Gives the Unix tests an ICU reference collator to check the list's order against, in the same
 * language that OrderBy hands to the code under test. One file-wide collator is shared by both
 * calls: OrderBy replaces or drops it, and Collate opens the root order when none is held.
 * Secondary strength ignores case but counts accents.
 */
#include <unicode/ucol.h>

#include <memory>
#include <string>

#include "core/collation_oracle.h"
#include "platform/collation.h"

namespace oracle
{
namespace
{

struct CloseCollator
{
    void operator()(UCollator *collator) const { ucol_close(collator); }
};

std::unique_ptr<UCollator, CloseCollator> reference;

}  // namespace

bool OrderBy(std::string_view language)
{
    platform::SetCollationLanguage(language);
    if (language.empty())
    {
        reference.reset();
        return true;
    }
    UErrorCode status = U_ZERO_ERROR;
    reference.reset(ucol_open(std::string(language).c_str(), &status));
    // The language has already been handed to the code under test above; false tells the caller
    // that ICU refused it.
    if (U_FAILURE(status))
        return false;
    ucol_setStrength(reference.get(), UCOL_SECONDARY);
    return true;
}

int Collate(std::u16string_view a, std::u16string_view b)
{
    if (!reference)
    {
        // Nothing chosen: the root's order, which a machine without any language setting has.
        UErrorCode status = U_ZERO_ERROR;
        reference.reset(ucol_open("", &status));
        ucol_setStrength(reference.get(), UCOL_SECONDARY);
    }
    return int(
        ucol_strcoll(reference.get(), a.data(), int32_t(a.size()), b.data(), int32_t(b.size())));
}

}  // namespace oracle
