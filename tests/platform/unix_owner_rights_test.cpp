// The options file on Linux where root runs the launcher in another user's home (a sudo that
// keeps HOME): every step is the user's, whatever links the user set or swaps meanwhile; and a
// save keeps all that the file had, or says what it cannot keep and leaves the file alone.
#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <pwd.h>
#include <sched.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <new>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "platform/options_store/settings_store.h"
#include "platform/options_store/user_rights_unix.h"
#include "platform/unix_test_files.h"
#include "support/doctest_text.h"

namespace
{

std::array<SettingValue, 1> optionsText(std::u16string_view text)
{
    // The array holds a view of text, so it must be used within the caller's call to write, as
    // save and saveWhere do.
    return {{{u"OptionsText", text}}};
}

// Saves the options text through the store and gives the reason it failed, or "saved".
std::string save(const platform::SettingsStore &store, std::u16string_view text)
{
    // The reason is the whole sentence the tests compare; a save without failure reads "saved".
    const auto failure = store.write(u"Options", optionsText(text));
    return failure ? bytesOf(failure->reason) : std::string("saved");
}

std::string saveWhere(const platform::SettingsStore &store, std::u16string_view text)
{
    // Gives the path where the failure says the options would lie. The tests that use it expect
    // the save to fail and check that path.
    const auto failure = store.write(u"Options", optionsText(text));
    return failure ? bytesOf(failure->where) : std::string("saved");
}

// The options text as the next start reads it, or "(none)".
std::string readBack(const platform::SettingsStore &store)
{
    const std::array<std::u16string_view, 1> keys = {u"OptionsText"};
    const auto read = store.read(u"Options", keys).front();
    return read ? bytesOf(*read) : std::string("(none)");
}

struct stat linkStatusOf(const std::string &path)
{
    // lstat looks at a link itself, not at what it leads to; on failure every field stays zero.
    struct stat st = {};
    lstat(path.c_str(), &st);
    return st;
}

bool exists(const std::string &path)
{
    // A link to nothing still counts as existing, since lstat does not follow it.
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

// The launcher as root in the user's home: HOME is theirs, and no XDG_CONFIG_HOME says
// otherwise.
struct UsersHome
{
    // Members are set up in this order: home first, so that config and file can be built from its
    // path, then HOME pointed at it and XDG_CONFIG_HOME left empty, which the store passes over in
    // favour of HOME/.config.
    TestFolder home;
    std::string config = bytesOf(home.path()) + "/.config";
    std::string file = config + "/Reravodidaroz.conf";
    Environment homeVariable{"HOME", bytesOf(home.path())};
    Environment configVariable{"XDG_CONFIG_HOME", ""};

    // The home belongs to the user, so root's store finds a user's home.
    UsersHome() { REQUIRE(handToTheUser(bytesOf(home.path()))); }

    // ~/.config, made by the user.
    void makeConfig() const
    {
        // Made at 0755 by root and then handed over, as if the user had made it.
        REQUIRE(mkdir(config.c_str(), 0755) == 0);
        REQUIRE(handToTheUser(config));
    }
    // A symbolic link of the user's at ~/.config/Reravodidaroz.conf.
    void linkTo(const std::string &target) const
    {
        ::remove(file.c_str());
        // The old link was removed just above, since symlink refuses a name that is taken. Handing
        // the new link over makes it the user's, like one they made.
        REQUIRE(symlink(target.c_str(), file.c_str()) == 0);
        REQUIRE(handToTheUser(file));
    }
};

// The group the kernel shows for ids it cannot map.
gid_t overflowGroup()
{
    // An empty read falls back to 65534; otherwise the number in the file is used, stoul stopping
    // at the newline after it.
    const std::string text = contentsOf("/proc/sys/kernel/overflowgid");
    return text.empty() ? 65534 : gid_t(std::stoul(text));
}

// The user's home reached through a link of root's, as after a move to another disk
// (/home/u -> /srv/homes/u): HOME names the link.
struct HomeBehindLink
{
    TestFolder disks;
    // real is the home and link is root's link to it. The link is made by root and not handed
    // over, while real is the user's.
    std::string real = bytesOf(disks.path()) + "/u";
    std::string link = bytesOf(disks.path()) + "/home-u";
    Environment homeVariable{"HOME", link};
    Environment configVariable{"XDG_CONFIG_HOME", ""};

    HomeBehindLink()
    {
        // disks is opened to others so the user can reach real through it.
        REQUIRE(chmod(bytesOf(disks.path()).c_str(), 0755) == 0);
        REQUIRE(mkdir(real.c_str(), 0755) == 0);
        REQUIRE(handToTheUser(real));
        REQUIRE(symlink(real.c_str(), link.c_str()) == 0);
    }
};

bool runsAsRoot()
{
    // Every caller returns at once when this is false.
    if (geteuid() == 0)
        return true;
    MESSAGE("runs as root only: root in a user's home is what it is about");
    return false;
}

}  // namespace

TEST_CASE("root makes what is missing in a user's home as that user")
{
    if (!theUserReachesTheTests())
        return;
    if (!runsAsRoot())
        return;
    UsersHome user;
    // A home in another group than the user's own: what the user makes gets the user's group.
    REQUIRE(chown(bytesOf(user.home.path()).c_str(), UnprivilegedUser, 0) == 0);
    const platform::SettingsStore store;

    // The store is made with no location, so it finds HOME/.config through the environment
    // UsersHome set.
    CHECK(save(store, u"-by root") == "saved");
    CHECK(readBack(store) == "-by root");
    for (const std::string &made : {user.config, user.file})
    {
        INFO(made);
        // Both the folder the save made and the file in it are the user's, in owner and in group.
        CHECK(linkStatusOf(made).st_uid == UnprivilegedUser);
        CHECK(linkStatusOf(made).st_gid == UnprivilegedUser);
    }
    // So the user's own launcher goes on saving there.
    CHECK(asTheUser([&] { return save(store, u"-by the user"); }) == "saved");
    CHECK(readBack(store) == "-by the user");
    // After two saves, nothing is left in ~/.config beside the file.
    CHECK(leftovers(user.config).empty());
}

TEST_CASE("root in the home of a user the system has no name for works with that user's rights")
{
    if (!theUserReachesTheTests())
        return;
    if (!runsAsRoot())
        return;
    // A user and a group of their own, in no database: as a home restored from a backup is.
    constexpr uid_t Stranger = 4242;
    TestFolder home;
    const std::string folder = bytesOf(home.path());
    // By the test's note, 4242 has no entry in any user database; the home is theirs in both user
    // and group.
    REQUIRE(chown(folder.c_str(), Stranger, Stranger) == 0);
    // The store is given its location directly, not found through HOME.
    const platform::SettingsStore store(home.path() + u"/.config");

    CHECK(save(store, u"-for them") == "saved");
    const std::string file = folder + "/.config/Reravodidaroz.conf";
    // The file is made with the stranger's rights.
    CHECK(linkStatusOf(file).st_uid == Stranger);
    // In no group: the group of what they make is nobody's, not the folder's.
    CHECK(linkStatusOf(file).st_gid == overflowGroup());
    CHECK(readBack(store) == "-for them");
    // What they could not write, root does not write for them either.
    REQUIRE(chown(file.c_str(), 0, 0) == 0);
    REQUIRE(chmod(file.c_str(), 0644) == 0);
    CHECK(save(store, u"-again") ==
          "it belongs to root and may not be written to (Permission denied)");
}

TEST_CASE("root never writes where a user's link leads, if the user could not write there")
{
    if (!theUserReachesTheTests())
        return;
    if (!runsAsRoot())
        return;
    UsersHome user;
    user.makeConfig();
    // A folder only root may write, as /etc/profile.d is, with a file of root's in it.
    TestFolder rootOnly;
    // rootOnly at 0755: only root may make names in it.
    const std::string folder = bytesOf(rootOnly.path());
    REQUIRE(chmod(folder.c_str(), 0755) == 0);
    const std::string rootsFile = folder + "/rootrc";
    REQUIRE(writeFile(rootsFile, "root's own\n", 0644));
    // Root's group may write this one; the user is not in that group.
    const std::string groupsFile = folder + "/grouprc";
    // The mode is set again at 0664, so group write is there whatever the mask did.
    REQUIRE(writeFile(groupsFile, "root's group's\n", 0664));
    REQUIRE(chmod(groupsFile.c_str(), 0664) == 0);
    const std::string newFile = folder + "/zz-launcher.sh";
    const platform::SettingsStore store;
    const std::u16string shownFolder = rootOnly.path();

    struct Row
    {
        const char *what;
        std::string target;
        std::u16string reason;
    };
    // Three targets for the user's link, each with its exact reason. A missing file names the
    // folder that refused; an existing one says "that file" and names its owner.
    const Row rows[] = {
        {"a file that is not there yet", newFile,
         u"it is a link to " + DecodeFileName(newFile) + u", and the folder " + shownFolder +
             u" belongs to root and may not be written to (Permission denied)"},
        {"root's file", rootsFile,
         u"it is a link to " + DecodeFileName(rootsFile) +
             u", and that file belongs to root and may not be written to (Permission denied)"},
        {"a file root's group may write", groupsFile,
         u"it is a link to " + DecodeFileName(groupsFile) +
             u", and that file belongs to root and may not be written to (Permission denied)"},
    };
    for (const Row &row : rows)
    {
        INFO(row.what);
        // Each row replaces the user's link with one to that row's target.
        user.linkTo(row.target);
        // Root as a member of root's group, which the user is not.
        CHECK(inChild(
                  [&]
                  {
                      // In a child, root's supplementary groups become root's group alone, so this
                      // process could write grouprc through that group while the user could not;
                      // the save must still refuse.
                      const gid_t rootGroup = 0;
                      if (setgroups(1, &rootGroup) != 0)
                          return std::string("could not join root's group");
                      // The text only marks the attempt; the checks below show that it reached no
                      // file.
                      return save(store, u"x $(id>/tmp/owned)");
                  }) == bytesOf(row.reason));
        // No file was made, no file of root's changed and nothing was left in the folder, and the
        // user's link is still a link, not replaced by a file.
        CHECK_FALSE(exists(newFile));
        CHECK(contentsOf(rootsFile) == "root's own\n");
        CHECK(contentsOf(groupsFile) == "root's group's\n");
        CHECK(leftovers(folder).empty());
        CHECK(S_ISLNK(linkStatusOf(user.file).st_mode));
    }

    // The link pointed at the user's own file while the window opened, and is swapped before
    // Play.
    const std::string own = user.config + "/mine.conf";
    // A file the user owns, which the link leads to at first.
    REQUIRE(writeFile(own, "[Options]\nOptionsText=-mine\n"));
    REQUIRE(handToTheUser(own));
    user.linkTo(own);
    // The read goes through the link to the user's own file.
    CHECK(readBack(store) == "-mine");
    // The link is swapped before saving, so the save judges it as it is then, not as it was at the
    // read, and gives the same reason as the first row.
    user.linkTo(newFile);
    CHECK(save(store, u"x $(id>/tmp/owned)") == bytesOf(rows[0].reason));
    CHECK_FALSE(exists(newFile));

    // Nor is anything read there that the user could not read.
    REQUIRE(writeFile(rootsFile, "[Options]\nOptionsText=root's secret\n", 0600));
    // Root's file at 0600: the user may not read it, so root reading through the user's link finds
    // nothing.
    REQUIRE(chmod(rootsFile.c_str(), 0600) == 0);
    user.linkTo(rootsFile);
    CHECK(readBack(store) == "(none)");
}

TEST_CASE("root in a user's home has the rights of every group the user is in")
{
    if (!theUserReachesTheTests())
        return;
    if (!runsAsRoot())
        return;
    UsersHome user;
    // ~/.config is a folder of another owner, which only a group of the user's may write; the
    // user is in more groups than a first guess of room holds, that group the last of them.
    constexpr uid_t Owner = 4711;
    constexpr gid_t FirstGroup = 4300;
    constexpr int Groups = 70;
    // There are 70 groups from 4300 on, and the shared one is 4300 + 70 - 1 = 4369, the last group
    // the user is in.
    constexpr gid_t SharedGroup = FirstGroup + Groups - 1;
    REQUIRE(mkdir(user.config.c_str(), 0770) == 0);
    // ~/.config belongs to 4711, with group 4369 and mode 0770, so the user gets in only through
    // that group.
    REQUIRE(chown(user.config.c_str(), Owner, SharedGroup) == 0);
    REQUIRE(chmod(user.config.c_str(), 0770) == 0);
    // The user's name is needed for the member lists of the group lines.
    const passwd *nobody = getpwuid(UnprivilegedUser);
    REQUIRE(nobody);
    std::string groups = contentsOf("/etc/group");
    // One line per group, each listing the user as a member, added to a copy of the system's group
    // file.
    for (int k = 0; k < Groups; ++k)
    {
        groups += "launchertest" + std::to_string(k) + ":x:" + std::to_string(FirstGroup + k) +
                  ":" + nobody->pw_name + "\n";
    }
    TestFolder etc;
    const std::string groupFile = bytesOf(etc.filePath(u"group"));
    REQUIRE(writeFile(groupFile, groups));
    const platform::SettingsStore store;

    // The group database with those groups, in the child alone.
    const std::string said = inOwnMounts(
        [&] { return mount(groupFile.c_str(), "/etc/group", nullptr, MS_BIND, nullptr) == 0; },
        [&]
        {
            const std::string saved = save(store, u"-by root");
            return saved + "|" + readBack(store);
        });
    // Where leftOut holds for the result, the test ends with no checks.
    if (leftOut(said))
        return;
    // Both the save and the read went through, so the user's rights included the 70th group.
    CHECK(said == "saved|-by root");
    // The file made in 4711's folder is the user's.
    CHECK(linkStatusOf(user.file).st_uid == UnprivilegedUser);
    CHECK(leftovers(user.config).empty());
}

TEST_CASE("owners the system has no name for are named by their numbers")
{
    if (!theUserReachesTheTests())
        return;
    if (!runsAsRoot())
        return;
    constexpr uid_t Stranger = 4242;
    constexpr gid_t StrangeGroup = 4343;
    const std::string old = "[Options]\nOptionsText=-old\n";
    {
        INFO("a file of another user's");
        TestSettings settings;
        const std::string file = optionsFile(settings);
        REQUIRE(writeFile(file, old));
        REQUIRE(chown(file.c_str(), Stranger, Stranger) == 0);
        REQUIRE(handToTheUser(bytesOf(settings.location())));
        // The user tries to save a file of 4242's, and the owner is named by number since no name
        // exists for it.
        CHECK(asTheUser([&] { return save(settings.store(), u"-new"); }) ==
              "it belongs to user 4242 and may not be written to (Permission denied)");
        CHECK(contentsOf(file) == old);
    }
    {
        INFO("the user's own file in a group with no name");
        TestSettings settings;
        const std::string file = optionsFile(settings);
        REQUIRE(writeFile(file, old, 0664));
        REQUIRE(chown(file.c_str(), UnprivilegedUser, StrangeGroup) == 0);
        REQUIRE(handToTheUser(bytesOf(settings.location())));
        // The user's own file in group 4343 could not be replaced by a new file of that group, so
        // it is kept and the group is named by its number.
        CHECK(asTheUser([&] { return save(settings.store(), u"-new"); }) ==
              "it belongs to the group number 4343, and a new file could not be given to that "
              "group (Operation not permitted), so it was left as it is");
        CHECK(contentsOf(file) == old);
    }
    {
        INFO("a user with no name and no HOME");
        Environment home("HOME", "");
        Environment config("XDG_CONFIG_HOME", "");
        // In a child, the process becomes user 4242 in group 4343 with no supplementary groups and
        // an empty HOME.
        const std::string where = inChild(
            [&]
            {
                if (setgroups(0, nullptr) != 0 || setgid(StrangeGroup) != 0 ||
                    setuid(Stranger) != 0)
                    return std::string("could not become a user with no name");
                // The save fails, since the stranger may not write in /, but where still shows the
                // path the store chose.
                return saveWhere(platform::SettingsStore(), u"-new");
            });
        // The system knows no home for them either: the root folder's.
        CHECK(where == "/.config/Reravodidaroz.conf");
    }
}

TEST_CASE("root's own options in root's own folder are saved as root's")
{
    if (!theUserReachesTheTests())
        return;
    if (!runsAsRoot())
        return;
    TestSettings settings;
    // Root's options in TestSettings' folder stay root's.
    CHECK(save(settings.store(), u"-root") == "saved");
    CHECK(linkStatusOf(optionsFile(settings)).st_uid == 0);
    CHECK(readBack(settings.store()) == "-root");
    // Folders that are not there yet are root's to make, and root's alone whatever its mask
    // says; the user's get what the user's mask gives.
    const mode_t mask = umask(0);
    // A folder and a subfolder that are not there yet; with the mask at 0, root's new folder is
    // still 0755.
    const platform::SettingsStore deeper(settings.location() + u"/new/config");
    CHECK(save(deeper, u"-deeper") == "saved");
    const struct stat made =
        linkStatusOf(bytesOf(settings.location()) + "/new/config/Reravodidaroz.conf");
    CHECK(S_ISREG(made.st_mode));
    CHECK(made.st_uid == 0);
    CHECK((linkStatusOf(bytesOf(settings.location()) + "/new").st_mode & 07777) == 0755);
    TestFolder theirs;
    REQUIRE(handToTheUser(bytesOf(theirs.path())));
    CHECK(
        asTheUser([&] { return save(platform::SettingsStore(theirs.path() + u"/new"), u"-x"); }) ==
        "saved");
    // The user's new folder gets 0777, which is what a mask of 0 gives.
    CHECK((linkStatusOf(bytesOf(theirs.path()) + "/new").st_mode & 07777) == 0777);
    // The mask is set back before the test ends.
    umask(mask);
}

TEST_CASE("a user's options file in root's own folder stays the user's, in the group it had")
{
    if (!runsAsRoot())
        return;
    // The file's group as root's group and as the user's own; each must stay as it was.
    const gid_t groups[] = {0, UnprivilegedUser};
    for (const gid_t group : groups)
    {
        INFO("the file's group: " << group);
        TestSettings settings;
        const std::string file = optionsFile(settings);
        REQUIRE(writeFile(file, "[Options]\nOptionsText=-old\n", 0664));
        REQUIRE(chown(file.c_str(), UnprivilegedUser, group) == 0);
        // Root saves a file that belongs to the user in root's folder; owner, group and text are
        // checked after.
        CHECK(save(settings.store(), u"-new") == "saved");
        CHECK(linkStatusOf(file).st_uid == UnprivilegedUser);
        CHECK(linkStatusOf(file).st_gid == group);
        CHECK(readBack(settings.store()) == "-new");
    }
}

TEST_CASE("a user's link in root's own folder leads where the user could write, and no further")
{
    if (!theUserReachesTheTests())
        return;
    if (!runsAsRoot())
        return;
    TestSettings settings;
    TestFolder theirs;
    TestFolder rootOnly;
    REQUIRE(handToTheUser(bytesOf(theirs.path())));
    // The user's folder is open to all, and the user may write it.
    REQUIRE(chmod(bytesOf(theirs.path()).c_str(), 0755) == 0);
    REQUIRE(chmod(bytesOf(rootOnly.path()).c_str(), 0755) == 0);
    // Root's folder, which the user may enter.
    REQUIRE(chmod(bytesOf(settings.location()).c_str(), 0755) == 0);
    const std::string file = optionsFile(settings);
    struct Row
    {
        const char *what;
        std::string target;
        std::string said;
        uid_t owner;
    };
    const std::string mine = bytesOf(theirs.path()) + "/launcher.conf";
    const std::string roots = bytesOf(rootOnly.path()) + "/launcher.conf";
    // Into the user's folder the save goes through and the file is the user's; into root's folder
    // it is refused, and the reason names that folder.
    const Row rows[] = {
        {"into the user's folder", mine, "saved", UnprivilegedUser},
        {"into root's folder", roots,
         "it is a link to " + roots + ", and the folder " + bytesOf(rootOnly.path()) +
             " belongs to root and may not be written to (Permission denied)",
         0},
    };
    for (const Row &row : rows)
    {
        INFO(std::string(row.what));
        ::remove(file.c_str());
        REQUIRE(symlink(row.target.c_str(), file.c_str()) == 0);
        // The link itself is made the user's; lchown does not follow it to the target.
        REQUIRE(lchown(file.c_str(), UnprivilegedUser, UnprivilegedUser) == 0);
        CHECK(save(settings.store(), u"-new") == row.said);
        // For root's folder the target must not exist; for the user's, it must belong to the user.
        CHECK(
            (row.owner == 0 ? !exists(row.target) : linkStatusOf(row.target).st_uid == row.owner));
    }
}

TEST_CASE("the first name on the way that belongs to a user decides whose rights count")
{
    if (!theUserReachesTheTests())
        return;
    if (!runsAsRoot())
        return;
    // The user's home, holding a folder of another user's: the user may change all of it.
    UsersHome user;
    const std::string other = bytesOf(user.home.path()) + "/shared";
    REQUIRE(mkdir(other.c_str(), 0777) == 0);
    REQUIRE(chmod(other.c_str(), 0777) == 0);
    // shared belongs to 4242 but lies in the user's home and may be written by all.
    REQUIRE(chown(other.c_str(), 4242, 4242) == 0);
    const platform::SettingsStore store(user.home.path() + u"/shared");
    CHECK(save(store, u"-theirs") == "saved");
    // The file is made as UnprivilegedUser, the owner of the home higher up the path, not as 4242.
    CHECK(linkStatusOf(other + "/Reravodidaroz.conf").st_uid == UnprivilegedUser);
}

TEST_CASE("a chain of links is followed to its end: the last target is made, the links stay")
{
    TestSettings settings;
    TestFolder dotfiles;
    const std::string first = bytesOf(dotfiles.filePath(u"first"));
    const std::string last = bytesOf(dotfiles.filePath(u"c"));
    // The options file -> dotfiles/first -> c, beside that link, not there yet.
    REQUIRE(symlink(first.c_str(), optionsFile(settings).c_str()) == 0);
    // The options file links to dotfiles/first by its full path, and first holds the bare name c,
    // which is resolved in dotfiles.
    REQUIRE(symlink("c", first.c_str()) == 0);

    CHECK(save(settings.store(), u"-chained") == "saved");
    CHECK(S_ISLNK(linkStatusOf(optionsFile(settings)).st_mode));
    CHECK(S_ISLNK(linkStatusOf(first).st_mode));
    // Both links stay links; only c, the end, became a regular file holding the text.
    CHECK(S_ISREG(linkStatusOf(last).st_mode));
    CHECK(contentsOf(last) == "[Options]\nOptionsText=-chained\n");
    CHECK(readBack(settings.store()) == "-chained");

    // A link on the way to the file that leads round in a circle: the options file's link is
    // what is wrong.
    {
        TestSettings circled;
        TestFolder loops;
        const std::string circle = bytesOf(loops.filePath(u"circle"));
        // A link to itself, so any path through it fails with too many levels of links.
        REQUIRE(symlink(circle.c_str(), circle.c_str()) == 0);
        REQUIRE(symlink((circle + "/launcher.conf").c_str(), optionsFile(circled).c_str()) == 0);
        CHECK(save(circled.store(), u"-far") ==
              "it is a link that leads round in a circle (Too many levels of symbolic links)");
    }

    // As far as the system follows links: 40 of them, not 41.
    for (const int links : {40, 41})
    {
        CAPTURE(links);
        TestSettings chained;
        TestFolder chain;
        const std::string end = bytesOf(chain.filePath(u"end"));
        std::string next = end;
        // k runs from links - 1 down to 1, making links - 1 links, each leading to the one made
        // before. The options file adds one more, so there are links links in all: 39 + 1 = 40 in
        // the first round.
        for (int k = links - 1; k > 0; --k)
        {
            const std::string link = bytesOf(chain.filePath(u"link")) + std::to_string(k);
            REQUIRE(symlink(next.c_str(), link.c_str()) == 0);
            next = link;
        }
        REQUIRE(symlink(next.c_str(), optionsFile(chained).c_str()) == 0);
        if (links == 40)
        {
            // Forty links are followed, and end is made.
            CHECK(save(chained.store(), u"-far") == "saved");
            CHECK(contentsOf(end) == "[Options]\nOptionsText=-far\n");
        }
        else
        {
            // With 41 links the system stops, the reason is the same as for a circle, and end is
            // not made.
            CHECK(save(chained.store(), u"-far") ==
                  "it is a link that leads round in a circle (Too many levels of symbolic links)");
            CHECK_FALSE(exists(end));
        }
    }
}

TEST_CASE("a save keeps the file's access control list and extended attributes")
{
    TestSettings settings;
    const std::string file = optionsFile(settings);
    REQUIRE(writeFile(file, "[Options]\nOptionsText=-old\n", 0640));
    REQUIRE(chmod(file.c_str(), 0640) == 0);
    // user::rw- user:65534:r-- group::r-- mask::r-- other::---
    const std::string acl =
        aclBytes({{0x01, 6}, {0x02, 4, UnprivilegedUser}, {0x04, 4}, {0x10, 4}, {0x20, 0}});
    // The test's access list is set as the file's raw attribute, then two user attributes, one of
    // them with an empty value.
    REQUIRE(setxattr(file.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) == 0);
    REQUIRE(setxattr(file.c_str(), "user.note", "kept", 4, 0) == 0);
    REQUIRE(setxattr(file.c_str(), "user.empty", "", 0, 0) == 0);

    CHECK(save(settings.store(), u"-new") == "saved");
    char value[256];
    const ssize_t aclSize = getxattr(file.c_str(), "system.posix_acl_access", value, sizeof value);
    // A failed getxattr returns -1, taken as length 0, so the comparison fails instead of a string
    // being built with a negative size.
    CHECK(std::string(value, std::size_t(std::max<ssize_t>(aclSize, 0))) == acl);
    const ssize_t noteSize = getxattr(file.c_str(), "user.note", value, sizeof value);
    CHECK(std::string(value, std::size_t(std::max<ssize_t>(noteSize, 0))) == "kept");
    // The empty attribute must still be there: its size is 0, where a missing one gives -1.
    CHECK(getxattr(file.c_str(), "user.empty", value, sizeof value) == 0);
    // The mode, too, is kept after the list was set.
    CHECK((linkStatusOf(file).st_mode & 07777) == 0640);
    CHECK(readBack(settings.store()) == "-new");
}

TEST_CASE("a replaced file gains no access control list from its folder's default")
{
    // The folder gives every new file an access control list that lets another user write it;
    // the options file, made before, has none, and has none after a save.
    TestSettings settings;
    const std::string file = optionsFile(settings);
    REQUIRE(writeFile(file, "[Options]\nOptionsText=-old\n", 0640));
    REQUIRE(chmod(file.c_str(), 0640) == 0);
    const std::string folder = bytesOf(settings.location());
    const std::string inherited =
        aclBytes({{0x01, 7}, {0x02, 7, UnprivilegedUser}, {0x04, 5}, {0x10, 7}, {0x20, 0}});
    // A default list on the folder, which each new file in it takes up.
    if (setxattr(folder.c_str(), "system.posix_acl_default", inherited.data(), inherited.size(),
                 0) != 0)
    {
        MESSAGE("skipped: the file system here keeps no access control lists ("
                << std::strerror(errno) << ")");
        return;
    }
    REQUIRE(writeFile(folder + "/new file", ""));
    // A plain new file in the folder does get an access list, so the check after the save has
    // something to show.
    REQUIRE(getxattr((folder + "/new file").c_str(), "system.posix_acl_access", nullptr, 0) > 0);

    CHECK(save(settings.store(), u"-new") == "saved");
    // After the save the file has no access list and getxattr fails with ENODATA, so the folder's
    // default was not applied to it.
    CHECK(getxattr(file.c_str(), "system.posix_acl_access", nullptr, 0) < 0);
    CHECK(errno == ENODATA);
    CHECK((linkStatusOf(file).st_mode & 07777) == 0640);
    CHECK(readBack(settings.store()) == "-new");
}

TEST_CASE("a file with several names is written in place: every name has the new text")
{
    TestSettings settings;
    const std::string file = optionsFile(settings);
    const std::string other = bytesOf(settings.location()) + "/second name";
    REQUIRE(writeFile(file, "[Options]\nOptionsText=-old\n", 0640));
    // A second name for the same inode, which a replacement by a new file would leave holding the
    // old text.
    REQUIRE(link(file.c_str(), other.c_str()) == 0);
    const ino_t inode = linkStatusOf(file).st_ino;
    // openFiles is compared after the save, so writing in place may leave no descriptor open.
    const std::size_t filesBefore = openFiles();

    CHECK(save(settings.store(), u"-new") == "saved");
    CHECK(openFiles() == filesBefore);
    CHECK(contentsOf(file) == "[Options]\nOptionsText=-new\n");
    CHECK(contentsOf(other) == "[Options]\nOptionsText=-new\n");
    // Both names still lead to the same inode: the file was written, not replaced.
    CHECK(linkStatusOf(file).st_ino == inode);
    CHECK(linkStatusOf(other).st_ino == inode);
    CHECK((linkStatusOf(file).st_mode & 07777) == 0640);
    // Shorter than before: nothing of the old text is left at the end.
    CHECK(save(settings.store(), u"-n") == "saved");
    // The shorter text leaves no bytes of the longer one after it.
    CHECK(contentsOf(other) == "[Options]\nOptionsText=-n\n");
    // Nothing beside it: neither a temporary file nor the copy.
    std::vector<std::string> names;
    DIR *dir = opendir(bytesOf(settings.location()).c_str());
    REQUIRE(dir);
    // Names are kept unless they start with a dot and have at most two characters, so "." and ".."
    // drop out while a hidden copy would be listed.
    while (const dirent *entry = readdir(dir))
        if (entry->d_name[0] != '.' || std::strlen(entry->d_name) > 2)
            names.emplace_back(entry->d_name);
    closedir(dir);
    std::sort(names.begin(), names.end());
    // Only the two names of the file remain.
    CHECK(names == std::vector<std::string>{"Reravodidaroz.conf", "second name"});
}

TEST_CASE("nothing beside the options file is ever read for it, whoever put it there")
{
    // A copy of the text under the name an earlier version gave the copy of a file it wrote in
    // place, which its readers took instead of the file: left by a kill, stale after the file's
    // inode was freed and taken again, or planted by another user in a shared folder.
    struct Row
    {
        const char *what;
        bool secondName;
        bool sharedFolder;  // world-writable with the sticky bit, the copy another user's
    };
    const Row rows[] = {
        {"a file with two names, edited by hand since", true, false},
        {"a file with one name", false, false},
        {"another user's copy beside root's options", false, true},
    };
    for (const Row &row : rows)
    {
        INFO(row.what);
        if (row.sharedFolder && !runsAsRoot())
            continue;
        TestSettings settings;
        const std::string folder = bytesOf(settings.location());
        const std::string file = optionsFile(settings);
        const std::string mine = "[Options]\nOptionsText=-mine\n[Added by hand]\nkept=1\n";
        REQUIRE(writeFile(file, mine));
        if (row.secondName)
            REQUIRE(link(file.c_str(), (folder + "/second name").c_str()) == 0);
        if (row.sharedFolder)
            REQUIRE(chmod(folder.c_str(), 01777) == 0);
        const struct stat st = linkStatusOf(file);
        char name[96];
        // The copy's name is built from the file's device and inode in hexadecimal, the name the
        // test's note says such a copy was given.
        std::snprintf(name, sizeof name, "/.Reravodidaroz-copy-%llx-%llx",
                      static_cast<unsigned long long>(st.st_dev),
                      static_cast<unsigned long long>(st.st_ino));
        const std::string copy = folder + name;
        const std::string planted = "[Options]\nOptionsText=-planted\n";
        // The planted copy holds other options, and every check below must see the real file's.
        REQUIRE(writeFile(copy, planted));
        if (row.sharedFolder)
            REQUIRE(handToTheUser(copy));

        // The real file is read, not the copy beside it.
        CHECK(readBack(settings.store()) == "-mine");
        CHECK(save(settings.store(), u"-new") == "saved");
        // The save keeps the section added by hand, so it started from the real file's text.
        CHECK(contentsOf(file) == "[Options]\nOptionsText=-new\n[Added by hand]\nkept=1\n");
        CHECK(readBack(settings.store()) == "-new");
        // The copy is left as it was.
        CHECK(contentsOf(copy) == planted);
    }
}

TEST_CASE("what was just saved is what is read, on an inode that a file beside had known")
{
    // Both names of a file removed, as a user resetting the options does; the next file may
    // get the freed inode, as ext4 gives it at once.
    TestSettings settings;
    const std::string folder = bytesOf(settings.location());
    const std::string file = optionsFile(settings);
    // Twenty rounds, so the freed inode has many chances to be taken again.
    for (int round = 0; round < 20; ++round)
    {
        CAPTURE(round);
        REQUIRE(writeFile(file, "[Options]\nOptionsText=-old\n"));
        REQUIRE(link(file.c_str(), (folder + "/second name").c_str()) == 0);
        const struct stat st = linkStatusOf(file);
        char name[96];
        std::snprintf(name, sizeof name, "/.Reravodidaroz-copy-%llx-%llx",
                      static_cast<unsigned long long>(st.st_dev),
                      static_cast<unsigned long long>(st.st_ino));
        // A stale copy named for this round's inode.
        REQUIRE(writeFile(folder + name, "[Options]\nOptionsText=-stale\n"));
        REQUIRE(unlink(file.c_str()) == 0);
        // With both names removed, the inode is freed.
        REQUIRE(unlink((folder + "/second name").c_str()) == 0);

        // The save makes a new file, perhaps on that same inode, and the read must give what was
        // just saved.
        CHECK(save(settings.store(), u"-fresh") == "saved");
        CHECK(readBack(settings.store()) == "-fresh");
        // The copy and the file are removed so the next round starts from nothing.
        REQUIRE(unlink((folder + name).c_str()) == 0);
        REQUIRE(unlink(file.c_str()) == 0);
    }
}

TEST_CASE("the user's own file that the system will not let be written says only why")
{
    if (!theUserReachesTheTests())
        return;
    if (!runsAsRoot())
        return;
    // Made immutable by an administrator: the user's own, so no owner is named.
    TestSettings settings;
    const std::string file = optionsFile(settings);
    const std::string old = "[Options]\nOptionsText=-old\n";
    REQUIRE(writeFile(file, old));
    REQUIRE(handToTheUser(file));
    REQUIRE(handToTheUser(bytesOf(settings.location())));
    // Opened read-only, since the flag ioctls need a descriptor, not a path.
    const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    REQUIRE(fd >= 0);
    int flags = 0;
    // Reads the flags, adds the immutable bit inside the comma expression and sets them again;
    // both calls must succeed.
    const bool immutable = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 &&
                           (flags |= FS_IMMUTABLE_FL, ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0);
    if (!immutable)
    {
        close(fd);
        MESSAGE("skipped: this file system keeps no immutable flag");
        return;
    }
    // The save is tried while the file is immutable, and the flag is cleared right after so the
    // file can be removed later.
    const std::string said = asTheUser([&] { return save(settings.store(), u"-new"); });
    flags &= ~FS_IMMUTABLE_FL;
    ioctl(fd, FS_IOC_SETFLAGS, &flags);
    close(fd);
    // The user owns the file, so the reason names no owner, only the refusal.
    CHECK(said == "it may not be written to (Operation not permitted)");
    CHECK(contentsOf(file) == old);
}

TEST_CASE("the user's own file in a group they are not in is left as it is, the group named")
{
    if (!theUserReachesTheTests())
        return;
    if (!runsAsRoot())
        return;
    TestSettings settings;
    const std::string file = optionsFile(settings);
    const std::string old = "[Options]\nOptionsText=-old\n";
    REQUIRE(writeFile(file, old, 0664));
    // An administrator's chown of a file root made: the user's, in root's group.
    REQUIRE(chown(file.c_str(), UnprivilegedUser, 0) == 0);
    REQUIRE(handToTheUser(bytesOf(settings.location())));

    // The user may not give a file to root's group, so a save that replaces the file must keep the
    // old one.
    CHECK(asTheUser([&] { return save(settings.store(), u"-new"); }) ==
          "it belongs to the group root, and a new file could not be given to that group "
          "(Operation not permitted), so it was left as it is");
    CHECK(contentsOf(file) == old);
    // The group is still root's.
    CHECK(linkStatusOf(file).st_gid == 0);
    CHECK(leftovers(settings).empty());
}

TEST_CASE("a file mounted on its own is written in place")
{
    if (!theUserReachesTheTests())
        return;
    if (!runsAsRoot())
        return;
    TestSettings settings;
    TestFolder volume;
    const std::string file = optionsFile(settings);
    const std::string source = bytesOf(volume.filePath(u"options"));
    REQUIRE(writeFile(file, "[Options]\nOptionsText=-under the mount\n"));
    REQUIRE(writeFile(source, "[Options]\nOptionsText=-old\n"));
    // In a mount namespace of its own, source is bound over the options file.
    const std::string said = inOwnMounts(
        [&] { return mount(source.c_str(), file.c_str(), nullptr, MS_BIND, nullptr) == 0; },
        [&]
        {
            const std::string saved = save(settings.store(), u"-new");
            return saved + "|" + readBack(settings.store());
        });
    if (leftOut(said))
        return;
    CHECK(said == "saved|-new");
    // The write went through the mount into source, while the file beneath keeps its own text, so
    // the name was written to, not replaced.
    CHECK(contentsOf(source) == "[Options]\nOptionsText=-new\n");
    CHECK(contentsOf(file) == "[Options]\nOptionsText=-under the mount\n");
    CHECK(leftovers(settings).empty());
}

TEST_CASE("an in-place save that finds the file's volume full puts the old text back")
{
    if (!theUserReachesTheTests())
        return;
    if (!runsAsRoot())
        return;
    TestSettings settings;
    TestFolder volume;
    const std::string file = optionsFile(settings);
    const std::string small = bytesOf(volume.path()) + "/small";
    REQUIRE(mkdir(small.c_str(), 0755) == 0);
    REQUIRE(writeFile(file, ""));
    const std::string old = "[Options]\nOptionsText=-old\n";
    // The options file is one mounted from a volume of one page, which the new text outgrows.
    const std::string source = small + "/options";
    const std::string said = inOwnMounts(
        [&]
        {
            // small becomes a tmpfs of one 4k page; it holds the old text in source, which is
            // bound over the options file.
            return mount("none", small.c_str(), "tmpfs", 0, "size=4k") == 0 &&
                   writeFile(source, old) &&
                   mount(source.c_str(), file.c_str(), nullptr, MS_BIND, nullptr) == 0;
        },
        [&]
        {
            // 8000 characters cannot fit in one page.
            const std::string saved = save(settings.store(), std::u16string(8000, u'x'));
            return saved + "|" + contentsOf(file) + "|" + readBack(settings.store()) + "|" +
                   std::to_string(leftovers(settings).size());
        });
    if (leftOut(said))
        return;
    // The failure is reported, the old text is back in the file and readable, and no temporary
    // file is left.
    CHECK(said == "it could not be written in place (No space left on device)|" + old + "|-old|0");
}

TEST_CASE("a save in place with no room for the old text's copy writes nothing")
{
    if (!theUserReachesTheTests())
        return;
    // The file has two names on a volume that is full: its new text, shorter, would fit where
    // the old one lies, but the old one could not be kept beside it for the moment of the write.
    if (!runsAsRoot())
        return;
    TestSettings settings;
    const std::string folder = bytesOf(settings.location());
    const std::string file = optionsFile(settings);
    // About 3000 bytes of old text, so the new text is shorter and would fit in its place.
    const std::string old = "[Options]\nOptionsText=-" + std::string(3000, 'o') + "\n";
    const std::string said = inOwnMounts(
        [&]
        {
            // A 64k tmpfs over the folder, and the file written with a second name, so the save
            // has to go in place.
            if (mount("none", folder.c_str(), "tmpfs", 0, "size=64k") != 0 ||
                !writeFile(file, old) || link(file.c_str(), (folder + "/second name").c_str()) != 0)
                return false;
            // The rest of the volume taken.
            const int filler =
                open((folder + "/filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
            const std::string page(4096, 'f');
            // Writes pages until the volume refuses more.
            while (write(filler, page.data(), page.size()) > 0)
            {
            }
            // The setup counts only if the loop ended for want of room.
            const bool full = errno == ENOSPC;
            close(filler);
            errno = EIO;
            return full;
        },
        [&]
        {
            const std::string saved = save(settings.store(), u"-new");
            return saved + "|" + std::to_string(contentsOf(file) == old) + "|" +
                   std::to_string(leftovers(settings).size());
        });
    if (leftOut(said))
        return;
    // The save refused before writing: the old text is whole and nothing is left beside it.
    CHECK(said == "it could not be written in place (No space left on device)|1|0");
}

TEST_CASE("what stands in the options' way is named as what it is")
{
    if (!theUserReachesTheTests())
        return;
    SUBCASE("a socket in the file's place")
    {
        TestSettings settings;
        const std::string file = optionsFile(settings);
        // A Unix socket bound at the options path puts a socket file in the file's place.
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        REQUIRE(fd >= 0);
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        // sun_path must hold the whole path; the address was zeroed, so the copy leaves it ended
        // by a zero byte.
        REQUIRE(file.size() < sizeof address.sun_path);
        file.copy(address.sun_path, file.size());
        REQUIRE(bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0);
        CHECK(readBack(settings.store()) == "(none)");
        CHECK(save(settings.store(), u"-new") == "something other than a file stands in its place");
        close(fd);
    }
    SUBCASE("the configuration folder a link to nothing")
    {
        TestFolder home;
        const std::string config = bytesOf(home.path()) + "/.config";
        // The config folder is a link to a path that does not exist.
        REQUIRE(symlink("/nowhere-4711/config", config.c_str()) == 0);
        const platform::SettingsStore store(home.path() + u"/.config");
        // The reason names the link as given and where it leads, and nothing is made there.
        CHECK(save(store, u"-new") == bytesOf(home.path() + u"/.config") +
                                          " is a link to /nowhere-4711/config, which does not "
                                          "exist");
        CHECK_FALSE(exists("/nowhere-4711"));
    }
    SUBCASE("a link to a file whose name is as long as names may be")
    {
        TestSettings settings;
        TestFolder dotfiles;
        // 250 'n's and ".conf" make a name of 255 bytes.
        const std::string target = bytesOf(dotfiles.path()) + "/" + std::string(250, 'n') + ".conf";
        REQUIRE(symlink(target.c_str(), optionsFile(settings).c_str()) == 0);
        CHECK(save(settings.store(), u"-long") == "saved");
        CHECK(contentsOf(target) == "[Options]\nOptionsText=-long\n");
    }
    SUBCASE("a file where the folder should be, or on the way to it")
    {
        TestFolder folder;
        const std::string file = bytesOf(folder.filePath(u"plain"));
        REQUIRE(writeFile(file, "not a folder\n"));
        // With the plain file itself as the folder, or with a path under it, the reason names the
        // file.
        for (const std::u16string &location :
             {folder.filePath(u"plain"), folder.filePath(u"plain/config/deeper")})
        {
            INFO(bytesOf(location));
            CHECK(save(platform::SettingsStore(location), u"-new") ==
                  file + " is a file, not a folder (Not a directory)");
        }
        // Where a link stands for the folder, the link is named, as the user knows it.
        const std::string link = bytesOf(folder.filePath(u"config"));
        // config is a link to the plain file, and the reason names the link as the user wrote it.
        REQUIRE(symlink(file.c_str(), link.c_str()) == 0);
        CHECK(save(platform::SettingsStore(folder.filePath(u"config")), u"-new") ==
              link + " is a file, not a folder (Not a directory)");
        CHECK(contentsOf(file) == "not a folder\n");
    }
    SUBCASE("a folder on the way that may not be entered")
    {
        TestFolder folder;
        const std::string closed = bytesOf(folder.filePath(u"closed"));
        REQUIRE(mkdir(closed.c_str(), 0700) == 0);
        REQUIRE(handToTheUser(closed));
        REQUIRE(handToTheUser(bytesOf(folder.path())));
        // The user may not enter closed, so the config folder under it cannot be made.
        REQUIRE(chmod(closed.c_str(), 0000) == 0);
        const std::u16string location = folder.filePath(u"closed/config");
        CHECK(asTheUser([&] { return save(platform::SettingsStore(location), u"-new"); }) ==
              "the folder " + bytesOf(location) + " could not be made (Permission denied)");
        chmod(closed.c_str(), 0700);
    }
    SUBCASE("a file that cannot be read")
    {
        TestSettings settings;
        const std::string file = optionsFile(settings);
        REQUIRE(writeFile(file, "[Options]\nOptionsText=-old\n", 0200));
        // At 0200 the file may be written but not read; the save reads first and stops there.
        REQUIRE(chmod(file.c_str(), 0200) == 0);
        REQUIRE(handToTheUser(file));
        REQUIRE(handToTheUser(bytesOf(settings.location())));
        CHECK(asTheUser([&] { return save(settings.store(), u"-new"); }) ==
              "it could not be read (Permission denied)");
    }
    SUBCASE("a folder that may be written but not listed is no obstacle")
    {
        TestSettings settings;
        const std::string folder = bytesOf(settings.location());
        REQUIRE(handToTheUser(folder));
        // At 0300 the user may write in and enter the folder but not list it.
        REQUIRE(chmod(folder.c_str(), 0300) == 0);
        CHECK(asTheUser([&] { return save(settings.store(), u"-new"); }) == "saved");
        CHECK(asTheUser([&] { return readBack(settings.store()); }) == "-new");
        // Written in place too, its old text kept beside it meanwhile, though the folder cannot
        // be synced.
        const std::string second = folder + "/second name";
        // A second name makes the next save go in place.
        REQUIRE(link(optionsFile(settings).c_str(), second.c_str()) == 0);
        CHECK(asTheUser([&] { return save(settings.store(), u"-in place"); }) == "saved");
        chmod(folder.c_str(), 0700);
        // The folder is reopened first, so the check can read the file.
        CHECK(contentsOf(second) == "[Options]\nOptionsText=-in place\n");
        CHECK(leftovers(settings).empty());
    }
    SUBCASE("a file that grows past the limit as it is read")
    {
        // The kernel's list of its symbols says it is empty, and holds megabytes.
        struct stat st;
        // Runs only where kallsyms reports size 0; otherwise the subcase ends there.
        if (stat("/proc/kallsyms", &st) != 0 || st.st_size != 0)
            return;
        TestSettings settings;
        REQUIRE(symlink("/proc/kallsyms", optionsFile(settings).c_str()) == 0);
        CHECK(readBack(settings.store()) == "(none)");
        const std::string said = save(settings.store(), u"-new");
        CHECK(said.starts_with("it is a link to /proc/kallsyms, and that file holds "));
        CHECK(said.ends_with(
            " bytes, more than an options file may (1 MiB), so it was left as it is"));
    }
    SUBCASE("a home that is the root folder")
    {
        // HOME is the root folder. The save as the user fails, and where shows /.config/... with
        // no doubled slash.
        Environment home("HOME", "/");
        Environment config("XDG_CONFIG_HOME", "");
        const std::string where =
            asTheUser([] { return saveWhere(platform::SettingsStore(), u"-new"); });
        CHECK(where == "/.config/Reravodidaroz.conf");
    }
}

TEST_CASE("a home reached through root's link is the user's: what root makes there is theirs")
{
    if (!theUserReachesTheTests())
        return;
    if (!runsAsRoot())
        return;
    // HOME names root's link, while real is where the user's files end up.
    const HomeBehindLink user;
    const std::string &real = user.real;
    const platform::SettingsStore store;

    CHECK(save(store, u"-by root") == "saved");
    // Both the folder and the file root made are the user's.
    for (const std::string &made : {real + "/.config", real + "/.config/Reravodidaroz.conf"})
    {
        INFO(made);
        CHECK(linkStatusOf(made).st_uid == UnprivilegedUser);
    }
    // So the user's own launcher goes on saving there.
    CHECK(asTheUser([&] { return save(store, u"-by the user"); }) == "saved");
    CHECK(readBack(store) == "-by the user");
}

TEST_CASE("root never makes a file where a user's link leads, however the user swaps folders")
{
    if (!theUserReachesTheTests())
        return;
    if (!runsAsRoot())
        return;
    const HomeBehindLink user;
    const std::string &real = user.real;
    TestFolder rootOnly;
    const std::string folder = bytesOf(rootOnly.path());
    REQUIRE(chmod(folder.c_str(), 0755) == 0);
    const std::string target = folder + "/made-by-root";
    const std::string rootsFile = folder + "/rootrc";
    REQUIRE(writeFile(rootsFile, "root's own\n", 0644));
    const platform::SettingsStore store;
    // The user makes ~/.config appear and vanish, a folder of theirs holding a link to a file
    // root alone could make, or to root's own file, in turn.
    const pid_t test = getpid();
    const pid_t swapper = fork();
    REQUIRE(swapper >= 0);
    // The child becomes the user with no extra groups and asks for SIGKILL when its parent ends;
    // if its parent has already changed, it exits.
    if (swapper == 0)
    {
        // Ends with the test, however the test ends (asked once the user's identity is taken,
        // which clears it).
        if (setgroups(0, nullptr) != 0 || setgid(UnprivilegedUser) != 0 ||
            setuid(UnprivilegedUser) != 0 || prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 ||
            getppid() != test)
            _exit(1);
        const std::string config = real + "/.config";
        const std::string next = real + "/.config-next";
        // Endless: each round makes .config-next with a link to the missing target or to rootrc,
        // moves it to .config and back, then removes it.
        for (int round = 0;; ++round)
        {
            mkdir(next.c_str(), 0755);
            symlink((round % 2 ? target : rootsFile).c_str(),
                    (next + "/Reravodidaroz.conf").c_str());
            rename(next.c_str(), config.c_str());
            rename(config.c_str(), next.c_str());
            unlink((next + "/Reravodidaroz.conf").c_str());
            rmdir(next.c_str());
        }
    }
    int saved = 0;
    // 3000 saves while the child swaps folders; some may fail, and these are only counted, not
    // checked.
    for (int round = 0; round < 3000; ++round)
        saved += save(store, u"-by root") == "saved";
    // The child is killed and waited for before the checks.
    kill(swapper, SIGKILL);
    waitpid(swapper, nullptr, 0);
    MESSAGE(saved << " of 3000 saves went through while the user swapped");
    // Root never made the target or changed rootrc, and nothing was left in its folder.
    CHECK_FALSE(exists(target));
    CHECK(contentsOf(rootsFile) == "root's own\n");
    CHECK(leftovers(folder).empty());
    // What root did make is the user's.
    for (const std::string &made :
         {real + "/.config", real + "/.config-next", real + "/.config/Reravodidaroz.conf"})
    {
        struct stat st;
        // Each of these that exists at the end must belong to the user.
        if (lstat(made.c_str(), &st) == 0)
            CHECK(st.st_uid == UnprivilegedUser);
    }
}

TEST_CASE("a user the system has no name for gets no group's rights, not even the folder's")
{
    if (!theUserReachesTheTests())
        return;
    if (!runsAsRoot())
        return;
    // Their folder is in root's group, and holds a link into a folder root's group may write.
    constexpr uid_t Stranger = 4242;
    TestFolder theirs;
    TestFolder rootsGroup;
    const std::string folder = bytesOf(theirs.path());
    const std::string groupFolder = bytesOf(rootsGroup.path());
    // The stranger's folder is in root's group, and the link in it is theirs as well.
    REQUIRE(chown(folder.c_str(), Stranger, 0) == 0);
    // groupFolder is root's at 0775, so root's group may write it.
    REQUIRE(chmod(groupFolder.c_str(), 0775) == 0);
    const std::string target = groupFolder + "/launcher.conf";
    const std::string link = folder + "/Reravodidaroz.conf";
    REQUIRE(symlink(target.c_str(), link.c_str()) == 0);
    REQUIRE(lchown(link.c_str(), Stranger, 0) == 0);

    // The stranger is in no group, so the folder's group does not let them write there.
    CHECK(save(platform::SettingsStore(theirs.path()), u"-new") ==
          "it is a link to " + target + ", and the folder " + groupFolder +
              " belongs to root and may not be written to (Permission denied)");
    CHECK_FALSE(exists(target));
}

TEST_CASE("root keeps no options beyond a folder of root's that others may change")
{
    if (!runsAsRoot())
        return;
    struct Row
    {
        mode_t mode;
        bool refused;
    };
    // A group or everyone may write it; with the sticky bit no one may take another's names.
    for (const Row row : {Row{0775, true}, Row{0777, true}, Row{01777, false}, Row{0755, false}})
    {
        CAPTURE(row.mode);
        TestFolder shared;
        const std::string folder = bytesOf(shared.path());
        // A group- or world-writable folder without the sticky bit is refused; 01777 and 0755 are
        // accepted.
        REQUIRE(chmod(folder.c_str(), row.mode) == 0);
        const std::string config = folder + "/config";
        const platform::SettingsStore store(shared.path() + u"/config");
        if (row.refused)
        {
            CHECK(save(store, u"-root") ==
                  "the folder " + folder +
                      " may be changed by other users than root, so root keeps no options there");
            CHECK_FALSE(exists(config));
            // Nor is a file there taken for root's options.
            REQUIRE(mkdir(config.c_str(), 0755) == 0);
            REQUIRE(writeFile(config + "/Reravodidaroz.conf", "[Options]\nOptionsText=-planted\n"));
            CHECK(readBack(store) == "(none)");
        }
        else
        {
            CHECK(save(store, u"-root") == "saved");
            CHECK(readBack(store) == "-root");
            // The config folder made by the save is root's.
            CHECK(linkStatusOf(config).st_uid == 0);
        }
    }
}

TEST_CASE("root acting for a user holds the user's rights and no capability beyond them")
{
    if (!theUserReachesTheTests())
        return;
    if (!runsAsRoot())
        return;
    TestFolder home;
    const std::string file = bytesOf(home.path()) + "/options";
    REQUIRE(writeFile(file, "x"));
    REQUIRE(handToTheUser(bytesOf(home.path())));
    REQUIRE(handToTheUser(file));
    // An attribute only a process with CAP_SYS_ADMIN may see.
    const bool trusted = setxattr(file.c_str(), "trusted.launcher", "root's", 6, 0) == 0;
    std::string capabilities;  // the thread's own sets, each a mask in hexadecimal
    ssize_t seen = 0;
    // WithRights runs the work with the user's rights and then reports a failure or none.
    const auto failure = platform::WithRights(
        platform::RightsOf(UnprivilegedUser),
        [&]
        {
            // /proc/thread-self shows the sets of the thread running the work, which may differ
            // from the rest of the process.
            std::istringstream status(contentsOf("/proc/thread-self/status"));
            for (std::string line; std::getline(status, line);)
                if (line.starts_with("CapInh") || line.starts_with("CapPrm") ||
                    line.starts_with("CapEff"))
                    capabilities += line + "\n";
            char value[16];
            seen = getxattr(file.c_str(), "trusted.launcher", value, sizeof value);
        });
    CHECK_FALSE(failure);
    // The inheritable, permitted and effective sets are all empty.
    CHECK(capabilities ==
          "CapInh:\t0000000000000000\nCapPrm:\t0000000000000000\nCapEff:\t0000000000000000\n");
    if (trusted)
        CHECK(seen < 0);
    else
        MESSAGE("the trusted attribute not tried: this file system keeps none");
}

TEST_CASE("work that fails with an exception, or a thread that cannot be made, is a reason")
{
    // Work that throws, with the launcher's own rights and, as root, with a user's.
    std::vector<platform::FileRights> rights = {platform::FileRights()};
    if (geteuid() == 0)
        rights.push_back(platform::RightsOf(UnprivilegedUser));
    struct Row
    {
        std::function<void()> work;
        std::string reason;
    };
    // Each exception with the reason it becomes: failures of memory, length_error among them, read
    // "Cannot allocate memory"; a system_error gives its message; another exception gives its
    // what(); anything else gives "an unknown failure".
    const Row rows[] = {
        {[] { throw std::bad_alloc(); }, "Cannot allocate memory"},
        {[] { throw std::length_error("basic_string::_M_create"); }, "Cannot allocate memory"},
        {[] { throw std::system_error(EIO, std::generic_category()); }, "Input/output error"},
        {[] { throw std::runtime_error("a failure of its own"); }, "a failure of its own"},
        {[] { throw 42; }, "an unknown failure"},
    };
    for (const platform::FileRights &held : rights)
    {
        CAPTURE(held.own);
        for (const Row &row : rows)
        {
            CAPTURE(row.reason);
            const auto failure = platform::WithRights(held, row.work);
            REQUIRE(failure);
            // taken is set: the rights were taken, and the work ran and threw.
            CHECK(failure->taken);
            CHECK(bytesOf(failure->reason) == row.reason);
        }
    }
    if (!runsAsRoot())
        return;
    // No thread to be made: the system's limit reached, as clone refuses it.
    UsersHome user;
    const platform::SettingsStore store;
    // In a child where clone and clone3 fail with EAGAIN, so no thread can be made.
    const std::string said = inChildRefusing({SYS_clone, SYS_clone3}, EAGAIN, false,
                                             [&] { return save(store, u"-new"); });
    if (leftOut(said))
        return;
    // The rights could not be taken, so nothing was made and ~/.config does not exist.
    CHECK(said ==
          "they lie in a folder that belongs to nobody, and that user's rights could not "
          "be taken (Resource temporarily unavailable)");
    CHECK_FALSE(exists(user.config));
}

TEST_CASE("a user's rights that the system will not give whole leave the work undone")
{
    if (!runsAsRoot())
        return;
    // Each step of taking them refused in turn, as a security module could refuse it.
    struct Row
    {
        const char *what;
        std::initializer_list<long> calls;
    };
    // One call is refused per row.
    const Row rows[] = {
        {"the user's groups", {SYS_setgroups}},
        {"the user's group", {SYS_setfsgid}},
        {"the user's identity", {SYS_setfsuid}},
        {"dropping root's capabilities", {SYS_capset}},
    };
    for (const Row &row : rows)
    {
        INFO(std::string(row.what));
        const std::string said =
            inChildRefusing(row.calls, EPERM, false,
                            [&]
                            {
                                bool ran = false;
                                const auto failure = platform::WithRights(
                                    platform::RightsOf(UnprivilegedUser), [&] { ran = true; });
                                if (!failure)
                                    return std::string("taken");
                                return std::string(failure->taken ? "taken, " : "not taken, ") +
                                       (ran ? "ran: " : "did not run: ") + bytesOf(failure->reason);
                            });
        if (leftOut(said))
            return;
        // Whichever step is refused, no rights are taken and the work does not run.
        CHECK(said == "not taken, did not run: Operation not permitted");
    }
}
