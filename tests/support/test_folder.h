#pragma once

// Real places for tests that reach the system: a folder standing in for the program's, and an
// options store, each of the test's own and gone with it.

#include <optional>
#include <string>
#include <string_view>

#include "launcher/launcher_settings.h"
#include "platform/options_store/settings_store.h"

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

// An options store at a fresh location of the test's own: a folder on Linux, a key under
// HKEY_CURRENT_USER on Windows. Removed at the end.
class TestSettings
{
public:
    TestSettings();
    ~TestSettings();
    TestSettings(const TestSettings &) = delete;
    TestSettings &operator=(const TestSettings &) = delete;

    // Where the store lies for this test.
    const std::u16string &location() const { return location_; }
    platform::SettingsStore store() const { return platform::SettingsStore(location_); }

    // From now on a place where the store cannot be written, whoever runs the test; its name as
    // the failure gives it.
    std::u16string useUnwritableLocation();

    // The three options saved and read as the program does, through the real store here; a save
    // gives the store's own answer.
    std::optional<SettingsFailure> save(const LauncherSettings &set) const;
    LauncherSettings load() const;

    // A value as the store holds it in the options' section, none when absent; and a value put
    // there directly, as another program or an older version would.
    std::optional<std::u16string> value(std::u16string_view key) const;
    [[nodiscard]] bool setValue(std::u16string_view key, std::u16string_view value) const;

private:
    std::u16string made_;  // the folder or key made for the test, removed at the end
    std::u16string location_;
};

// Files for the large-folder test: past what a 16-bit count holds where files are cheap to make;
// fewer under wine, where each one costs milliseconds.
extern const int LargeFolderFiles;

// An existing file's path as Play puts it into a command line, asked of the system directly: on
// Linux the path itself, in double quotes (the tests' folders have blanks in their names); on
// Windows its short (8.3) form from GetShortPathNameW, in quotes if that still holds a blank.
std::u16string PathInCommand(std::u16string_view path);

// True when a started program's argument names the file at path: the very path on Linux, any
// form of it (short or long, in any case) on Windows.
bool NamesFile(std::u16string_view argument, std::u16string_view path);
