// Saves one set of the options over and over, as a launcher whose Play is pressed again and
// again would: settings_saver KEY TAG COUNT. Exits with 1 when a save failed.
#include <windows.h>

#include <string>

#include "launcher/launcher_settings.h"
#include "platform/options_store/settings_store.h"
#include "platform/win_text.h"
#include "system/platform_system.h"
#include "tables/options_sets.h"

int wmain(int argc, wchar_t **argv)
{
    if (argc != 4)
        return 2;
    PlatformSystem system(platform::SettingsStore(platform::Utf16Of(argv[1])));
    const LauncherSettings set = OptionsSet(char16_t(argv[2][0]));
    bool saved = true;
    for (int save = _wtoi(argv[3]); save > 0; --save)
        saved = !WriteLauncherSettings(system, set) && saved;
    return saved ? 0 : 1;
}
