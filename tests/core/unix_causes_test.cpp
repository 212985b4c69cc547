// On Linux, what the user protected stays as it is, and every failure is put down to its real
// cause: a protected file, a closed folder, a broken link, a missing document. Where permissions
// matter the work runs as an unprivileged user; every case checks the message and that nothing
// changed on disk.
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include "about/about_box.h"
#include "catalogue/game_entry.h"
#include "catalogue/rom_scan.h"
#include "core/recording_views.h"
#include "core/test_support.h"
#include "core/unix_test_files.h"
#include "launcher/launcher_settings.h"
#include "launcher/main_window.h"
#include "launcher/play_action.h"
#include "platform/options_store/settings_store.h"
#include "platform/program_start/process_start.h"
#include "platform/readable_file.h"
#include "tables/options_sets.h"

namespace
{

// Builds the opening every save failure in these tests starts with: the settings location, the
// options file's name and a colon, with the reason appended by each test.
std::u16string savedTo(const TestSettings &settings)
{
    return u"The options could not be saved to " + settings.location() + u"/Reravodidaroz.conf: ";
}

// Gives only the permission bits, including setuid, setgid and sticky (07777), or 0 when lstat
// fails, so a missing path never matches a mode a test expects.
mode_t modeOf(const std::string &path)
{
    struct stat st;
    // lstat rather than stat, so for a symbolic link the link's own mode comes back; on Linux that
    // is 0777, which is how the link test sees that the link was not replaced by a file.
    return lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// Between the messages a child hands back: messages hold line breaks of their own.
constexpr char Separator = '\x1E';

// Turns what a child handed back into the list of messages, split at Separator. For "a\x1Eb\x1E"
// the first piece ends at 1 ("a"), the next starts at 2 and ends at 3 ("b"), and then start is 4,
// the size, so no empty message follows the last separator; an empty string gives no messages.
std::vector<std::u16string> messagesOf(const std::string &said)
{
    std::vector<std::u16string> shown;
    for (std::size_t start = 0; start < said.size();)
    {
        // find gives npos when no separator is left, and min turns that into the end of the text,
        // so a last piece without a separator is still taken.
        const std::size_t end = std::min(said.find(Separator, start), said.size());
        shown.push_back(DecodeFileName(said.substr(start, end - start)));
        // Steps past the separator; after the last piece start is size + 1, which ends the loop.
        start = end + 1;
    }
    return shown;
}

// The messages of work, for a child to hand back.
std::string linesOf(const Messages &messages)
{
    // Every message is followed by Separator, the form messagesOf splits, so line breaks inside a
    // message such as "\r\n" survive the trip back.
    std::string lines;
    for (const std::u16string &text : messages.shown)
        lines += bytesOf(text) + Separator;
    return lines;
}

// A program that notes that it ran in marker.
std::string markingScript(const std::string &marker)
{
    // The script writes its arguments and a newline into marker, which is why the tests expect the
    // game's path followed by " -joy\n"; the single quotes keep the blanks of the tests' folder
    // paths together.
    return "#!/bin/sh\necho \"$@\" > '" + marker + "'\n";
}

// Polls up to 100 times, 20 ms apart, about two seconds in all, because a started program runs on
// its own and may write its marker after PressPlay has returned.
bool waitForFile(const std::string &path)
{
    for (int wait = 0; wait < 100; ++wait)
    {
        if (access(path.c_str(), F_OK) == 0)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

}  // namespace

// The expected messages hold the save failure first and the command line second, so a failed save
// does not stop Play.
TEST_CASE("an options file the user made read-only is left as it is, and Play goes on")
{
    TestSettings settings;
    TestFolder folder;
    REQUIRE(folder.addFile(u"Castle.sms"));
    // WriteLauncherSettings gives a failure only when saving fails, so REQUIRE_FALSE here means
    // the file was written and now exists.
    REQUIRE_FALSE(WriteLauncherSettings(OptionsSet(u'A')));
    const std::string file = optionsFile(settings);
    const std::string before = contentsOf(file);
    // The user's own folder and file, the file made read-only.
    REQUIRE(handToTheUser(bytesOf(settings.location())));
    REQUIRE(handToTheUser(file));
    REQUIRE(chmod(file.c_str(), 0444) == 0);
    REQUIRE(handToTheUser(bytesOf(folder.path())));

    // The work runs as the unprivileged user and hands its messages back as bytes joined by
    // Separator.
    const std::string said = asTheUser(
        [&]
        {
            Messages messages;
            LauncherSettings options = OptionsSet(u'B');
            options.useOther = CheckState::Clear;
            options.options = u"NEW";
            PressPlay(MouseButton::Right, options, MakeGameEntry(u"Castle.sms"), folder.path(),
                      messages.sink());
            return linesOf(messages);
        });

    CHECK(messagesOf(said) ==
          std::vector<std::u16string>{
              savedTo(settings) + u"it may not be written to (Permission denied).",
              u"ZELVO \"" + folder.filePath(u"Castle.sms") + u"\" NEW"});
    // Same contents, same read-only mode, and nothing left behind in the settings location.
    CHECK(contentsOf(file) == before);
    CHECK(modeOf(file) == 0444);
    CHECK(leftovers(settings).empty());
}

TEST_CASE("an options file behind a link whose folder is gone names the link's target")
{
    TestSettings settings;
    TestFolder elsewhere;
    const std::string target = bytesOf(elsewhere.filePath(u"gone/launcher.conf"));
    const std::string file = optionsFile(settings);
    // The options file becomes a link into a folder that does not exist.
    REQUIRE(symlink(target.c_str(), file.c_str()) == 0);

    const auto failure = WriteLauncherSettings(OptionsSet(u'A'));
    REQUIRE(failure);
    CHECK(*failure == savedTo(settings) + u"it is a link to " + elsewhere.filePath(u"gone") +
                          u"/launcher.conf, and the folder " + elsewhere.filePath(u"gone") +
                          u" does not exist.");
    // Still a link, not a file written in its place.
    CHECK(modeOf(file) == 0777);  // still the link
    char read[4096] = {};
    // readlink gives the target's length back, so the link still has a target of the same length.
    CHECK(readlink(file.c_str(), read, sizeof read - 1) == ssize_t(target.size()));
    // The missing folder was not made on the way to saving.
    CHECK(access(bytesOf(elsewhere.filePath(u"gone")).c_str(), F_OK) != 0);
}

TEST_CASE("an options file far larger than options are is neither read nor replaced")
{
    TestSettings settings;
    const std::string file = optionsFile(settings);
    REQUIRE(writeFile(file, "[Options]\nOptionsText=-big\n"));
    // truncate extends the file with a hole: 2 × 1024 × 1024 × 1024 = 2147483648 bytes, the number
    // the failure message must give.
    const off_t size = off_t(2) * 1024 * 1024 * 1024;  // sparse: no disk is filled
    REQUIRE(truncate(file.c_str(), size) == 0);

    const auto start = std::chrono::steady_clock::now();
    // The -big the file starts with is not taken, and the time limit shows the two gigabytes were
    // not read through.
    CHECK(ReadLauncherSettings().options == u"-joy");
    CHECK(std::chrono::steady_clock::now() - start < std::chrono::seconds(2));
    const auto failure = WriteLauncherSettings(OptionsSet(u'A'));
    REQUIRE(failure);
    CHECK(*failure == savedTo(settings) +
                          u"it holds 2147483648 bytes, more than an options file may (1 MiB), "
                          u"so it was left as it is.");
    struct stat st;
    REQUIRE(stat(file.c_str(), &st) == 0);
    CHECK(st.st_size == size);
    // 27 is the length of the two lines written: 10 for "[Options]\n" and 17 for
    // "OptionsText=-big\n".
    CHECK(contentsOf(file).substr(0, 27) == "[Options]\nOptionsText=-big\n");
    CHECK(leftovers(settings).empty());
}

TEST_CASE("a relative HOME counts as none: the account's own home is used")
{
    // Only as root can the test become a user whose home is known not to be anyone's: as
    // anyone else the options would go to that person's own home.
    if (geteuid() != 0)
    {
        MESSAGE("runs as root only");
        return;
    }
    TestFolder start;
    REQUIRE(handToTheUser(bytesOf(start.path())));
    const std::string said = asTheUser(
        [&]
        {
            // The relative HOME would resolve against this folder, so the final check can see
            // whether it was used.
            if (chdir(bytesOf(start.path()).c_str()) != 0)
                return std::string("could not enter the folder");
            setenv("HOME", "relative home", 1);
            unsetenv("XDG_CONFIG_HOME");
            // An empty location, so the store finds its place from HOME and the account rather
            // than from the test's own location.
            platform::SetSettingsLocation({});
            const auto failure = WriteLauncherSettings(OptionsSet(u'A'));
            return failure ? bytesOf(*failure) : std::string("saved");
        });
    // The unprivileged user's home in the password database is a folder that does not exist.
    CHECK(said ==
          "The options could not be saved to /nonexistent/.config/Reravodidaroz.conf: the folder "
          "/nonexistent could not be made (Permission denied).");
    // No "relative home" folder was made in the current folder.
    CHECK(access(bytesOf(start.filePath(u"relative home")).c_str(), F_OK) != 0);
}

TEST_CASE("a folder that can be listed but not entered is named as the cause")
{
    TestSettings settings;
    TestFolder folder;
    REQUIRE(folder.addFile(u"Castle.sms"));
    const std::string app = bytesOf(folder.path());
    REQUIRE(handToTheUser(bytesOf(settings.location())));
    REQUIRE(handToTheUser(app));
    // Read without execute: the folder's names can be listed, but it cannot be entered.
    REQUIRE(chmod(app.c_str(), 0444) == 0);
    // With PATH leading nowhere, no ZELVO on the search path can be started in place of the one in
    // the folder.
    Environment path("PATH", "/nonexistent");

    const std::string said = asTheUser(
        [&]
        {
            Messages messages;
            // The list still shows the game: the names can be read.
            const GameLines lines = ScanGameFolder(folder.path(), messages.sink());
            if (lines.size() != 1)
                return std::string("the game is not listed");
            PressPlay(MouseButton::Left, LauncherSettings(), lines.front(), folder.path(),
                      messages.sink());
            return linesOf(messages);
        });
    // Gives the permissions back so TestFolder can remove the folder's contents at the end.
    chmod(app.c_str(), 0700);

    CHECK(messagesOf(said) ==
          std::vector<std::u16string>{
              u"Error in ShortName\r\n\r\nDon't rename romsets during Qmx operations !",
              u"Cannot start ZELVO: " + folder.filePath(u"ZELVO") +
                  u" cannot be reached: the folder " + folder.path() +
                  u" may not be entered (Permission denied)."});
    // The game file, made empty, was not written to.
    CHECK(contentsOf(bytesOf(folder.filePath(u"Castle.sms"))).empty());
}

TEST_CASE("a path through a linked folder names the program the system runs")
{
    // "link/../emu" is the emu beside the folder the link leads to, as the system resolves it,
    // not the one beside the link.
    TestSettings settings;
    TestFolder app;
    TestFolder other;
    REQUIRE(app.addFile(u"Castle.sms"));
    REQUIRE(other.addFolder(u"sub"));
    REQUIRE(symlink(bytesOf(other.filePath(u"sub")).c_str(),
                    bytesOf(app.filePath(u"link")).c_str()) == 0);
    const std::string besideLink = bytesOf(app.filePath(u"ran"));
    const std::string besideTarget = bytesOf(other.filePath(u"ran"));
    // Each emu writes its marker beside itself, so the marker that appears tells which one the
    // system ran.
    REQUIRE(writeFile(bytesOf(app.filePath(u"emu")), markingScript(besideLink), 0755));
    REQUIRE(writeFile(bytesOf(other.filePath(u"emu")), markingScript(besideTarget), 0755));

    LauncherSettings options;
    options.useOther = CheckState::Checked;
    options.otherCommand = u"link/../emu";
    Messages messages;
    PressPlay(MouseButton::Left, options, MakeGameEntry(u"Castle.sms"), app.path(),
              messages.sink());
    CHECK(messages.shown.empty());
    CHECK(waitForFile(besideTarget));
    // The game's full path and the default options, as the script wrote its arguments.
    CHECK(contentsOf(besideTarget) == bytesOf(app.filePath(u"Castle.sms")) + " -joy\n");
    CHECK(access(besideLink.c_str(), F_OK) != 0);

    // Where nothing is there, the message names the path as it was given.
    REQUIRE(unlink(bytesOf(other.filePath(u"emu")).c_str()) == 0);
    // messages still holds nothing from the first press, so after this press it holds only the new
    // message.
    PressPlay(MouseButton::Left, options, MakeGameEntry(u"Castle.sms"), app.path(),
              messages.sink());
    CHECK(messages.shown == std::vector<std::u16string>{u"Cannot start link/../emu: " + app.path() +
                                                        u"/link/../emu does not exist."});
    // Gives a wrongly started program time to write its marker before its absence is checked.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    CHECK(access(besideLink.c_str(), F_OK) != 0);
}

TEST_CASE("a folder that cannot be read is said so, at start and at a rescan")
{
    TestSettings settings;
    TestFolder folder;
    REQUIRE(folder.addFile(u"Castle.sms"));
    const std::string app = bytesOf(folder.path());
    REQUIRE(handToTheUser(app));
    // Mode 0000: the folder can be neither listed nor entered by the unprivileged user.
    REQUIRE(chmod(app.c_str(), 0000) == 0);

    const std::string said = asTheUser(
        [&]
        {
            MainWindowRecorder view;
            main_window::Controller controller(view, folder.path());
            controller.start();
            // At start an unreadable folder leaves the placeholder line, no selection and the
            // starting caption.
            if (view.lines != GameLines{std::u16string(NoGamesLine)} || view.selected ||
                view.caption != u"Games")
                return std::string("not the placeholder");
            // A right press on the list rescans; the rescan must leave no lines and say the
            // failure again.
            controller.onGameListMouseDown(MouseButton::Right);
            if (!view.lines.empty())
                return std::string("lines at the rescan");
            Messages messages;
            messages.shown = view.messages;
            return linesOf(messages);
        });
    chmod(app.c_str(), 0700);

    const std::u16string cannot =
        u"The folder " + folder.path() + u" could not be read: Permission denied.";
    // The same message twice: once at start and once at the rescan.
    CHECK(messagesOf(said) == std::vector<std::u16string>{cannot, cannot});
    CHECK(access(bytesOf(folder.filePath(u"Castle.sms")).c_str(), F_OK) == 0);

    // A folder taken away while the launcher runs.
    REQUIRE(folder.removeAll());
    Messages messages;
    CHECK(ScanGameFolder(folder.path(), messages.sink()).empty());
    CHECK(messages.shown == std::vector<std::u16string>{u"The folder " + folder.path() +
                                                        u" could not be read: No such file or "
                                                        u"directory."});
}

TEST_CASE("the guide's button says when the guide is missing, and starts nothing")
{
    TestFolder folder;
    TestFolder bin;
    const std::string marker = bytesOf(bin.filePath(u"opened"));
    // A fake xdg-open first on PATH, so opening the guide is seen through its marker rather than
    // opening anything.
    REQUIRE(writeFile(bytesOf(bin.filePath(u"xdg-open")), markingScript(marker), 0755));
    Environment path("PATH", bytesOf(bin.path()));

    AboutBoxRecorder missing;
    about_box::Controller(missing, folder.path()).onButtonClicked(about_box::DocumentButton);
    CHECK(missing.messages == std::vector<std::u16string>{u"Reravodidaroz.txt was not found in " +
                                                          folder.path() + u"."});
    // The box closes even when the guide is missing.
    CHECK(missing.closed);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    CHECK(access(marker.c_str(), F_OK) != 0);

    // With the guide there, it is opened.
    REQUIRE(folder.addFile(u"Reravodidaroz.txt"));
    AboutBoxRecorder there;
    about_box::Controller(there, folder.path()).onButtonClicked(about_box::DocumentButton);
    CHECK(there.messages.empty());
    CHECK(waitForFile(marker));
    // xdg-open was given the guide's full path as its one argument.
    CHECK(contentsOf(marker) == bytesOf(folder.filePath(u"Reravodidaroz.txt")) + "\n");
}

TEST_CASE("a program behind links or a script is reported by the real cause at the end")
{
    TestFolder folder;
    const std::string app = bytesOf(folder.path());
    const std::u16string zelvo = folder.filePath(u"ZELVO");
    REQUIRE(writeFile(app + "/plain", "not a folder\n"));
    // A first line holds no blank in the interpreter's path: it goes where there is none.
    char plainFolder[] = "/tmp/interpreterXXXXXX";
    REQUIRE(mkdtemp(plainFolder));
    const std::string interpreter = std::string(plainFolder) + "/sh";
    // Mode 0644: the interpreter exists but may not be run.
    REQUIRE(writeFile(interpreter, "#!/bin/sh\n", 0644));
    struct Row
    {
        const char *what;
        std::u16string command;
        std::function<bool()> make;
        std::u16string reason;
    };
    // Each row makes its setup in the folder and gives the reason StartCommand must report; the
    // second row needs nothing made, since "plain" is already a file.
    const Row rows[] = {
        {"a link into a file", u"ZELVO",
         [&] { return symlink("plain/zelvo", (app + "/ZELVO").c_str()) == 0; },
         zelvo + u" is a link to plain/zelvo, but " + folder.filePath(u"plain") +
             u" is a file, not a folder"},
        {"a path through a file", u"plain/zelvo", [] { return true; },
         folder.filePath(u"plain/zelvo") + u" cannot be reached: " + folder.filePath(u"plain") +
             u" is a file, not a folder"},
        {"a chain of links to nothing", u"ZELVO",
         [&]
         {
             return symlink("ZELVO2", (app + "/ZELVO").c_str()) == 0 &&
                    symlink("/nowhere-4711/zelvo", (app + "/ZELVO2").c_str()) == 0;
         },
         zelvo + u" is a link to ZELVO2, which is a link to /nowhere-4711/zelvo, which does not "
                 u"exist"},
        {"a chain of links into a file", u"ZELVO",
         [&]
         {
             return symlink("ZELVO2", (app + "/ZELVO").c_str()) == 0 &&
                    symlink("plain/zelvo", (app + "/ZELVO2").c_str()) == 0;
         },
         zelvo + u" is a link to ZELVO2, which is a link to plain/zelvo, but " +
             folder.filePath(u"plain") + u" is a file, not a folder"},
        {"a script whose interpreter may not be run", u"ZELVO",
         [&] { return writeFile(app + "/ZELVO", "#!" + interpreter + "\n", 0755); },
         zelvo + u" is a script whose interpreter " + DecodeFileName(interpreter) +
             u" may not be run (Permission denied)"},
    };
    for (const Row &row : rows)
    {
        // Names the row in any failure message, as all rows share one loop.
        INFO(row.what);
        REQUIRE(row.make());
        const auto failure =
            platform::StartCommand(row.command + u" Castle.sms -joy", folder.path());
        REQUIRE(failure);
        // The program is reported as the command named it, not as the path it resolved to.
        CHECK(failure->program == row.command);
        CHECK(failure->reason == row.reason);
        ::remove((app + "/ZELVO").c_str());
        ::remove((app + "/ZELVO2").c_str());
    }
    ::remove(interpreter.c_str());
    // The interpreter's folder came from mkdtemp, not TestFolder, so it is removed here.
    rmdir(plainFolder);
}

TEST_CASE("whether the guide can be read is told as the user it concerns")
{
    TestFolder folder;
    const std::string guide = bytesOf(folder.filePath(u"Reravodidaroz.txt"));
    // Reports the check's state as a number followed by its reason: 0 readable, 1 missing, 2 not
    // readable with a reason, as the checks below expect.
    auto checked = [&]
    {
        const platform::ReadableFile file =
            platform::CheckReadable(folder.filePath(u"Reravodidaroz.txt"));
        return std::to_string(int(file.state)) + " " + bytesOf(file.reason);
    };
    REQUIRE(handToTheUser(bytesOf(folder.path())));
    CHECK(asTheUser(checked) == "1 ");  // missing
    REQUIRE(writeFile(guide, "The guide.\n", 0644));
    REQUIRE(handToTheUser(guide));
    CHECK(asTheUser(checked) == "0 ");  // readable
    // Even its owner, the unprivileged user, may not read a file of mode 0000.
    REQUIRE(chmod(guide.c_str(), 0000) == 0);
    CHECK(asTheUser(checked) == "2 Permission denied");
    REQUIRE(::remove(guide.c_str()) == 0);
    REQUIRE(mkdir(guide.c_str(), 0755) == 0);
    CHECK(asTheUser(checked) == "2 it is a folder");
    REQUIRE(rmdir(guide.c_str()) == 0);
    // Opening a FIFO for reading ordinarily waits for a writer; the expected "0 " shows the check
    // returns without waiting.
    REQUIRE(mkfifo(guide.c_str(), 0644) == 0);
    REQUIRE(handToTheUser(guide));
    CHECK(asTheUser(checked) == "0 ");  // read without waiting for a writer
}
