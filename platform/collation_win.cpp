#include "platform/collation.h"

#include <string>

#include "platform/win_text.h"

namespace platform
{
namespace
{

LCID chosenLocale = LOCALE_USER_DEFAULT;
unsigned epoch = 1;

// Vista's name-to-LCID call, where Windows has it: looked up, not linked.
LCID localeOf(const std::wstring &name)
{
    using LocaleNameToLcidFn = LCID(WINAPI *)(LPCWSTR, DWORD);
    const auto toLcid = reinterpret_cast<LocaleNameToLcidFn>(reinterpret_cast<void *>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "LocaleNameToLCID")));
    const LCID locale = toLcid ? toLcid(name.c_str(), 0) : 0;
    return locale ? locale : LOCALE_USER_DEFAULT;
}

}  // namespace

int CollateTexts(std::u16string_view a, std::u16string_view b)
{
    // The comparison Windows Explorer's own sort makes: the user's locale, case ignored.
    const int result =
        CompareStringW(chosenLocale, NORM_IGNORECASE, reinterpret_cast<const wchar_t *>(a.data()),
                       int(a.size()), reinterpret_cast<const wchar_t *>(b.data()), int(b.size()));
    if (result == 0)
        return a.compare(b);
    return result - CSTR_EQUAL;
}

unsigned CollationEpoch()
{
    return epoch;
}

void SetCollationLanguage(std::string_view language)
{
    std::wstring name(language.begin(), language.end());
    for (wchar_t &c : name)
        if (c == L'_')
            c = L'-';
    chosenLocale = name.empty() ? LOCALE_USER_DEFAULT : localeOf(name);
    ++epoch;
}

}  // namespace platform
