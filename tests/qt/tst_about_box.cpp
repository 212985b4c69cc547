/*
 * Tests the About box on a fake system whose journal logs every request the program makes, such as
 * opening a target. init gives each test a fresh journal and a fake system whose program folder
 * exists but is empty; cleanup waits until no top-level window is left, then drops the system
 * before the journal it writes to. Layout checks are data-driven from the layout table, key checks
 * from rows of Tab counts, keys and expected targets. Each test ends by comparing the journal's
 * "open" entries, or all its entries, against what should have happened.
 */
#include <functional>

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "about/about_box.h"
#include "app_info.h"
#include "main_window_driver.h"
#include "message_box_catcher.h"
#include "qt/about_box.h"
#include "qt/main_window.h"
#include "support/fake_system.h"
#include "tables/window_layouts.h"

using namespace driver;

namespace
{

// The maker's addresses as the build was given them.
const QString Homepage = QText(MakerHomepage);
// The e-mail button's target: a mailto link to the maker's address with the subject preset in its
// query.
const QString MailLink = "mailto:" + QText(MakerEmail) + "?Subject=Reravodidaroz program";

// What the desktop was asked to open: its target, in the program's folder, for the box.
QString opened(const QString &target, const AboutBox &box)
{
    // Builds the journal line for one opening, e.g. target T in /games for a box whose window id
    // is 42 gives "T in /games for window 42".
    return target + " in " + QText(Folder) + " for window " + QString::number(box.winId());
}

// Finds a button by object name; null when the box has none by that name.
QAbstractButton *button(const AboutBox &box, const QString &name)
{
    return box.findChild<QAbstractButton *>(name);
}

}  // namespace

// The About box as Qt makes it, on the fake system: what each button opens is the core's,
// tested there; these check the controls, the keys and the box's modality.
class TestAboutBox final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void controlsSitWhereTheyBelong_data();
    void controlsSitWhereTheyBelong();
    void versionLineAndPicture();
    void focusStartsOnHomepageAndTabsAround();
    void keysActOnTheFocusedButton_data();
    void keysActOnTheFocusedButton();
    void closeBoxOpensNothing();
    void missingDocumentIsSaidAndNothingOpens();
    void questionMarkShowsItModallyEachTimeAnew();

private:
    // Declared before the system because the system is built holding a reference to this journal.
    std::unique_ptr<Journal> journal_;
    std::unique_ptr<FakeSystem> system_;
};

void TestAboutBox::init()
{
    journal_ = std::make_unique<Journal>();
    system_ = std::make_unique<FakeSystem>(*journal_);
    // Indexing creates the folder's entry, so the folder exists with no files in it.
    system_->folders[Folder];
}

void TestAboutBox::cleanup()
{
    // Polls until every window a test made is gone, so none survives into the next test.
    QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
    system_.reset();
    journal_.reset();
}

void TestAboutBox::controlsSitWhereTheyBelong_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("pixels");
    QTest::addColumn<QString>("text");
    QTest::addColumn<qreal>("points");
    QTest::addColumn<bool>("bold");
    // One test row per control in the table; a row with empty text stands for the maker line.
    for (const LayoutRow &row : AboutBoxControls)
        QTest::newRow(row.name) << row.name
                                << QRect(row.leftPx, row.topPx, row.widthPx, row.heightPx)
                                << (row.text.empty() ? QText(MakerLine) : QText(row.text))
                                << row.points << row.bold;
}

void TestAboutBox::controlsSitWhereTheyBelong()
{
    QFETCH(QString, name);
    QFETCH(QRect, pixels);
    QFETCH(QString, text);
    QFETCH(qreal, points);
    QFETCH(bool, bold);

    AboutBox box(*system_, Folder, nullptr);
    QCOMPARE(box.objectName(), QString(AboutBoxLayout.name));
    QCOMPARE(box.windowTitle(), QText(AboutBoxLayout.caption));
    QCOMPARE(box.size(), QSize(AboutBoxLayout.clientWidthPx, AboutBoxLayout.clientHeightPx));
    // Equal minimum and maximum sizes keep the box from being resized.
    QCOMPARE(box.minimumSize(), box.maximumSize());

    auto *widget = box.findChild<QWidget *>(name);
    QVERIFY(widget);
    // Line-showing controls may reach lower than their table place when their font needs it.
    QCOMPARE(widget->geometry(), driver::shownPlace(widget, pixels));
    QCOMPARE(widget->font().pointSizeF(), points);
    QCOMPARE(widget->font().bold(), bold);
    // A screen reader hears what the control shows.
    QCOMPARE(QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name), text);
    if (auto *label = qobject_cast<QLabel *>(widget))
    {
        QCOMPARE(label->text(), text);
        QCOMPARE(label->alignment(), Qt::AlignCenter);
        QCOMPARE(label->focusPolicy(), Qt::NoFocus);
    }
    else
    {
        // Every control that is not a label is taken to be a button here.
        QCOMPARE(qobject_cast<QAbstractButton *>(widget)->text(), text);
    }
    if (auto *push = qobject_cast<QPushButton *>(widget))
    {
        // With no default button, Enter acts on the focused button, which
        // keysActOnTheFocusedButton relies on.
        QVERIFY(!push->isDefault());
        QVERIFY(!push->autoDefault());
    }
    // Merely building the box asks nothing of the system.
    QCOMPARE(journal_->entries(), std::vector<std::u16string>());
}

void TestAboutBox::versionLineAndPicture()
{
    AboutBox box(*system_, Folder, nullptr);
    auto *homepage = qobject_cast<QToolButton *>(button(box, "Command3"));
    QVERIFY(homepage);
    QCOMPARE(homepage->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    QVERIFY(!homepage->icon().isNull());
    QCOMPARE(homepage->icon().availableSizes(), (QList<QSize>{QSize(32, 32), QSize(48, 48)}));
    QCOMPARE(box.windowIcon().availableSizes(), QList<QSize>{QSize(32, 32)});
    QVERIFY(box.windowFlags() & Qt::Tool);
    // A dialog to a screen reader, named by its caption.
    QAccessibleInterface *dialog = QAccessible::queryAccessibleInterface(&box);
    QVERIFY(dialog);
    QCOMPARE(dialog->role(), QAccessible::Dialog);
    QCOMPARE(dialog->text(QAccessible::Name), QStringLiteral("About..."));
    QVERIFY(!(box.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
}

void TestAboutBox::focusStartsOnHomepageAndTabsAround()
{
    AboutBox box(*system_, Folder, nullptr);
    box.show();
    QVERIFY(QTest::qWaitForWindowActive(&box));

    QStringList visited{QApplication::focusWidget()->objectName()};
    // Four Tabs from the first focus must come back to it, showing the cycle has four stops and
    // wraps.
    for (int i = 0; i < 4; ++i)
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, (QStringList{"Command3", "Command1", "Command2", "Command4", "Command3"}));
}

void TestAboutBox::keysActOnTheFocusedButton_data()
{
    QTest::addColumn<int>("tabs");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("target");  // empty: nothing opened

    // Tab counts are from Command3: 0 is the homepage, 1 is Command1, 3 is Command4; Command1
    // opens nothing.
    QTest::newRow("Enter on homepage") << 0 << int(Qt::Key_Return) << Homepage;
    QTest::newRow("Space on homepage") << 0 << int(Qt::Key_Space) << Homepage;
    QTest::newRow("keypad Enter on e-mail") << 3 << int(Qt::Key_Enter) << MailLink;
    QTest::newRow("Enter on Ok") << 1 << int(Qt::Key_Return) << QString();
}

void TestAboutBox::keysActOnTheFocusedButton()
{
    QFETCH(int, tabs);
    QFETCH(int, key);
    QFETCH(QString, target);

    AboutBox box(*system_, Folder, nullptr);
    box.show();
    QVERIFY(QTest::qWaitForWindowActive(&box));
    for (int i = 0; i < tabs; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);

    // Escape must not close the box, so only the key under test can.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(box.isVisible());

    QCOMPARE(journal_->entries(), std::vector<std::u16string>());

    // Built after the box is shown, since the expected line carries its window id.
    const QStringList expected =
        target.isEmpty() ? QStringList() : QStringList{opened(target, box)};
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    // Every row's key closes the box, whether or not it opened anything.
    QTRY_VERIFY(!box.isVisible());
    QCOMPARE(journalOf(*journal_, u"open"), expected);
}

void TestAboutBox::closeBoxOpensNothing()
{
    AboutBox box(*system_, Folder, nullptr);
    box.show();
    QVERIFY(QTest::qWaitForWindowActive(&box));
    QVERIFY(box.close());
    QVERIFY(!box.isVisible());
    QCOMPARE(journal_->entries(), std::vector<std::u16string>());
}

void TestAboutBox::missingDocumentIsSaidAndNothingOpens()
{
    AboutBox box(*system_, Folder, nullptr);
    box.show();
    QVERIFY(QTest::qWaitForWindowActive(&box));

    // Made before the click because the click does not return while the message box is open; the
    // catcher's timer closes it from inside that loop.
    MessageBoxCatcher boxes;
    QTest::mouseClick(button(box, "Command2"), Qt::LeftButton);
    QCOMPARE(boxes.texts(),
             QStringList{"Reravodidaroz.txt was not found in " + QText(Folder) + "."});
    QCOMPARE(boxes.seen().first().title, QStringLiteral("Reravodidaroz"));
    // After saying the document is missing, the About box is gone as well.
    QVERIFY(!box.isVisible());
    QCOMPARE(journalOf(*journal_, u"open"), QStringList());
}

void TestAboutBox::questionMarkShowsItModallyEachTimeAnew()
{
    MainWindow form(*system_, Folder);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));

    struct Seen
    {
        bool modal = false;
        bool ownedByForm = false;
        QString versionLine;
        QString described;
        QString focus;
        QPoint centreOffset;
    };
    QList<Seen> seen;
    // Held in a std::function so the lambda can reschedule itself, retrying every 10 ms until the
    // About box is the active modal window.
    std::function<void()> inspectThenClose = [&]
    {
        auto *box = qobject_cast<AboutBox *>(QApplication::activeModalWidget());
        if (!box || !box->isActiveWindow())
        {
            QTimer::singleShot(10, inspectThenClose);
            return;
        }
        Seen record;
        record.modal = box->isModal();
        record.ownedByForm = box->parentWidget() == &form;
        record.versionLine = box->findChild<QLabel *>("Label1")->text();
        // What a screen reader says of the box as it opens, beside its name.
        record.described =
            QAccessible::queryAccessibleInterface(box)->text(QAccessible::Description);
        record.focus =
            QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        // Offset between the box's centre and the form's, showing it opens centred on its owner.
        record.centreOffset = box->geometry().center() - form.geometry().center();
        seen << record;
        // Pressing Command1 closes the box and lets the About button's click return.
        QTest::mouseClick(button(*box, "Command1"), Qt::LeftButton);
    };

    for (int opening = 0; opening < 2; ++opening)
    {
        // Queued before the click because the click blocks inside the box's modal loop, where this
        // timer then fires.
        QTimer::singleShot(0, inspectThenClose);
        QTest::mouseClick(driver::about(form), Qt::LeftButton);
        // Closed means gone: the next opening builds it anew.
        QTRY_VERIFY(!form.findChild<AboutBox *>());
    }

    QCOMPARE(seen.size(), 2);
    for (const Seen &record : seen)
    {
        QVERIFY(record.modal);
        QVERIFY(record.ownedByForm);
        QCOMPARE(record.versionLine, QStringLiteral("Reravodidaroz v1.0.0"));
        // A screen reader's description of the box is its version line.
        QCOMPARE(record.described, record.versionLine);
        QCOMPARE(record.focus, QStringLiteral("Command3"));
        // Up to two pixels in all are allowed for rounding, e.g. an offset of (1,-1) passes and
        // (2,1) fails.
        QVERIFY2(
            record.centreOffset.manhattanLength() <= 2,
            qPrintable(
                QStringLiteral("%1,%2").arg(record.centreOffset.x()).arg(record.centreOffset.y())));
    }
    // Neither opening asked the system to open anything.
    QCOMPARE(journalOf(*journal_, u"open"), QStringList());
}

QTEST_MAIN(TestAboutBox)
#include "tst_about_box.moc"
