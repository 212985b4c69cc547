#pragma once

// The promises System's calls make (system/system.h), checked in one place against whatever
// implements them: the recording fake in the core's tests, PlatformSystem in the adapters' tests
// on Linux and under wine. A promise the fake makes and the system does not keep fails here.

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "support/doctest_text.h"
#include "system/system.h"

// What a test needs arranged around the System it checks.
class ContractWorld
{
public:
    virtual ~ContractWorld() = default;
    virtual System &system() = 0;
    // A folder holding plain files of these names, and a folder "sub" inside it; its path.
    virtual std::u16string folderWith(const std::vector<std::u16string> &names) = 0;
    // The path of a file in a folder made by folderWith.
    virtual std::u16string pathIn(const std::u16string &folder, std::u16string_view name) = 0;
    // From now on every write of the options fails; false where this world cannot make it so.
    virtual bool failWrites() = 0;
};

inline void CheckSystemContract(ContractWorld &world)
{
    using Texts = std::vector<std::u16string>;
    System &system = world.system();
    const std::u16string folder =
        world.folderWith({u"Castle.sms", u"RACER.GG", u"notes.txt", u"Castle.sms.bak"});
    const std::array<std::u16string_view, 2> images = {u".sms", u".gg"};

    INFO("a listing appends the names that end in the extensions, whatever their case");
    Texts names = {u"kept"};
    CHECK_FALSE(system.listFiles(folder, images, names));
    std::sort(names.begin() + 1, names.end());
    CHECK(names == Texts{u"kept", u"Castle.sms", u"RACER.GG"});

    INFO("a listing that fails says why and leaves the names as they were");
    names = {u"kept"};
    const auto failure = system.listFiles(world.pathIn(folder, u"gone"), images, names);
    REQUIRE(failure);
    CHECK_FALSE(failure->empty());
    CHECK(names == Texts{u"kept"});

    INFO("a file that is there has a short path, a missing one none");
    CHECK(system.shortPath(world.pathIn(folder, u"Castle.sms")));
    CHECK_FALSE(system.shortPath(world.pathIn(folder, u"Gone.sms")));

    INFO("a plain file is readable, a missing one missing, a folder no readable file");
    CHECK(system.checkReadable(world.pathIn(folder, u"notes.txt")).state == ReadableFile::Readable);
    CHECK(system.checkReadable(world.pathIn(folder, u"Gone.txt")).state == ReadableFile::Missing);
    const ReadableFile sub = system.checkReadable(world.pathIn(folder, u"sub"));
    CHECK(sub.state == ReadableFile::Unreadable);
    CHECK(sub.reason == u"it is a folder");

    INFO("a line that names no program is refused, with the reason");
    for (const std::u16string_view line : {u"", u"   ", u"\"\""})
    {
        CAPTURE(line);
        const auto refused = system.startCommand(line, folder);
        REQUIRE(refused);
        CHECK_FALSE(refused->reason.empty());
    }

    INFO("what was written is read back; an absent value is none, an empty one present");
    const std::array<SettingValue, 2> values = {
        {{u"AltCmdText", u"Mine /x"}, {u"OptionsText", u""}}};
    REQUIRE_FALSE(system.writeSettings(u"Options", values));
    const std::array<std::u16string_view, 3> keys = {u"AltCmdText", u"OptionsText", u"AltCmdCheck"};
    using Read = std::vector<std::optional<std::u16string>>;
    CHECK(system.readSettings(u"Options", keys) == Read{u"Mine /x", u"", std::nullopt});

    INFO("a write that fails says where and why, and every stored value stays as it was");
    if (!world.failWrites())
    {
        MESSAGE("a failing write cannot be arranged here");
        return;
    }
    const std::array<SettingValue, 3> changed = {
        {{u"AltCmdText", u"Other"}, {u"OptionsText", u"-fast"}, {u"AltCmdCheck", u"1"}}};
    const auto writeFailure = system.writeSettings(u"Options", changed);
    REQUIRE(writeFailure);
    CHECK_FALSE(writeFailure->where.empty());
    CHECK_FALSE(writeFailure->reason.empty());
    CHECK(system.readSettings(u"Options", keys) == Read{u"Mine /x", u"", std::nullopt});
}
