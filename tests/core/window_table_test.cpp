// The two windows' tables: what the front ends make their controls from.
#include "form/window_table.h"

#include "about/about_box.h"
#include "launcher/main_window.h"
#include "support/doctest_text.h"

// Both tables must satisfy the same layout rules, row by row.
TEST_CASE("each row sits at its own role, inside the window")
{
    for (const WindowTable *window : {&main_window::Table, &about_box::Table})
    {
        INFO(std::string(window->name));
        for (std::size_t k = 0; k < window->controls.size(); ++k)
        {
            const ControlRow &row = window->controls[k];
            INFO(std::string(row.name));
            // A row's role is its index, so a role can index the rows directly, as
            // Controls[GameList] does below.
            CHECK(row.role == int(k));
            // A frame comes before what it holds, so it exists when they are made.
            CHECK(row.parent < int(k));
            // PlaceInWindow resolves the row's place in twips, and that place must lie wholly
            // inside the window's client area.
            const TwipsRect place = PlaceInWindow(*window, row);
            CHECK(place.left >= 0);
            CHECK(place.top >= 0);
            CHECK(place.left + place.width <= window->clientWidth);
            CHECK(place.top + place.height <= window->clientHeight);
        }
    }
}

TEST_CASE("the Tab order of each window")
{
    using namespace main_window;
    // The Tab order lists roles, and only the controls that take the focus appear in it.
    CHECK(TabOrder(main_window::Table) == std::vector<int>{GameList, PlayButton, UseOtherBox,
                                                           OtherCommandBox, AboutButton,
                                                           OptionsBox});
    using namespace about_box;
    CHECK(TabOrder(about_box::Table) ==
          std::vector<int>{HomepageButton, OkButton, DocumentButton, MailButton});
}

TEST_CASE("a control is named by its frame's caption where the table says so")
{
    // The GamesFrame caption names GameList and nothing else, while PlayButton names no control.
    CHECK(NamedByTextOf(main_window::Table, main_window::GamesFrame) ==
          std::vector<int>{main_window::GameList});
    CHECK(NamedByTextOf(main_window::Table, main_window::PlayButton).empty());
    // GameList's exact rectangle ties the table's figures to what PlaceInWindow computes from
    // them.
    CHECK(PlaceInWindow(main_window::Table, main_window::Controls[main_window::GameList]) ==
          TwipsRect{240, 360, 3972, 3312});
}
