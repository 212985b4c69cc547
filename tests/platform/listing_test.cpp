// The folder listing against real folders, on Linux and under wine: which files are images, and
// their names exactly as the folder holds them.
#include "platform/dir_listing.h"

#include <algorithm>
#include <string>
#include <vector>

#include "catalogue/rom_scan.h"
#include "support/doctest_text.h"
#include "support/test_folder.h"

using Names = std::vector<std::u16string>;

namespace
{

// The images the folder lists, sorted.
Names listedIn(const TestFolder &folder)
{
    // ListFiles gives back nothing on success and a reason on failure. The names are sorted so
    // that the comparison does not depend on the order in which the folder lists them.
    Names names;
    REQUIRE_FALSE(platform::ListFiles(folder.path(), ImageExtensions, names));
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

TEST_CASE("the listing keeps the two kinds of image, in any case, and nothing else")
{
    struct Row
    {
        const char *what;
        Names files;
        Names hiddenFiles;
        Names folders;
        Names expected;
    };
    // The extension must be exactly sms or gg, in any case. A name whose last extension is
    // something else, or which has none, is left out. Hidden files and sub-folders are left out
    // too, even where their names end in one of those extensions.
    const Row rows[] = {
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
        {"an empty folder", {}, {}, {}, {}},
    };
    for (const Row &row : rows)
    {
        INFO(row.what);
        TestFolder folder;
        for (const std::u16string &name : row.files)
            REQUIRE(folder.addFile(name));
        for (const std::u16string &name : row.hiddenFiles)
            REQUIRE(folder.addHiddenFile(name));
        for (const std::u16string &name : row.folders)
            REQUIRE(folder.addFolder(name));
        CHECK(listedIn(folder) == row.expected);
    }
}

TEST_CASE("names read back exactly, read-only files too")
{
    TestFolder folder;
    // The names hold leading blanks, characters a shell treats specially, letters beyond ASCII and
    // a character beyond the 16-bit range, which UTF-16 stores as two units.
    const Names names = {
        u"  blanks at the start.sms",
        u"It's (a) game, 100% & more ^ ; ok.gg",
        u"\u00D6k\u00F6 \u00C4rmel \u2013 \u00DF.gg",
        u"\u00DCn\u00EFc\u00F8d\u00E9 \u65E5\u672C.sms",
        u"Rocket \U0001F680 Go.sms",
    };
    for (const std::u16string &name : names)
        REQUIRE(folder.addFile(name));
    // A read-only file must be listed like any other.
    REQUIRE(folder.addReadOnlyFile(u"ReadOnly.sms"));

    Names expected = names;
    expected.push_back(u"ReadOnly.sms");
    std::sort(expected.begin(), expected.end());
    CHECK(listedIn(folder) == expected);
}

TEST_CASE("every file of a large folder is listed")
{
    TestFolder folder;
    for (int i = 0; i < LargeFolderFiles; ++i)
    {
        // Odd numbers give .gg and even ones .sms, so 3 gives "Game 3.gg". Only the count of
        // listed files is checked.
        const std::string name = "Game " + std::to_string(i) + (i % 2 ? ".gg" : ".sms");
        REQUIRE(folder.addFile(std::u16string(name.begin(), name.end())));
    }
    CHECK(listedIn(folder).size() == std::size_t(LargeFolderFiles));
}

TEST_CASE("a folder that cannot be listed gives the system's reason, and no names")
{
    TestFolder folder;
    REQUIRE(folder.addFile(u"Castle.sms"));
    // A path that names a file and a path that names nothing must both fail. The listing gives the
    // system's reason, which must not be empty, and leaves names empty.
    for (const std::u16string &path : {folder.filePath(u"Castle.sms"), folder.filePath(u"gone")})
    {
        CAPTURE(path);
        Names names;
        const auto failure = platform::ListFiles(path, ImageExtensions, names);
        REQUIRE(failure);
        CHECK_FALSE(failure->empty());
        CHECK(names.empty());
    }
}
