// The main window's behaviour, driven as the front ends drive it, through a view that records what
// the window would show: start, selection and status bar, rescan, options, Play's buttons. The
// folder, the options store and the programs started are real. Runs on Linux and under wine.
#include "launcher/main_window.h"

#include <algorithm>
#include <string>
#include <vector>

#include "catalogue/game_entry.h"
#include "core/recording_views.h"
#include "core/recordings.h"
#include "core/test_support.h"
#include "launcher/launcher_settings.h"
#include "platform/app_folder.h"
#include "text/file_name_text.h"

using namespace main_window;
using Texts = std::vector<std::u16string>;

namespace
{

const std::u16string ShortNameFailure =
    u"Error in ShortName\r\n\r\nDon't rename romsets during Qmx operations !";

// A launcher on a folder of the test's own, with its own options store and the recording program
// as the emulator. Files go into the folder before start().
struct Launcher
{
    TestSettings settings;
    TestFolder folder;
    Recordings recordings;
    MainWindowRecorder view;
    Controller controller{view, folder.path()};

    Launcher() { REQUIRE(Recordings::install(folder.path(), u"ZELVO")); }
    // Started on a folder of these games.
    explicit Launcher(std::initializer_list<std::u16string_view> games) : Launcher()
    {
        add(games);
        start();
    }

    void add(std::initializer_list<std::u16string_view> names) const
    {
        for (const std::u16string_view name : names)
            REQUIRE(folder.addFile(name));
    }
    void start()
    {
        controller.start();
        CHECK(view.messages.empty());
    }
    // The user picks a line, by the mouse or the keyboard.
    void pick(std::size_t line)
    {
        view.selected = line;
        controller.onSelectionChanged();
    }
    // What a right press on Play shows of the game at name.
    std::u16string commandFor(std::u16string_view name, std::u16string_view options = u" -joy")
    {
        return u"ZELVO " + PathInCommand(folder.filePath(name)) + std::u16string(options);
    }
};

Texts fileNamesOf(const GameLines &lines)
{
    Texts names;
    for (const std::u16string &line : lines)
        names.emplace_back(FileNameOf(line));
    return names;
}

std::u16string folderInCommand(const TestFolder &folder)
{
    return PathInCommand(folder.path() + std::u16string(1, platform::PathSeparator));
}

}  // namespace

TEST_CASE("the typical start: the games in order, the first selected and in the status bar")
{
    Launcher launcher({u"Racer.gg", u"Castle.sms", u"Puzzle.SMS", u"readme.txt"});

    CHECK(fileNamesOf(launcher.view.lines) == Texts{u"Castle.sms", u"Puzzle.SMS", u"Racer.gg"});
    CHECK(launcher.view.selected == std::size_t(0));
    CHECK(launcher.view.caption == u"Games [3]");
    CHECK(launcher.view.status[FileNamePanel] == u"Castle.sms");
    CHECK(launcher.view.status[SystemPanel] == u"SMS");
    // A fresh account's options; nothing is written at start.
    CHECK(launcher.view.useOther == CheckState::Clear);
    CHECK(launcher.view.otherCommand == u"Joywedge Zelvo /a");
    CHECK(launcher.view.optionsText == u"-joy");
    CHECK_FALSE(StoredSetting(OptionsKey));
}

TEST_CASE("an empty folder shows the placeholder, nothing selected, the start texts kept")
{
    Launcher launcher({u"notes.txt"});

    CHECK(launcher.view.lines == GameLines{u"No SMS or GG roms :'("});
    CHECK_FALSE(launcher.view.selected);
    CHECK(launcher.view.caption == u"Games");
    CHECK(launcher.view.status[FileNamePanel] == u"Filename...");
    CHECK(launcher.view.status[SystemPanel] == u"CGB");

    // Picked, the placeholder reads back no file, and the system SMS.
    launcher.pick(0);
    CHECK(launcher.view.status[FileNamePanel] == u"");
    CHECK(launcher.view.status[SystemPanel] == u"SMS");
}

TEST_CASE("the status bar follows the selection")
{
    Launcher launcher({u"Castle.sms", u"Racer.gg", u"SHOOT.GG", u"Zed.gg"});
    CHECK(fileNamesOf(launcher.view.lines) ==
          Texts{u"Castle.sms", u"Racer.gg", u"SHOOT.GG", u"Zed.gg"});

    launcher.pick(1);
    CHECK(launcher.view.status[FileNamePanel] == u"Racer.gg");
    CHECK(launcher.view.status[SystemPanel] == u"GG");
    // Only ".gg" in lower case is a Game Gear image.
    launcher.pick(2);
    CHECK(launcher.view.status[FileNamePanel] == u"SHOOT.GG");
    CHECK(launcher.view.status[SystemPanel] == u"SMS");
    launcher.pick(0);
    CHECK(launcher.view.status[FileNamePanel] == u"Castle.sms");
}

TEST_CASE("a right press in the list reads the folder again, and selects nothing")
{
    Launcher launcher({u"Castle.sms", u"Racer.gg", u"Zed.gg"});

    REQUIRE(launcher.folder.remove(u"Castle.sms"));
    launcher.add({u"Added.sms"});
    // Other buttons leave the list as it is.
    for (const MouseButton button : {MouseButton::Left, MouseButton::Middle, MouseButton::Other})
        launcher.controller.onGameListMouseDown(button);
    CHECK(fileNamesOf(launcher.view.lines) == Texts{u"Castle.sms", u"Racer.gg", u"Zed.gg"});

    launcher.controller.onGameListMouseDown(MouseButton::Right);
    CHECK(fileNamesOf(launcher.view.lines) == Texts{u"Added.sms", u"Racer.gg", u"Zed.gg"});
    CHECK_FALSE(launcher.view.selected);
    // The caption keeps the count taken at start, the status bar the game selected before.
    CHECK(launcher.view.caption == u"Games [3]");
    CHECK(launcher.view.status[FileNamePanel] == u"Castle.sms");
    CHECK(launcher.view.status[SystemPanel] == u"SMS");
    // A change of selection that leaves none changes nothing either.
    launcher.controller.onSelectionChanged();
    CHECK(launcher.view.status[FileNamePanel] == u"Castle.sms");
    CHECK(launcher.view.messages.empty());
}

TEST_CASE("a right press in an empty folder takes the placeholder away")
{
    Launcher launcher;
    launcher.start();
    launcher.controller.onGameListMouseDown(MouseButton::Right);
    CHECK(launcher.view.lines.empty());
    CHECK(launcher.view.caption == u"Games");

    launcher.add({u"Late.gg"});
    launcher.controller.onGameListMouseDown(MouseButton::Right);
    CHECK(fileNamesOf(launcher.view.lines) == Texts{u"Late.gg"});
    CHECK(launcher.view.status[FileNamePanel] == u"Filename...");
}

TEST_CASE("a folder that cannot be read says so, at start and at a rescan")
{
    Launcher launcher;
    launcher.add({u"Castle.sms"});
    const std::u16string gone = launcher.folder.path();
    // The folder taken away: before start, and again while the launcher runs.
    REQUIRE(launcher.folder.removeAll());
    launcher.controller.start();
    REQUIRE(launcher.view.messages.size() == 1);
    const std::u16string cannot = u"The folder " + gone + u" could not be read: ";
    CHECK(launcher.view.messages[0].starts_with(cannot));
    CHECK(launcher.view.messages[0].size() > cannot.size() + 1);
    CHECK(launcher.view.lines == GameLines{u"No SMS or GG roms :'("});
    CHECK(launcher.view.caption == u"Games");

    launcher.controller.onGameListMouseDown(MouseButton::Right);
    CHECK(launcher.view.messages.size() == 2);
    CHECK(launcher.view.messages.back() == launcher.view.messages.front());
    CHECK(launcher.view.lines.empty());
}

TEST_CASE("the options come up as stored, empty ones empty")
{
    struct Row
    {
        const char *what;
        std::u16string_view check;
        CheckState state;
    };
    for (const Row row :
         {Row{"checked", u"1", CheckState::Checked}, Row{"greyed", u"2", CheckState::Greyed},
          Row{"no number", u"yes", CheckState::Clear}})
    {
        INFO(std::string(row.what));
        Launcher launcher;
        StoreSetting(UseOtherKey, row.check);
        StoreSetting(OtherCommandKey, u"");
        StoreSetting(OptionsKey, u"-fullscreen");
        launcher.start();
        CHECK(launcher.view.useOther == row.state);
        CHECK(launcher.view.otherCommand == u"");
        CHECK(launcher.view.optionsText == u"-fullscreen");
    }
}

TEST_CASE("Play writes all three options for every button, and nothing else writes them")
{
    for (const MouseButton button : {MouseButton::Left, MouseButton::Right, MouseButton::Middle})
    {
        INFO(int(button));
        Launcher launcher;
        launcher.add({u"Castle.sms"});
        StoreSetting(UseOtherKey, u"2");
        launcher.start();
        // Typed, picked, refreshed: not yet saved.
        launcher.view.otherCommand = u"Other /x";
        launcher.view.optionsText = u"";
        launcher.pick(0);
        launcher.controller.onGameListMouseDown(MouseButton::Right);
        launcher.pick(0);
        CHECK(StoredSetting(UseOtherKey) == std::u16string(u"2"));
        CHECK_FALSE(StoredSetting(OtherCommandKey));

        launcher.controller.onPlayPressed(button);
        // A greyed box is written back as it was.
        CHECK(StoredSetting(UseOtherKey) == std::u16string(u"2"));
        CHECK(StoredSetting(OtherCommandKey) == std::u16string(u"Other /x"));
        CHECK(StoredSetting(OptionsKey) == std::u16string(u""));
    }
}

TEST_CASE("a left press starts the emulator on the selected game, in the program's folder")
{
    Launcher launcher({u"Castle.sms", u"Racer.gg"});
    launcher.pick(1);

    launcher.controller.onPlayPressed(MouseButton::Left);
    REQUIRE(launcher.recordings.waitFor(1));
    const Recording started = launcher.recordings.all().front();
    REQUIRE(started.arguments.size() == 3);
    CHECK(NamesFile(started.arguments[1], launcher.folder.filePath(u"Racer.gg")));
    CHECK(started.arguments[2] == u"-joy");
    CHECK(NamesFile(started.workingFolder, launcher.folder.path()));
    CHECK(launcher.view.messages.empty());

    // Each left press starts one more; the launcher stays as it was.
    launcher.controller.onPlayPressed(MouseButton::Left);
    CHECK(launcher.recordings.waitFor(2));
    CHECK(launcher.view.selected == std::size_t(1));
    CHECK(launcher.view.messages.empty());
}

TEST_CASE("a double-click plays the line its first click selected")
{
    Launcher launcher({u"Castle.sms", u"Racer.gg"});

    launcher.pick(1);
    launcher.controller.onLineDoubleClicked();
    CHECK(launcher.view.status[FileNamePanel] == u"Racer.gg");
    CHECK(launcher.view.status[SystemPanel] == u"GG");
    REQUIRE(launcher.recordings.waitFor(1));
    const Recording started = launcher.recordings.all().front();
    REQUIRE(started.arguments.size() == 3);
    CHECK(NamesFile(started.arguments[1], launcher.folder.filePath(u"Racer.gg")));
    CHECK(StoredSetting(OptionsKey) == std::u16string(u"-joy"));
}

TEST_CASE("the right and middle buttons show the command and start nothing")
{
    struct Row
    {
        const char *what;
        CheckState useOther;
        std::u16string_view other;
        std::u16string_view options;
        std::u16string_view prefix;  // then the game's path, then the options after a blank
    };
    const Row rows[] = {
        {"defaults", CheckState::Clear, u"Joywedge Zelvo /a", u"-joy", u"ZELVO "},
        {"the other command checked", CheckState::Checked, u"Joywedge Zelvo /a", u"-joy",
         u"Joywedge Zelvo /a "},
        {"the other command empty", CheckState::Checked, u"", u"-joy", u" "},
        {"greyed counts as clear", CheckState::Greyed, u"Other", u"-joy", u"ZELVO "},
        {"empty options keep the blank", CheckState::Clear, u"Other", u"", u"ZELVO "},
    };
    for (const Row &row : rows)
    {
        for (const MouseButton button : {MouseButton::Right, MouseButton::Middle})
        {
            INFO(std::string(row.what) << ", button " << int(button));
            Launcher launcher({u"My Castle.sms"});
            launcher.view.useOther = row.useOther;
            launcher.view.otherCommand = row.other;
            launcher.view.optionsText = row.options;

            launcher.controller.onPlayPressed(button);
            CHECK(launcher.view.messages ==
                  Texts{std::u16string(row.prefix) +
                        PathInCommand(launcher.folder.filePath(u"My Castle.sms")) + u" " +
                        std::u16string(row.options)});
            CHECK_FALSE(launcher.recordings.waitFor(1, 300));
        }
    }
}

TEST_CASE("with no line selected Play saves the options and asks for a game")
{
    Launcher launcher({u"Castle.sms"});
    launcher.controller.onGameListMouseDown(MouseButton::Right);
    REQUIRE_FALSE(launcher.view.selected);

    launcher.controller.onPlayPressed(MouseButton::Left);
    CHECK(launcher.view.messages == Texts{u"Select a game in the list first."});
    CHECK(StoredSetting(OptionsKey) == std::u16string(u"-joy"));
    CHECK_FALSE(launcher.recordings.waitFor(1, 300));
}

TEST_CASE("the placeholder line plays the folder itself")
{
    Launcher launcher;
    launcher.start();
    launcher.pick(0);
    launcher.controller.onPlayPressed(MouseButton::Right);
    CHECK(launcher.view.messages == Texts{u"ZELVO " + folderInCommand(launcher.folder) + u" -joy"});
}

TEST_CASE("a game gone since the scan: the failure message, then the command without a path")
{
    Launcher launcher({u"Castle.sms"});
    REQUIRE(launcher.folder.remove(u"Castle.sms"));

    launcher.controller.onPlayPressed(MouseButton::Left);
    CHECK(launcher.view.messages == Texts{ShortNameFailure});
    REQUIRE(launcher.recordings.waitFor(1));
    const Recording started = launcher.recordings.all().front();
    CHECK(Texts(started.arguments.begin() + 1, started.arguments.end()) == Texts{u"-joy"});

    launcher.controller.onPlayPressed(MouseButton::Right);
    CHECK(launcher.view.messages == Texts{ShortNameFailure, ShortNameFailure, u"ZELVO  -joy"});
    CHECK_FALSE(launcher.recordings.waitFor(2, 300));
}

TEST_CASE("a command that cannot start is reported, and the launcher goes on")
{
    Launcher launcher({u"Castle.sms"});
    launcher.view.useOther = CheckState::Checked;
    launcher.view.otherCommand = u"NoSuchProgram-4711 /a";

    launcher.controller.onPlayPressed(MouseButton::Left);
    REQUIRE(launcher.view.messages.size() == 1);
    CHECK(launcher.view.messages[0].starts_with(u"Cannot start NoSuchProgram-4711: "));
    CHECK(launcher.view.messages[0].ends_with(u"."));
    CHECK_FALSE(launcher.recordings.waitFor(1, 300));

    // A blank other command names no program, and the image is never taken for one.
    launcher.view.otherCommand = u"   ";
    launcher.controller.onPlayPressed(MouseButton::Left);
    CHECK(launcher.view.messages.back() ==
          u"There is no command to start: \"Use other:\" is checked, but the command beside it "
          u"is empty.");

    launcher.view.useOther = CheckState::Clear;
    launcher.controller.onPlayPressed(MouseButton::Left);
    CHECK(launcher.recordings.waitFor(1));
    CHECK(launcher.view.messages.size() == 2);
}

TEST_CASE("a failed write of the options is said, and Play goes on")
{
    Launcher launcher;
    launcher.add({u"Castle.sms"});
    const std::u16string where = launcher.settings.useUnwritableLocation();
    launcher.start();

    launcher.controller.onPlayPressed(MouseButton::Right);
    REQUIRE(launcher.view.messages.size() == 2);
    CHECK(launcher.view.messages[0].starts_with(u"The options could not be saved to " + where +
                                                u": "));
    CHECK(launcher.view.messages[1] == launcher.commandFor(u"Castle.sms"));
}

TEST_CASE("names a command line could misread reach the emulator as one argument")
{
    const std::u16string_view names[] = {
        u"  Two  Blanks .sms",
        u"It's 'ok'.sms",
        u"-rf --help.sms",
        u"a & b ^ c %PATH%.gg",
        u"\u00D6k\u00F6 \u00C4rmel \U0001F680 \u00DF.gg",
#ifndef _WIN32
        u"Say \"\"\"hi\" now.gg",
        u"\"Quoted.sms",
        u"a; touch pwned; b && touch pwned | cat.sms",
        u"$(touch pwned) `touch pwned` ${HOME}.gg",
        u"* ? [ab].sms",
        u"Tab\there.sms",
#endif
    };
    for (const std::u16string_view name : names)
    {
        INFO(test_support::Printable(name));
        Launcher launcher({name});
        REQUIRE(fileNamesOf(launcher.view.lines) == Texts{std::u16string(name)});

        launcher.controller.onPlayPressed(MouseButton::Left);
        CHECK(launcher.view.messages.empty());
        REQUIRE(launcher.recordings.waitFor(1));
        const Recording started = launcher.recordings.all().front();
        REQUIRE(started.arguments.size() == 3);
        CHECK(NamesFile(started.arguments[1], launcher.folder.filePath(name)));
        CHECK(started.arguments[2] == u"-joy");
        CHECK_FALSE(launcher.folder.remove(u"pwned"));
    }
}

TEST_CASE("an other command that names no program starts nothing and says why")
{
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
        Launcher launcher({u"Castle.sms"});
        launcher.view.useOther = CheckState::Checked;
        launcher.view.otherCommand = row.command;
        launcher.controller.onPlayPressed(MouseButton::Left);
        REQUIRE(launcher.view.messages.size() == 1);
        CHECK(launcher.view.messages[0].starts_with(row.shown));
        CHECK_FALSE(launcher.recordings.waitFor(1, 300));
    }
}

TEST_CASE("a side button on Play does nothing at all")
{
    Launcher launcher({u"Castle.sms"});
    launcher.controller.onPlayPressed(MouseButton::Other);
    CHECK(launcher.view.messages.empty());
    CHECK_FALSE(StoredSetting(UseOtherKey));
    CHECK_FALSE(launcher.recordings.waitFor(1, 300));
}

TEST_CASE("the ? button opens the About box")
{
    Launcher launcher;
    launcher.start();
    launcher.controller.onAboutClicked();
    CHECK(launcher.view.aboutBoxes == 1);
    CHECK(launcher.view.aboutBoxFolder == launcher.folder.path());
    CHECK(launcher.view.messages.empty());
}

#ifndef _WIN32
TEST_CASE("names with line breaks show on one line and play their exact names")
{
    Launcher launcher;
    const std::u16string_view names[] = {u"Two\nLines.sms", u"Next\u2028Line.gg",
                                         u"Tab\tand\rReturn.sms"};
    for (const std::u16string_view name : names)
        launcher.add({name});
    launcher.start();
    REQUIRE(launcher.view.lines.size() == 3);
    Texts played;
    for (std::size_t line = 0; line < 3; ++line)
    {
        launcher.pick(line);
        const std::u16string &shown = launcher.view.status[FileNamePanel];
        CHECK(shown.find_first_of(u"\n\r\t\u2028") == std::u16string::npos);
        CHECK(shown.find(u'\uFFFD') != std::u16string::npos);
        launcher.controller.onPlayPressed(MouseButton::Left);
        REQUIRE(launcher.recordings.waitFor(line + 1));
    }
    for (const Recording &started : launcher.recordings.all())
        played.push_back(started.arguments.at(1));
    std::sort(played.begin(), played.end());
    Texts expected;
    for (const std::u16string_view name : names)
        expected.push_back(launcher.folder.filePath(name));
    std::sort(expected.begin(), expected.end());
    CHECK(played == expected);
}

TEST_CASE("names that are no UTF-8 play their very bytes")
{
    Launcher launcher;
    // Collections unpacked from old archives: Latin-1 and CP437 names beside a UTF-8 one.
    const std::string names[] = {"Caf\xE9 Racer.sms", "M\x81nchen Rally.gg",
                                 "\xC3\x96k\xC3\xB6 Ski.gg"};
    for (const std::string &name : names)
        launcher.add({DecodeFileName(name)});
    launcher.start();
    // Shown with a stand-in for each byte that is no UTF-8.
    CHECK(launcher.view.status[FileNamePanel] == u"Caf\uFFFD Racer.sms");
    std::vector<std::string> played;
    for (std::size_t line = 0; line < 3; ++line)
    {
        launcher.pick(line);
        launcher.controller.onPlayPressed(MouseButton::Left);
        REQUIRE(launcher.recordings.waitFor(line + 1));
    }
    for (const Recording &started : launcher.recordings.all())
        played.push_back(started.argumentBytes.at(1));
    std::sort(played.begin(), played.end());
    std::vector<std::string> expected;
    for (const std::string &name : names)
        expected.push_back(EncodeFileName(launcher.folder.path()) + "/" + name);
    std::sort(expected.begin(), expected.end());
    CHECK(played == expected);
    CHECK(launcher.view.messages.empty());
}
#endif
