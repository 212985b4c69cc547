// The options file and the command start on Linux, attacked as a full disk, a read-only folder, a
// kill in the middle of a save, two launchers at once and a hostile folder would.
#include <dirent.h>
#include <elf.h>
#include <fcntl.h>
#include <ftw.h>
#include <grp.h>
#include <link.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/magic.h>
#include <linux/seccomp.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/syscall.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <vector>

#include "launcher/launcher_settings.h"
#include "platform/options_store/settings_store.h"
#include "platform/program_start/process_start.h"
#include "platform/program_start/spawn_unix.h"
#include "platform/unix_test_files.h"
#include "support/doctest_text.h"
#include "support/wait.h"
#include "tables/options_sets.h"
#include "text/file_name_text.h"

TEST_CASE("a nearly full disk leaves the old options whole and says why")
{
    TestSettings settings;
    REQUIRE_FALSE(settings.save(OptionsSet(u'A')));
    const std::string before = contentsOf(optionsFile(settings));

    // Room for the file as it was, not for the longer one: writes past the limit fail.
    rlimit saved = {};
    REQUIRE(getrlimit(RLIMIT_FSIZE, &saved) == 0);
    rlimit small = saved;
    small.rlim_cur = before.size() + 64;
    const auto previousHandler = signal(SIGXFSZ, SIG_IGN);
    REQUIRE(setrlimit(RLIMIT_FSIZE, &small) == 0);
    const auto failure = settings.save(OptionsSet(u'B', 5000));
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, previousHandler);

    REQUIRE(failure);
    CHECK(failure->where == settings.location() + u"/Reravodidaroz.conf");
    CHECK(failure->reason == u"the new text could not be written (File too large)");
    CHECK(contentsOf(optionsFile(settings)) == before);
    CHECK(leftovers(settings).empty());
    CHECK(WholeSetOf(settings.load()) == u'A');
}

TEST_CASE("a read-only folder leaves the old options whole and says why")
{
    if (!theUserReachesTheTests())
        return;
    TestSettings settings;
    REQUIRE_FALSE(settings.save(OptionsSet(u'A')));
    const std::string folder = bytesOf(settings.location());
    const std::string before = contentsOf(optionsFile(settings));
    // The user's own folder and file; the file may be written, the folder not.
    REQUIRE(handToTheUser(folder));
    REQUIRE(handToTheUser(optionsFile(settings)));
    REQUIRE(chmod(folder.c_str(), 0555) == 0);

    const std::string said = asTheUser(
        [&]
        {
            const auto failure = settings.save(OptionsSet(u'B'));
            return failure ? bytesOf(failure->where + u": " + failure->reason)
                           : std::string("saved");
        });
    chmod(folder.c_str(), 0700);

    CHECK(said == bytesOf(settings.location() + u"/Reravodidaroz.conf: the folder " +
                          settings.location() + u" may not be written to (Permission denied)"));
    CHECK(contentsOf(optionsFile(settings)) == before);
    CHECK(leftovers(settings).empty());
}

namespace
{

// A file at folder/name... that a save would make: named after its own inode number.
std::string launcherTemporary(const std::string &folder, const std::string &content)
{
    const std::string draft = folder + "/draft";
    REQUIRE(writeFile(draft, content, 0600));
    struct stat st;
    REQUIRE(stat(draft.c_str(), &st) == 0);
    char hex[32];
    std::snprintf(hex, sizeof hex, "%llx", static_cast<unsigned long long>(st.st_ino));
    const std::string name = ".Reravodidaroz-saving-" + std::string(hex);
    REQUIRE(rename(draft.c_str(), (folder + "/" + name).c_str()) == 0);
    return name;
}

// Limits the process to the memory it has mapped now and kilobytes more; false where the system
// does not say how much that is, or sets no such limit.
bool leaveMemory(unsigned long kilobytes)
{
    std::istringstream status(contentsOf("/proc/self/status"));
    unsigned long mapped = 0;
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmSize:"))
            mapped = std::stoul(line.substr(7));
    const rlimit room = {rlim_t(mapped + kilobytes) * 1024, RLIM_INFINITY};
    return mapped != 0 && setrlimit(RLIMIT_AS, &room) == 0;
}

}  // namespace

TEST_CASE("a save removes the leftovers of killed saves, and no other file, whatever its name")
{
    TestSettings settings;
    TestFolder dotfiles;
    const std::string folder = bytesOf(settings.location());
    const std::string file = optionsFile(settings);
    // What the file locking of earlier versions could leave: read-only, or empty after a kill.
    REQUIRE(writeFile(file + ".lock", "", 0444));
    // A save killed midway, and a save still running in another launcher.
    const std::string killed = launcherTemporary(folder, "[Options]\nAltCmd");
    const std::string running = launcherTemporary(folder, "[Options]\n");
    const int held = open((folder + "/" + running).c_str(), O_RDWR | O_CLOEXEC);
    REQUIRE(held >= 0);
    REQUIRE(flock(held, LOCK_EX) == 0);
    // The user's own files, named as temporary files are or were: none of them is a launcher's.
    const std::vector<std::string> users = {
        "Reravodidaroz.conf.saving-backup", "Reravodidaroz.conf.saving-notes.txt",
        ".Reravodidaroz-saving-backup", ".Reravodidaroz-saving-1", ".Reravodidaroz-saving-"};
    for (const std::string &name : users)
        REQUIRE(writeFile(folder + "/" + name, "mine: " + name));
    // A file named after a launcher's temporary file's inode, but a copy: another inode.
    const std::string copied = launcherTemporary(folder, "a copy");
    REQUIRE(rename((folder + "/" + copied).c_str(), (folder + "/original").c_str()) == 0);
    REQUIRE(writeFile(folder + "/" + copied, "the copy"));

    // The running save's lock is not waited for (were it, this would never return), and every
    // leftover looked at is let go again.
    const std::size_t filesBefore = openFiles();
    CHECK_FALSE(settings.save(OptionsSet(u'A')));
    CHECK(openFiles() == filesBefore);
    CHECK(WholeSetOf(settings.load()) == u'A');
    std::vector<std::string> left = leftovers(settings);
    std::sort(left.begin(), left.end());
    std::vector<std::string> expected = {running, ".Reravodidaroz-saving-",
                                         ".Reravodidaroz-saving-1", ".Reravodidaroz-saving-backup",
                                         copied};
    std::sort(expected.begin(), expected.end());
    CHECK(left == expected);
    CHECK(access((folder + "/" + killed).c_str(), F_OK) != 0);
    for (const std::string &name : users)
        CHECK(contentsOf(folder + "/" + name) == "mine: " + name);
    CHECK(contentsOf(folder + "/" + copied) == "the copy");
    CHECK(access((file + ".lock").c_str(), F_OK) == 0);
    close(held);

    // Beside the file a link leads to, the same.
    const std::string real = bytesOf(dotfiles.filePath(u"launcher.conf"));
    REQUIRE(unlink(file.c_str()) == 0);
    REQUIRE(symlink(real.c_str(), file.c_str()) == 0);
    const std::string there = bytesOf(dotfiles.path());
    REQUIRE(writeFile(there + "/launcher.conf.saving-backup", "mine"));
    const std::string killedThere = launcherTemporary(there, "[Options]\n");
    CHECK_FALSE(settings.save(OptionsSet(u'B')));
    CHECK(contentsOf(there + "/launcher.conf.saving-backup") == "mine");
    CHECK(access((there + "/" + killedThere).c_str(), F_OK) != 0);
    CHECK(WholeSetOf(settings.load()) == u'B');
}

TEST_CASE("on a file system without unnamed files a save goes through a named file, renamed")
{
    TestSettings settings;
    REQUIRE(writeFile(optionsFile(settings), "[Other]\nmine=1\n\n[Options]\nOptionsText=-old\n"));
    const std::string said = inChildRefusing(
        {}, EOPNOTSUPP, true,
        [&]
        {
            if (open(bytesOf(settings.location()).c_str(), O_TMPFILE | O_RDWR, 0600) >= 0 ||
                errno != EOPNOTSUPP)
                return std::string("unnamed files still made");
            const auto failure = settings.save(OptionsSet(u'A'));
            return failure ? bytesOf(failure->reason) : std::string("saved");
        });
    if (leftOut(said))
        return;
    CHECK(said == "saved");
    CHECK(WholeSetOf(settings.load()) == u'A');
    CHECK(contentsOf(optionsFile(settings)).starts_with("[Other]\nmine=1\n\n[Options]\n"));
    CHECK(leftovers(settings).empty());
}

TEST_CASE("a save the system fails at any step says why and leaves the options as they were")
{
    // The system calls refused, one kind at a time, as a failing disk or a file system that
    // keeps no extended attributes would refuse them.
    struct Row
    {
        const char *what;
        std::initializer_list<long> calls;
        int error;
        std::string reason;
        std::string attribute = "user.origin";  // the one the file has, and its value
        std::string value = "mine";
    };
    const std::string keepsNothing = ", so it was left as it is";
    const Row rows[] = {
        {"the data cannot be put on disk",
         {SYS_fsync, SYS_fdatasync},
         EIO,
         "the new text could not be put on disk (Input/output error)"},
        {"the new file cannot take the old one's place",
         {
#ifdef SYS_rename
             SYS_rename,
#endif
             SYS_renameat, SYS_renameat2},
         EIO,
         "the new file could not take the old one's place (Input/output error)"},
        {"the extended attributes cannot be listed",
         {SYS_listxattr, SYS_llistxattr, SYS_flistxattr},
         EIO,
         "it has extended attributes that could not be read (Input/output error)" + keepsNothing},
        {"an extended attribute cannot be read",
         {SYS_getxattr, SYS_lgetxattr, SYS_fgetxattr},
         EIO,
         "it has the extended attribute user.origin that could not be read (Input/output error)" +
             keepsNothing},
        {"an extended attribute cannot be given",
         {SYS_setxattr, SYS_lsetxattr, SYS_fsetxattr},
         EPERM,
         "it has the extended attribute user.origin, which a new file could not be given "
         "(Operation not permitted)" +
             keepsNothing},
        {"an access control list cannot be given",
         {SYS_setxattr, SYS_lsetxattr, SYS_fsetxattr},
         EPERM,
         "it has an access control list, which a new file could not be given "
         "(Operation not permitted)" +
             keepsNothing,
         "system.posix_acl_access",
         aclBytes({{0x01, 6}, {0x02, 4, UnprivilegedUser}, {0x04, 4}, {0x10, 4}, {0x20, 0}})},
    };
    for (const Row &row : rows)
    {
        INFO(std::string(row.what));
        TestSettings settings;
        const std::string file = optionsFile(settings);
        const std::string old = "[Options]\nOptionsText=-old\n";
        REQUIRE(writeFile(file, old, 0640));
        if (setxattr(file.c_str(), row.attribute.c_str(), row.value.data(), row.value.size(), 0) !=
            0)
        {
            MESSAGE("skipped: this file system keeps no " << row.attribute);
            return;
        }
        const std::string said =
            inChildRefusing(row.calls, row.error, false,
                            [&]
                            {
                                const auto failure = settings.save(OptionsSet(u'A'));
                                return failure ? bytesOf(failure->reason) : std::string("saved");
                            });
        if (leftOut(said))
            return;
        CHECK(said == row.reason);
        CHECK(contentsOf(file) == old);
        CHECK(leftovers(settings).empty());
    }
}

TEST_CASE("a save in place that cannot cut the file leaves the old options, their copy beside")
{
    // The file's length cannot be set, for the new text nor for the old one put back: the old
    // text stands in the file again, and whole in the launcher's file beside it, which the
    // message names for a person to copy back.
    TestSettings settings;
    const std::string file = optionsFile(settings);
    const std::string old = "[Options]\nOptionsText=-the old options, longer than the new\n";
    REQUIRE(writeFile(file, old));
    REQUIRE(link(file.c_str(), (bytesOf(settings.location()) + "/second name").c_str()) == 0);
    const std::string said =
        inChildRefusing({SYS_ftruncate}, EIO, false,
                        [&]
                        {
                            const auto failure = settings.save(OptionsSet(u'A', 10));
                            return failure ? bytesOf(failure->reason) : std::string("saved");
                        });
    if (leftOut(said))
        return;
    const std::vector<std::string> left = leftovers(settings);
    REQUIRE(left.size() == 1);
    CHECK(said == "it could not be written in place (Input/output error; its old text is kept in " +
                      left.front() + ")");
    CHECK(contentsOf(bytesOf(settings.location()) + "/" + left.front()) == old);
    CHECK(settings.value(u"OptionsText") == u"-the old options, longer than the new");
    // The next save clears it.
    CHECK_FALSE(settings.save(OptionsSet(u'A')));
    CHECK(leftovers(settings).empty());
}

TEST_CASE("a folder where no name can be given to a new file is named with the system's reason")
{
    // Every link refused, as a file system that keeps none would refuse it, the failure said
    // as the system says it, however often a name is tried.
    TestSettings settings;
    const std::string said =
        inChildRefusing({SYS_linkat}, EIO, false,
                        [&]
                        {
                            const auto failure = settings.save(OptionsSet(u'A'));
                            return failure ? bytesOf(failure->reason) : std::string("saved");
                        });
    if (leftOut(said))
        return;
    CHECK(said == "nothing can be written in the folder " + bytesOf(settings.location()) +
                      " (Input/output error)");
    CHECK(leftovers(settings).empty());
}

TEST_CASE("a save that runs out of memory says so and leaves the options as they were")
{
    // The file is as large as options files may be; no more memory is left for its new text.
    TestSettings settings;
    const std::string file = optionsFile(settings);
    const std::string old =
        "[Options]\nOptionsText=-old\n[Other]\nx=" + std::string(1000000, 'p') + "\n";
    REQUIRE(writeFile(file, old));
    const std::string said = inChild(
        [&]
        {
            if (!leaveMemory(256))
                return std::string("missing: limit on memory");
            const std::array<SettingValue, 1> values = {{{u"OptionsText", u"-new"}}};
            const auto failure = settings.store().write(u"Options", values);
            return failure ? bytesOf(failure->reason) : std::string("saved");
        });
    if (leftOut(said))
        return;
    CHECK(said == "Cannot allocate memory");
    CHECK(contentsOf(file) == old);
    CHECK(leftovers(settings).empty());
}

TEST_CASE("a file-size limit fails a save with its reason, the old options kept whole")
{
    // The limit lies inside the new text: the write stops there. A file with one name is
    // replaced, one with two is written in place; either keeps its old text, and the launcher
    // lives on to say why.
    for (const bool secondName : {false, true})
    {
        CAPTURE(secondName);
        TestSettings settings;
        const std::string file = optionsFile(settings);
        const std::string old = "[Options]\nOptionsText=-old\n[Other]\nkept=1\n";
        REQUIRE(writeFile(file, old));
        if (secondName)
            REQUIRE(link(file.c_str(), (bytesOf(settings.location()) + "/second name").c_str()) ==
                    0);
        const std::string said = inChild(
            [&]
            {
                // As in a launcher that has not saved yet: the signal's default.
                signal(SIGXFSZ, SIG_DFL);
                const rlimit limit = {1024, RLIM_INFINITY};
                if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
                    return std::string("missing: limit on file sizes");
                const auto failure = settings.save(OptionsSet(u'A', 2000));
                return failure ? bytesOf(failure->reason) : std::string("saved");
            });
        if (leftOut(said))
            continue;
        CAPTURE(said);
        CHECK(said.find("File too large") != std::string::npos);
        CHECK(contentsOf(file) == old);
        CHECK(settings.value(u"OptionsText") == u"-old");
    }
}

TEST_CASE("a program started after a save gets the file-size signal's default")
{
    // The launcher's saves ignore the signal; the emulator must not inherit that.
    TestFolder folder;
    const std::string marker = bytesOf(folder.filePath(u"ignored"));
    REQUIRE(writeFile(bytesOf(folder.filePath(u"Emu")),
                      "#!/bin/sh\ngrep SigIgn /proc/$$/status > '" + marker + ".part' && mv '" +
                          marker + ".part' '" + marker + "'\n",
                      0755));
    const std::string said = inChild(
        [&]
        {
            TestSettings settings;
            if (settings.save(OptionsSet(u'A')))
                return std::string("the save failed");
            struct sigaction now = {};
            sigaction(SIGXFSZ, nullptr, &now);
            if (now.sa_handler != SIG_IGN)
                return std::string("the save left the signal as it was");
            return platform::StartCommand(u"Emu", folder.path()) ? std::string("no start")
                                                                 : std::string("started");
        });
    REQUIRE(said == "started");
    REQUIRE(WaitUntil(folder.path(), [&] { return access(marker.c_str(), F_OK) == 0; }));
    const unsigned long long ignored = std::stoull(contentsOf(marker).substr(7), nullptr, 16);
    CHECK((ignored & (1ULL << (SIGXFSZ - 1))) == 0);
}

TEST_CASE("a read that runs out of memory gives the defaults")
{
    // Memory runs out somewhere in the read, wherever the machine's allocator needs it: at
    // every amount left, from too little to hold the file to enough for its values too, the
    // read gives the values or the defaults, and never ends the launcher.
    TestSettings settings;
    const std::string file = optionsFile(settings);
    REQUIRE(writeFile(file, "[Options]\nOptionsText=" + std::string(1000000, 'p') + "\n"));
    std::vector<std::string> saids;
    for (unsigned long left = 256; left <= 8192; left += 256)
    {
        const std::string said = inChild(
            [&]
            {
                if (!leaveMemory(left))
                    return std::string("missing: limit on memory");
                const std::array<std::u16string_view, 1> keys = {u"OptionsText"};
                const auto values = settings.store().read(u"Options", keys);
                if (values.size() != 1)
                    return std::string("a wrong count of values");
                if (!values.front())
                    return std::string("defaults");
                return values.front()->size() == 1000000 ? std::string("the value")
                                                         : std::string("a wrong value");
            });
        if (leftOut(said))
            return;
        CAPTURE(left);
        CHECK((said == "defaults" || said == "the value"));
        saids.push_back(said);
    }
    CHECK(saids.front() == "defaults");
    CHECK(saids.back() == "the value");
}

TEST_CASE("a save with no file descriptor left says which folder could not be opened, and why")
{
    // Room for one more descriptor, then none: the root folder opens, the next one cannot.
    TestSettings settings;
    const std::string location = bytesOf(settings.location());
    const std::string first = location.substr(0, location.find('/', 1));
    for (const int room : {0, 1})
    {
        CAPTURE(room);
        const std::string said = inChild(
            [&]
            {
                // Every number up to the highest one open taken, so that none is free below it.
                int highest = 0;
                for (int fd = 0; fd < 4096; ++fd)
                    if (fcntl(fd, F_GETFD) != -1)
                        highest = fd;
                for (int fd = 0; fd < highest; ++fd)
                    if (fcntl(fd, F_GETFD) == -1 && dup2(highest, fd) != fd)
                        return std::string("missing: descriptors to fill");
                const rlimit limit = {rlim_t(highest + 1 + room), rlim_t(highest + 1 + room)};
                if (setrlimit(RLIMIT_NOFILE, &limit) != 0)
                    return std::string("missing: limit on open files");
                const auto failure = settings.save(OptionsSet(u'A'));
                return failure ? bytesOf(failure->reason) : std::string("saved");
            });
        if (leftOut(said))
            return;
        CHECK(said == "the folder " + (room == 0 ? std::string("/") : first) +
                          " could not be opened (Too many open files)");
    }
    CHECK(access(optionsFile(settings).c_str(), F_OK) != 0);
}

TEST_CASE("a kill at any moment of a save leaves the old set or the new one, whole")
{
    if (!theUserReachesTheTests())
        return;
    struct Row
    {
        const char *what;
        bool secondName;              // a file with a second name is written in place
        std::size_t longer, shorter;  // the two sets' lengths: the saves go back and forth
    };
    const Row rows[] = {
        // Long enough that a kill often lands inside a save.
        {"a file replaced by a new one", false, 200000, 100000},
        // Of ordinary size: one page, whose write the system does whole or not at all.
        {"a file with a second name, written in place", true, 600, 150},
    };
    for (const Row &row : rows)
    {
        INFO(std::string(row.what));
        TestSettings settings;
        auto lengthOf = [&](char16_t tag) { return tag == u'A' ? row.longer : row.shorter; };
        auto wholeSet = [&]
        {
            const LauncherSettings read = settings.load();
            for (const char16_t tag : {u'A', u'B'})
                if (WholeSetOf(read, lengthOf(tag)) == tag)
                    return tag;
            return char16_t(0);
        };
        REQUIRE_FALSE(settings.save(OptionsSet(u'A', lengthOf(u'A'))));
        if (row.secondName)
        {
            REQUIRE(contentsOf(optionsFile(settings)).size() <= 4096);
            REQUIRE(link(optionsFile(settings).c_str(),
                         (bytesOf(settings.location()) + "/second name").c_str()) == 0);
        }
        std::mt19937 random(13122026);
        int killedInside = 0;
        for (int round = 0; round < 40; ++round)
        {
            CAPTURE(round);
            const long killAfter = long(random() % 20000);
            const pid_t child = fork();
            REQUIRE(child >= 0);
            if (child == 0)
            {
                // The child's own timer kills it at a moment the test picked, wherever its saving
                // has got to then.
                signal(SIGALRM, [](int) { kill(getpid(), SIGKILL); });
                const itimerval when = {{0, 0}, {0, killAfter + 1}};
                setitimer(ITIMER_REAL, &when, nullptr);
                for (int save = 0;; ++save)
                {
                    const char16_t tag = save % 2 ? u'A' : u'B';
                    settings.save(OptionsSet(tag, lengthOf(tag)));
                }
            }
            int status = 0;
            waitpid(child, &status, 0);
            REQUIRE((WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL));

            CHECK(wholeSet() != 0);
            // A save killed leaves one file of its own at most, which the next save takes away:
            // the new text, or the old one kept while the file was written in place.
            const std::size_t left = leftovers(settings).size();
            CHECK(left <= 1u);
            killedInside += int(left);
        }
        MESSAGE(killedInside << " of 40 kills landed inside a save");
        REQUIRE_FALSE(settings.save(OptionsSet(u'A', lengthOf(u'A'))));
        CHECK(leftovers(settings).empty());
        if (row.secondName)
            CHECK(contentsOf(bytesOf(settings.location()) + "/second name") ==
                  contentsOf(optionsFile(settings)));
    }
}

TEST_CASE("a lock another program holds costs a save a second at most, and is named")
{
    TestSettings settings;
    const std::string file = optionsFile(settings);
    const std::string old = "[Options]\nOptionsText=-old\n";
    REQUIRE(writeFile(file, old));
    // Written in place: a file with a second name, which another program holds locked, as a
    // backup tool or flock(1) would.
    REQUIRE(link(file.c_str(), (bytesOf(settings.location()) + "/second name").c_str()) == 0);
    int locked[2], release[2];
    REQUIRE(pipe(locked) == 0);
    REQUIRE(pipe(release) == 0);
    const pid_t holder = fork();
    REQUIRE(holder >= 0);
    if (holder == 0)
    {
        // Its own ends of the pipes only: the release's end at the test, whose end, however the
        // test ends, also ends the wait.
        close(release[1]);
        close(locked[0]);
        const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0 || flock(fd, LOCK_EX) != 0 || write(locked[1], "1", 1) != 1)
            _exit(1);
        char word;
        [[maybe_unused]] const ssize_t got = read(release[0], &word, 1);
        _exit(0);
    }
    close(locked[1]);
    close(release[0]);
    char word = 0;
    REQUIRE(read(locked[0], &word, 1) == 1);
    // Other locks of the system's, on other files, before and after that one in its list; and
    // a program that waits for the same lock.
    TestFolder others;
    const int before =
        open(bytesOf(others.filePath(u"held first")).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    REQUIRE(flock(before, LOCK_EX) == 0);
    const pid_t waiter = fork();
    REQUIRE(waiter >= 0);
    if (waiter == 0)
    {
        const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
        _exit(fd >= 0 && flock(fd, LOCK_SH) == 0 ? 0 : 1);
    }
    const int after =
        open(bytesOf(others.filePath(u"held last")).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    REQUIRE(flock(after, LOCK_EX) == 0);

    const auto failure = settings.save(OptionsSet(u'A'));
    REQUIRE(failure);
    CHECK(bytesOf(failure->reason) ==
          "it is held locked by another program (platform_tests, process " +
              std::to_string(holder) + "), so it was left as it is");
    CHECK(contentsOf(file) == old);
    // Read all the same once the second is out.
    CHECK(settings.value(u"OptionsText") == u"-old");
    CHECK(leftovers(settings).empty());

    REQUIRE(write(release[1], "1", 1) == 1);
    int status = 0;
    waitpid(holder, &status, 0);
    CHECK((WIFEXITED(status) && WEXITSTATUS(status) == 0));
    waitpid(waiter, &status, 0);
    CHECK((WIFEXITED(status) && WEXITSTATUS(status) == 0));
    close(before);
    close(after);
    close(locked[0]);
    close(release[1]);
    CHECK_FALSE(settings.save(OptionsSet(u'A')));
    CHECK(WholeSetOf(settings.load()) == u'A');
}

TEST_CASE("names taken in advance beside the options stop no save, and are left alone")
{
    // Inode numbers that can be told in advance, as on tmpfs: files and folders planted under
    // every name an earlier version would have given its next temporary files, and a folder
    // under the name it gave the copy of a file written in place.
    TestFolder probe;
    struct statfs volume = {};
    const bool numbered =
        statfs(bytesOf(probe.path()).c_str(), &volume) == 0 && volume.f_type == TMPFS_MAGIC;
    const std::string shm = "/dev/shm";
    if (!numbered && (statfs(shm.c_str(), &volume) != 0 || volume.f_type != TMPFS_MAGIC ||
                      access(shm.c_str(), W_OK) != 0))
    {
        MESSAGE(
            "skipped: no tmpfs to try it on (neither the temporary folder nor /dev/shm is one)");
        return;
    }
    char pattern[] = "/dev/shm/Reravodidaroz planted XXXXXX";
    const std::string folder = numbered ? bytesOf(probe.path()) : std::string(mkdtemp(pattern));
    REQUIRE_FALSE(folder.empty());
    const platform::SettingsStore store(DecodeFileName(folder));
    const std::string file = folder + "/Reravodidaroz.conf";
    REQUIRE(writeFile(file, "[Options]\nOptionsText=-old\n"));
    REQUIRE(link(file.c_str(), (folder + "/second name").c_str()) == 0);
    struct stat st;
    REQUIRE(stat(file.c_str(), &st) == 0);
    std::vector<std::string> planted;
    char name[96];
    for (unsigned long long inode = st.st_ino; inode < st.st_ino + 600; ++inode)
    {
        std::snprintf(name, sizeof name, "/.Reravodidaroz-saving-%llx", inode);
        REQUIRE((inode % 2 ? mkdir((folder + name).c_str(), 0755) == 0
                           : writeFile(folder + name, "planted")));
        planted.emplace_back(name);
    }
    std::snprintf(name, sizeof name, "/.Reravodidaroz-copy-%llx-%llx",
                  static_cast<unsigned long long>(st.st_dev),
                  static_cast<unsigned long long>(st.st_ino));
    REQUIRE(mkdir((folder + name).c_str(), 0755) == 0);
    planted.emplace_back(name);

    const std::array<SettingValue, 1> values = {{{u"OptionsText", u"-in place"}}};
    CHECK_FALSE(store.write(u"Options", values));
    REQUIRE(unlink((folder + "/second name").c_str()) == 0);
    const std::array<SettingValue, 1> replaced = {{{u"OptionsText", u"-replaced"}}};
    CHECK_FALSE(store.write(u"Options", replaced));
    CHECK(contentsOf(file) == "[Options]\nOptionsText=-replaced\n");
    for (const std::string &left : planted)
    {
        CAPTURE(left);
        struct stat there;
        CHECK(lstat((folder + left).c_str(), &there) == 0);
    }
    CHECK(leftovers(folder).size() == planted.size());
    if (!numbered)
    {
        auto removeOne = [](const char *path, const struct stat *, int, struct FTW *)
        { return ::remove(path); };
        nftw(folder.c_str(), removeOne, 16, FTW_DEPTH | FTW_PHYS);
    }
}

TEST_CASE("two launchers saving at once leave one whole set")
{
    TestSettings settings;
    const std::size_t length = 20000;
    REQUIRE_FALSE(settings.save(OptionsSet(u'A', length)));
    std::vector<pid_t> children;
    for (const char16_t tag : {u'A', u'B'})
    {
        const pid_t child = fork();
        REQUIRE(child >= 0);
        if (child == 0)
        {
            bool saved = true;
            for (int save = 0; save < 150; ++save)
                saved = !settings.save(OptionsSet(tag, length)) && saved;
            _exit(saved ? 0 : 1);
        }
        children.push_back(child);
    }
    int mixed = 0;
    for (int look = 0; look < 300; ++look)
        mixed += WholeSetOf(settings.load(), length) == 0;
    for (const pid_t child : children)
    {
        int status = 0;
        waitpid(child, &status, 0);
        CHECK((WIFEXITED(status) && WEXITSTATUS(status) == 0));
    }
    CHECK(mixed == 0);
    CHECK(WholeSetOf(settings.load(), length) != 0);
    CHECK(leftovers(settings).empty());
}

TEST_CASE("a byte order mark or a stray line before the section gives no message")
{
    TestSettings settings;
    const std::string file = optionsFile(settings);
    REQUIRE(writeFile(file, "\xEF\xBB\xBFstray line\r\n[Options]\r\nAltCmdCheck=2\r\n"));
    CHECK(settings.load().useOther == CheckState::Greyed);
    CHECK_FALSE(settings.save(OptionsSet(u'A')));
    CHECK(contentsOf(file).starts_with("\xEF\xBB\xBFstray line\r\n[Options]\r\nAltCmdCheck=1\r\n"));
    CHECK(WholeSetOf(settings.load()) == u'A');
}

TEST_CASE("a file kept behind a symbolic link is saved there, the link kept")
{
    TestSettings settings;
    TestFolder dotfiles;
    const std::string real = bytesOf(dotfiles.filePath(u"launcher.conf"));
    REQUIRE(writeFile(real, "[Other]\nmine=1\n", 0640));
    REQUIRE(symlink(real.c_str(), optionsFile(settings).c_str()) == 0);

    CHECK_FALSE(settings.save(OptionsSet(u'A')));
    struct stat st;
    REQUIRE(lstat(optionsFile(settings).c_str(), &st) == 0);
    CHECK(S_ISLNK(st.st_mode));
    CHECK(contentsOf(real).starts_with("[Other]\nmine=1\n\n[Options]\n"));
    REQUIRE(stat(real.c_str(), &st) == 0);
    CHECK((st.st_mode & 0777) == 0640);
}

namespace
{

// This test program's own start, up to its loader's path, with loader in that path's place: a
// program of this computer that needs that loader. loader is no longer than the path it takes
// the place of.
std::string programWithLoader(const std::string &loader)
{
    const std::string self = contentsOf("/proc/self/exe");
    ElfW(Ehdr) header;
    REQUIRE(self.size() >= sizeof header);
    std::memcpy(&header, self.data(), sizeof header);
    for (std::size_t k = 0; k < header.e_phnum; ++k)
    {
        ElfW(Phdr) segment;
        const std::size_t at = header.e_phoff + k * header.e_phentsize;
        REQUIRE(at + sizeof segment <= self.size());
        std::memcpy(&segment, self.data() + at, sizeof segment);
        if (segment.p_type != PT_INTERP)
            continue;
        std::string program = self.substr(0, segment.p_offset + segment.p_filesz);
        REQUIRE(loader.size() < segment.p_filesz);
        std::fill(program.begin() + std::ptrdiff_t(segment.p_offset), program.end(), '\0');
        program.replace(segment.p_offset, loader.size(), loader);
        return program;
    }
    FAIL("the test program names no loader");
    return {};
}

}  // namespace

TEST_CASE("a program that cannot run is reported by what is wrong with it, broken links too")
{
    TestFolder folder;
    REQUIRE(folder.addFile(u"Castle.sms"));
    const std::string zelvo = bytesOf(folder.filePath(u"ZELVO"));
    const std::u16string shown = folder.filePath(u"ZELVO");
    // A loader that is no program, at a path short enough to take a real loader's place.
    char loaders[] = "/tmp/ldXXXXXX";
    REQUIRE(mkdtemp(loaders));
    const std::string notRunnable = std::string(loaders) + "/ld";
    REQUIRE(writeFile(notRunnable, "not a loader\n", 0644));
    struct Row
    {
        const char *what;
        std::string content;  // empty: a folder; after "->": a symbolic link to the rest
        mode_t mode;
        std::u16string reason;
    };
    const Row rows[] = {
        {"not executable", "#!/bin/sh\n", 0644, shown + u" is not executable"},
        {"a link to nothing", "->/no/such/emulator", 0,
         shown + u" is a link to /no/such/emulator, which does not exist"},
        {"a link to itself", "->ZELVO", 0,
         shown + u" is a link that leads round in a circle (Too many levels of symbolic links)"},
        {"a folder", "", 0755, shown + u" is a folder, not a program"},
        {"interpreter missing", "#!/no/such/interpreter -x\n", 0755,
         shown + u" is a script whose interpreter /no/such/interpreter is missing"},
        {"Windows line ends", "#!/bin/sh\r\necho\r\n", 0755,
         shown + u" is a script whose first line ends in a Windows line break"},
        {"no program at all", "just text\n", 0755,
         shown + u" is not a program this computer can run"},
        {"a program whose loader is missing", programWithLoader("/nowhere/ld.so"), 0755,
         shown + u" needs a program loader or library that is missing"},
        {"a program whose loader may not be run", programWithLoader(notRunnable), 0755,
         shown + u" may not be run (Permission denied)"},
        {"a program whose loader lies beyond a file", programWithLoader(notRunnable + "/ld"), 0755,
         shown + u" needs a program loader that cannot be reached (Not a directory)"},
    };
    for (const Row &row : rows)
    {
        INFO(std::string(row.what));
        if (row.content.empty())
            REQUIRE(mkdir(zelvo.c_str(), row.mode) == 0);
        else if (row.content.starts_with("->"))
            REQUIRE(symlink(row.content.substr(2).c_str(), zelvo.c_str()) == 0);
        else
            REQUIRE(writeFile(zelvo, row.content, row.mode));
        const auto failure = platform::StartCommand(u"ZELVO Castle.sms -joy", folder.path());
        REQUIRE(failure);
        CHECK(failure->program == u"ZELVO");
        CHECK(failure->reason == row.reason);
        REQUIRE(::remove(zelvo.c_str()) == 0);
    }
    REQUIRE(::remove(notRunnable.c_str()) == 0);
    REQUIRE(rmdir(loaders) == 0);

    // A working folder the program cannot be started in.
    const auto failure = platform::StartCommand(u"/bin/true Castle.sms", folder.filePath(u"gone"));
    REQUIRE(failure);
    CHECK(failure->reason == u"the folder " + folder.filePath(u"gone") +
                                 u" cannot be entered (No such file or directory)");
}

TEST_CASE("a chain of links to nothing is followed as far as the system follows it, and no further")
{
    // 40 links the system follows to their end; 41 it takes for a circle.
    for (const int links : {40, 41})
    {
        CAPTURE(links);
        TestFolder folder;
        std::u16string said = folder.filePath(u"ZELVO");
        std::string at = bytesOf(folder.filePath(u"ZELVO"));
        for (int k = 1; k <= links; ++k)
        {
            const std::string target = k < links ? "link" + std::to_string(k) : "gone";
            REQUIRE(symlink(target.c_str(), at.c_str()) == 0);
            said +=
                (k == 1 ? u" is a link to " : u", which is a link to ") + DecodeFileName(target);
            at = bytesOf(folder.path()) + "/" + target;
        }
        const auto failure = platform::StartCommand(u"ZELVO -joy", folder.path());
        REQUIRE(failure);
        CHECK(failure->reason ==
              (links == 40 ? said + u", which does not exist"
                           : folder.filePath(u"ZELVO") +
                                 u" is a link that leads round in a circle (Too many levels of "
                                 u"symbolic links)"));
    }
}

TEST_CASE(
    "a file that went missing in the run is explained by its first line, read as the "
    "system reads it")
{
    // The system says a file is missing in a run where the file names an interpreter that is
    // not there, or needs a loader that is not; the first line tells which. Only a "#!" line
    // names an interpreter.
    TestFolder folder;
    const std::string zelvo = bytesOf(folder.filePath(u"ZELVO"));
    const std::u16string shown = folder.filePath(u"ZELVO");
    const std::u16string needsLoader =
        shown + u" needs a program loader or library that is missing";
    struct Row
    {
        std::string firstBytes;
        std::u16string reason;
    };
    const Row rows[] = {
        {"", needsLoader},
        {"#", needsLoader},
        {"#!", needsLoader},
        {"#! \t\n/no/such/sh\n", needsLoader},
        {"#x/no/such/sh\n", needsLoader},
        {"x!/no/such/sh\n", needsLoader},
        {"#!/no/such/sh", shown + u" is a script whose interpreter /no/such/sh is missing"},
        {"#! \t/no/such/sh\t-e\n",
         shown + u" is a script whose interpreter /no/such/sh is missing"},
        {"#!/no/such/sh\r\n",
         shown + u" is a script whose first line ends in a Windows line break"},
    };
    for (const Row &row : rows)
    {
        CAPTURE(row.firstBytes);
        REQUIRE(writeFile(zelvo, row.firstBytes, 0755));
        CHECK(platform::SpawnFailureText({platform::SpawnFailure::Run, ENOENT}, zelvo,
                                         bytesOf(folder.path())) == row.reason);
    }
    REQUIRE(::remove(zelvo.c_str()) == 0);
    CHECK(platform::SpawnFailureText({platform::SpawnFailure::Run, ENOENT}, zelvo,
                                     bytesOf(folder.path())) == needsLoader);
}

TEST_CASE("a started program runs on in a session of its own, not waited for")
{
    TestFolder folder;
    const std::string go = bytesOf(folder.filePath(u"go"));
    const std::string marker = bytesOf(folder.filePath(u"session"));
    REQUIRE(mkfifo(go.c_str(), 0600) == 0);
    // It waits for the test's word, then tells its session.
    REQUIRE(writeFile(bytesOf(folder.filePath(u"Emu")),
                      "#!/bin/sh\nread word < '" + go + "'\ncut -d' ' -f6 /proc/$$/stat > '" +
                          marker + ".part' && mv '" + marker + ".part' '" + marker + "'\n",
                      0755));
    const std::size_t filesBefore = openFiles();
    CHECK_FALSE(platform::StartCommand(u"Emu -joy", folder.path()));
    CHECK(openFiles() == filesBefore);
    CHECK(access(marker.c_str(), F_OK) != 0);  // still waiting: Play did not wait for it

    const int word = open(go.c_str(), O_WRONLY | O_CLOEXEC);
    REQUIRE(word >= 0);
    REQUIRE(write(word, "go\n", 3) == 3);
    close(word);
    REQUIRE(WaitUntil(folder.path(), [&] { return access(marker.c_str(), F_OK) == 0; }));
    CHECK(std::stol(contentsOf(marker)) != long(getsid(0)));
}

TEST_CASE("a start the system has no room for says so: no file left to open, no process to make")
{
    if (!theUserReachesTheTests())
        return;
    struct Row
    {
        const char *what;
        bool asTheUser;  // root may make processes past any limit
        int resource;
        std::string reason;
    };
    const Row rows[] = {
        {"no file left", false, RLIMIT_NOFILE, "Too many open files"},
        {"no process left", true, RLIMIT_NPROC, "Resource temporarily unavailable"},
    };
    for (const Row &row : rows)
    {
        INFO(std::string(row.what));
        auto start = [&]
        {
            rlimit was = {};
            getrlimit(row.resource, &was);
            const std::size_t filesBefore = openFiles();
            rlimit limit = {0, was.rlim_max};
            if (row.resource == RLIMIT_NOFILE)
            {
                // Below the lowest free descriptor: no new one can be made.
                const int lowest = dup(0);
                close(lowest);
                limit.rlim_cur = rlim_t(lowest);
            }
            if (setrlimit(row.resource, &limit) != 0)
                return std::string("no limit");
            const auto failure = platform::StartCommand(u"/bin/true Castle.sms", u"/");
            if (setrlimit(row.resource, &was) != 0 || openFiles() != filesBefore)
                return std::string("files left open");
            return failure ? bytesOf(failure->program) + ": " + bytesOf(failure->reason)
                           : std::string("started");
        };
        CHECK((row.asTheUser ? asTheUser(start) : inChild(start)) == "/bin/true: " + row.reason);
    }
}

TEST_CASE("a program found on the search path only where it cannot run is reported by the first")
{
    TestFolder folders;
    for (const std::u16string_view name : {u"empty", u"folder", u"plain"})
        REQUIRE(folders.addFolder(name));
    REQUIRE(folders.addFolder(u"folder/Emu"));
    REQUIRE(writeFile(bytesOf(folders.filePath(u"plain/Emu")), "#!/bin/sh\n", 0644));
    const std::u16string empty = folders.filePath(u"empty");
    const std::u16string folder = folders.filePath(u"folder");
    const std::u16string plain = folders.filePath(u"plain");
    struct Row
    {
        std::u16string path;
        std::u16string reason;
    };
    const Row rows[] = {
        {empty + u":" + plain, plain + u"/Emu is not executable"},
        {folder + u":" + plain, folder + u"/Emu is a folder, not a program"},
        {plain + u":" + folder, plain + u"/Emu is not executable"},
    };
    for (const Row &row : rows)
    {
        CAPTURE(row.path);
        const Environment path("PATH", bytesOf(row.path));
        const auto failure = platform::StartCommand(u"Emu -joy", empty);
        REQUIRE(failure);
        CHECK(failure->reason == row.reason);
    }
}

TEST_CASE(
    "a folder of the search path given relative to the launcher is searched from there, "
    "an empty entry names none")
{
    TestFolder games;
    TestFolder launcherFolder;
    REQUIRE(games.addFile(u"Castle.sms"));
    REQUIRE(launcherFolder.addFolder(u"bin"));
    const std::string marker = bytesOf(launcherFolder.filePath(u"arguments"));
    const auto recorder = [&](const std::string &what)
    {
        return "#!/bin/sh\necho " + what + " > '" + marker + ".part' && mv '" + marker +
               ".part' '" + marker + "'\n";
    };
    REQUIRE(writeFile(bytesOf(launcherFolder.filePath(u"bin/Emu")), recorder("\"$@\""), 0755));
    // An empty entry is not taken for the folder the launcher runs in (as a shell would).
    REQUIRE(writeFile(bytesOf(launcherFolder.filePath(u"Emu")), recorder("wrong"), 0755));

    char previous[4096];
    REQUIRE(getcwd(previous, sizeof previous));
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    REQUIRE(chdir(bytesOf(launcherFolder.path()).c_str()) == 0);
    setenv("PATH", ("::bin:" + path).c_str(), 1);
    const auto failure = platform::StartCommand(
        u"Emu \"" + games.filePath(u"Castle.sms") + u"\" -joy", games.path());
    setenv("PATH", path.c_str(), 1);
    REQUIRE(chdir(previous) == 0);

    CHECK_FALSE(failure);
    CHECK(WaitUntil(launcherFolder.path(), [&] { return access(marker.c_str(), F_OK) == 0; }));
    CHECK(contentsOf(marker) == bytesOf(games.filePath(u"Castle.sms")) + " -joy\n");
}

TEST_CASE("a pipe or a folder in the options file's place hangs nothing and is left alone")
{
    for (const bool fifo : {true, false})
    {
        INFO((fifo ? "a pipe" : "a folder"));
        TestSettings settings;
        const std::string file = optionsFile(settings);
        REQUIRE((fifo ? mkfifo(file.c_str(), 0644) : mkdir(file.c_str(), 0755)) == 0);
        const std::size_t filesBefore = openFiles();
        // Read at start: the defaults, at once.
        CHECK(settings.load().emulatorArguments == u"-joy");
        const auto failure = settings.save(OptionsSet(u'A'));
        CHECK(openFiles() == filesBefore);
        REQUIRE(failure);
        CHECK(failure->where == settings.location() + u"/Reravodidaroz.conf");
        CHECK(failure->reason == u"something other than a file stands in its place");
        struct stat st;
        REQUIRE(lstat(file.c_str(), &st) == 0);
        CHECK((fifo ? S_ISFIFO(st.st_mode) : S_ISDIR(st.st_mode)));
        CHECK(leftovers(settings).empty());
    }
}
