#pragma once

// A stand-in for the system the launcher's core meets. It holds what the test gives it (a
// folder's listing, the stored options, files and their short paths) and writes every call the
// core makes, in order, into a journal that the recording views write what the windows say into
// too: so a test sees at once and exactly what was listed, read, saved, started, opened or said,
// and what was not.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "system/system.h"

// One line per thing done, "verb details": "list", "read", "write", "short", "start", "open",
// "check" from the system, "say" from a window.
class Journal
{
public:
    void add(std::u16string_view verb, std::u16string_view details);

    const std::vector<std::u16string> &entries() const { return entries_; }
    // The details of the entries of one verb, in order.
    std::vector<std::u16string> of(std::u16string_view verb) const;
    void clear() { entries_.clear(); }

private:
    std::vector<std::u16string> entries_;
};

class FakeSystem final : public System
{
public:
    explicit FakeSystem(Journal &journal) : journal_(journal) {}

    // The files a folder holds, in the order the system lists them (those that end in the
    // extensions asked for are listed); a folder that is not here cannot be listed, for the
    // reason in listFailures or else "No such file or directory". A folder here is no readable
    // file.
    std::map<std::u16string, std::vector<std::u16string>, std::less<>> folders;
    std::map<std::u16string, std::u16string, std::less<>> listFailures;
    // Called as a folder is listed, for a test to look at the window at that moment.
    std::function<void()> whileListing;

    // The stored options, by key; a write puts them here unless it is to fail, and then says so
    // with writeFailure.
    std::map<std::u16string, std::u16string, std::less<>> stored;
    std::optional<SettingsFailure> writeFailure;

    // The files that are there, each with its short path (the path itself where that is empty);
    // those that are there but cannot be read, with the reason.
    std::map<std::u16string, std::u16string, std::less<>> files;
    std::map<std::u16string, std::u16string, std::less<>> unreadable;

    // What a start of a line that names a program, or a shell open, answers.
    std::optional<StartFailure> startFailure;
    std::optional<std::u16string> openFailure;

    std::optional<std::u16string> listFiles(std::u16string_view folder,
                                            std::span<const std::u16string_view> extensions,
                                            std::vector<std::u16string> &names) override;
    std::vector<std::optional<std::u16string>> readSettings(
        std::u16string_view section, std::span<const std::u16string_view> keys) override;
    std::optional<SettingsFailure> writeSettings(std::u16string_view section,
                                                 std::span<const SettingValue> values) override;
    std::optional<std::u16string> shortPath(std::u16string_view path) override;
    std::optional<StartFailure> startCommand(std::u16string_view commandLine,
                                             std::u16string_view workingFolder) override;
    std::optional<std::u16string> shellOpen(std::uintptr_t owner, std::u16string_view target,
                                            std::u16string_view workingFolder) override;
    ReadableFile checkReadable(std::u16string_view path) override;

private:
    Journal &journal_;
};
