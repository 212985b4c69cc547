#include "platform/options_store/settings_store.h"

#include <new>
#include <stdexcept>
#include <vector>

#include "app_info.h"
#include "platform/win_text.h"
#include "text/utf16.h"

namespace platform
{
namespace
{

std::wstring keyPath(const std::u16string &location, std::u16string_view section)
{
    std::u16string path = location.empty() ? u"Software\\" + std::u16string(AppTitle) : location;
    return Wide(path + u'\\' + std::u16string(section));
}

// How long a read or a save waits for the lock, in milliseconds.
constexpr DWORD LongestWait = 1000;

// The three values are one set: every launcher of this user reads and writes them under one
// named mutex, so no two saves interleave and no read sees half of one.
class SettingsLock
{
public:
    explicit SettingsLock(const std::wstring &key)
    {
        // Named after the key; a mutex name holds no backslash beyond its namespace.
        std::wstring name = L"Local\\Reravodidaroz settings ";
        for (const wchar_t c : key)
            name.push_back(c == L'\\' ? L'/' : c);
        mutex_ = CreateMutexW(nullptr, FALSE, name.c_str());
        if (!mutex_)
        {
            // Not held by anyone: the name is another kind of object's, or the system refused.
            const DWORD error = GetLastError();
            problem_ = error == ERROR_INVALID_HANDLE
                           ? u"another program has taken the name of their lock (" + Utf16Of(name) +
                                 u") for something else"
                           : u"their lock could not be made (" + WindowsErrorText(error) + u")";
            return;
        }
        // A save takes milliseconds: a holder that keeps the lock for longer is some other
        // program, which must not freeze the window. Abandoned: a launcher ended while it held
        // the lock. Registry values are written one at a time, each whole, so what it left is
        // still readable.
        const DWORD waited = WaitForSingleObject(mutex_, LongestWait);
        locked_ = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
        if (!locked_)
            problem_ = u"another program holds their lock";
    }
    ~SettingsLock()
    {
        if (locked_)
            ReleaseMutex(mutex_);
        if (mutex_)
            CloseHandle(mutex_);
    }
    SettingsLock(const SettingsLock &) = delete;
    SettingsLock &operator=(const SettingsLock &) = delete;

    bool locked() const { return locked_; }
    // Why it is not, where it is not.
    const std::u16string &problem() const { return problem_; }

private:
    HANDLE mutex_ = nullptr;
    bool locked_ = false;
    std::u16string problem_;
};

struct RawValue
{
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
};

// The three values are short; more than this in all is none the launcher wrote, and is not
// read: a window that takes it in would open slowly. The same limit as the Linux file's.
constexpr DWORD LargestRead = 1024 * 1024;

// A value as the registry holds it; none when absent, or larger than largest bytes.
std::optional<RawValue> rawValue(HKEY key, const std::wstring &name, DWORD largest = MAXDWORD)
{
    for (;;)
    {
        RawValue value;
        DWORD bytes = 0;
        if (RegQueryValueExW(key, name.c_str(), nullptr, &value.type, nullptr, &bytes) !=
                ERROR_SUCCESS ||
            bytes > largest)
            return std::nullopt;
        value.data.resize(bytes);
        DWORD got = bytes;
        const LSTATUS status =
            RegQueryValueExW(key, name.c_str(), nullptr, &value.type,
                             value.data.empty() ? nullptr : value.data.data(), &got);
        if (status == ERROR_MORE_DATA)
            continue;  // it grew meanwhile
        if (status != ERROR_SUCCESS)
            return std::nullopt;
        value.data.resize(got);
        return value;
    }
}

// A stored value as text: strings as they are (an expandable one unexpanded), a number in
// decimal as an administrator's script may have set it. Any other kind counts as absent.
std::optional<std::u16string> textOf(const RawValue &value)
{
    if (value.type == REG_DWORD && value.data.size() == sizeof(DWORD))
    {
        DWORD number = 0;
        memcpy(&number, value.data.data(), sizeof number);
        return Utf16Of(std::to_wstring(number));
    }
    if (value.type != REG_SZ && value.type != REG_EXPAND_SZ)
        return std::nullopt;
    std::wstring text(value.data.size() / sizeof(wchar_t), L'\0');
    memcpy(text.data(), value.data.data(), text.size() * sizeof(wchar_t));
    while (!text.empty() && text.back() == L'\0')
        text.pop_back();
    return Utf16Of(text);
}

LSTATUS restore(HKEY key, const std::wstring &name, const std::optional<RawValue> &old)
{
    if (!old)
        return RegDeleteValueW(key, name.c_str());
    return RegSetValueExW(key, name.c_str(), 0, old->type, old->data.data(),
                          DWORD(old->data.size()));
}

std::vector<std::optional<std::u16string>> readValues(const std::u16string &location,
                                                      std::u16string_view section,
                                                      std::span<const std::u16string_view> keys)
{
    std::vector<std::optional<std::u16string>> values(keys.size());
    const std::wstring path = keyPath(location, section);
    // Read even when the lock cannot be had: the values are better than the defaults.
    SettingsLock lock(path);
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return values;
    // Closed however the read ends, out of memory too.
    const struct KeyCloser
    {
        HKEY key;
        ~KeyCloser() { RegCloseKey(key); }
    } closer{key};
    // What is left of the limit for the values still to read: one that does not fit is absent.
    DWORD left = LargestRead;
    for (std::size_t k = 0; k < keys.size(); ++k)
        if (const auto value = rawValue(key, Wide(keys[k]), left))
        {
            values[k] = textOf(*value);
            left -= DWORD(value->data.size());
        }
    return values;
}

}  // namespace

std::vector<std::optional<std::u16string>> SettingsStore::read(
    std::u16string_view section, std::span<const std::u16string_view> keys) const
{
    // Values there is no memory left to hold give the defaults, as on every other failure.
    try
    {
        return readValues(location_, section, keys);
    }
    catch (const std::bad_alloc &)
    {
    }
    catch (const std::length_error &)
    {
    }
    return std::vector<std::optional<std::u16string>>(keys.size());
}

std::optional<SettingsFailure> SettingsStore::write(std::u16string_view section,
                                                    std::span<const SettingValue> values) const
{
    const std::wstring path = keyPath(location_, section);
    const std::u16string where = u"HKEY_CURRENT_USER\\" + Utf16Of(path);
    // What the next start reads is what was saved: values it would leave out are not saved.
    std::size_t bytes = 0;
    for (const SettingValue &value : values)
        bytes += (Wide(value.value).size() + 1) * sizeof(wchar_t);
    if (bytes > LargestRead)
        return SettingsFailure{where, u"with the new options they would hold " +
                                          DecimalText(bytes) +
                                          u" bytes, more than the options may (1 MiB), so they "
                                          u"were left as they are"};
    SettingsLock lock(path);
    if (!lock.locked())
        return SettingsFailure{where, lock.problem()};
    HKEY key = nullptr;
    LSTATUS status = RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0,
                                     KEY_SET_VALUE | KEY_QUERY_VALUE, nullptr, &key, nullptr);
    if (status != ERROR_SUCCESS)
        return SettingsFailure{where, WindowsErrorText(DWORD(status))};

    // All or nothing: what was there before goes back when a value cannot be written.
    std::vector<std::wstring> names;
    std::vector<std::optional<RawValue>> before;
    for (const SettingValue &value : values)
    {
        names.push_back(Wide(value.key));
        before.push_back(rawValue(key, names.back()));
    }
    for (std::size_t k = 0; k < values.size() && status == ERROR_SUCCESS; ++k)
    {
        const std::wstring data = Wide(values[k].value);
        status = RegSetValueExW(key, names[k].c_str(), 0, REG_SZ,
                                reinterpret_cast<const BYTE *>(data.c_str()),
                                DWORD((data.size() + 1) * sizeof(wchar_t)));
        if (status != ERROR_SUCCESS)
            for (std::size_t done = 0; done < k; ++done)
                restore(key, names[done], before[done]);
    }
    RegCloseKey(key);
    if (status != ERROR_SUCCESS)
        return SettingsFailure{where, WindowsErrorText(DWORD(status))};
    return std::nullopt;
}

}  // namespace platform
