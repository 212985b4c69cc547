#pragma once

#include <memory>

#include <QObject>

#include "platform/program_start/launch_notice.h"

namespace platform
{
class X11StartupNotice;
}

// Hands the user's latest click or key on to the programs the launcher starts, so that the
// desktop brings their windows to the front: on X11 through startup notification, on Wayland
// with an activation token. Where the desktop has no such notice (no display server, an
// offscreen platform, a compositor that gives no token) the programs get nothing more than the
// launcher's own environment.
class DesktopLaunchNotice final : public QObject, public platform::LaunchNotice
{
public:
    // Watches the application's input from now on.
    DesktopLaunchNotice();
    ~DesktopLaunchNotice() override;

    std::vector<std::string> begin(std::u16string_view what) override;
    void fail() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::vector<std::string> waylandBegin() const;

    unsigned long inputTime_ = 0;  // the display server's time of the user's latest input
    std::unique_ptr<platform::X11StartupNotice> x11_;
    std::string begun_;  // the startup ID given last
};
