#include "about/about_box.h"

#include <optional>

#include "app_info.h"
#include "platform/path_separator.h"
#include "system/system.h"
#include "text/utf16.h"

namespace about_box
{
namespace
{

// "Reravodidaroz v1.0.0", the version label's text, set each time the box opens.
std::u16string versionLine()
{
    return std::u16string(AppTitle) + u" v" + DecimalText(AppVersionMajor) + u'.' +
           DecimalText(AppVersionMinor) + u'.' + DecimalText(AppVersionRevision);
}

// What a button opens through the desktop before the box closes; none for Ok.
std::optional<std::u16string> targetOf(Control button, std::u16string_view appFolder)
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

}  // namespace

Controller::Controller(View &view, System &system, std::u16string appFolder)
    : view_(view), system_(system), appFolder_(std::move(appFolder))
{
}

void Controller::start()
{
    view_.setText(VersionLabel, versionLine());
}

std::optional<std::u16string> Controller::documentProblem(const std::u16string &path)
{
    const ReadableFile document = system_.checkReadable(path);
    if (document.state == ReadableFile::Missing)
        return std::u16string(AppTitle) + u".txt was not found in " + appFolder_ + u".";
    if (document.state == ReadableFile::Unreadable)
        return path + u" cannot be read (" + document.reason + u").";
    return std::nullopt;
}

void Controller::onButtonClicked(Control button)
{
    // A second click that arrives before the box is gone does nothing more.
    if (closed_)
        return;
    if (const std::optional<std::u16string> target = targetOf(button, appFolder_))
    {
        // Said here, and nothing opened: the desktop's opener would fail where no one sees it.
        if (const std::optional<std::u16string> problem =
                button == DocumentButton ? documentProblem(*target) : std::nullopt)
            view_.showMessage(*problem);
        else if (const auto reason = system_.shellOpen(view_.windowHandle(), *target, appFolder_))
            view_.showMessage(u"Cannot open " + *target + u": " + *reason + u".");
    }
    closed_ = true;
    view_.closeBox();
}

}  // namespace about_box
