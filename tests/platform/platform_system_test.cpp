// The system the program runs on, through PlatformSystem: each thing the core asks reaches the
// real folder, store, programs and desktop, on Linux and under wine. The recording program
// stands in for the emulator and for the desktop's opener.
#include "system/platform_system.h"

#ifndef _WIN32
#include <sys/resource.h>

#include <csignal>
#endif

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "app_info.h"
#include "catalogue/game_entry.h"
#include "catalogue/rom_scan.h"
#include "launcher/play_action.h"
#include "platform/program_start/command_line.h"
#include "support/doctest_text.h"
#include "support/message_recorder.h"
#include "support/recordings.h"
#include "support/system_contract.h"
#include "support/test_folder.h"

using Texts = std::vector<std::u16string>;

// One PlatformSystem built on the test's own store is taken through listing, the options and file
// checks, each against files the test made itself, so every answer can be held against what is
// known to be on disk.
TEST_CASE("the folder is listed, the options kept, the files looked at where they are")
{
    TestFolder folder;
    TestSettings settings;
    PlatformSystem system(settings.store());
    REQUIRE(folder.addFile(u"Castle.sms"));
    REQUIRE(folder.addFile(u"notes.txt"));

    // Only Castle.sms has an extension in ImageExtensions, so notes.txt must be left out; a false
    // return from listFiles means no failure.
    Texts names;
    CHECK_FALSE(system.listFiles(folder.path(), ImageExtensions, names));
    CHECK(names == Texts{u"Castle.sms"});

    // One value is written, then read back two ways: through the store's own reader and through
    // readSettings, where AltCmdText, never written, must come back as nullopt rather than an
    // empty text, keeping absent and empty apart.
    const std::array<SettingValue, 1> values = {{{u"OptionsText", u"-fast"}}};
    CHECK_FALSE(system.writeSettings(u"Options", values));
    CHECK(settings.value(u"OptionsText") == std::u16string(u"-fast"));
    const std::array<std::u16string_view, 2> keys = {u"OptionsText", u"AltCmdText"};
    CHECK(system.readSettings(u"Options", keys) ==
          std::vector<std::optional<std::u16string>>{u"-fast", std::nullopt});

    // shortPath may give another spelling of the path, so it is compared by the file it names, not
    // by its text; a file that does not exist has no short form at all.
    const auto shortPath = system.shortPath(folder.filePath(u"Castle.sms"));
    REQUIRE(shortPath);
    CHECK(NamesFile(*shortPath, folder.filePath(u"Castle.sms")));
    CHECK_FALSE(system.shortPath(folder.filePath(u"Gone.sms")));

    // checkReadable must tell a missing file apart from one that cannot be read; the second file
    // here is simply absent from the folder.
    CHECK(system.checkReadable(folder.filePath(u"notes.txt")).state == ReadableFile::Readable);
    CHECK(system.checkReadable(folder.filePath(u"Reravodidaroz.txt")).state ==
          ReadableFile::Missing);
}

// The recording program is put in the image folder under the emulator's name, so the command's
// first word resolves to it there; each start leaves a Recording of its arguments and working
// folder.
TEST_CASE("a command starts the program beside the images, in their folder, not waited for")
{
    TestFolder folder;
    Recordings recordings;
    PlatformSystem system;
    REQUIRE(folder.addFile(u"Castle.sms"));
    REQUIRE(Recordings::install(folder.path(), u"ZELVO"));

    // The game goes through shortPath and AsCommandArgument as the launcher passes it, so the name
    // arrives as one argument whatever it holds.
    const std::u16string game = *system.shortPath(folder.filePath(u"Castle.sms"));
    CHECK_FALSE(system.startCommand(u"ZELVO " + platform::AsCommandArgument(game) + u" -joy",
                                    folder.path()));
    // startCommand does not wait for the program, so the recording is waited for; argument 0 is
    // the program itself, leaving the game and -joy as the two after it.
    REQUIRE(recordings.waitFor(1));
    const Recording started = recordings.all().front();
    REQUIRE(started.arguments.size() == 3);
    CHECK(NamesFile(started.arguments[1], folder.filePath(u"Castle.sms")));
    CHECK(started.arguments[2] == u"-joy");
    CHECK(NamesFile(started.workingFolder, folder.path()));

    // A program that is nowhere is named, with the reason.
    const auto failure = system.startCommand(u"NoSuchProgram-4711 /a", folder.path());
    // The program the failure names is the command's first word alone, without its arguments.
    REQUIRE(failure);
    CHECK(failure->program == u"NoSuchProgram-4711");
#ifdef _WIN32
    CHECK_FALSE(failure->reason.empty());  // Windows' own words
#else
    // On Linux the reason says where the program was looked for: the working folder first, then
    // the search path.
    CHECK(failure->reason ==
          u"it was found neither in " + folder.path() + u" nor on the search path");
#endif
}

// Each target is handed to shellOpen in turn and must reach the opener unchanged; only the guide,
// a file path, may arrive in another spelling, so it alone is compared by the file it names.
TEST_CASE("the desktop opens the guide, the maker's page and a mail, in the program's folder")
{
    TestFolder folder;
    Recordings recordings;
    // Elsewhere than in wine's prefix this would take over the user's own associations.
    if (!recordings.recordShellOpens())
    {
        MESSAGE("skipped outside wine");
        return;
    }
    REQUIRE(folder.addFile(u"Reravodidaroz.txt"));
    PlatformSystem system;
    const std::u16string mail =
        u"mailto:" + std::u16string(MakerEmail) + u"?Subject=Reravodidaroz program";
    const Texts targets = {folder.filePath(u"Reravodidaroz.txt"), std::u16string(MakerHomepage),
                           mail};
    // waitFor(k + 1) counts every recording so far, so the open just made is the last one
    // recorded, back() of all.
    for (std::size_t k = 0; k < targets.size(); ++k)
    {
        CAPTURE(targets[k]);
        CHECK_FALSE(system.shellOpen(0, targets[k], folder.path()));
        REQUIRE(recordings.waitFor(k + 1));
        const Recording opened = recordings.all().back();
        // Argument 0 is the opener itself, so exactly one more argument, the target, is expected.
        REQUIRE(opened.arguments.size() == 2);
        if (k == 0)
            CHECK(NamesFile(opened.arguments[1], targets[k]));
        else
            CHECK(opened.arguments[1] == targets[k]);
        CHECK(NamesFile(opened.workingFolder, folder.path()));
    }
}

// Each name holds characters a shell or a command line would split, quote, expand or run; the
// names inside #ifndef _WIN32 are tried only off Windows.
TEST_CASE("names a command line could misread reach the emulator as one argument")
{
    const std::u16string_view names[] = {
        u"  Two  Blanks .sms",
        u"It's 'ok'.sms",
        u"-rf --help.sms",
        u"a & b ^ c %PATH%.gg",
        u"\u00D6k\u00F6 \u00C4rmel \U0001F680 \u00DF.gg",
#ifndef _WIN32
        u"Say \"\"\"hi\" now.gg",
        u"\"Quoted.sms",
        u"a; touch pwned; b && touch pwned | cat.sms",
        u"$(touch pwned) `touch pwned` ${HOME}.gg",
        u"* ? [ab].sms",
        u"Tab\there.sms",
#endif
    };
    // Every name gets a fresh folder, store, recorder and message list, so one name's file or
    // recording cannot satisfy the next one's checks.
    for (const std::u16string_view name : names)
    {
        CAPTURE(name);
        TestFolder folder;
        TestSettings settings;
        Recordings recordings;
        PlatformSystem system(settings.store());
        MessageRecorder messages;
        REQUIRE(folder.addFile(name));
        REQUIRE(Recordings::install(folder.path(), u"ZELVO"));

        // Play as the launcher plays it: the core composes, the system starts.
        PressPlay(system, messages, MouseButton::Left, LauncherSettings(), MakeGameEntry(name),
                  folder.path());
        // No message shown means PressPlay found nothing to complain of: the image was found and
        // the start went through.
        CHECK(messages.shown.empty());
        REQUIRE(recordings.waitFor(1));
        const Recording started = recordings.all().front();
        REQUIRE(started.arguments.size() == 3);
        // The name must come back whole as the second argument, with -joy after it, so nothing in
        // it split the line or was taken as an option.
        CHECK(NamesFile(started.arguments[1], folder.filePath(name)));
        CHECK(started.arguments[2] == u"-joy");
        // The recording program ran alone: no shell ran what the name holds.
        CHECK_FALSE(folder.remove(u"pwned"));
    }
}

namespace
{

// The real folder, store and programs, each of the test's own.
class RealWorld final : public ContractWorld
{
public:
    // Puts back the file size limit failWrites lowered and the default handling of SIGXFSZ, so the
    // rest of the process can write again; nothing is restored unless the lowering succeeded.
    ~RealWorld() override
    {
#ifndef _WIN32
        if (limited_)
        {
            setrlimit(RLIMIT_FSIZE, &limit_);
            signal(SIGXFSZ, SIG_DFL);
        }
#endif
    }

    System &system() override
    {
        return system_;
    }
    // Besides the named files a subfolder named sub is always added, so every folder handed to the
    // contract holds a folder beside its files.
    std::u16string folderWith(const std::vector<std::u16string> &names) override
    {
        for (const std::u16string &name : names)
            REQUIRE(folder_.addFile(name));
        REQUIRE(folder_.addFolder(u"sub"));
        return folder_.path();
    }
    // The folder argument goes unused: every path lies in the one folder this world holds.
    std::u16string pathIn(const std::u16string &, std::u16string_view name) override
    {
        return folder_.filePath(name);
    }
    // Makes later writes fail by lowering the soft limit on file size to zero while keeping the
    // hard limit, so it can be raised again; SIGXFSZ is ignored first so a write past the limit
    // fails with an error instead of ending the process. Returns false where this cannot be done,
    // as on Windows.
    bool failWrites() override
    {
#ifdef _WIN32
        return false;
#else
        // No file may grow past nothing: root is held to that too.
        if (getrlimit(RLIMIT_FSIZE, &limit_) != 0)
            return false;
        signal(SIGXFSZ, SIG_IGN);
        const rlimit none = {0, limit_.rlim_max};
        limited_ = setrlimit(RLIMIT_FSIZE, &none) == 0;
        return limited_;
#endif
    }

private:
    TestFolder folder_;
    TestSettings settings_;
    // system_ is built from settings_'s store, so it must stay declared after settings_: members
    // are built in the order they are declared.
    PlatformSystem system_{settings_.store()};
#ifndef _WIN32
    // The limit as it was before failWrites, and whether it was lowered, for the destructor to put
    // back.
    rlimit limit_ = {};
    bool limited_ = false;
#endif
};

}  // namespace

// Runs the shared contract checks against the real system, with RealWorld supplying the files, the
// store and the failing writes.
TEST_CASE("the system keeps System's promises")
{
    RealWorld world;
    CheckSystemContract(world);
}
