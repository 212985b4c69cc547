// The About box's behaviour, driven as the front ends drive it, through a view that records what
// the box would show and a fake of the system that records what it was asked to open. Runs on
// Linux and under wine alike.
#include "about/about_box.h"

#include <string>
#include <vector>

#include "app_info.h"
#include "core/program_folder.h"
#include "core/recording_views.h"
#include "support/doctest_text.h"
#include "support/fake_system.h"

using namespace about_box;
using Texts = std::vector<std::u16string>;

namespace
{

// The document the Doc button opens, as a path in the test folder; it bears the same name as the
// version line's title.
const std::u16string Guide = InFolder(u"Reravodidaroz.txt");

const std::u16string Closed = u"close the About box";

// The journal entry the fake records for a shell open: the target, the program folder as working
// folder, and window 4711 as the owner.
std::u16string opened(std::u16string_view target)
{
    return u"open " + std::u16string(target) + u" in " + Folder + u" for window 4711";
}

// A fresh box for each case; the members are built in this order because the fake and the recorder
// write into journal, and the controller needs both of them built first.
struct Box
{
    Journal journal;
    FakeSystem system{journal};
    AboutBoxRecorder view{journal};
    Controller controller{view, system, Folder};

    Box()
    {
        // Indexing files creates the guide's entry, so Doc finds a readable document unless a case
        // clears it or marks it unreadable.
        system.files[Guide];
        // start runs in the constructor, so every case begins with the box already showing its
        // first state.
        controller.start();
    }
};

}  // namespace

TEST_CASE("the box opens with the title and version, and opens nothing")
{
    Box box;
    CHECK(box.view.versionLine == u"Reravodidaroz v1.0.0");
    CHECK_FALSE(box.view.closed);
    // Starting the box asks nothing of the system, so nothing has been journalled yet.
    CHECK(box.journal.entries().empty());
}

TEST_CASE("each button opens its target in the program's folder, then closes the box")
{
    struct Row
    {
        const char *what;
        Control button;
        Texts done;
    };
    // Only Doc checks its file before opening; the other buttons open at once, and every button
    // ends by closing the box.
    const Row rows[] = {
        {"Doc", DocumentButton, {u"check " + Guide, opened(Guide), Closed}},
        {"the homepage", HomepageButton, {opened(MakerHomepage), Closed}},
        // The blank in the subject goes as it is, not percent-encoded.
        {"Send e-mail",
         MailButton,
         {opened(u"mailto:" + std::u16string(MakerEmail) + u"?Subject=Reravodidaroz program"),
          Closed}},
        {"Ok", OkButton, {Closed}},
    };
    for (const Row &row : rows)
    {
        INFO(row.what);
        // Each row needs a box of its own, since a click closes the box and later clicks do
        // nothing.
        Box box;
        box.controller.onButtonClicked(row.button);
        CHECK(box.journal.entries() == row.done);
    }
}

TEST_CASE("Doc without the document, or with one that cannot be read, says so and opens nothing")
{
    struct Row
    {
        const char *what;
        bool there;
        std::u16string_view reason;  // empty: readable
        std::u16string said;
    };
    const Row rows[] = {
        {"missing", false, u"", u"Reravodidaroz.txt was not found in " + Folder + u"."},
        {"unreadable", true, u"Permission denied", Guide + u" cannot be read (Permission denied)."},
        {"a folder", true, u"it is a folder", Guide + u" cannot be read (it is a folder)."},
    };
    for (const Row &row : rows)
    {
        INFO(row.what);
        Box box;
        // Clearing files removes the guide, so the check answers Missing and the message names the
        // folder instead of the path.
        if (!row.there)
            box.system.files.clear();
        // A reason marks the file as present but unreadable, and the message quotes that reason in
        // brackets.
        if (!row.reason.empty())
            box.system.unreadable[Guide] = row.reason;
        box.controller.onButtonClicked(DocumentButton);
        // A failed check records no open, and the box still closes after saying why.
        CHECK(box.journal.entries() == Texts{u"check " + Guide, u"say " + row.said, Closed});
        CHECK(box.view.closed);
    }
}

TEST_CASE("a desktop that could not be asked is said, and the box closes")
{
    Box box;
    // openFailure makes the fake's shellOpen return this reason; the open is still journalled,
    // followed by the message and the close.
    box.system.openFailure = u"xdg-open was not found on the search path";
    box.controller.onButtonClicked(HomepageButton);
    CHECK(box.journal.entries() == Texts{opened(MakerHomepage),
                                         u"say Cannot open " + std::u16string(MakerHomepage) +
                                             u": xdg-open was not found on the search path.",
                                         Closed});
}

TEST_CASE("a click that comes after the box has closed does nothing more")
{
    Box box;
    // Ok closes the box first, so the two clicks after it must add nothing to the journal.
    box.controller.onButtonClicked(OkButton);
    box.controller.onButtonClicked(DocumentButton);
    box.controller.onButtonClicked(HomepageButton);
    CHECK(box.journal.entries() == Texts{Closed});
}
