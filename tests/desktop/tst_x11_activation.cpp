// The launcher on a real X server with a window manager that keeps new windows from taking the
// focus (metacity): the emulator, started by a real click, opens in front, with the focus, on
// the workspace the click was on. A probe program stands in for the emulator; it looks like a
// program the user last touched long ago, so only the launcher's startup notice can bring it to
// the front. Run by run_on_x11.sh, which starts the display server and the window manager; with
// RERAVODIDAROZ_X11_WM=none there is no window manager at all.
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QListView>
#include <QPushButton>
#include <QTest>

#include "message_box_catcher.h"
#include "qt/launch_notice.h"
#include "qt/main_window.h"
#include "qt/text.h"
#include "support/test_folder.h"
#include "system/platform_system.h"

namespace
{

// The X server as a client other than the launcher sees it.
class XServer
{
public:
    XServer() : connection_(xcb_connect(nullptr, &screenNumber_))
    {
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection_));
        for (int k = 0; k < screenNumber_ && screens.rem > 0; ++k)
            xcb_screen_next(&screens);
        root_ = screens.rem > 0 ? screens.data->root : xcb_window_t(XCB_WINDOW_NONE);
    }
    ~XServer() { xcb_disconnect(connection_); }

    bool ok() const { return !xcb_connection_has_error(connection_) && root_ != XCB_WINDOW_NONE; }
    xcb_window_t root() const { return root_; }

    xcb_atom_t atom(const char *name) const
    {
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, 0, std::uint16_t(qstrlen(name)), name),
            nullptr);
        const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return found;
    }

    // A 32-bit property's first value, none where the window has no such property.
    std::optional<std::uint32_t> property(xcb_window_t window, const char *name) const
    {
        xcb_get_property_reply_t *reply = xcb_get_property_reply(
            connection_,
            xcb_get_property(connection_, 0, window, atom(name), XCB_GET_PROPERTY_TYPE_ANY, 0, 1),
            nullptr);
        std::optional<std::uint32_t> value;
        if (reply && reply->format == 32 && xcb_get_property_value_length(reply) == 4)
            value = *static_cast<const std::uint32_t *>(xcb_get_property_value(reply));
        std::free(reply);
        return value;
    }

    // Input as a user's hand gives it, through the server.
    void click(QPoint at, int clicks = 1)
    {
        xcb_test_fake_input(connection_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root_,
                            std::int16_t(at.x()), std::int16_t(at.y()), 0);
        for (int k = 0; k < clicks; ++k)
        {
            xcb_test_fake_input(connection_, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0,
                                0);
            xcb_test_fake_input(connection_, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0,
                                0, 0);
        }
        xcb_flush(connection_);
    }

    // Asks the window manager to show workspace, as a pager does.
    void showWorkspace(std::uint32_t workspace)
    {
        xcb_client_message_event_t message = {};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = root_;
        message.type = atom("_NET_CURRENT_DESKTOP");
        message.data.data32[0] = workspace;
        message.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(connection_, 0, root_,
                       XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char *>(&message));
        xcb_flush(connection_);
    }

    void destroy(xcb_window_t window)
    {
        xcb_destroy_window(connection_, window);
        xcb_flush(connection_);
    }

private:
    int screenNumber_ = 0;
    xcb_connection_t *connection_;
    xcb_window_t root_ = XCB_WINDOW_NONE;
};

// The server time of the latest mouse press on a widget.
class PressTime final : public QObject
{
public:
    explicit PressTime(QWidget *widget) { widget->installEventFilter(this); }
    unsigned long time = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress ||
            event->type() == QEvent::MouseButtonDblClick)
            time = static_cast<QMouseEvent *>(event)->timestamp();
        return false;
    }
};

struct Probe
{
    xcb_window_t window = XCB_WINDOW_NONE;
    QString startupId;
};

// What the probe wrote once its window was mapped.
std::optional<Probe> probeReport(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QStringList fields = QString::fromUtf8(file.readAll()).trimmed().split(' ');
    return Probe{xcb_window_t(fields.value(0).toUInt()), fields.value(1)};
}

}  // namespace

class TestX11Activation final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void theUsersClickBringsTheEmulatorToTheFront_data();
    void theUsersClickBringsTheEmulatorToTheFront();
    void theEmulatorOpensOnTheWorkspaceOfTheClick();
    void withoutWindowManagerPlayStartsAtOnce();

private:
    bool windowManager() const { return qgetenv("RERAVODIDAROZ_X11_WM") != "none"; }
    void showWindow();

    XServer display_;
    std::unique_ptr<TestFolder> folder_;
    std::unique_ptr<TestSettings> settings_;
    std::unique_ptr<DesktopLaunchNotice> notice_;
    std::unique_ptr<PlatformSystem> system_;
    std::unique_ptr<MainWindow> form_;
    QString report_;
    std::optional<Probe> probe_;
};

void TestX11Activation::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QVERIFY(display_.ok());
    // The cases are for the desktop they were started on, and must not pass by its absence.
    const auto manager = display_.property(display_.root(), "_NET_SUPPORTING_WM_CHECK");
    QCOMPARE(manager.has_value(), windowManager());
}

void TestX11Activation::init()
{
    folder_ = std::make_unique<TestFolder>();
    QVERIFY(folder_->addFile(u"Castle.sms"));
    QVERIFY(symlink(PROBE_PATH, QFile::encodeName(QText(folder_->filePath(u"ZELVO")))) == 0);
    report_ = QText(folder_->filePath(u"probe report"));
    qputenv("PROBE_REPORT", QFile::encodeName(report_));
    settings_ = std::make_unique<TestSettings>();
    notice_ = std::make_unique<DesktopLaunchNotice>();
    system_ = std::make_unique<PlatformSystem>(settings_->store(), notice_.get());
}

void TestX11Activation::cleanup()
{
    if (probe_)
        display_.destroy(probe_->window);
    probe_.reset();
    form_.reset();
    system_.reset();
    notice_.reset();
    settings_.reset();
    folder_.reset();
    qunsetenv("PROBE_HOLD");
}

void TestX11Activation::showWindow()
{
    form_ = std::make_unique<MainWindow>(*system_, folder_->path());
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    if (windowManager())
        QTRY_COMPARE(display_.property(display_.root(), "_NET_ACTIVE_WINDOW"),
                     std::optional<std::uint32_t>(form_->winId()));
}

void TestX11Activation::theUsersClickBringsTheEmulatorToTheFront_data()
{
    QTest::addColumn<bool>("doubleClick");
    QTest::newRow("a press on Play") << false;
    QTest::newRow("a double-click on the game") << true;
}

void TestX11Activation::theUsersClickBringsTheEmulatorToTheFront()
{
    QFETCH(bool, doubleClick);
    if (!windowManager())
        QSKIP("for a window manager that guards the focus");
    showWindow();
    QWidget *target = doubleClick
                          ? form_->findChild<QListView *>("List1")->viewport()
                          : static_cast<QWidget *>(form_->findChild<QPushButton *>("Command2"));
    PressTime press(target);
    const QPoint at = doubleClick ? QPoint(20, 8) : target->rect().center();
    display_.click(target->mapToGlobal(at), doubleClick ? 2 : 1);

    QTRY_VERIFY_WITH_TIMEOUT((probe_ = probeReport(report_)).has_value(), 20000);
    QVERIFY(press.time != 0);
    QVERIFY2(probe_->startupId.endsWith("_TIME" + QString::number(press.time)),
             qPrintable(probe_->startupId + " for a click at " + QString::number(press.time)));
    QTRY_COMPARE(display_.property(display_.root(), "_NET_ACTIVE_WINDOW"),
                 std::optional<std::uint32_t>(probe_->window));
}

void TestX11Activation::theEmulatorOpensOnTheWorkspaceOfTheClick()
{
    if (!windowManager())
        QSKIP("for a window manager with workspaces");
    showWindow();
    const auto clickedOn = display_.property(display_.root(), "_NET_CURRENT_DESKTOP");
    QCOMPARE(clickedOn, std::optional<std::uint32_t>(0));
    // The user goes to another workspace while the emulator starts.
    const QByteArray hold = QFile::encodeName(report_ + ".go");
    QVERIFY(mkfifo(hold.constData(), 0600) == 0);
    qputenv("PROBE_HOLD", hold);
    QPushButton *play = form_->findChild<QPushButton *>("Command2");
    display_.click(play->mapToGlobal(play->rect().center()));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(report_ + ".started"), 20000);
    display_.showWorkspace(1);
    QTRY_COMPARE(display_.property(display_.root(), "_NET_CURRENT_DESKTOP"),
                 std::optional<std::uint32_t>(1));
    // The probe waits on the pipe's other end: this opens once it does.
    const int go = open(hold.constData(), O_WRONLY | O_CLOEXEC);
    QVERIFY(go >= 0);
    QCOMPARE(write(go, "g", 1), ssize_t(1));
    close(go);

    QTRY_VERIFY_WITH_TIMEOUT((probe_ = probeReport(report_)).has_value(), 20000);
    QTRY_COMPARE(display_.property(probe_->window, "_NET_WM_DESKTOP"), clickedOn);
    display_.showWorkspace(0);
    QTRY_COMPARE(display_.property(display_.root(), "_NET_CURRENT_DESKTOP"),
                 std::optional<std::uint32_t>(0));
}

void TestX11Activation::withoutWindowManagerPlayStartsAtOnce()
{
    if (windowManager())
        QSKIP("for a display without a window manager");
    showWindow();
    MessageBoxCatcher boxes;
    QPushButton *play = form_->findChild<QPushButton *>("Command2");
    display_.click(play->mapToGlobal(play->rect().center()));
    QTRY_VERIFY_WITH_TIMEOUT((probe_ = probeReport(report_)).has_value(), 20000);
    QVERIFY(probe_->startupId.contains("_TIME"));
    QCOMPARE(boxes.texts(), QStringList());
}

QTEST_MAIN(TestX11Activation)
#include "tst_x11_activation.moc"
