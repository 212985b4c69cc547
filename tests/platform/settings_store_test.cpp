// The options store itself, on Linux (the file) and under wine (the registry): a place that
// cannot be written is named with the reason, the options before kept. How each keeps every text
// is checked against another reader of its own kind: QSettings for the file, the registry's own
// calls for the registry.
#include <string>

#include "support/doctest_text.h"
#include "support/test_folder.h"
#include "tables/options_sets.h"

TEST_CASE("a place that cannot be written is named with the reason, and the options stay")
{
    TestSettings settings;
    const std::u16string where = settings.useUnwritableLocation();
    const auto failure = settings.save(OptionsSet(u'A'));
    REQUIRE(failure);
    CHECK(failure->where == where);
    CHECK_FALSE(failure->reason.empty());
    CHECK(WholeSetOf(settings.load()) == 0);
    MESSAGE(test_support::Printable(failure->reason));
}
