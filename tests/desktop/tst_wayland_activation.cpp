// The launcher on a real Wayland compositor (sway) that focuses no new window of the probe's
// kind unless it brings an activation token: the emulator, started by a real click, opens with
// the focus. Run by run_on_wayland.sh, which starts the compositor. The clicks come from a
// virtual pointer, as a remote desktop's would: input through the compositor, with the serials
// it gives.
#include <unistd.h>

#include <wayland-client.h>

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListView>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include "qt/launch_notice.h"
#include "qt/main_window.h"
#include "qt/text.h"
#include "support/test_folder.h"
#include "system/platform_system.h"

namespace
{

// wlroots' virtual pointer (zwlr_virtual_pointer_unstable_v1), which sway offers: its requests
// in their order, with their argument signatures.
const wl_interface *NoTypes[6] = {};
const wl_message PointerRequests[] = {
    {"motion", "uff", NoTypes},   {"motion_absolute", "uuuuu", NoTypes},
    {"button", "uuu", NoTypes},   {"axis", "uuf", NoTypes},
    {"frame", "", NoTypes},       {"axis_source", "u", NoTypes},
    {"axis_stop", "uu", NoTypes}, {"axis_discrete", "uufi", NoTypes},
    {"destroy", "", NoTypes},
};
const wl_interface PointerInterface = {"zwlr_virtual_pointer_v1", 1, 9,
                                       PointerRequests,           0, nullptr};
const wl_interface *CreateTypes[] = {&wl_seat_interface, &PointerInterface};
const wl_message ManagerRequests[] = {
    {"create_virtual_pointer", "?on", CreateTypes},
    {"destroy", "", NoTypes},
};
const wl_interface ManagerInterface = {
    "zwlr_virtual_pointer_manager_v1", 1, 2, ManagerRequests, 0, nullptr};
enum PointerRequest : std::uint32_t
{
    MotionAbsolute = 1,
    Button = 2,
    Frame = 4,
};
constexpr std::uint32_t LeftButton = 0x110;  // BTN_LEFT

// A pointer of the test's own on the compositor's seat.
class VirtualPointer
{
public:
    VirtualPointer() : display_(wl_display_connect(nullptr))
    {
        if (!display_)
            return;
        wl_registry *registry = wl_display_get_registry(display_);
        wl_registry_add_listener(registry, &Listener, this);
        wl_display_roundtrip(display_);
        if (manager_ && seat_)
            pointer_ = wl_proxy_marshal_constructor(manager_, 0, &PointerInterface, seat_, nullptr);
        wl_display_roundtrip(display_);
        wl_registry_destroy(registry);
    }
    ~VirtualPointer()
    {
        if (display_)
            wl_display_disconnect(display_);
    }
    bool ok() const { return pointer_ != nullptr; }

    // at: a point of the screen, of size extent.
    void moveTo(QPoint at, QSize extent)
    {
        wl_proxy_marshal(pointer_, MotionAbsolute, now(), std::uint32_t(at.x()),
                         std::uint32_t(at.y()), std::uint32_t(extent.width()),
                         std::uint32_t(extent.height()));
        wl_proxy_marshal(pointer_, Frame);
        wl_display_roundtrip(display_);
    }

    void click(int clicks)
    {
        for (int k = 0; k < clicks; ++k)
            for (const std::uint32_t state : {1u, 0u})
            {
                wl_proxy_marshal(pointer_, Button, now(), LeftButton, state);
                wl_proxy_marshal(pointer_, Frame);
            }
        wl_display_roundtrip(display_);
    }

private:
    static std::uint32_t now()
    {
        timespec t{};
        clock_gettime(CLOCK_MONOTONIC, &t);
        return std::uint32_t(t.tv_sec * 1000 + t.tv_nsec / 1000000);
    }
    static void onGlobal(void *data, wl_registry *registry, std::uint32_t name,
                         const char *interface, std::uint32_t)
    {
        auto *self = static_cast<VirtualPointer *>(data);
        if (qstrcmp(interface, ManagerInterface.name) == 0)
            self->manager_ =
                static_cast<wl_proxy *>(wl_registry_bind(registry, name, &ManagerInterface, 1));
        else if (qstrcmp(interface, wl_seat_interface.name) == 0 && !self->seat_)
            self->seat_ =
                static_cast<wl_proxy *>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    }
    static void onGlobalRemoved(void *, wl_registry *, std::uint32_t) {}
    static constexpr wl_registry_listener Listener = {onGlobal, onGlobalRemoved};

    wl_display *display_;
    wl_proxy *manager_ = nullptr;
    wl_proxy *seat_ = nullptr;
    wl_proxy *pointer_ = nullptr;
};

// What the compositor says of its windows.
QJsonObject swayTree()
{
    QProcess sway;
    sway.start("swaymsg", {"-r", "-t", "get_tree"});
    if (!sway.waitForFinished(10000))
        return {};
    return QJsonDocument::fromJson(sway.readAllStandardOutput()).object();
}

// Every window, depth first.
void windowsOf(const QJsonObject &node, QList<QJsonObject> &windows)
{
    if (node.contains("app_id") && !node.value("app_id").isNull())
        windows << node;
    for (const char *key : {"nodes", "floating_nodes"})
        for (const QJsonValue child : node.value(key).toArray())
            windowsOf(child.toObject(), windows);
}

QList<QJsonObject> windows()
{
    QList<QJsonObject> found;
    windowsOf(swayTree(), found);
    return found;
}

// The app_id of the window with the focus, "" for none; "this test" for this program's.
QString focused()
{
    for (const QJsonObject &window : windows())
        if (window.value("focused").toBool())
            return window.value("pid").toInt() == getpid() ? QStringLiteral("this test")
                                                           : window.value("app_id").toString();
    return {};
}

// Where the window of this program with the focus lies on the screen.
QPoint ownWindowPlace()
{
    for (const QJsonObject &window : windows())
        if (window.value("pid").toInt() == getpid() && window.value("focused").toBool())
        {
            const QJsonObject rect = window.value("rect").toObject();
            const QJsonObject inner = window.value("window_rect").toObject();
            return {rect.value("x").toInt() + inner.value("x").toInt(),
                    rect.value("y").toInt() + inner.value("y").toInt()};
        }
    return {-1, -1};
}

}  // namespace

class TestWaylandActivation final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void theUsersClickBringsTheEmulatorToTheFront_data();
    void theUsersClickBringsTheEmulatorToTheFront();

public:
    explicit TestWaylandActivation(VirtualPointer &pointer) : pointer_(pointer) {}

private:
    VirtualPointer &pointer_;
    std::unique_ptr<TestFolder> folder_;
    std::unique_ptr<TestSettings> settings_;
    std::unique_ptr<DesktopLaunchNotice> notice_;
    std::unique_ptr<PlatformSystem> system_;
    QString report_;
};

void TestWaylandActivation::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
    QVERIFY(pointer_.ok());
}

void TestWaylandActivation::init()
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

void TestWaylandActivation::cleanup()
{
    QProcess::execute("swaymsg", {"-q", "[app_id=\"probe\"]", "kill"});
    QTRY_VERIFY(focused() != QLatin1String("probe"));
    system_.reset();
    notice_.reset();
    settings_.reset();
    folder_.reset();
}

void TestWaylandActivation::theUsersClickBringsTheEmulatorToTheFront_data()
{
    QTest::addColumn<bool>("doubleClick");
    QTest::newRow("a press on Play") << false;
    QTest::newRow("a double-click on the game") << true;
}

void TestWaylandActivation::theUsersClickBringsTheEmulatorToTheFront()
{
    QFETCH(bool, doubleClick);
    MainWindow form(*system_, folder_->path());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTRY_COMPARE(focused(), QStringLiteral("this test"));
    QTRY_VERIFY(form.isActiveWindow());
    QWidget *target = doubleClick
                          ? form.findChild<QListView *>("List1")->viewport()
                          : static_cast<QWidget *>(form.findChild<QPushButton *>("Command2"));
    const QPoint at = doubleClick ? QPoint(20, 8) : target->rect().center();
    // The pointer goes there first, as a hand's does, and the press follows once it is there.
    pointer_.moveTo(ownWindowPlace() + target->mapTo(&form, at), form.screen()->size());
    QTRY_VERIFY(target->underMouse());
    pointer_.click(doubleClick ? 2 : 1);

    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(report_), 20000);
    QFile report(report_);
    QVERIFY(report.open(QIODevice::ReadOnly));
    QVERIFY2(!report.readAll().trimmed().isEmpty(), "the emulator got no activation token");
    QTRY_COMPARE(focused(), QStringLiteral("probe"));
}

int main(int argc, char *argv[])
{
    // There before the toolkit connects, so that it takes the seat's pointer as it starts.
    VirtualPointer pointer;
    QApplication app(argc, argv);
    TestWaylandActivation test(pointer);
    return QTest::qExec(&test, argc, argv);
}
#include "tst_wayland_activation.moc"
