// The core tests' main: keeps the settings store away from the user's before any test runs.
#define DOCTEST_CONFIG_IMPLEMENT
#include "core/test_support.h"

int main(int argc, char **argv)
{
    KeepSettingsAwayFromTheUser();
    doctest::Context context(argc, argv);
    return context.run();
}
