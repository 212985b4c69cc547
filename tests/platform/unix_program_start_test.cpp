// Starting programs on Linux: names as the very bytes the folder holds reach the program whole,
// and the desktop's opener is looked for on the search path.
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <string_view>

#include "catalogue/game_entry.h"
#include "launcher/play_action.h"
#include "platform/program_start/launch_notice.h"
#include "platform/program_start/spawn_unix.h"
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

namespace
{

// Records what the system asked of the desktop's launch notice, and gives a startup ID.
class RecordingNotice final : public platform::LaunchNotice
{
public:
    std::vector<std::string> begin(std::u16string_view what) override
    {
        calls.push_back(u"begin " + std::u16string(what));
        return {"DESKTOP_STARTUP_ID=launcher/ZELVO/1-0-host_TIME4711"};
    }
    void fail() override { calls.push_back(u"fail"); }

    std::vector<std::u16string> calls;
};

// The launcher's own environment as a program should get it: without the launch ID and token it
// was itself started with, then extra.
std::vector<std::string> handedOn(const std::vector<std::string> &extra)
{
    std::vector<std::string> expected;
    for (char **entry = environ; *entry; ++entry)
        if (!std::string_view(*entry).starts_with("DESKTOP_STARTUP_ID=") &&
            !std::string_view(*entry).starts_with("XDG_ACTIVATION_TOKEN="))
            expected.push_back(*entry);
    expected.insert(expected.end(), extra.begin(), extra.end());
    return expected;
}

}  // namespace

TEST_CASE(
    "a started program gets the launcher's environment with the desktop's notice, and never "
    "the launch ID or token the launcher was started with")
{
    TestFolder folder;
    TestSettings settings;
    Recordings recordings;
    REQUIRE(recordings.recordShellOpens());
    REQUIRE(Recordings::install(folder.path(), u"ZELVO"));
    const Environment id("DESKTOP_STARTUP_ID", "panel/Reravodidaroz/7-0-host_TIME99");
    const Environment token("XDG_ACTIVATION_TOKEN", "compositor-token-1");
    const Environment kept("RERAVODIDAROZ_KEPT", "a=b c");
    const std::vector<std::string> notice = {"DESKTOP_STARTUP_ID=launcher/ZELVO/1-0-host_TIME4711"};

    SUBCASE("with the desktop's notice")
    {
        RecordingNotice desktop;
        PlatformSystem system(settings.store(), &desktop);
        CHECK_FALSE(system.startCommand(u"ZELVO Castle.sms -joy", folder.path()));
        CHECK_FALSE(system.shellOpen(0, u"https://www.example.org/", folder.path()));
        REQUIRE(recordings.waitFor(2));
        for (const Recording &started : recordings.all())
            CHECK(started.environment == handedOn(notice));
        CHECK(desktop.calls ==
              std::vector<std::u16string>{u"begin ZELVO", u"begin https://www.example.org/"});

        // The desktop stops waiting for what never starts.
        CHECK(system.startCommand(u"NoSuchProgram-4711 -joy", folder.path()));
        {
            const Environment nowhere("PATH", "/nonexistent");
            CHECK(system.shellOpen(0, u"https://www.example.org/", folder.path()));
        }
        CHECK(desktop.calls ==
              std::vector<std::u16string>{u"begin ZELVO", u"begin https://www.example.org/",
                                          u"begin NoSuchProgram-4711", u"fail",
                                          u"begin https://www.example.org/", u"fail"});
    }
    SUBCASE("where the desktop takes no notice")
    {
        PlatformSystem system(settings.store());
        CHECK_FALSE(system.startCommand(u"ZELVO Castle.sms -joy", folder.path()));
        CHECK_FALSE(system.shellOpen(0, u"https://www.example.org/", folder.path()));
        REQUIRE(recordings.waitFor(2));
        for (const Recording &started : recordings.all())
            CHECK(started.environment == handedOn({}));
    }
}

namespace
{

// Where handlers the C library runs in the child of a fork note that they ran; -1: nowhere.
int forkNotes = -1;

}  // namespace

TEST_CASE("between the start's fork and the program's exec nothing runs but what is safe there")
{
    // A handler registered for every fork's child, as any library of the launcher's may register
    // one. The start's child is a copy of a threaded process, where only the first fork's may
    // run: the C library's own make that copy sound again; a second fork may run none.
    static bool registered = false;
    if (!registered)
        registered = pthread_atfork(nullptr, nullptr,
                                    []
                                    {
                                        if (forkNotes >= 0)
                                            [[maybe_unused]] const ssize_t written =
                                                write(forkNotes, "x", 1);
                                    }) == 0;
    REQUIRE(registered);
    int notes[2];
    REQUIRE(pipe2(notes, O_CLOEXEC | O_NONBLOCK) == 0);
    forkNotes = notes[1];
    const auto failure = platform::SpawnDetached("/bin/true", {}, "/", {});
    forkNotes = -1;
    close(notes[1]);
    CHECK_FALSE(failure);
    // The start has returned: its child has ended, and the program's exec, which closes the
    // pipe, has come or failed, so every note is in.
    char read[8];
    CHECK(::read(notes[0], read, sizeof read) == 1);
    close(notes[0]);
}
