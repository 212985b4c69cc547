#include "platform/collation.h"

#include "platform/code_unit_key.h"
#include "platform/win_text.h"

namespace platform
{
namespace
{

LCID chosenLocale = LOCALE_USER_DEFAULT;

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

void AppendSortKey(std::u16string_view text, std::string &key)
{
    // The key of the comparison Windows Explorer's own sort makes: the user's locale, case
    // ignored, as CompareStringW with NORM_IGNORECASE compares.
    constexpr DWORD flags = LCMAP_SORTKEY | NORM_IGNORECASE;
    const wchar_t *source = reinterpret_cast<const wchar_t *>(text.data());
    const std::size_t at = key.size();
    // Most keys fit in this; a longer one is asked for again with the room it needs.
    int room = int(6 * text.size() + 16);
    key.resize(at + std::size_t(room));
    int length = LCMapStringW(chosenLocale, flags, source, int(text.size()),
                              reinterpret_cast<wchar_t *>(key.data() + at), room);
    if (length == 0 && GetLastError() == ERROR_INSUFFICIENT_BUFFER)
    {
        room = LCMapStringW(chosenLocale, flags, source, int(text.size()), nullptr, 0);
        key.resize(at + std::size_t(room > 0 ? room : 0));
        length = room > 0 ? LCMapStringW(chosenLocale, flags, source, int(text.size()),
                                         reinterpret_cast<wchar_t *>(key.data() + at), room)
                          : 0;
    }
    key.resize(at + std::size_t(length > 0 ? length : 0));
    if (length <= 0)
        AppendCodeUnitKey(text, key);
}

void SetCollationLanguage(std::string_view language)
{
    std::wstring name(language.begin(), language.end());
    for (wchar_t &c : name)
        if (c == L'_')
            c = L'-';
    chosenLocale = name.empty() ? LOCALE_USER_DEFAULT : localeOf(name);
}

}  // namespace platform
