#include "launcher/launcher_settings.h"

#include <array>

#include "core/test_support.h"
#include "platform/options_store/settings_store.h"
#include "tables/check_values.h"
#include "tables/settings_texts.h"

TEST_CASE("a fresh account reads the defaults")
{
    TestSettings settings;
    const LauncherSettings read = ReadLauncherSettings();
    CHECK(read.useOther == CheckState::Clear);
    CHECK(read.otherCommand == u"Joywedge Zelvo /a");
    CHECK(read.options == u"-joy");
    CHECK_FALSE(StoredSetting(UseOtherKey));
}

TEST_CASE("texts are written and read back exactly, empty ones included")
{
    for (const SettingsTextRow &row : SettingsTexts)
    {
        INFO(std::string(row.what));
        TestSettings settings;
        LauncherSettings written;
        written.useOther = CheckState::Checked;
        written.otherCommand = row.command;
        written.options = row.options;
        REQUIRE_FALSE(WriteLauncherSettings(written));

        CHECK(StoredSetting(UseOtherKey) == std::u16string(u"1"));
        CHECK(StoredSetting(OtherCommandKey) == std::u16string(row.command));
        CHECK(StoredSetting(OptionsKey) == std::u16string(row.options));
        const LauncherSettings read = ReadLauncherSettings();
        CHECK(read.useOther == CheckState::Checked);
        CHECK(read.otherCommand == row.command);
        CHECK(read.options == row.options);
    }
}

TEST_CASE("a stored check value reads as clear, checked or greyed")
{
    for (const CheckValueRow &row : CheckValues)
    {
        INFO(std::string(row.what));
        TestSettings settings;
        StoreSetting(UseOtherKey, row.stored);
        const LauncherSettings read = ReadLauncherSettings();
        CHECK(read.useOther == row.read);
        // The texts were absent, so they read as their defaults.
        CHECK(read.otherCommand == u"Joywedge Zelvo /a");
        CHECK(read.options == u"-joy");
    }
}

TEST_CASE("a click checks a greyed box, which is two-state from then on")
{
    CHECK(StateAfterClick(CheckState::Greyed) == CheckState::Checked);
    CHECK(StateAfterClick(CheckState::Checked) == CheckState::Clear);
    CHECK(StateAfterClick(CheckState::Clear) == CheckState::Checked);
}

TEST_CASE("the check value is written in decimal")
{
    struct Row
    {
        CheckState value;
        std::u16string_view stored;
    };
    for (const Row row : {Row{CheckState::Clear, u"0"}, Row{CheckState::Checked, u"1"},
                          Row{CheckState::Greyed, u"2"}})
    {
        TestSettings settings;
        LauncherSettings written;
        written.useOther = row.value;
        REQUIRE_FALSE(WriteLauncherSettings(written));
        CHECK(StoredSetting(UseOtherKey) == std::u16string(row.stored));
        CHECK(StoredSetting(OtherCommandKey) == std::u16string(u"Joywedge Zelvo /a"));
        CHECK(StoredSetting(OptionsKey) == std::u16string(u"-joy"));
    }
}

TEST_CASE("a failed write names where and why, and keeps what was stored")
{
    TestSettings settings;
    const std::u16string where = settings.useUnwritableLocation();
    LauncherSettings written;
    written.options = u"-new";
    const std::optional<std::u16string> failure = WriteLauncherSettings(written);
    REQUIRE(failure);
    const std::u16string start = u"The options could not be saved to " + where + u": ";
    CHECK(failure->substr(0, start.size()) == start);
    CHECK(failure->size() > start.size() + 1);
    CHECK(failure->back() == u'.');
    CHECK(ReadLauncherSettings().options == u"-joy");
}
