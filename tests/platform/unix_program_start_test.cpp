// Starting programs on Linux: names as the very bytes the folder holds reach the program whole,
// and the desktop's opener is looked for on the search path.
#include <algorithm>

#include "catalogue/game_entry.h"
#include "launcher/play_action.h"
#include "platform/shell_open.h"
#include "platform/unix_test_files.h"
#include "support/doctest_text.h"
#include "support/message_recorder.h"
#include "support/recordings.h"
#include "system/platform_system.h"

namespace
{

// Plays each of names, a line at a time, and gives the arguments the program got, as bytes.
std::vector<std::string> played(const TestFolder &folder, const std::vector<std::u16string> &names)
{
    TestSettings settings;
    Recordings recordings;
    PlatformSystem system(settings.store());
    MessageRecorder messages;
    REQUIRE(Recordings::install(folder.path(), u"ZELVO"));
    for (std::size_t k = 0; k < names.size(); ++k)
    {
        PressPlay(system, messages, MouseButton::Left, LauncherSettings(), MakeGameEntry(names[k]),
                  folder.path());
        REQUIRE(recordings.waitFor(k + 1));
    }
    CHECK(messages.shown.empty());
    std::vector<std::string> arguments;
    for (const Recording &started : recordings.all())
        arguments.push_back(started.argumentBytes.at(1));
    std::sort(arguments.begin(), arguments.end());
    return arguments;
}

}  // namespace

TEST_CASE("names with line breaks and tabs play their exact names")
{
    TestFolder folder;
    const std::vector<std::u16string> names = {u"Two\nLines.sms", u"Next\u2028Line.gg",
                                               u"Tab\tand\rReturn.sms"};
    std::vector<std::string> expected;
    for (const std::u16string &name : names)
    {
        REQUIRE(folder.addFile(name));
        expected.push_back(bytesOf(folder.filePath(name)));
    }
    std::sort(expected.begin(), expected.end());
    CHECK(played(folder, names) == expected);
}

TEST_CASE("names that are no UTF-8 play their very bytes")
{
    TestFolder folder;
    // Collections unpacked from old archives: Latin-1 and CP437 names beside a UTF-8 one.
    const std::string names[] = {"Caf\xE9 Racer.sms", "M\x81nchen Rally.gg",
                                 "\xC3\x96k\xC3\xB6 Ski.gg"};
    std::vector<std::u16string> decoded;
    std::vector<std::string> expected;
    for (const std::string &name : names)
    {
        decoded.push_back(DecodeFileName(name));
        REQUIRE(folder.addFile(decoded.back()));
        expected.push_back(bytesOf(folder.path()) + "/" + name);
    }
    std::sort(expected.begin(), expected.end());
    CHECK(played(folder, decoded) == expected);
}

TEST_CASE("without an opener on the search path, the open says so")
{
    TestFolder folder;
    Environment path("PATH", "/nonexistent");
    CHECK(platform::ShellOpen(0, u"https://www.example.org/", folder.path()) ==
          std::u16string(u"xdg-open was not found on the search path"));
}
