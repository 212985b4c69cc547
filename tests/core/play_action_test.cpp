/*
 * Tests Play's own steps against the real platform rather than a fake: the settings store the
 * options go to, a folder made for the test, and the platform's short path. CommandPrefix picks
 * the default emulator or the other command, LaunchCommand joins prefix, path and arguments, and
 * ImagePath joins folder and name. PressPlay puts these together for one press: it writes the
 * options, shortens the selected game's path, then shows the command or starts it, reporting
 * through the message sink. The expected texts are built from the platform's answers, so they hold
 * whatever form its short paths take.
 */
#include "launcher/play_action.h"

#include <array>
#include <vector>

#include "catalogue/game_entry.h"
#include "core/test_support.h"
#include "launcher/launcher_settings.h"
#include "platform/app_folder.h"
#include "platform/settings_store.h"
#include "platform/short_path.h"

TEST_CASE("the command prefix")
{
    struct Row
    {
        CheckState useOther;
        std::u16string_view other;
        std::u16string_view prefix;
    };
    // Greyed counts as clear; a checked box with an empty command leaves a lone blank, as the
    // prefix is the command followed by one blank.
    const Row rows[] = {
        {CheckState::Clear, u"Joywedge Zelvo /a", u"ZELVO "},
        {CheckState::Checked, u"Joywedge Zelvo /a", u"Joywedge Zelvo /a "},
        {CheckState::Checked, u"", u" "},
        {CheckState::Greyed, u"Other", u"ZELVO "},
    };
    for (const Row &row : rows)
    {
        INFO(int(row.useOther));
        CHECK(CommandPrefix(row.useOther, row.other) == row.prefix);
    }
}

TEST_CASE("the launch command is joined as it is")
{
    // The parts are joined without quoting: an empty path leaves two blanks, empty arguments a
    // trailing blank.
    CHECK(LaunchCommand(u"ZELVO ", u"C:\\GAMES\\CASTLE.SMS", u"-joy") ==
          u"ZELVO C:\\GAMES\\CASTLE.SMS -joy");
    CHECK(LaunchCommand(u"Joywedge Zelvo /a ", u"C:\\GAMES\\RACER.GG", u"-joy") ==
          u"Joywedge Zelvo /a C:\\GAMES\\RACER.GG -joy");
    CHECK(LaunchCommand(u"ZELVO ", u"", u"-joy") == u"ZELVO  -joy");
    CHECK(LaunchCommand(u"ZELVO ", u"C:\\GAMES\\CASTLE.SMS", u"") ==
          u"ZELVO C:\\GAMES\\CASTLE.SMS ");
    // The separator is the platform's, so the check holds on every system.
    CHECK(ImagePath(u"/games", u"Castle.sms") ==
          u"/games" + std::u16string(1, platform::PathSeparator) + u"Castle.sms");
}

TEST_CASE("the right and middle buttons show the command and start nothing")
{
    TestSettings settings;
    TestFolder folder;
    REQUIRE(folder.addFile(u"Castle.sms"));
    const std::u16string line = MakeGameEntry(u"Castle.sms");
    // The short path is asked of the platform, so the expected message matches whatever it
    // returns.
    const auto shortPath = platform::ShortPath(folder.filePath(u"Castle.sms"));
    REQUIRE(shortPath);

    for (const MouseButton button : {MouseButton::Right, MouseButton::Middle})
    {
        Messages messages;
        // Default settings give the default emulator and the arguments "-joy".
        LauncherSettings options;
        PressPlay(button, options, line, folder.path(), messages.sink());
        CHECK(messages.shown == std::vector<std::u16string>{u"ZELVO " + *shortPath + u" -joy"});
    }
    // The options are written for every button.
    CHECK(StoredSetting(UseOtherKey) == std::u16string(u"0"));
    CHECK(StoredSetting(OptionsKey) == std::u16string(u"-joy"));

    Messages messages;
    LauncherSettings other;
    other.useOther = CheckState::Checked;
    other.options = u"";
    // The command keeps its default, now used because the box is checked, and the empty arguments
    // keep the trailing blank.
    PressPlay(MouseButton::Right, other, line, folder.path(), messages.sink());
    CHECK(messages.shown == std::vector<std::u16string>{u"Joywedge Zelvo /a " + *shortPath + u" "});
    CHECK(StoredSetting(UseOtherKey) == std::u16string(u"1"));
    CHECK(StoredSetting(OptionsKey) == std::u16string(u""));
}

TEST_CASE("a vanished file: the failure message, then the command without a path")
{
    TestSettings settings;
    TestFolder folder;
    Messages messages;
    // No file was added to the folder, so shortening fails.
    PressPlay(MouseButton::Right, LauncherSettings(), MakeGameEntry(u"Castle.sms"), folder.path(),
              messages.sink());
    CHECK(messages.shown ==
          std::vector<std::u16string>{std::u16string(ShortNameError), u"ZELVO  -joy"});
}

TEST_CASE("the placeholder line plays the folder itself")
{
    TestSettings settings;
    TestFolder folder;
    // The placeholder names no file, so the path to shorten is the folder followed by a separator.
    const auto shortPath = platform::ShortPath(folder.path() + platform::PathSeparator);
    REQUIRE(shortPath);
    Messages messages;
    PressPlay(MouseButton::Middle, LauncherSettings(), NoGamesLine, folder.path(), messages.sink());
    CHECK(messages.shown == std::vector<std::u16string>{u"ZELVO " + *shortPath + u" -joy"});
}

TEST_CASE("with no line selected Play saves the options and asks for a game")
{
    TestSettings settings;
    TestFolder folder;
    Messages messages;
    // No line is selected, yet the options are written before the message.
    PressPlay(MouseButton::Left, LauncherSettings(), std::nullopt, folder.path(), messages.sink());
    CHECK(messages.shown == std::vector<std::u16string>{u"Select a game in the list first."});
    // Only the defaults can have been written, as the store had nothing else.
    CHECK(StoredSetting(OtherCommandKey) == std::u16string(u"Joywedge Zelvo /a"));
}

TEST_CASE("a command that cannot start is reported")
{
    TestSettings settings;
    TestFolder folder;
    REQUIRE(folder.addFile(u"Castle.sms"));
    const std::u16string line = MakeGameEntry(u"Castle.sms");

    SUBCASE("the other command is blank")
    {
        LauncherSettings options;
        options.useOther = CheckState::Checked;
        options.otherCommand = u"   ";
        Messages messages;
        PressPlay(MouseButton::Left, options, line, folder.path(), messages.sink());
        CHECK(messages.shown ==
              std::vector<std::u16string>{u"There is no command to start: \"Use other:\" is "
                                          u"checked, but the command beside it is empty."});
    }
    SUBCASE("the program is missing")
    {
        LauncherSettings options;
        options.useOther = CheckState::Checked;
        options.otherCommand = u"NoSuchProgram-4711 /a";
        Messages messages;
        PressPlay(MouseButton::Left, options, line, folder.path(), messages.sink());
        // The reason comes from the platform, so only the start of the message is checked, with
        // something beyond the colon and its blank.
        REQUIRE(messages.shown.size() == 1);
        const std::u16string start = u"Cannot start NoSuchProgram-4711: ";
        CHECK(messages.shown[0].substr(0, start.size()) == start);
        CHECK(messages.shown[0].size() > start.size() + 1);
    }
}

TEST_CASE("an other command that names no program starts nothing and says why")
{
    TestSettings settings;
    TestFolder folder;
    REQUIRE(folder.addFile(u"Castle.sms"));
    const std::u16string_view empty =
        u"There is no command to start: \"Use other:\" is checked, but the command beside it is "
        u"empty.";
    struct Row
    {
        const char *what;
        std::u16string_view command;
        std::u16string_view shown;  // the message, or how it starts
    };
    const Row rows[] = {
        {"an empty pair of quotes", u"\"\"", empty},
        {"two empty pairs", u"\"\" \"\"", empty},
        {"blanks", u"   ", empty},
        {"a tab", u"\t", empty},
        {"nothing", u"", empty},
        // No shell reads the command: single quotes are a program's name, which is not found.
        {"single quotes", u"''", u"Cannot start '': "},
    };
    for (const Row &row : rows)
    {
        INFO(std::string(row.what));
        LauncherSettings options;
        options.useOther = CheckState::Checked;
        options.otherCommand = row.command;
        Messages messages;
        PressPlay(MouseButton::Left, options, MakeGameEntry(u"Castle.sms"), folder.path(),
                  messages.sink());
        REQUIRE(messages.shown.size() == 1);
        CHECK(messages.shown[0].substr(0, row.shown.size()) == row.shown);
    }
}

TEST_CASE("a side button does nothing at all")
{
    TestSettings settings;
    TestFolder folder;
    REQUIRE(folder.addFile(u"Castle.sms"));
    Messages messages;
    PressPlay(MouseButton::Other, LauncherSettings(), MakeGameEntry(u"Castle.sms"), folder.path(),
              messages.sink());
    CHECK(messages.shown.empty());
    // Nothing was stored, so the option reads back empty.
    CHECK_FALSE(StoredSetting(UseOtherKey));
}
