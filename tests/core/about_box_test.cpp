// The About box's behaviour, driven as the front ends drive it, through a view that records what
// the box would show; the desktop's opener is the recording program. Runs on Linux and under
// wine.
#include "about/about_box.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "app_info.h"
#include "core/recording_views.h"
#include "core/recordings.h"
#include "core/test_support.h"

using namespace about_box;
using Texts = std::vector<std::u16string>;

namespace
{

struct Box
{
    TestFolder folder;
    Recordings recordings;
    AboutBoxRecorder view;
    Controller controller{view, folder.path()};
};

}  // namespace

TEST_CASE("the box opens with the title and version")
{
    Box box;
    box.controller.start();
    CHECK(box.view.versionLine == u"Reravodidaroz v1.0.0");
    CHECK_FALSE(box.view.closed);
}

TEST_CASE("each button opens its target in the program's folder, then closes the box")
{
    struct Row
    {
        const char *what;
        Control button;
        std::u16string target;  // the document's name, or a link
    };
    const Row rows[] = {
        {"Doc", DocumentButton, u"Reravodidaroz.txt"},
        {"the homepage", HomepageButton, std::u16string(MakerHomepage)},
        // The blank in the subject goes as it is, not percent-encoded.
        {"Send e-mail", MailButton,
         u"mailto:" + std::u16string(MakerEmail) + u"?Subject=Reravodidaroz program"},
    };
    for (const Row &row : rows)
    {
        INFO(std::string(row.what));
        Box box;
        // Elsewhere than in wine's prefix this would take over the user's own associations.
        if (!box.recordings.recordShellOpens())
        {
            MESSAGE("skipped outside wine");
            return;
        }
        REQUIRE(box.folder.addFile(u"Reravodidaroz.txt"));
        box.controller.start();
        box.controller.onButtonClicked(row.button);
        CHECK(box.view.closed);
        CHECK(box.view.messages.empty());
        REQUIRE(box.recordings.waitFor(1));
        const Recording opened = box.recordings.all().front();
        REQUIRE(opened.arguments.size() == 2);
        if (row.button == DocumentButton)
            CHECK(NamesFile(opened.arguments[1], box.folder.filePath(row.target)));
        else
            CHECK(opened.arguments[1] == row.target);
        CHECK(NamesFile(opened.workingFolder, box.folder.path()));
    }
}

TEST_CASE("Ok closes the box and opens nothing")
{
    Box box;
    box.controller.start();
    box.controller.onButtonClicked(OkButton);
    CHECK(box.view.closed);
    CHECK(box.view.messages.empty());
    CHECK_FALSE(box.recordings.waitFor(1, 300));
}

TEST_CASE("Doc without the document says so, opens nothing and closes the box")
{
    Box box;
    const bool recorded = box.recordings.recordShellOpens();
    box.controller.start();
    box.controller.onButtonClicked(DocumentButton);
    CHECK(box.view.messages ==
          Texts{u"Reravodidaroz.txt was not found in " + box.folder.path() + u"."});
    CHECK(box.view.closed);
    if (recorded)
        CHECK_FALSE(box.recordings.waitFor(1, 300));
}

TEST_CASE("a click that comes after the box has closed does nothing more")
{
    Box box;
    box.controller.start();
    box.controller.onButtonClicked(OkButton);
    box.controller.onButtonClicked(DocumentButton);
    CHECK(box.view.messages.empty());
    CHECK_FALSE(box.recordings.waitFor(1, 300));
}

#ifndef _WIN32
TEST_CASE("without an opener on the search path, the box says so and closes")
{
    Box box;
    const char *path = std::getenv("PATH");
    const std::string saved = path ? path : "";
    setenv("PATH", "/nonexistent", 1);
    box.controller.start();
    box.controller.onButtonClicked(HomepageButton);
    setenv("PATH", saved.c_str(), 1);
    CHECK(box.view.messages == Texts{u"Cannot open " + std::u16string(MakerHomepage) +
                                     u": xdg-open was not found on the search path."});
    CHECK(box.view.closed);
}
#endif
