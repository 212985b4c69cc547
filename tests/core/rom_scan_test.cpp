// The scan as the core makes it: the names the system lists turned into sorted list lines, and a
// folder that cannot be listed said. Which names a folder lists is its adapter's, how a line is
// made the game entry's and the order the order's, each tested there.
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

TEST_CASE("the scan asks for the two kinds of image and makes them sorted list lines")
{
    Scan scan;
    CHECK(scan.of({u"Racer.gg", u"notes.txt", u"Castle.sms"}) ==
          GameLines{MakeGameEntry(u"Castle.sms"), MakeGameEntry(u"Racer.gg")});
    CHECK(scan.journal.entries() == Names{u"list /games *.sms *.gg"});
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
