#include "about/about_box.h"

#include "app_info.h"
#include "platform/app_folder.h"
#include "platform/file_exists.h"
#include "platform/shell_open.h"
#include "text/utf16.h"

namespace about_box
{

std::u16string VersionLine()
{
    return std::u16string(AppTitle) + u" v" + DecimalText(AppVersionMajor) + u'.' +
           DecimalText(AppVersionMinor) + u'.' + DecimalText(AppVersionRevision);
}

std::optional<std::u16string> TargetOf(Control button, std::u16string_view appFolder)
{
    switch (button)
    {
        case DocumentButton:
            return std::u16string(appFolder) + platform::PathSeparator + std::u16string(AppTitle) +
                   u".txt";
        case HomepageButton:
            return std::u16string(MakerHomepage);
        case MailButton:
            // Passed on as it stands: the blank in the subject is not percent-encoded.
            return u"mailto:" + std::u16string(MakerEmail) + u"?Subject=" +
                   std::u16string(AppTitle) + u" program";
        default:
            return std::nullopt;
    }
}

void PressButton(Control button, std::uintptr_t owner, std::u16string_view appFolder,
                 const ShowMessageFn &showMessage)
{
    const std::optional<std::u16string> target = TargetOf(button, appFolder);
    if (!target)
        return;
    // Said here, and nothing started: the desktop's opener would fail where no one sees it.
    if (button == DocumentButton && !platform::FileExists(*target))
    {
        showMessage(std::u16string(AppTitle) + u".txt was not found in " +
                    std::u16string(appFolder) + u".");
        return;
    }
    if (const auto reason = platform::ShellOpen(owner, *target, appFolder))
        showMessage(u"Cannot open " + *target + u": " + *reason + u".");
}

}  // namespace about_box
