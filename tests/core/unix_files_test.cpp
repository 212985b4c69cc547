// The scan on Linux: links, and names that are no UTF-8.
#include <unistd.h>

#include <algorithm>

#include "catalogue/game_entry.h"
#include "catalogue/rom_scan.h"
#include "core/test_support.h"
#include "text/file_name_text.h"

namespace
{

// Makes a symbolic link called name that points at target, with both paths taken inside folder and
// turned into bytes by EncodeFileName. It returns true only when symlink returns 0. The target
// need not exist, and the dangling case below relies on that.
bool link(const TestFolder &folder, std::u16string_view target, std::u16string_view name)
{
    return symlink(EncodeFileName(folder.filePath(target)).c_str(),
                   EncodeFileName(folder.filePath(name)).c_str()) == 0;
}

// Keeps only the file-name part of each scanned line and sorts the names, so the checks do not
// depend on the order the scan returns them in.
std::vector<std::u16string> sortedFileNames(const GameLines &lines)
{
    std::vector<std::u16string> names;
    for (const std::u16string &line : lines)
        names.emplace_back(FileNameOf(line));
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

TEST_CASE("a link to an image is listed, a dangling one or one to a folder is not")
{
    TestFolder folder;
    REQUIRE(folder.addFile(u"Castle.sms"));
    REQUIRE(folder.addFolder(u"Extra"));
    REQUIRE(link(folder, u"Castle.sms", u"Linked.gg"));
    // Nothing called "gone" is ever created, so this link points at nothing.
    REQUIRE(link(folder, u"gone", u"Dangling.sms"));
    // This link resolves to a folder even though its name ends in an image extension.
    REQUIRE(link(folder, u"Extra", u"Folder.sms"));
    // Linked.gg is listed under its own name and extension. The dangling link and the link to a
    // folder are both left out.
    CHECK(sortedFileNames(ScanGameFolder(folder.path())) ==
          std::vector<std::u16string>{u"Castle.sms", u"Linked.gg"});
}

TEST_CASE("names that are no UTF-8 are listed and read back to their very bytes")
{
    TestFolder folder;
    const std::string latin1 = "Caf\xE9 Racer.sms";       // Latin-1
    const std::string cp437 = "M\x81nchen Rally.gg";      // CP437
    const std::string utf8 = "\xC3\x96k\xC3\xB6 Ski.gg";  // valid UTF-8, unchanged
    // Each name is given as its raw on-disk bytes and decoded into the UTF-16 form that addFile
    // takes.
    for (const std::string &name : {latin1, cp437, utf8})
        REQUIRE(folder.addFile(DecodeFileName(name)));

    const GameLines lines = ScanGameFolder(folder.path());
    REQUIRE(lines.size() == 3);
    std::vector<std::string> bytes;
    for (const std::u16string &line : lines)
        bytes.push_back(EncodeFileName(FileNameOf(line)));
    std::sort(bytes.begin(), bytes.end());
    std::vector<std::string> expected = {latin1, cp437, utf8};
    std::sort(expected.begin(), expected.end());
    CHECK(bytes == expected);

    // The valid UTF-8 name appears as its ordinary characters.
    CHECK(std::find(lines.begin(), lines.end(), MakeGameEntry(u"\u00D6k\u00F6 Ski.gg")) !=
          lines.end());
    // In the Latin-1 name's entry, the code unit 0xDCE9 stands where that byte sits.
    CHECK(std::find(lines.begin(), lines.end(), MakeGameEntry(u"Caf\xDCE9 Racer.sms")) !=
          lines.end());
}

TEST_CASE("names with characters Windows refuses read back exactly")
{
    TestFolder folder;
    // Quotes, shell metacharacters, a question mark, a backslash and a tab are all legal in Linux
    // file names.
    const std::vector<std::u16string> names = {u"Say \"hi\" it's me.gg",
                                               u"a;b&&c|d$(rm -rf x)`id`*.sms", u"what?.gg",
                                               u"back\\slash.sms", u"Tab\there.sms"};
    for (const std::u16string &name : names)
        REQUIRE(folder.addFile(name));
    std::vector<std::u16string> expected = names;
    std::sort(expected.begin(), expected.end());
    CHECK(sortedFileNames(ScanGameFolder(folder.path())) == expected);
}
