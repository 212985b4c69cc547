#include "catalogue/rom_scan.h"

#include <algorithm>
#include <vector>

#include "catalogue/game_entry.h"
#include "catalogue/game_order.h"
#include "core/collation_oracle.h"
#include "core/test_support.h"

namespace
{

std::vector<std::u16string> fileNamesIn(const GameLines &lines)
{
    std::vector<std::u16string> names;
    for (const std::u16string &line : lines)
        names.emplace_back(FileNameOf(line));
    return names;
}

using Names = std::vector<std::u16string>;

struct ScanCase
{
    const char *what;
    Names files;
    Names hiddenFiles;
    Names folders;
    Names expected;
};

}  // namespace

TEST_CASE("the scan lists the images of the folder in order")
{
    const ScanCase cases[] = {
        {"typical folder",
         {u"Racer.gg", u"notes.txt", u"Castle.sms"},
         {},
         {},
         {u"Castle.sms", u"Racer.gg"}},
        {"extensions in any case",
         {u"Racer.GG", u"Castle.SmS", u"Puzzle.sMs"},
         {},
         {},
         {u"Castle.SmS", u"Puzzle.sMs", u"Racer.GG"}},
        {"same display name: gg first",
         {u"Castle.sms", u"Castle.gg"},
         {},
         {},
         {u"Castle.gg", u"Castle.sms"}},
        {"hidden files and sub-folders left out",
         {u"Castle.sms"},
         {u"Secret.sms", u"Hidden.gg"},
         {u"Extra.sms", u"Sub.gg"},
         {u"Castle.sms"}},
        {"near misses left out",
         {u"Castle.smsx", u"Castle.sms.bak", u"Castlesms", u"Racer.g", u"Racer.ggg", u"notes.smsx"},
         {},
         {},
         {}},
        {"numbers by value, case-free",
         {u"game 10.sms", u"Game 2.sms", u"GAME 1.gg"},
         {},
         {},
         {u"GAME 1.gg", u"Game 2.sms", u"game 10.sms"}},
        {"empty folder", {}, {}, {}, {}},
    };
    for (const ScanCase &row : cases)
    {
        CAPTURE(row.what);
        TestFolder folder;
        for (const std::u16string &name : row.files)
            REQUIRE(folder.addFile(name));
        for (const std::u16string &name : row.hiddenFiles)
            REQUIRE(folder.addHiddenFile(name));
        for (const std::u16string &name : row.folders)
            REQUIRE(folder.addFolder(name));

        const GameLines lines = ScanGameFolder(folder.path());
        CHECK(fileNamesIn(lines) == row.expected);
        for (const std::u16string &line : lines)
            CHECK(line == MakeGameEntry(FileNameOf(line)));
    }
}

TEST_CASE("file names read back exactly, read-only ones too")
{
    TestFolder folder;
    const Names names = {
        u"  blanks at the start.sms",
        u"It's (a) game, 100% & more ^ ; ok.gg",
        u"\u00D6k\u00F6 \u00C4rmel \u2013 \u00DF.gg",
        u"\u00DCn\u00EFc\u00F8d\u00E9 \u65E5\u672C.sms",
        u"Rocket \U0001F680 Go.sms",
    };
    for (const std::u16string &name : names)
        REQUIRE(folder.addFile(name));
    REQUIRE(folder.addReadOnlyFile(u"ReadOnly.sms"));

    Names found = fileNamesIn(ScanGameFolder(folder.path()));
    Names expected = names;
    expected.push_back(u"ReadOnly.sms");
    std::sort(found.begin(), found.end());
    std::sort(expected.begin(), expected.end());
    CHECK(found == expected);
}

TEST_CASE("a long name sorts by what it shows")
{
    TestFolder folder;
    // Both show the same 45 characters; the longer one must not jump ahead on what is hidden.
    const std::u16string shown = std::u16string(37, u'A') + u"Chapter ";
    const std::u16string longOne = shown + u"9 The Return.sms";
    const std::u16string exactOne = std::u16string(37, u'A') + u"Chapter!.gg";
    REQUIRE(folder.addFile(longOne));
    REQUIRE(folder.addFile(exactOne));

    const GameLines lines = ScanGameFolder(folder.path());
    CHECK(fileNamesIn(lines) == Names{longOne, exactOne});
    REQUIRE(lines.size() == 2);
    CHECK(lines[0].substr(0, GameNameWidth) == shown);
}

TEST_CASE("a scan again shows the folder as it is now")
{
    TestFolder folder;
    REQUIRE(folder.addFile(u"Castle.sms"));
    REQUIRE(folder.addFile(u"Racer.gg"));
    CHECK(fileNamesIn(ScanGameFolder(folder.path())) == Names{u"Castle.sms", u"Racer.gg"});

    REQUIRE(folder.remove(u"Castle.sms"));
    REQUIRE(folder.addFile(u"Alpha.gg"));
    CHECK(fileNamesIn(ScanGameFolder(folder.path())) == Names{u"Alpha.gg", u"Racer.gg"});
}

TEST_CASE("a folder that cannot be listed gives no lines")
{
    TestFolder folder;
    REQUIRE(folder.addFile(u"Castle.sms"));
    CHECK(ScanGameFolder(folder.path()).size() == 1);
    CHECK(ScanGameFolder(folder.filePath(u"Castle.sms")).empty());
    REQUIRE(folder.removeAll());
    CHECK(ScanGameFolder(folder.path()).empty());
}

TEST_CASE("every file of a large folder is listed, in order")
{
    TestFolder folder;
    const int count = LargeFolderFiles;
    for (int i = 0; i < count; ++i)
    {
        const std::string name = "Game " + std::to_string(i) + (i % 2 ? ".gg" : ".sms");
        REQUIRE(folder.addFile(std::u16string(name.begin(), name.end())));
    }
    const GameLines lines = ScanGameFolder(folder.path());
    REQUIRE(lines.size() == std::size_t(count));
    CHECK(FileNameOf(lines.front()) == u"Game 0.sms");
    const std::string last = "Game " + std::to_string(count - 1) + ".gg";
    CHECK(FileNameOf(lines.back()) == std::u16string(last.begin(), last.end()));
    CHECK(std::is_sorted(lines.begin(), lines.end(), oracle::LineLess));
}
