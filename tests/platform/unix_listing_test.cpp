// The folder listing on Linux, as a hostile folder would try it: entries that cannot be looked
// at (broken links, loops, links into closed folders, links to folders) beside the games, listed
// first, in the middle and last, on the usual temporary folder and on tmpfs, which lists the
// newest entry first.
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>

#include "catalogue/rom_scan.h"
#include "platform/dir_listing.h"
#include "platform/unix_test_files.h"
#include "support/doctest_text.h"

namespace
{

using Names = std::vector<std::string>;

const Names Games = {"Alpha.sms", "Beta.gg", "Gamma.sms"};

// The entries of folder in the order readdir gives them, "." and ".." left out.
Names listingOrder(const std::string &folder)
{
    Names names;
    DIR *dir = opendir(folder.c_str());
    while (dir)
    {
        const dirent *entry = readdir(dir);
        if (!entry)
            break;
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    if (dir)
        closedir(dir);
    return names;
}

enum class Position
{
    First,
    Middle,
    Last
};

const char *nameOf(Position position)
{
    return position == Position::First ? "first" : position == Position::Middle ? "middle" : "last";
}

// A folder of the three games and one entry made by makeEntry(path), which readdir lists at
// position. Where names decide the order (ext4 hashes them) another name is tried; where the
// time of making decides it (tmpfs), the entry is made before, between or after the games.
std::unique_ptr<TestFolder> folderWithEntryAt(
    Position position, const std::function<bool(const std::string &)> &makeEntry)
{
    for (int variant = 0; variant < 64; ++variant)
    {
        for (std::size_t made = 0; made <= Games.size(); ++made)
        {
            auto folder = std::make_unique<TestFolder>();
            const std::string path = bytesOf(folder->path());
            const std::string entry = "Zeta" + std::to_string(variant) + ".sms";
            for (std::size_t game = 0; game <= Games.size(); ++game)
            {
                if (game == made && !makeEntry(path + "/" + entry))
                    return nullptr;
                if (game < Games.size() && !writeFile(path + "/" + Games[game], ""))
                    return nullptr;
            }
            const Names order = listingOrder(path);
            const std::size_t at =
                std::size_t(std::find(order.begin(), order.end(), entry) - order.begin());
            if ((position == Position::First && at == 0) ||
                (position == Position::Middle && at > 0 && at + 1 < order.size()) ||
                (position == Position::Last && at + 1 == order.size()))
                return folder;
        }
    }
    return nullptr;
}

// The folders the test folders go into: the usual one, and tmpfs where there is one.
std::vector<std::string> temporaryBases()
{
    std::vector<std::string> bases = {std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp"};
    struct statfs fs;
    if (statfs("/dev/shm", &fs) == 0 && fs.f_type == 0x01021994 /* TMPFS_MAGIC */ &&
        access("/dev/shm", W_OK | X_OK) == 0)
        bases.push_back("/dev/shm");
    return bases;
}

// The names ListFiles gives for folder, sorted, or the failure it reports.
std::string listed(const std::u16string &folder)
{
    std::vector<std::u16string> names;
    if (const auto failure = platform::ListFiles(folder, ImageExtensions, names))
        return "failed: " + bytesOf(*failure);
    std::vector<std::string> bytes;
    for (const std::u16string &name : names)
        bytes.push_back(bytesOf(name));
    std::sort(bytes.begin(), bytes.end());
    std::string joined;
    for (const std::string &name : bytes)
        joined += name + " ";
    return joined;
}

}  // namespace

TEST_CASE("an entry that cannot be looked at is no game, and the rest are listed wherever it is")
{
    if (!theUserReachesTheTests())
        return;
    TestFolder closedParent;
    const std::string closed = bytesOf(closedParent.filePath(u"closed"));
    REQUIRE(mkdir(closed.c_str(), 0700) == 0);
    REQUIRE(writeFile(closed + "/Inside.sms", ""));
    REQUIRE(handToTheUser(bytesOf(closedParent.path())));
    // Not to be entered by the one who lists: root's own, or the user's own with no rights.
    REQUIRE(chmod(closed.c_str(), geteuid() == 0 ? 0700 : 0000) == 0);

    struct Kind
    {
        const char *what;
        std::function<bool(const std::string &)> make;
    };
    const Kind kinds[] = {
        {"a link to a missing stick", [](const std::string &path)
         { return symlink("/media/usb-gone-4711/Zeta.sms", path.c_str()) == 0; }},
        {"a link to itself",
         [](const std::string &path) { return symlink(path.c_str(), path.c_str()) == 0; }},
        {"a link into a closed folder", [&](const std::string &path)
         { return symlink((closed + "/Inside.sms").c_str(), path.c_str()) == 0; }},
        {"a link to a folder",
         [](const std::string &path) { return symlink("/usr", path.c_str()) == 0; }},
    };
    for (const std::string &base : temporaryBases())
    {
        Environment temporary("TMPDIR", base);
        for (const Kind &kind : kinds)
        {
            for (const Position position : {Position::First, Position::Middle, Position::Last})
            {
                INFO(base << ": " << kind.what << ", listed " << nameOf(position));
                const std::unique_ptr<TestFolder> folder = folderWithEntryAt(position, kind.make);
                REQUIRE(folder);
                const std::string path = bytesOf(folder->path());
                REQUIRE(handToTheUser(path));
                const std::string said = asTheUser(
                    [&]
                    {
                        // At start, then at a rescan after one more game came.
                        std::string both = listed(folder->path()) + "| ";
                        if (!writeFile(path + "/Delta.gg", ""))
                            return std::string("could not add a game");
                        return both + listed(folder->path());
                    });
                CHECK(said ==
                      "Alpha.sms Beta.gg Gamma.sms | Alpha.sms Beta.gg Delta.gg Gamma.sms ");
            }
        }
    }
    chmod(closed.c_str(), 0700);
}

TEST_CASE("a folder that cannot be listed is still reported, with the system's reason")
{
    TestFolder folder;
    REQUIRE(folder.addFile(u"Castle.sms"));
    CHECK(listed(folder.filePath(u"Castle.sms")) == "failed: Not a directory");
    CHECK(listed(folder.filePath(u"gone")) == "failed: No such file or directory");
}
