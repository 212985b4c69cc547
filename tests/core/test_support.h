#pragma once

// What the core tests share: readable failure messages for UTF-16 text, a folder of the test's
// own standing in for the program's, and a settings store of the test's own.

#include <doctest/doctest.h>

#include "form/show_message.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace test_support
{

// UTF-16 as UTF-8 for messages; a surrogate without its other half as \uXXXX.
std::string Printable(std::u16string_view text);

}  // namespace test_support

namespace doctest
{

template <>
struct StringMaker<std::u16string>
{
    static String convert(const std::u16string &text)
    {
        return ("u\"" + test_support::Printable(text) + "\"").c_str();
    }
};

template <>
struct StringMaker<std::u16string_view>
{
    static String convert(std::u16string_view text)
    {
        return ("u\"" + test_support::Printable(text) + "\"").c_str();
    }
};

template <std::size_t N>
struct StringMaker<char16_t[N]>
{
    static String convert(const char16_t (&text)[N])
    {
        return StringMaker<std::u16string_view>::convert(std::u16string_view(text, N - 1));
    }
};

template <typename T>
struct StringMaker<std::optional<T>>
{
    static String convert(const std::optional<T> &value)
    {
        return value ? StringMaker<T>::convert(*value) : String("(none)");
    }
};

template <typename T>
struct StringMaker<std::vector<T>>
{
    static String convert(const std::vector<T> &items)
    {
        String text = "{";
        for (std::size_t k = 0; k < items.size(); ++k)
            text += (k ? ", " : "") + StringMaker<T>::convert(items[k]);
        return text + "}";
    }
};

}  // namespace doctest

// Records the message boxes the core asks the front end to show, in order.
struct Messages
{
    std::vector<std::u16string> shown;
    ShowMessageFn sink()
    {
        return [this](std::u16string_view text) { shown.emplace_back(text); };
    }
};

// A fresh folder under the system's temporary folder, its path holding blanks and letters
// beyond ASCII, removed with everything in it at the end.
class TestFolder
{
public:
    TestFolder();
    ~TestFolder();
    TestFolder(const TestFolder &) = delete;
    TestFolder &operator=(const TestFolder &) = delete;

    const std::u16string &path() const { return path_; }
    std::u16string filePath(std::u16string_view name) const;

    bool addFile(std::u16string_view name) const;
    // Hidden the platform's way: a name starting with a dot on Linux, the hidden attribute on
    // Windows. name is the name without the dot.
    bool addHiddenFile(std::u16string_view name) const;
    bool addReadOnlyFile(std::u16string_view name) const;
    bool addFolder(std::u16string_view name) const;
    bool remove(std::u16string_view name) const;
    // Removes the folder itself while the test goes on.
    bool removeAll() const;

private:
    std::u16string path_;
};

// Points the settings store at a fresh location of the test's own while alive.
class TestSettings
{
public:
    TestSettings();
    ~TestSettings();
    TestSettings(const TestSettings &) = delete;
    TestSettings &operator=(const TestSettings &) = delete;

    // A place where the store cannot be written, whoever runs the test; its name as the failure
    // message gives it.
    std::u16string useUnwritableLocation();
    // Where the store lies for this test: a folder on Linux, a key under HKEY_CURRENT_USER on
    // Windows.
    const std::u16string &location() const { return location_; }

private:
    std::u16string location_;
};

// Files for the large-folder test: past what a 16-bit count holds where files are cheap to make;
// fewer under wine, where each one costs milliseconds.
extern const int LargeFolderFiles;

// A value as the store holds it in the options' section, none when absent; and a value put there
// directly, as another program or an older version would.
std::optional<std::u16string> StoredSetting(std::u16string_view key);
void StoreSetting(std::u16string_view key, std::u16string_view value);

// Runs before the first test: no test may reach the user's own settings.
void KeepSettingsAwayFromTheUser();

// An existing file's path as Play puts it into a command line, asked of the system directly: on
// Linux the path itself, in double quotes (the tests' folders have blanks in their names); on
// Windows its short (8.3) form from GetShortPathNameW, in quotes if that still holds a blank.
std::u16string PathInCommand(std::u16string_view path);

// True when a started program's argument names the file at path: the very path on Linux, any
// form of it (short or long, in any case) on Windows.
bool NamesFile(std::u16string_view argument, std::u16string_view path);
