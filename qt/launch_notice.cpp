#include "qt/launch_notice.h"

#include <QGuiApplication>
#include <QInputEvent>
#include <QTimer>

#include "platform/startup_notice_x11.h"
#include "qt/text.h"

namespace
{

// A program that never ends its startup sequence (many do not) would leave the desktop's busy
// pointer up until the window manager's own time ran out.
constexpr int SequenceEndMs = 10000;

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
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return {};
    if (!x11_)
        x11_ = std::make_unique<platform::X11StartupNotice>(x11->connection());
    begun_ = x11_->begin(QText(what).toStdString(), std::uint32_t(inputTime_));
    QTimer::singleShot(SequenceEndMs, this, [this, id = begun_] { x11_->end(id); });
    return {"DESKTOP_STARTUP_ID=" + begun_};
}

void DesktopLaunchNotice::fail()
{
    if (x11_ && !begun_.empty())
        x11_->end(begun_);
}
