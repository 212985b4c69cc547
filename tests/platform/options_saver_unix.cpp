// Saves the options once, for a test that watches the save from outside with strace and fails
// its system calls one by one:
//
//   options_saver [--traced] FOLDER CHECK COMMAND OPTIONS
//   options_saver --traced --probe
//
// FOLDER is the store's folder, or empty for the user's own (HOME, XDG_CONFIG_HOME); CHECK,
// COMMAND and OPTIONS are the three values, in UTF-8. Prints "saved", or "failed", the file and
// the reason separated by tabs, and exits 0: any other end is the save's doing.
//
// With --traced it first prints "ready" and waits until strace has attached (options_saver_unix.h),
// so that the trace and strace's count of each call begin after the program's own start-up.
// --probe only waits, then prints "traced": strace can attach here.
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "launcher/launcher_settings.h"
#include "platform/options_saver_unix.h"
#include "platform/options_store/settings_store.h"
#include "text/file_name_text.h"
#include "text/utf8.h"

namespace
{

void say(std::string_view text)
{
    while (!text.empty())
    {
        const ssize_t written = write(STDOUT_FILENO, text.data(), text.size());
        if (written <= 0)
            return;
        text.remove_prefix(std::size_t(written));
    }
}

void waitForTracer()
{
    // A tracer that is not this program's parent may attach where Yama allows only ancestors.
    prctl(PR_SET_PTRACER, PR_SET_PTRACER_ANY, 0, 0, 0);
    say("ready\n");
    while (syscall(SYS_sched_yield) != TracedProbe)
    {
    }
}

void marker()
{
    syscall(SYS_getppid);
}

}  // namespace

int main(int argc, char **argv)
{
    int at = 1;
    const bool traced = argc > at && std::strcmp(argv[at], "--traced") == 0;
    if (traced)
        ++at;
    if (argc == at + 1 && std::strcmp(argv[at], "--probe") == 0)
    {
        if (traced)
            waitForTracer();
        say("traced\n");
        return 0;
    }
    if (argc != at + 4)
    {
        say("usage: options_saver [--traced] FOLDER CHECK COMMAND OPTIONS\n");
        return 2;
    }
    const std::u16string folder = DecodeFileName(argv[at]);
    const std::u16string check = FromUtf8(argv[at + 1]);
    const std::u16string command = FromUtf8(argv[at + 2]);
    const std::u16string options = FromUtf8(argv[at + 3]);
    const std::array<SettingValue, 3> values = {{
        {UseOtherKey, check},
        {OtherCommandKey, command},
        {OptionsKey, options},
    }};
    const platform::SettingsStore store =
        folder.empty() ? platform::SettingsStore() : platform::SettingsStore(folder);

    if (traced)
        waitForTracer();
    marker();
    const std::optional<SettingsFailure> failure = store.write(SettingsSection, values);
    marker();

    if (!failure)
    {
        say("saved\n");
        return 0;
    }
    say("failed\t" + EncodeFileName(failure->where) + "\t" + EncodeFileName(failure->reason) +
        "\n");
    return 0;
}
