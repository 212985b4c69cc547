// The main window's behaviour, driven as the front ends drive it, through a view that records what
// the window would show and a fake of the system that records what the core asks of it: start,
// selection and status bar, rescan, options, Play's buttons and messages. Runs on Linux and under
// wine alike.
#include "launcher/main_window.h"

#include <string>
#include <vector>

#include "catalogue/game_entry.h"
#include "core/program_folder.h"
#include "core/recording_views.h"
#include "launcher/launcher_settings.h"
#include "support/doctest_text.h"
#include "support/fake_system.h"

using namespace main_window;
using Texts = std::vector<std::u16string>;

namespace
{

// The journal entry for one listing of the program's folder, expected once at start and once again
// at every rescan.
const std::u16string Listed = u"list " + Folder + u" *.sms *.gg";
// The journal entry for reading the three options, which the window does once, at start, even when
// the folder could not be listed.
const std::u16string ReadOptions = u"read Options AltCmdCheck AltCmdText OptionsText";
const std::u16string ShortNameFailure =
    u"Error in ShortName\r\n\r\nDon't rename romsets during Qmx operations !";

// What Play writes with the given values of the three options.
std::u16string written(std::u16string_view check = u"0",
                       std::u16string_view command = u"Joywedge Zelvo /a",
                       std::u16string_view options = u"-joy")
{
    // The defaults are the values a fresh account reads, so written() with no arguments is what
    // Play writes when nothing was changed; the check value is the stored digit, not the name of
    // the state.
    return u"write Options AltCmdCheck=\"" + std::u16string(check) + u"\" AltCmdText=\"" +
           std::u16string(command) + u"\" OptionsText=\"" + std::u16string(options) + u"\"";
}

std::u16string started(std::u16string_view command)
{
    // Every start runs in the program's folder, whichever command is chosen.
    return u"start " + std::u16string(command) + u" in " + Folder;
}

// A launcher on the program's folder, the fake system holding its games. Games go into the
// folder before start().
struct Launcher
{
    // Declared first because the fake system and the recording view both write into it, and
    // members are built in declaration order; one journal keeps the order of everything the core
    // asks and shows.
    Journal journal;
    FakeSystem system{journal};
    MainWindowRecorder view{journal};
    // Built last, on the view and the system above, so both exist before it does.
    Controller controller{view, system, Folder};

    // Indexing the folders creates an empty listing for the folder, so the folder exists and can
    // be listed even with no games.
    Launcher() { system.folders[Folder]; }
    // Started on a folder of these games, listed in this order.
    explicit Launcher(std::initializer_list<std::u16string_view> games) : Launcher()
    {
        add(games);
        start();
    }

    void add(std::initializer_list<std::u16string_view> names)
    {
        for (const std::u16string_view name : names)
        {
            // The listing gives the scan its names, in the order added; the window sorts them
            // itself.
            system.folders[Folder].emplace_back(name);
            // A file entry lets the short name be found; with no short form set, the expected
            // commands below take the full path in the folder as the short one.
            system.files[InFolder(name)];
        }
    }
    void start()
    {
        controller.start();
        // Every launcher built on a list of games asserts a clean start here, so a test that
        // expects a message at start calls controller.start() itself.
        CHECK(journal.of(u"say").empty());
    }
    // The user picks a line, by the mouse or the keyboard.
    void pick(std::size_t line)
    {
        // The view holds the selection before the controller hears of it, as a front end reports a
        // change only after making it.
        view.selected = line;
        controller.onSelectionChanged();
    }
};

// Lines shown may carry more than the file's name, so comparisons go through FileNameOf.
Texts fileNamesOf(const GameLines &lines)
{
    Texts names;
    for (const std::u16string &line : lines)
        names.emplace_back(FileNameOf(line));
    return names;
}

}  // namespace

TEST_CASE("the typical start: the games in order, the first selected and in the status bar")
{
    Launcher launcher({u"Racer.gg", u"Castle.sms", u"Puzzle.SMS"});

    // Added as Racer, Castle, Puzzle, the lines come out sorted by name whatever order the folder
    // listed them in.
    CHECK(fileNamesOf(launcher.view.lines) == Texts{u"Castle.sms", u"Puzzle.SMS", u"Racer.gg"});
    CHECK(launcher.view.selected == std::size_t(0));
    // The caption carries the number of games found.
    CHECK(launcher.view.caption == u"Games [3]");
    CHECK(launcher.view.status[FileNamePanel] == u"Castle.sms");
    CHECK(launcher.view.status[SystemPanel] == u"SMS");
    // A fresh account's options.
    CHECK(launcher.view.useOther == CheckState::Clear);
    CHECK(launcher.view.otherCommand == u"Joywedge Zelvo /a");
    CHECK(launcher.view.optionsText == u"-joy");
    // The folder listed, the options read; nothing written, started or said.
    CHECK(launcher.journal.entries() == Texts{Listed, ReadOptions});
}

TEST_CASE("an empty folder shows the placeholder, nothing selected, the start texts kept")
{
    // An empty list of games still goes through start(), so the folder is listed and no message is
    // said.
    Launcher launcher({});

    // The one line is a placeholder, not a game, which is why the caption shows no count.
    CHECK(launcher.view.lines == GameLines{u"No SMS or GG roms :'("});
    CHECK_FALSE(launcher.view.selected);
    CHECK(launcher.view.caption == u"Games");
    CHECK(launcher.view.status[FileNamePanel] == u"Filename...");
    CHECK(launcher.view.status[SystemPanel] == u"CGB");

    // Picked, the placeholder reads back no file, and the system SMS.
    launcher.pick(0);
    // The placeholder names no file, yet its system reads as SMS, since it does not end in the
    // lower-case Game Gear extension.
    CHECK(launcher.view.status[FileNamePanel] == u"");
    CHECK(launcher.view.status[SystemPanel] == u"SMS");
    CHECK(launcher.journal.entries() == Texts{Listed, ReadOptions});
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
    // A line past the last one, as a view may report while it takes in new lines, is no game.
    launcher.pick(4);
    CHECK(launcher.view.status[FileNamePanel] == u"Castle.sms");
    // Picking asks nothing of the system.
    CHECK(launcher.journal.entries() == Texts{Listed, ReadOptions});
}

TEST_CASE("a name that holds a line break or bytes that are no text shows on one line")
{
    // A lone low surrogate, not part of any pair, so the name is no valid text.
    const std::u16string lone = std::u16string(1, char16_t(0xDCE9));
    Launcher launcher({u"Two\nLines.sms", u"Caf" + lone + u".gg"});

    // The sorted list starts with "Caf", so it is selected at start and its lone surrogate shows
    // as the replacement character.
    CHECK(launcher.view.status[FileNamePanel] == u"Caf\uFFFD.gg");
    launcher.pick(1);
    // The line break is replaced the same way, so the status bar keeps to one line.
    CHECK(launcher.view.status[FileNamePanel] == u"Two\uFFFDLines.sms");
    // The lines themselves stay exact: Play hands over the very name.
    CHECK(fileNamesOf(launcher.view.lines) == Texts{u"Caf" + lone + u".gg", u"Two\nLines.sms"});
    launcher.pick(0);
    launcher.journal.clear();
    // A left press starts the exact name, lone surrogate and all, while the right press that
    // follows says the command with the replacement character in it.
    launcher.controller.onPlayPressed(MouseButton::Left);
    // What is said is shown as the status bar shows it.
    launcher.controller.onPlayPressed(MouseButton::Right);
    CHECK(launcher.journal.entries() ==
          Texts{written(), u"short " + InFolder(u"Caf" + lone + u".gg"),
                started(u"ZELVO " + InFolder(u"Caf" + lone + u".gg") + u" -joy"), written(),
                u"short " + InFolder(u"Caf" + lone + u".gg"),
                u"say ZELVO " + InFolder(u"Caf\uFFFD.gg") + u" -joy"});
}

TEST_CASE("a right press in the list reads the folder again, and selects nothing")
{
    Launcher launcher({u"Castle.sms", u"Racer.gg", u"Zed.gg"});
    // The folder now holds other games; the rescan should show them, the other buttons should not.
    launcher.system.folders[Folder] = {u"Zed.gg", u"Added.sms", u"Racer.gg"};
    // Other buttons leave the list as it is.
    for (const MouseButton button : {MouseButton::Left, MouseButton::Middle, MouseButton::Other})
        launcher.controller.onGameListMouseDown(button);
    CHECK(fileNamesOf(launcher.view.lines) == Texts{u"Castle.sms", u"Racer.gg", u"Zed.gg"});
    CHECK(launcher.journal.entries() == Texts{Listed, ReadOptions});

    // The old lines are let go before the folder is read again.
    std::optional<std::size_t> shownWhileListing;
    // Runs inside the listing, so it sees what the view shows while the folder is read.
    launcher.system.whileListing = [&] { shownWhileListing = launcher.view.lines.size(); };
    launcher.controller.onGameListMouseDown(MouseButton::Right);
    // No lines left while listing means the old lines were cleared before the folder was read.
    CHECK(shownWhileListing == 0u);
    CHECK(fileNamesOf(launcher.view.lines) == Texts{u"Added.sms", u"Racer.gg", u"Zed.gg"});
    // A rescan selects nothing, even though the lines are new.
    CHECK_FALSE(launcher.view.selected);
    // The caption keeps the count taken at start, the status bar the game selected before.
    CHECK(launcher.view.caption == u"Games [3]");
    CHECK(launcher.view.status[FileNamePanel] == u"Castle.sms");
    CHECK(launcher.view.status[SystemPanel] == u"SMS");
    // A change of selection that leaves none changes nothing either.
    launcher.controller.onSelectionChanged();
    CHECK(launcher.view.status[FileNamePanel] == u"Castle.sms");
    // Listed again; the options were neither read again nor written.
    CHECK(launcher.journal.entries() == Texts{Listed, ReadOptions, Listed});
}

TEST_CASE("a right press in an empty folder takes the placeholder away")
{
    Launcher launcher({});
    // The rescan of an empty folder clears the placeholder and does not put it back, leaving no
    // lines at all.
    launcher.controller.onGameListMouseDown(MouseButton::Right);
    CHECK(launcher.view.lines.empty());
    CHECK(launcher.view.caption == u"Games");

    // Added after start, so only a rescan can show it.
    launcher.add({u"Late.gg"});
    launcher.controller.onGameListMouseDown(MouseButton::Right);
    CHECK(fileNamesOf(launcher.view.lines) == Texts{u"Late.gg"});
    // The rescan selects nothing, so the status bar still holds the text it had at start.
    CHECK(launcher.view.status[FileNamePanel] == u"Filename...");
    CHECK(launcher.journal.entries() == Texts{Listed, ReadOptions, Listed, Listed});
}

TEST_CASE("a folder that cannot be read says so, at start and at a rescan")
{
    Launcher launcher;
    // Without a listing the fake cannot list the folder, and reports the failure given below.
    launcher.system.folders.erase(Folder);
    launcher.system.listFailures[Folder] = u"Permission denied";
    launcher.controller.start();
    const std::u16string cannot =
        u"The folder " + Folder + u" could not be read: Permission denied.";
    // The failure is said between the listing and the reading of the options, so start goes on to
    // read them.
    CHECK(launcher.journal.entries() == Texts{Listed, u"say " + cannot, ReadOptions});
    CHECK(launcher.view.lines == GameLines{u"No SMS or GG roms :'("});
    CHECK(launcher.view.caption == u"Games");

    launcher.controller.onGameListMouseDown(MouseButton::Right);
    CHECK(launcher.journal.entries() ==
          Texts{Listed, u"say " + cannot, ReadOptions, Listed, u"say " + cannot});
    // As after any rescan, the placeholder is not shown again, even though the listing failed.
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
        INFO(row.what);
        Launcher launcher;
        // An empty command stays empty rather than falling back to its default, unlike a value
        // that is absent.
        launcher.system.stored = {{u"AltCmdCheck", std::u16string(row.check)},
                                  {u"AltCmdText", u""},
                                  {u"OptionsText", u"-fullscreen"}};
        // Options are stored before start, since start is when they are read.
        launcher.start();
        CHECK(launcher.view.useOther == row.state);
        CHECK(launcher.view.otherCommand == u"");
        CHECK(launcher.view.optionsText == u"-fullscreen");
        CHECK(launcher.journal.entries() == Texts{Listed, ReadOptions});
    }
}

TEST_CASE("Play writes all three options for every button, and nothing else writes them")
{
    for (const MouseButton button : {MouseButton::Left, MouseButton::Right, MouseButton::Middle})
    {
        INFO(int(button));
        Launcher launcher;
        launcher.add({u"Castle.sms"});
        // A stored greyed box, to show it is written back as greyed.
        launcher.system.stored[u"AltCmdCheck"] = u"2";
        launcher.start();
        // Typed, picked, refreshed: not yet saved.
        launcher.view.otherCommand = u"Other /x";
        launcher.view.optionsText = u"";
        launcher.pick(0);
        // A rescan leaves nothing selected, so the game is picked again before Play.
        launcher.controller.onGameListMouseDown(MouseButton::Right);
        launcher.pick(0);
        // Typing, picking and rescanning wrote nothing; only the rescan's listing was added.
        CHECK(launcher.journal.entries() == Texts{Listed, ReadOptions, Listed});

        launcher.journal.clear();
        // Play reads the options from the view as they stand, so the typed command and the emptied
        // arguments are what get written.
        launcher.controller.onPlayPressed(button);
        // First of all, and a greyed box written back as it was; greyed is not checked.
        const std::u16string command = u"ZELVO " + InFolder(u"Castle.sms") + u" ";
        CHECK(launcher.journal.entries() ==
              Texts{written(u"2", u"Other /x", u""), u"short " + InFolder(u"Castle.sms"),
                    button == MouseButton::Left ? started(command) : u"say " + command});
    }
}

TEST_CASE("a left press starts the emulator on the selected game's short path, in the folder")
{
    Launcher launcher({u"Castle.sms", u"Racer.gg"});
    // The short form the fake gives for Racer.gg, which then appears in the command.
    launcher.system.files[InFolder(u"Racer.gg")] = u"C:\\GAMES\\RACER.GG";
    launcher.pick(1);
    launcher.journal.clear();

    // Order: the options are written, the path shortened, then the command started.
    launcher.controller.onPlayPressed(MouseButton::Left);
    CHECK(launcher.journal.entries() == Texts{written(), u"short " + InFolder(u"Racer.gg"),
                                              started(u"ZELVO C:\\GAMES\\RACER.GG -joy")});

    // Each left press starts one more; the launcher stays as it was.
    launcher.journal.clear();
    launcher.controller.onPlayPressed(MouseButton::Left);
    CHECK(launcher.journal.entries() == Texts{written(), u"short " + InFolder(u"Racer.gg"),
                                              started(u"ZELVO C:\\GAMES\\RACER.GG -joy")});
    // Play leaves the selection where it was.
    CHECK(launcher.view.selected == std::size_t(1));
}

TEST_CASE("a double-click plays the line its first click selected, as a left press")
{
    Launcher launcher({u"Castle.sms", u"Racer.gg"});
    launcher.pick(1);
    launcher.journal.clear();
    // The double-click reads the selection the view already holds, so the status bar still names
    // Racer.gg.
    launcher.controller.onLineDoubleClicked();
    CHECK(launcher.view.status[FileNamePanel] == u"Racer.gg");
    CHECK(launcher.journal.entries() ==
          Texts{written(), u"short " + InFolder(u"Racer.gg"),
                started(u"ZELVO " + InFolder(u"Racer.gg") + u" -joy")});
}

TEST_CASE("the right and middle buttons show the command and start nothing")
{
    struct Row
    {
        const char *what;
        CheckState useOther;
        std::u16string_view other;
        std::u16string_view emulatorArguments;
        std::u16string_view shortPath;
        std::u16string_view shown;
    };
    // Each row is run for both the right and the middle button, so the two buttons are seen to
    // behave alike.
    const Row rows[] = {
        {"defaults", CheckState::Clear, u"Joywedge Zelvo /a", u"-joy", u"C:\\GAMES\\CASTLE.SMS",
         u"ZELVO C:\\GAMES\\CASTLE.SMS -joy"},
        {"the other command checked", CheckState::Checked, u"Joywedge Zelvo /a", u"-joy",
         u"C:\\GAMES\\RACER.GG", u"Joywedge Zelvo /a C:\\GAMES\\RACER.GG -joy"},
        {"the other command empty", CheckState::Checked, u"", u"-joy", u"C:\\GAMES\\CASTLE.SMS",
         u" C:\\GAMES\\CASTLE.SMS -joy"},
        {"greyed counts as clear", CheckState::Greyed, u"Other", u"-joy", u"C:\\GAMES\\RACER.GG",
         u"ZELVO C:\\GAMES\\RACER.GG -joy"},
        {"empty options keep the blank", CheckState::Clear, u"Other", u"", u"C:\\GAMES\\CASTLE.SMS",
         u"ZELVO C:\\GAMES\\CASTLE.SMS "},
        {"a path with blanks is one argument", CheckState::Clear, u"Other", u"-joy",
         u"C:\\My Games\\Castle.sms", u"ZELVO \"C:\\My Games\\Castle.sms\" -joy"},
    };
    for (const Row &row : rows)
    {
        for (const MouseButton button : {MouseButton::Right, MouseButton::Middle})
        {
            INFO(row.what << ", button " << int(button));
            Launcher launcher({u"Castle.sms"});
            launcher.system.files[InFolder(u"Castle.sms")] = row.shortPath;
            // Set on the view directly: Play takes the options from the view, not from the store.
            launcher.view.useOther = row.useOther;
            launcher.view.otherCommand = row.other;
            launcher.view.optionsText = row.emulatorArguments;
            launcher.journal.clear();

            launcher.controller.onPlayPressed(button);
            CHECK(launcher.journal.entries() ==
                  Texts{written(row.useOther == CheckState::Checked  ? u"1"
                                : row.useOther == CheckState::Greyed ? u"2"
                                                                     : u"0",
                                row.other, row.emulatorArguments),
                        u"short " + InFolder(u"Castle.sms"), u"say " + std::u16string(row.shown)});
        }
    }
}

TEST_CASE("with no line selected Play saves the options and asks for a game")
{
    Launcher launcher({u"Castle.sms"});
    // A rescan is the way to leave the list with nothing selected.
    launcher.controller.onGameListMouseDown(MouseButton::Right);
    REQUIRE_FALSE(launcher.view.selected);
    launcher.journal.clear();

    launcher.controller.onPlayPressed(MouseButton::Left);
    // With nothing selected there is no path to shorten, but the options are still written first.
    CHECK(launcher.journal.entries() == Texts{written(), u"say Select a game in the list first."});
}

TEST_CASE("the placeholder line plays whatever the folder itself shortens to")
{
    Launcher launcher({});
    // The placeholder names no file, so its path is the folder's own, with an empty name after it.
    launcher.system.files[InFolder(u"")] = u"C:\\GAMES\\";
    launcher.pick(0);
    launcher.journal.clear();
    launcher.controller.onPlayPressed(MouseButton::Right);
    CHECK(launcher.journal.entries() ==
          Texts{written(), u"short " + InFolder(u""), u"say ZELVO C:\\GAMES\\ -joy"});
}

TEST_CASE("a game gone since the scan: the failure message, then the command without a path")
{
    Launcher launcher({u"Castle.sms"});
    // With no file entries left the short name cannot be found, as when a game is removed after
    // the scan.
    launcher.system.files.clear();
    launcher.journal.clear();

    launcher.controller.onPlayPressed(MouseButton::Left);
    CHECK(launcher.journal.entries() == Texts{written(), u"short " + InFolder(u"Castle.sms"),
                                              u"say " + ShortNameFailure, started(u"ZELVO  -joy")});
    launcher.journal.clear();
    launcher.controller.onPlayPressed(MouseButton::Right);
    CHECK(launcher.journal.entries() == Texts{written(), u"short " + InFolder(u"Castle.sms"),
                                              u"say " + ShortNameFailure, u"say ZELVO  -joy"});
}

TEST_CASE("a command that cannot start is reported by the program and the reason")
{
    Launcher launcher({u"Castle.sms"});
    launcher.view.useOther = CheckState::Checked;
    launcher.view.otherCommand = u"NoSuchProgram /a";
    // The fake fails every start with this program and reason.
    launcher.system.startFailure = StartFailure{u"NoSuchProgram", u"it is nowhere"};
    launcher.journal.clear();

    launcher.controller.onPlayPressed(MouseButton::Left);
    // The start is journaled before it fails, then the failure names only the program, not the
    // whole command.
    CHECK(launcher.journal.entries() ==
          Texts{written(u"1", u"NoSuchProgram /a"), u"short " + InFolder(u"Castle.sms"),
                started(u"NoSuchProgram /a " + InFolder(u"Castle.sms") + u" -joy"),
                u"say Cannot start NoSuchProgram: it is nowhere."});
}

TEST_CASE("an other command that names no program starts nothing and says why")
{
    // Only quotes and blanks: each names no program.
    const std::u16string_view commands[] = {u"\"\"", u"\"\" \"\"", u"   ", u"\t", u""};
    for (const std::u16string_view command : commands)
    {
        CAPTURE(command);
        Launcher launcher({u"Castle.sms"});
        launcher.view.useOther = CheckState::Checked;
        launcher.view.otherCommand = command;
        launcher.journal.clear();
        // The path is shortened first, but no start follows.
        launcher.controller.onPlayPressed(MouseButton::Left);
        // The image's path is never taken for the program to run.
        CHECK(launcher.journal.entries() ==
              Texts{written(u"1", command), u"short " + InFolder(u"Castle.sms"),
                    u"say There is no command to start: \"Use other:\" is checked, but the "
                    u"command beside it is empty."});
    }
}

TEST_CASE("a failed write of the options is said, and Play goes on")
{
    Launcher launcher({u"Castle.sms"});
    // Every write of the options fails with this store and reason.
    launcher.system.writeFailure = SettingsFailure{u"the store", u"it is full"};
    launcher.journal.clear();

    launcher.controller.onPlayPressed(MouseButton::Left);
    // The failure is said right after the write, then the shortening and the start go on as usual.
    CHECK(launcher.journal.entries() ==
          Texts{written(), u"say The options could not be saved to the store: it is full.",
                u"short " + InFolder(u"Castle.sms"),
                started(u"ZELVO " + InFolder(u"Castle.sms") + u" -joy")});
}

TEST_CASE("a side button on Play does nothing at all")
{
    Launcher launcher({u"Castle.sms"});
    launcher.journal.clear();
    // No options are written either, unlike every other button.
    launcher.controller.onPlayPressed(MouseButton::Other);
    CHECK(launcher.journal.entries().empty());
}

TEST_CASE("the ? button opens the About box on the same system and folder")
{
    Launcher launcher({});
    launcher.journal.clear();
    launcher.controller.onAboutClicked();
    REQUIRE(launcher.view.aboutBoxes.size() == 1);
    // The About box gets the launcher's own system and folder, as a pointer and a copy of the
    // path.
    CHECK(launcher.view.aboutBoxes[0].first == &launcher.system);
    CHECK(launcher.view.aboutBoxes[0].second == Folder);
    // Opening it asks nothing of the system.
    CHECK(launcher.journal.entries().empty());
}
