// The scan as the core makes it: the names the system lists turned into sorted list lines, and a
// folder that cannot be listed said. Which names a folder lists is its adapter's, tested there.
#include "catalogue/rom_scan.h"

#include <algorithm>
#include <string>
#include <vector>

#include "catalogue/game_entry.h"
#include "core/recording_views.h"
#include "support/collation_oracle.h"
#include "support/doctest_text.h"
#include "support/fake_system.h"

using Names = std::vector<std::u16string>;

namespace
{

const std::u16string Folder = u"/games";

std::vector<std::u16string> fileNamesIn(const GameLines &lines)
{
    std::vector<std::u16string> names;
    for (const std::u16string &line : lines)
        names.emplace_back(FileNameOf(line));
    return names;
}

struct Scan
{
    Journal journal;
    FakeSystem system{journal};
    AboutBoxRecorder messages{journal};  // any window says what the scan says

    GameLines of(const Names &listed)
    {
        system.folders[Folder] = listed;
        return ScanGameFolder(system, Folder, messages);
    }
};

}  // namespace

TEST_CASE("the scan asks for the two kinds of image and lists them in order")
{
    struct Row
    {
        const char *what;
        Names listed;
        Names expected;
    };
    const Row rows[] = {
        {"a typical folder", {u"Racer.gg", u"Castle.sms"}, {u"Castle.sms", u"Racer.gg"}},
        {"the same display name: gg first",
         {u"Castle.sms", u"Castle.gg"},
         {u"Castle.gg", u"Castle.sms"}},
        {"numbers by value, case-free",
         {u"game 10.sms", u"Game 2.sms", u"GAME 1.gg"},
         {u"GAME 1.gg", u"Game 2.sms", u"game 10.sms"}},
        {"an empty folder", {}, {}},
    };
    for (const Row &row : rows)
    {
        INFO(row.what);
        Scan scan;
        const GameLines lines = scan.of(row.listed);
        CHECK(fileNamesIn(lines) == row.expected);
        for (const std::u16string &line : lines)
            CHECK(line == MakeGameEntry(FileNameOf(line)));
        CHECK(scan.journal.entries() == Names{u"list /games *.sms *.gg"});
    }
}

TEST_CASE("file names read back exactly")
{
    const Names names = {
        u"  blanks at the start.sms",
        u"It's (a) game, 100% & more ^ ; ok.gg",
        u"\u00D6k\u00F6 \u00C4rmel \u2013 \u00DF.gg",
        u"\u00DCn\u00EFc\u00F8d\u00E9 \u65E5\u672C.sms",
        u"Rocket \U0001F680 Go.sms",
        u"Caf\xDCE9 Racer.sms",  // a byte that is no UTF-8, as Linux lists it
    };
    Scan scan;
    Names found = fileNamesIn(scan.of(names));
    Names expected = names;
    std::sort(found.begin(), found.end());
    std::sort(expected.begin(), expected.end());
    CHECK(found == expected);
}

TEST_CASE("a long name sorts by what it shows")
{
    // Both show the same 45 characters; the longer one must not jump ahead on what is hidden.
    const std::u16string shown = std::u16string(37, u'A') + u"Chapter ";
    const std::u16string longOne = shown + u"9 The Return.sms";
    const std::u16string exactOne = std::u16string(37, u'A') + u"Chapter!.gg";
    Scan scan;
    const GameLines lines = scan.of({exactOne, longOne});
    CHECK(fileNamesIn(lines) == Names{longOne, exactOne});
    REQUIRE(lines.size() == 2);
    CHECK(lines[0].substr(0, GameNameWidth) == shown);
}

TEST_CASE("a scan again shows the folder as it is now")
{
    Scan scan;
    CHECK(fileNamesIn(scan.of({u"Racer.gg", u"Castle.sms"})) == Names{u"Castle.sms", u"Racer.gg"});
    CHECK(fileNamesIn(scan.of({u"Racer.gg", u"Alpha.gg"})) == Names{u"Alpha.gg", u"Racer.gg"});
    CHECK(scan.journal.of(u"list").size() == 2);
}

TEST_CASE("a folder that cannot be listed gives no lines, and says why")
{
    Scan scan;
    scan.system.listFailures[Folder] = u"Input/output error";
    CHECK(ScanGameFolder(scan.system, Folder, scan.messages).empty());
    CHECK(scan.journal.entries() ==
          Names{u"list /games *.sms *.gg",
                u"say The folder /games could not be read: Input/output error."});
}

TEST_CASE("every file of a large folder is listed, in order")
{
    Names names;
    for (int i = 100000; i > 0; --i)
        names.push_back(u"Game " + DecimalText(std::size_t(i)) + (i % 2 ? u".gg" : u".sms"));
    Scan scan;
    const GameLines lines = scan.of(names);
    REQUIRE(lines.size() == names.size());
    CHECK(FileNameOf(lines.front()) == u"Game 1.gg");
    CHECK(FileNameOf(lines.back()) == u"Game 100000.sms");
    CHECK(std::is_sorted(lines.begin(), lines.end(), oracle::LineLess));
}
