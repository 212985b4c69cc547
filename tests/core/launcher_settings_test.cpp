// The three options as the core reads them: what a stored check value means, and the box's
// states. Which keys are read and written, and the defaults, are seen in the main window's
// tests; how a store keeps them is its adapter's, tested there.
#include "launcher/launcher_settings.h"

#include <string>
#include <vector>

#include "support/doctest_text.h"
#include "support/fake_system.h"
#include "tables/check_values.h"

namespace
{

struct Store
{
    Journal journal;
    FakeSystem system{journal};
};

}  // namespace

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
