// The listing on Linux: links, and names that are no UTF-8.
#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "catalogue/rom_scan.h"
#include "platform/dir_listing.h"
#include "platform/program_start/spawn_unix.h"
#include "platform/readable_file.h"
#include "platform/unix_test_files.h"
#include "support/doctest_text.h"
#include "support/test_folder.h"
#include "text/file_name_text.h"

namespace
{

// Makes a symbolic link called name that points at target, both inside the folder. POSIX symlink
// does not check that the target exists, so this also makes dangling links. The result is true
// only when symlink returns 0.
bool link(const TestFolder &folder, std::u16string_view target, std::u16string_view name)
{
    return symlink(EncodeFileName(folder.filePath(target)).c_str(),
                   EncodeFileName(folder.filePath(name)).c_str()) == 0;
}

// The images folder lists, sorted.
std::vector<std::u16string> listedIn(const TestFolder &folder)
{
    std::vector<std::u16string> names;
    // The test requires ListFiles to return false here. Sorting removes any dependence on the
    // order in which the directory returns its entries.
    REQUIRE_FALSE(platform::ListFiles(folder.path(), ImageExtensions, names));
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
    // The target "gone" is never created, so this link points at nothing and must not be listed.
    REQUIRE(link(folder, u"gone", u"Dangling.sms"));
    // This link ends in .sms but leads to a folder, so its extension alone must not get it listed.
    REQUIRE(link(folder, u"Extra", u"Folder.sms"));
    CHECK(listedIn(folder) == std::vector<std::u16string>{u"Castle.sms", u"Linked.gg"});
}

TEST_CASE("names that are no UTF-8 are listed and read back to their very bytes")
{
    TestFolder folder;
    const std::string latin1 = "Caf\xE9 Racer.sms";       // Latin-1
    const std::string cp437 = "M\x81nchen Rally.gg";      // CP437
    const std::string utf8 = "\xC3\x96k\xC3\xB6 Ski.gg";  // valid UTF-8, unchanged
    for (const std::string &name : {latin1, cp437, utf8})
        REQUIRE(folder.addFile(DecodeFileName(name)));

    const std::vector<std::u16string> names = listedIn(folder);
    std::vector<std::string> bytes;
    for (const std::u16string &name : names)
        bytes.push_back(EncodeFileName(name));
    // Sorting is done again on the encoded bytes, because the UTF-16 order of the listed names
    // need not match the byte order of the expected names.
    std::sort(bytes.begin(), bytes.end());
    std::vector<std::string> expected = {latin1, cp437, utf8};
    std::sort(expected.begin(), expected.end());
    CHECK(bytes == expected);
    // Valid UTF-8 as its letters, each byte that is none as a lone surrogate.
    CHECK(std::count(names.begin(), names.end(), u"\u00D6k\u00F6 Ski.gg") == 1);
    // The lone byte 0xE9 is not valid UTF-8. It is expected as the single unit U+DCE9, which is
    // 0xDC00 plus the byte, so EncodeFileName can restore it exactly.
    CHECK(std::count(names.begin(), names.end(), u"Caf\xDCE9 Racer.sms") == 1);
}

TEST_CASE("names with characters Windows refuses read back exactly")
{
    TestFolder folder;
    const std::vector<std::u16string> names = {u"Say \"hi\" it's me.gg",
                                               u"a;b&&c|d$(rm -rf x)`id`*.sms", u"what?.gg",
                                               u"back\\slash.sms", u"Tab\there.sms"};
    for (const std::u16string &name : names)
        REQUIRE(folder.addFile(name));
    // The names contain quotes, shell operators, a backslash and a tab. Each must come back from
    // the listing unchanged, with no escaping and no dropped entries.
    std::vector<std::u16string> expected = names;
    std::sort(expected.begin(), expected.end());
    CHECK(listedIn(folder) == expected);
}

TEST_CASE("looking at a file, listing a folder and explaining a failed run leave no file open")
{
    TestFolder folder;
    REQUIRE(folder.addFile(u"Castle.sms"));
    REQUIRE(folder.addFolder(u"sub"));
    // The script's first line names an interpreter that does not exist. SpawnFailureText is then
    // given an ENOENT run failure for a file that really exists.
    const std::string script = EncodeFileName(folder.filePath(u"ZELVO"));
    std::FILE *file = std::fopen(script.c_str(), "w");
    REQUIRE(file);
    std::fputs("#!/no/such/sh\n", file);
    REQUIRE(std::fclose(file) == 0);
    // The baseline count is taken after the script has been closed, so the script's own handle is
    // not included in it.
    const std::size_t before = openFiles();
    // Eight rounds mean that a handle leaked once per call would raise the count by eight.
    for (int round = 0; round < 8; ++round)
    {
        CHECK(platform::CheckReadable(folder.filePath(u"Castle.sms")).state ==
              ReadableFile::Readable);
        // A folder is reported as Unreadable, even though it opens on Linux.
        CHECK(platform::CheckReadable(folder.filePath(u"sub")).state == ReadableFile::Unreadable);
        std::vector<std::u16string> names;
        CHECK_FALSE(platform::ListFiles(folder.path(), ImageExtensions, names));
        CHECK_FALSE(platform::SpawnFailureText({platform::SpawnFailure::Run, ENOENT}, script,
                                               EncodeFileName(folder.path()))
                        .empty());
    }
    CHECK(openFiles() == before);
}
