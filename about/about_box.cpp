#include "about/about_box.h"

#include "app_info.h"
#include "catalogue/utf16.h"
#include "platform/app_folder.h"
#include "platform/shell_open.h"

namespace about_box
{

std::u16string VersionLine()
{
    return std::u16string(AppTitle) + u" v" + DecimalText(AppVersionMajor) + u'.' +
           DecimalText(AppVersionMinor) + u'.' + DecimalText(AppVersionRevision);
}

std::u16string DocumentPath(std::u16string_view appFolder)
{
    return std::u16string(appFolder) + platform::PathSeparator + std::u16string(AppTitle) + u".txt";
}

std::u16string_view HomepageAddress()
{
    return MakerHomepage;
}

std::u16string MailLink()
{
    // Passed on as it stands: the blank in the subject is not percent-encoded.
    return u"mailto:" + std::u16string(MakerEmail) + u"?Subject=" + std::u16string(AppTitle) +
           u" program";
}

void OpenTarget(std::uintptr_t owner, std::u16string_view target, std::u16string_view appFolder,
                const ShowMessageFn &showMessage)
{
    if (const auto reason = platform::ShellOpen(owner, target, appFolder))
        showMessage(u"Cannot open " + std::u16string(target) + u": " + *reason + u".");
}

}  // namespace about_box
