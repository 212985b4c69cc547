#pragma once

// Between the launcher's UTF-16 text and the wide strings of Windows, which are the same code
// units under another type.

#include <windows.h>

#include <string>
#include <string_view>

namespace platform
{

static_assert(sizeof(wchar_t) == sizeof(char16_t));

inline std::wstring Wide(std::u16string_view text)
{
    return std::wstring(reinterpret_cast<const wchar_t *>(text.data()), text.size());
}

inline std::u16string Utf16Of(std::wstring_view text)
{
    return std::u16string(reinterpret_cast<const char16_t *>(text.data()), text.size());
}

// The system's text for an error code from GetLastError, without the line break and full stop
// it ends in. Texts that name the object of the error ("%1 is not a valid Win32 application")
// name subject there.
inline std::u16string WindowsErrorText(DWORD code, std::u16string_view subject = {})
{
    wchar_t *text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
    std::wstring result = length ? std::wstring(text, length) : L"error " + std::to_wstring(code);
    LocalFree(text);
    const std::wstring name = subject.empty() ? std::wstring(L"it") : Wide(subject);
    for (std::size_t at = result.find(L"%1"); at != std::wstring::npos;
         at = result.find(L"%1", at + name.size()))
        result.replace(at, 2, name);
    while (!result.empty() && (result.back() == L'\n' || result.back() == L'\r' ||
                               result.back() == L'.' || result.back() == L' '))
        result.pop_back();
    return Utf16Of(result);
}

}  // namespace platform
