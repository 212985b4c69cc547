#include "qt/launch_notice.h"

#include <qpa/qplatformnativeinterface.h>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QInputEvent>
#include <QTimer>
#include <QWindow>

#include "platform/activation_token_wayland.h"
#include "platform/startup_notice_x11.h"
#include "qt/text.h"

namespace
{

// A program that never ends its startup sequence (many do not) would leave the desktop's busy
// pointer up until the window manager's own time ran out.
constexpr int SequenceEndMs = 10000;
// A compositor answers at once; one that does not is not waited for.
constexpr std::chrono::milliseconds TokenWait{100};

}  // namespace

DesktopLaunchNotice::DesktopLaunchNotice()
{
    qApp->installEventFilter(this);
}

DesktopLaunchNotice::~DesktopLaunchNotice() = default;

bool DesktopLaunchNotice::eventFilter(QObject *, QEvent *event)
{
    switch (event->type())
    {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
            inputTime_ = static_cast<QInputEvent *>(event)->timestamp();
            break;
        default:
            break;
    }
    return false;
}

std::vector<std::string> DesktopLaunchNotice::begin(std::u16string_view what)
{
    begun_.clear();
    // "wayland", "wayland-egl" and the like.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return waylandBegin();
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return {};
    if (!x11_)
        x11_ = std::make_unique<platform::X11StartupNotice>(x11->connection());
    begun_ = x11_->begin(QText(what).toStdString(), std::uint32_t(inputTime_));
    QTimer::singleShot(SequenceEndMs, this, [this, id = begun_] { x11_->end(id); });
    return {"DESKTOP_STARTUP_ID=" + begun_};
}

std::vector<std::string> DesktopLaunchNotice::waylandBegin() const
{
    // Qt names its Wayland objects only through its platform interface.
    QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
    QWindow *window = QGuiApplication::focusWindow();
    if (!native || !window)
        return {};
    const auto serial =
        std::uint32_t(reinterpret_cast<quintptr>(native->nativeResourceForIntegration("serial")));
    const auto token = platform::RequestActivationToken(
        static_cast<wl_display *>(native->nativeResourceForIntegration("wl_display")),
        static_cast<wl_surface *>(native->nativeResourceForWindow("surface", window)),
        static_cast<wl_seat *>(native->nativeResourceForIntegration("wl_seat")), serial, TokenWait);
    if (!token)
        return {};
    // The click that moved the focus to Play also made the toolkit ask the compositor for its
    // own window's activation, which comes in before the token, yet sits unhandled until the
    // toolkit next looks at its events; handled after the program has started, on a busy
    // machine it would take the front back from the program's window. So it is handled now.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Programs that run on X11 through XWayland take it as their startup ID.
    return {"XDG_ACTIVATION_TOKEN=" + *token, "DESKTOP_STARTUP_ID=" + *token};
}

void DesktopLaunchNotice::fail()
{
    if (x11_ && !begun_.empty())
        x11_->end(begun_);
}
