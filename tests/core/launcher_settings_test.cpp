// The three options as the core reads and writes them, through the fake of the system: which
// keys, which texts, which defaults. How a store keeps them is its adapter's, tested there.
#include "launcher/launcher_settings.h"

#include <string>
#include <vector>

#include "support/doctest_text.h"
#include "support/fake_system.h"
#include "tables/check_values.h"
#include "tables/settings_texts.h"

using Texts = std::vector<std::u16string>;

namespace
{

struct Store
{
    Journal journal;
    FakeSystem system{journal};
};

}  // namespace

TEST_CASE("a fresh account reads the defaults, and nothing is written")
{
    Store store;
    const LauncherSettings read = ReadLauncherSettings(store.system);
    CHECK(read.useOther == CheckState::Clear);
    CHECK(read.otherCommand == u"Joywedge Zelvo /a");
    CHECK(read.emulatorArguments == u"-joy");
    CHECK(store.journal.entries() == Texts{u"read Options AltCmdCheck AltCmdText OptionsText"});
}

TEST_CASE("texts are written and read back exactly, empty ones included")
{
    for (const SettingsTextRow &row : SettingsTexts)
    {
        INFO(row.what);
        Store store;
        LauncherSettings written;
        written.useOther = CheckState::Checked;
        written.otherCommand = row.command;
        written.emulatorArguments = row.emulatorArguments;
        REQUIRE_FALSE(WriteLauncherSettings(store.system, written));

        CHECK(store.system.stored == std::map<std::u16string, std::u16string, std::less<>>{
                                         {u"AltCmdCheck", u"1"},
                                         {u"AltCmdText", std::u16string(row.command)},
                                         {u"OptionsText", std::u16string(row.emulatorArguments)}});
        const LauncherSettings read = ReadLauncherSettings(store.system);
        CHECK(read.useOther == CheckState::Checked);
        CHECK(read.otherCommand == row.command);
        CHECK(read.emulatorArguments == row.emulatorArguments);
    }
}

TEST_CASE("a stored check value reads as clear, checked or greyed")
{
    for (const CheckValueRow &row : CheckValues)
    {
        INFO(row.what);
        Store store;
        store.system.stored[u"AltCmdCheck"] = row.stored;
        const LauncherSettings read = ReadLauncherSettings(store.system);
        CHECK(read.useOther == row.read);
        // The texts were absent, so they read as their defaults.
        CHECK(read.otherCommand == u"Joywedge Zelvo /a");
        CHECK(read.emulatorArguments == u"-joy");
    }
}

TEST_CASE("a click checks a greyed box, which is two-state from then on")
{
    CHECK(StateAfterClick(CheckState::Greyed) == CheckState::Checked);
    CHECK(StateAfterClick(CheckState::Checked) == CheckState::Clear);
    CHECK(StateAfterClick(CheckState::Clear) == CheckState::Checked);
}

TEST_CASE("all three values are written at once, the check value in decimal")
{
    struct Row
    {
        CheckState value;
        std::u16string_view stored;
    };
    for (const Row row : {Row{CheckState::Clear, u"0"}, Row{CheckState::Checked, u"1"},
                          Row{CheckState::Greyed, u"2"}})
    {
        Store store;
        LauncherSettings written;
        written.useOther = row.value;
        REQUIRE_FALSE(WriteLauncherSettings(store.system, written));
        CHECK(store.journal.entries() ==
              Texts{u"write Options AltCmdCheck=\"" + std::u16string(row.stored) +
                    u"\" AltCmdText=\"Joywedge Zelvo /a\" OptionsText=\"-joy\""});
    }
}

TEST_CASE("a failed write names where and why, and keeps what was stored")
{
    Store store;
    store.system.stored[u"OptionsText"] = u"-old";
    store.system.writeFailure =
        SettingsFailure{u"/home/ann/.config/Reravodidaroz.conf", u"No space left"};
    LauncherSettings written;
    written.emulatorArguments = u"-new";
    CHECK(WriteLauncherSettings(store.system, written) ==
          std::u16string(
              u"The options could not be saved to /home/ann/.config/Reravodidaroz.conf: No space "
              u"left."));
    CHECK(ReadLauncherSettings(store.system).emulatorArguments == u"-old");
}
