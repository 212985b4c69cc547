#include "platform/collation.h"

#include <unicode/ucol.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace platform
{
namespace
{

struct CloseCollator
{
    void operator()(UCollator *collator) const { ucol_close(collator); }
};

std::string chosenLanguage;  // empty: the user's own
unsigned epoch = 1;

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

UCollator *collator()
{
    static std::unique_ptr<UCollator, CloseCollator> open;
    static unsigned openedAt = 0;
    if (!open || openedAt != epoch)
    {
        const std::string language = chosenLanguage.empty() ? usersLanguage() : chosenLanguage;
        UErrorCode status = U_ZERO_ERROR;
        // A language ICU does not know falls back to its parent, or to the root's order.
        open.reset(ucol_open(language.c_str(), &status));
        if (U_FAILURE(status))
        {
            status = U_ZERO_ERROR;
            open.reset(ucol_open("", &status));
        }
        // Secondary: accents count, case does not.
        if (open)
            ucol_setStrength(open.get(), UCOL_SECONDARY);
        openedAt = epoch;
    }
    return open.get();
}

}  // namespace

int CollateTexts(std::u16string_view a, std::u16string_view b)
{
    UCollator *by = collator();
    if (!by)
        return a.compare(b);
    return int(ucol_strcoll(by, a.data(), int32_t(a.size()), b.data(), int32_t(b.size())));
}

unsigned CollationEpoch()
{
    return epoch;
}

void SetCollationLanguage(std::string_view language)
{
    chosenLanguage = language;
    for (char &c : chosenLanguage)
        if (c == '-')
            c = '_';
    ++epoch;
}

}  // namespace platform
