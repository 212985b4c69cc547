// On Linux, what the user protected stays as it is, and every failure is put down to its real
// cause: a protected file, a closed folder, a broken link, a missing or unreadable guide. Where
// permissions matter the work runs as an unprivileged user; every case checks the reason and
// that nothing changed on disk.
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include <array>

#include <cstdlib>
#include <functional>

#include "platform/dir_listing.h"
#include "platform/program_start/process_start.h"
#include "platform/program_start/short_path.h"
#include "platform/readable_file.h"
#include "platform/unix_test_files.h"
#include "support/doctest_text.h"
#include "support/wait.h"
#include "system/platform_system.h"
#include "tables/options_sets.h"

namespace
{

// The options file, where a failed save says it was.
std::u16string fileOf(const TestSettings &settings)
{
    // The options file's path as a failed save names it: the store's folder and the file's fixed
    // name.
    return settings.location() + u"/Reravodidaroz.conf";
}

// Returns the permission, setuid, setgid and sticky bits without the file type; lstat looks at a
// link itself, so a link shows as 0777. A path that cannot be looked at gives 0.
mode_t modeOf(const std::string &path)
{
    struct stat st;
    return lstat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// A program that notes that it ran in marker.
std::string markingScript(const std::string &marker)
{
    // Written aside and renamed: the marker appears whole or not at all.
    return "#!/bin/sh\necho \"$@\" > '" + marker + ".part' && mv '" + marker + ".part' '" + marker +
           "'\n";
}

}  // namespace

// The store's folder and file are handed to the unprivileged user and the file made read-only; the
// save then runs as that user, so the permissions bind, as they would not for root.
TEST_CASE("an options file the user made read-only is left as it is, and says so")
{
    // Where the test cannot act as the other user, it ends here with nothing checked.
    if (!theUserReachesTheTests())
        return;
    TestSettings settings;
    // A first save makes the file, so the later one meets an existing read-only file rather than
    // none.
    REQUIRE_FALSE(settings.save(OptionsSet(u'A')));
    const std::string file = optionsFile(settings);
    const std::string before = contentsOf(file);
    // The user's own folder and file, the file made read-only.
    REQUIRE(handToTheUser(bytesOf(settings.location())));
    REQUIRE(handToTheUser(file));
    REQUIRE(chmod(file.c_str(), 0444) == 0);

    // The lambda hands back a text from the user's side: where and why on failure, or saved.
    const std::string said = asTheUser(
        [&]
        {
            const auto failure = settings.save(OptionsSet(u'B'));
            return failure ? bytesOf(failure->where + u": " + failure->reason)
                           : std::string("saved");
        });

    // Besides the reason, the file's bytes and mode must be as they were and no temporary file may
    // be left beside it.
    CHECK(said == bytesOf(fileOf(settings) + u": it may not be written to (Permission denied)"));
    CHECK(contentsOf(file) == before);
    CHECK(modeOf(file) == 0444);
    CHECK(leftovers(settings).empty());
}

// The options file is a link into a folder, gone, that was never made; the save must name the link
// and explain through its target, without replacing the link or making the folder.
TEST_CASE("an options file behind a link whose folder is gone names the link's target")
{
    TestSettings settings;
    TestFolder elsewhere;
    const std::string target = bytesOf(elsewhere.filePath(u"gone/launcher.conf"));
    const std::string file = optionsFile(settings);
    REQUIRE(symlink(target.c_str(), file.c_str()) == 0);

    const auto failure = settings.save(OptionsSet(u'A'));
    REQUIRE(failure);
    CHECK(failure->where == fileOf(settings));
    CHECK(failure->reason == u"it is a link to " + elsewhere.filePath(u"gone") +
                                 u"/launcher.conf, and the folder " + elsewhere.filePath(u"gone") +
                                 u" does not exist");
    // lstat of a link gives 0777, so this shows the link was not replaced by a regular file.
    CHECK(modeOf(file) == 0777);  // still the link
    char read[4096] = {};
    // readlink returns the target's length without a nul, so matching target.size() shows the link
    // still points where it did.
    CHECK(readlink(file.c_str(), read, sizeof read - 1) == ssize_t(target.size()));
    CHECK(access(bytesOf(elsewhere.filePath(u"gone")).c_str(), F_OK) != 0);
}

// truncate makes the file 2 × 1024 × 1024 × 1024 = 2147483648 bytes, the number the reason must
// give; only its head holds text.
TEST_CASE("an options file far larger than options are is neither read nor replaced")
{
    TestSettings settings;
    const std::string file = optionsFile(settings);
    const std::string head = "[Options]\nOptionsText=-big\n";
    REQUIRE(writeFile(file, head));
    const off_t size = off_t(2) * 1024 * 1024 * 1024;  // sparse: no disk is filled
    REQUIRE(truncate(file.c_str(), size) == 0);

    const std::size_t filesBefore = openFiles();
    // The -big in the file's head is not taken: load gives -joy.
    CHECK(settings.load().emulatorArguments == u"-joy");
    const auto failure = settings.save(OptionsSet(u'A'));
    // The count of open files is taken before and after, so neither load nor save may leave the
    // file open.
    CHECK(openFiles() == filesBefore);
    REQUIRE(failure);
    CHECK(failure->where == fileOf(settings));
    CHECK(failure->reason ==
          u"it holds 2147483648 bytes, more than an options file may (1 MiB), "
          u"so it was left as it is");
    struct stat st;
    REQUIRE(stat(file.c_str(), &st) == 0);
    // The size and the first bytes must be as they were: the file was neither cut, rewritten nor
    // replaced.
    CHECK(st.st_size == size);
    // Its first bytes, looked at where they lie.
    const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    REQUIRE(fd >= 0);
    std::string first(head.size(), '\0');
    CHECK(pread(fd, first.data(), first.size(), 0) == ssize_t(first.size()));
    close(fd);
    CHECK(first == head);
    CHECK(leftovers(settings).empty());
}

// A HOME that is not an absolute path must not be followed, lest the options land in a folder
// named relative home under the working folder; the store turns to the account's home instead.
TEST_CASE("a relative HOME counts as none: the account's own home is used")
{
    if (!theUserReachesTheTests())
        return;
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
            // The working folder is the test's own, so a relative HOME, if it were followed, would
            // make a folder the last check can find.
            if (chdir(bytesOf(start.path()).c_str()) != 0)
                return std::string("could not enter the folder");
            setenv("HOME", "relative home", 1);
            unsetenv("XDG_CONFIG_HOME");
            // The user's own store, as the program keeps it.
            const std::array<SettingValue, 1> value = {{{u"OptionsText", u"-joy"}}};
            const auto failure = platform::SettingsStore().write(u"Options", value);
            return failure ? bytesOf(failure->where + u": " + failure->reason)
                           : std::string("saved");
        });
    // The unprivileged user's home in the password database is a folder that does not exist.
    CHECK(said ==
          "/nonexistent/.config/Reravodidaroz.conf: the folder /nonexistent could not "
          "be made (Permission denied)");
    // Nothing named relative home was made in the working folder.
    CHECK(access(bytesOf(start.filePath(u"relative home")).c_str(), F_OK) != 0);
}

// With read permission and no execute, the folder's names can be read but no path through it
// followed. PATH leads nowhere, so the search path cannot supply the program either.
TEST_CASE("a folder that can be listed but not entered is named as the cause")
{
    if (!theUserReachesTheTests())
        return;
    TestFolder folder;
    REQUIRE(folder.addFile(u"Castle.sms"));
    const std::string app = bytesOf(folder.path());
    REQUIRE(handToTheUser(app));
    REQUIRE(chmod(app.c_str(), 0444) == 0);
    Environment path("PATH", "/nonexistent");

    const std::string said = asTheUser(
        [&]
        {
            // The names can be read: the game is listed.
            std::vector<std::u16string> names;
            if (platform::ListFiles(folder.path(), std::vector<std::u16string_view>{u".sms"},
                                    names) ||
                names != std::vector<std::u16string>{u"Castle.sms"})
                return std::string("the game is not listed");
            // But nothing in it can be looked at.
            if (platform::ShortFormOf(folder.filePath(u"Castle.sms")))
                return std::string("the game has a short form");
            // ZELVO is not in the folder, yet the reason must blame the folder that cannot be
            // entered rather than call the program missing.
            const auto failure = platform::StartCommand(u"ZELVO  -joy", folder.path());
            return failure ? bytesOf(failure->reason) : std::string("started");
        });
    // Execute permission is given back before any CHECK, so the folder can be entered again
    // whatever the result.
    chmod(app.c_str(), 0700);

    CHECK(said == bytesOf(folder.filePath(u"ZELVO") + u" cannot be reached: the folder " +
                          folder.path() + u" may not be entered (Permission denied)"));
    // The game's contents stay empty: nothing was written into it.
    CHECK(contentsOf(bytesOf(folder.filePath(u"Castle.sms"))).empty());
}

TEST_CASE("a path through a linked folder names the program the system runs")
{
    // "link/../emu" is the emu beside the folder the link leads to, as the system resolves it,
    // not the one beside the link.
    TestFolder app;
    TestFolder other;
    REQUIRE(app.addFile(u"Castle.sms"));
    REQUIRE(other.addFolder(u"sub"));
    REQUIRE(symlink(bytesOf(other.filePath(u"sub")).c_str(),
                    bytesOf(app.filePath(u"link")).c_str()) == 0);
    const std::string besideLink = bytesOf(app.filePath(u"ran"));
    const std::string besideTarget = bytesOf(other.filePath(u"ran"));
    REQUIRE(writeFile(bytesOf(app.filePath(u"emu")), markingScript(besideLink), 0755));
    REQUIRE(writeFile(bytesOf(other.filePath(u"emu")), markingScript(besideTarget), 0755));

    // StartCommand must resolve link/../emu as the system does, through the link's target, so only
    // the marker beside other's script may appear.
    const std::u16string command = u"link/../emu Castle.sms -joy";
    CHECK_FALSE(platform::StartCommand(command, app.path()));
    // The start is not waited for, so the marker is polled for; the script writes it aside and
    // renames it, so it is read whole.
    CHECK(WaitUntil(other.path(), [&] { return access(besideTarget.c_str(), F_OK) == 0; }));
    CHECK(contentsOf(besideTarget) == "Castle.sms -joy\n");
    // The one program started was that one.
    CHECK(access(besideLink.c_str(), F_OK) != 0);

    // Where nothing is there, the reason names the path as it was given, and nothing starts.
    REQUIRE(unlink(bytesOf(other.filePath(u"emu")).c_str()) == 0);
    // With the emu beside the target removed, the one beside the link is not taken in its place:
    // the start fails, naming the path as written.
    const auto failure = platform::StartCommand(command, app.path());
    REQUIRE(failure);
    CHECK(failure->program == u"link/../emu");
    CHECK(failure->reason == app.path() + u"/link/../emu does not exist");
}

// Mode 0000 keeps even the names from the user; the reason is the system's own text, and the game
// file must still exist afterwards.
TEST_CASE("a folder that cannot be read is said so, whoever lists it")
{
    TestFolder folder;
    REQUIRE(folder.addFile(u"Castle.sms"));
    const std::string app = bytesOf(folder.path());
    REQUIRE(handToTheUser(app));
    REQUIRE(chmod(app.c_str(), 0000) == 0);

    const std::string said = asTheUser(
        [&]
        {
            std::vector<std::u16string> names;
            const auto failure = platform::ListFiles(
                folder.path(), std::vector<std::u16string_view>{u".sms"}, names);
            // ListFiles reports its failure as the reason text alone.
            return failure ? bytesOf(*failure) : std::string("listed");
        });
    chmod(app.c_str(), 0700);
    CHECK(said == "Permission denied");
    CHECK(access(bytesOf(folder.filePath(u"Castle.sms")).c_str(), F_OK) == 0);
}

// Each row builds one arrangement of links, files or a script whose first line names an
// interpreter, starts it from the folder, and expects the reason to follow the chain to the step
// that fails.
TEST_CASE("a program behind links or a script is reported by the real cause at the end")
{
    TestFolder folder;
    const std::string app = bytesOf(folder.path());
    const std::u16string zelvo = folder.filePath(u"ZELVO");
    REQUIRE(writeFile(app + "/plain", "not a folder\n"));
    // A first line holds no blank in the interpreter's path: it goes where there is none.
    char plainFolder[] = "/tmp/interpreterXXXXXX";
    // mkdtemp fills the six X's in place with a unique name, so plainFolder holds the folder's
    // path from here on.
    REQUIRE(mkdtemp(plainFolder));
    const std::string interpreter = std::string(plainFolder) + "/sh";
    REQUIRE(writeFile(interpreter, "#!/bin/sh\n", 0644));
    const std::string interpreterFolder = std::string(plainFolder) + "/folder";
    REQUIRE(mkdir(interpreterFolder.c_str(), 0755) == 0);
    const std::string interpreterCircle = std::string(plainFolder) + "/circle";
    // A link named circle that points at circle: following it loops until the system gives up with
    // too many levels of links.
    REQUIRE(symlink("circle", interpreterCircle.c_str()) == 0);
    const std::string interpreterPipe = std::string(plainFolder) + "/pipe";
    // The pipe has execute bits, so the reason has to come from its kind, not its permissions.
    REQUIRE(mkfifo(interpreterPipe.c_str(), 0755) == 0);
    struct Row
    {
        const char *what;
        std::u16string command;
        std::function<bool()> make;
        std::u16string reason;
    };
    // The first two rows differ only in a relative or an absolute link target; both must name
    // plain as the file in the way.
    const Row rows[] = {
        {"a link into a file", u"ZELVO",
         [&] { return symlink("plain/zelvo", (app + "/ZELVO").c_str()) == 0; },
         zelvo + u" is a link to plain/zelvo, but " + folder.filePath(u"plain") +
             u" is a file, not a folder"},
        {"a link by a full path into a file", u"ZELVO",
         [&] { return symlink((app + "/plain/zelvo").c_str(), (app + "/ZELVO").c_str()) == 0; },
         zelvo + u" is a link to " + folder.filePath(u"plain/zelvo") + u", but " +
             folder.filePath(u"plain") + u" is a file, not a folder"},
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
             u" is not executable"},
        {"a script whose interpreter is a folder", u"ZELVO",
         [&] { return writeFile(app + "/ZELVO", "#!" + interpreterFolder + "\n", 0755); },
         zelvo + u" is a script whose interpreter " + DecodeFileName(interpreterFolder) +
             u" is a folder, not a program"},
        {"a script whose interpreter is a pipe", u"ZELVO",
         [&] { return writeFile(app + "/ZELVO", "#!" + interpreterPipe + "\n", 0755); },
         zelvo + u" is a script whose interpreter " + DecodeFileName(interpreterPipe) +
             u" is not a program"},
        {"a script whose interpreter is a link round in a circle", u"ZELVO",
         [&] { return writeFile(app + "/ZELVO", "#!" + interpreterCircle + "\n", 0755); },
         zelvo + u" is a script whose interpreter " + DecodeFileName(interpreterCircle) +
             u" is a link that leads round in a circle (Too many levels of symbolic links)"},
        {"a script whose interpreter lies beyond a file", u"ZELVO",
         [&] { return writeFile(app + "/ZELVO", "#!" + interpreter + "/sh\n", 0755); },
         zelvo + u" is a script whose interpreter " + DecodeFileName(interpreter) +
             u"/sh cannot be reached: " + DecodeFileName(interpreter) +
             u" is a file, not a folder"},
    };
    // After each row ZELVO and ZELVO2 are removed, so the next row's make can create its own under
    // the same names.
    for (const Row &row : rows)
    {
        INFO(row.what);
        REQUIRE(row.make());
        const auto failure =
            platform::StartCommand(row.command + u" Castle.sms -joy", folder.path());
        // The program named is the command's first word as given, not where its links lead.
        REQUIRE(failure);
        CHECK(failure->program == row.command);
        CHECK(failure->reason == row.reason);
        ::remove((app + "/ZELVO").c_str());
        ::remove((app + "/ZELVO2").c_str());
    }
    ::remove(interpreter.c_str());
    ::remove(interpreterFolder.c_str());
    ::remove(interpreterPipe.c_str());
    ::remove(interpreterCircle.c_str());
    // rmdir succeeds only on an empty folder, so every entry made inside plainFolder is removed
    // first.
    rmdir(plainFolder);
}

// CheckReadable runs as the user the guide belongs to, so its permissions count; the state is
// printed as its number followed by the reason, and each check expects both.
TEST_CASE("whether the guide can be read is told as the user it concerns")
{
    if (!theUserReachesTheTests())
        return;
    TestFolder folder;
    const std::string guide = bytesOf(folder.filePath(u"Reravodidaroz.txt"));
    auto checked = [&]
    {
        const ReadableFile file = platform::CheckReadable(folder.filePath(u"Reravodidaroz.txt"));
        return std::to_string(int(file.state)) + " " + bytesOf(file.reason);
    };
    REQUIRE(handToTheUser(bytesOf(folder.path())));
    CHECK(asTheUser(checked) == "1 ");  // missing
    REQUIRE(writeFile(guide, "The guide.\n", 0644));
    REQUIRE(handToTheUser(guide));
    CHECK(asTheUser(checked) == "0 ");  // readable
    // Mode 0000 keeps the file even from its owner, giving Permission denied; a folder in its
    // place is state 2 too, with its own reason.
    REQUIRE(chmod(guide.c_str(), 0000) == 0);
    CHECK(asTheUser(checked) == "2 Permission denied");
    REQUIRE(::remove(guide.c_str()) == 0);
    REQUIRE(mkdir(guide.c_str(), 0755) == 0);
    CHECK(asTheUser(checked) == "2 it is a folder");
    REQUIRE(rmdir(guide.c_str()) == 0);
    // A pipe with no writer is handed to the user; an open for reading that waited for a writer
    // would never return here.
    REQUIRE(mkfifo(guide.c_str(), 0644) == 0);
    REQUIRE(handToTheUser(guide));
    CHECK(asTheUser(checked) == "0 ");  // read without waiting for a writer
}

// The program lies on a tmpfs mounted with MS_NOEXEC, started once by its full quoted path, since
// the mount point holds a blank, and once through two links, each reason on its own line.
TEST_CASE("a program on a file system mounted noexec is said to lie there, through a link too")
{
    if (!theUserReachesTheTests())
        return;
    if (geteuid() != 0)
    {
        MESSAGE("runs as root only: only root may mount a file system to try it on");
        return;
    }
    TestFolder folder;
    TestFolder mounted;
    const std::string app = bytesOf(folder.path());
    // Blanks and digits in its name, which the system's table of mounts writes escaped.
    const std::u16string mountPoint = mounted.filePath(u"m20 x");
    const std::string point = bytesOf(mountPoint);
    REQUIRE(mkdir(point.c_str(), 0755) == 0);
    // The first lambda mounts the tmpfs at the point; the second makes the inner mount, the script
    // and the links, then collects one reason per start.
    const std::string said = inOwnMounts(
        [&] { return mount("none", point.c_str(), "tmpfs", MS_NOEXEC, nullptr) == 0; },
        [&]
        {
            // Another mount inside it whose path begins as the program's does: "e" is not a
            // folder on the way to "emu".
            if (mkdir((point + "/e").c_str(), 0755) != 0 ||
                mount("none", (point + "/e").c_str(), "tmpfs", 0, nullptr) != 0)
                return std::string("could not mount");
            if (!writeFile(point + "/emu", "#!/bin/sh\n", 0755) ||
                symlink("ZELVO2", (app + "/ZELVO").c_str()) != 0 ||
                symlink((point + "/emu").c_str(), (app + "/ZELVO2").c_str()) != 0)
                return std::string("could not make the program");
            std::string reasons;
            for (const std::u16string &command :
                 {u"\"" + mountPoint + u"/emu\" -joy", std::u16string(u"ZELVO -joy")})
            {
                const auto failure = platform::StartCommand(command, folder.path());
                reasons += (failure ? bytesOf(failure->reason) : std::string("started")) + "\n";
            }
            return reasons;
        });
    if (leftOut(said))
        return;
    const std::u16string emu = mountPoint + u"/emu";
    // A reason naming the inner mount at e would fail this check; the mount point also comes back
    // as its plain path, blank and digits included.
    CHECK(said == bytesOf(emu + u" lies on " + mountPoint +
                          u", mounted so that no program may be run from it (noexec)\n" +
                          folder.filePath(u"ZELVO") + u" is a link to ZELVO2, which is a link to " +
                          emu + u", which lies on " + mountPoint +
                          u", mounted so that no program may be run from it (noexec)\n"));
}
