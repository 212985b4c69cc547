/*
 * On Windows the reference is CompareStringW in the user's locale with case ignored, and only the
 * empty language is accepted. Subtracting CSTR_EQUAL turns its result into negative, zero or
 * positive.
 */
#include <windows.h>

#include "core/collation_oracle.h"
#include "platform/collation.h"

namespace oracle
{

bool OrderBy(std::string_view language)
{
    platform::SetCollationLanguage({});
    return language.empty();
}

int Collate(std::u16string_view a, std::u16string_view b)
{
    return CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE,
                          reinterpret_cast<const wchar_t *>(a.data()), int(a.size()),
                          reinterpret_cast<const wchar_t *>(b.data()), int(b.size())) -
           CSTR_EQUAL;
}

}  // namespace oracle
