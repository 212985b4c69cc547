#include "support/collation_oracle.h"

#include <windows.h>

namespace oracle
{

bool OrderBy(std::string_view language)
{
    // Windows orders by the user's locale alone, which no program can change for itself.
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
