#include "support/collation_oracle.h"

#include <unicode/ucol.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

namespace oracle
{
namespace
{

struct CloseCollator
{
    void operator()(UCollator *collator) const { ucol_close(collator); }
};

std::unique_ptr<UCollator, CloseCollator> reference;

// LC_ALL as it was before the first language was chosen, put back when none is.
bool languageChosen = false;
std::optional<std::string> usersLcAll;

}  // namespace

bool OrderBy(std::string_view language)
{
    // The launcher takes the language from the environment, as it does from the user's.
    if (language.empty())
    {
        if (languageChosen && usersLcAll)
            setenv("LC_ALL", usersLcAll->c_str(), 1);
        else if (languageChosen)
            unsetenv("LC_ALL");
        languageChosen = false;
        reference.reset();
        return true;
    }
    if (!languageChosen)
    {
        const char *lcAll = std::getenv("LC_ALL");
        usersLcAll = lcAll ? std::optional<std::string>(lcAll) : std::nullopt;
        languageChosen = true;
    }
    setenv("LC_ALL", std::string(language).c_str(), 1);
    UErrorCode status = U_ZERO_ERROR;
    reference.reset(ucol_open(std::string(language).c_str(), &status));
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
