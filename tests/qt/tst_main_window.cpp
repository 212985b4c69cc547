#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTest>

#include "catalogue/game_entry.h"
#include "main_window_driver.h"
#include "qt/main_window.h"
#include "qt/twips.h"
#include "qt_test_folder.h"
#include "qt_test_settings.h"

using namespace driver;

// The window as Qt makes it: the core's behaviour is tested in the core's own tests; these check
// what the toolkit adds, real mouse buttons and keys, focus, drawing and screen-reader names, and
// that the controls show what the core has them show.
class TestMainWindow final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void typicalStart();
    void emptyFolderShowsPlaceholder();
    void selectionUpdatesStatusBar();
    void rightClickRefreshesWithoutSelecting();
    void controlsSitWhereTheyBelong_data();
    void controlsSitWhereTheyBelong();
    void windowIsFixedWithoutMinimizeOrMaximize();
    void fontsAndListPitch();
    void tabOrderAndNoDefaultButton();
    void screenReaderHearsWhatTheWindowShows();
    void screenReaderHearsTheStartTexts();
    void screenReaderMeetsAWindow();

private:
    std::unique_ptr<QtTestSettings> settings_;
};

void TestMainWindow::init()
{
    settings_ = std::make_unique<QtTestSettings>();
    QVERIFY(settings_->isValid());
}

void TestMainWindow::cleanup()
{
    QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
    settings_.reset();
}

void TestMainWindow::typicalStart()
{
    QtTestFolder folder;
    QVERIFY(folder.addFile("Racer.gg"));
    QVERIFY(folder.addFile("Castle.sms"));
    QVERIFY(folder.addFile("Puzzle.SMS"));
    QVERIFY(folder.addFile("readme.txt"));

    MainWindow form(U16(folder.path()));
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));

    QCOMPARE(form.windowTitle(), QStringLiteral("dudavav's Reravodidaroz"));
    QCOMPARE(form.windowIcon().availableSizes(), QList<QSize>{QSize(32, 32)});
    const QPoint offCentre =
        form.frameGeometry().center() - form.screen()->availableGeometry().center();
    // Within the few pixels a window frame adds before the desktop has drawn it.
    QVERIFY(offCentre.manhattanLength() <= 4);
    QCOMPARE(shownLines(form),
             (QStringList{gameLine("Castle.sms"), gameLine("Puzzle.SMS"), gameLine("Racer.gg")}));
    QCOMPARE(frameCaption(form), QStringLiteral("Games [3]"));
    QCOMPARE(selectedLine(form), gameLine("Castle.sms"));
    QCOMPARE(form.statusPanel("Filename")->text(), QStringLiteral("Castle.sms"));
    QCOMPARE(form.statusPanel("CGB")->text(), QStringLiteral("SMS"));
    QCOMPARE(useOther(form)->checkState(), Qt::Unchecked);
    QCOMPARE(otherCommand(form)->text(), QStringLiteral("Joywedge Zelvo /a"));
    QCOMPARE(options(form)->text(), QStringLiteral("-joy"));
    QCOMPARE(QApplication::focusWidget(), gameList(form));

    // The focus is in the list from the start, so the arrow keys work at once.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    QCOMPARE(form.statusPanel("Filename")->text(), QStringLiteral("Racer.gg"));
    QCOMPARE(form.statusPanel("CGB")->text(), QStringLiteral("GG"));
}

void TestMainWindow::emptyFolderShowsPlaceholder()
{
    QtTestFolder folder;
    QVERIFY(folder.addFile("notes.txt"));
    MainWindow form(U16(folder.path()));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    QCOMPARE(shownLines(form), QStringList{noGamesLine()});
    QCOMPARE(selectedLine(form), QString());
    QCOMPARE(frameCaption(form), QStringLiteral("Games"));
    QCOMPARE(form.statusPanel("Filename")->text(), QStringLiteral("Filename..."));
    QCOMPARE(form.statusPanel("CGB")->text(), QStringLiteral("CGB"));
}

void TestMainWindow::selectionUpdatesStatusBar()
{
    QtTestFolder folder;
    QVERIFY(folder.addFile("Castle.sms"));
    QVERIFY(folder.addFile("Racer.gg"));
    QVERIFY(folder.addFile("Zed.gg"));
    MainWindow form(U16(folder.path()));
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));

    clickRow(form, 1);
    QCOMPARE(form.statusPanel("Filename")->text(), QStringLiteral("Racer.gg"));
    QCOMPARE(form.statusPanel("CGB")->text(), QStringLiteral("GG"));

    QTest::keyClick(gameList(form), Qt::Key_Up);
    QCOMPARE(form.statusPanel("Filename")->text(), QStringLiteral("Castle.sms"));
    QCOMPARE(form.statusPanel("CGB")->text(), QStringLiteral("SMS"));

    QTest::keyClick(gameList(form), Qt::Key_Down);
    QTest::keyClick(gameList(form), Qt::Key_Down);
    QCOMPARE(form.statusPanel("Filename")->text(), QStringLiteral("Zed.gg"));
}

void TestMainWindow::rightClickRefreshesWithoutSelecting()
{
    QtTestFolder folder;
    QVERIFY(folder.addFile("Castle.sms"));
    QVERIFY(folder.addFile("Racer.gg"));
    QVERIFY(folder.addFile("Zed.gg"));
    MainWindow form(U16(folder.path()));
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(form.statusPanel("Filename")->text(), QStringLiteral("Castle.sms"));

    QVERIFY(folder.remove("Castle.sms"));
    QVERIFY(folder.addFile("Added.sms"));
    clickRow(form, 2, Qt::RightButton);

    QCOMPARE(shownLines(form),
             (QStringList{gameLine("Added.sms"), gameLine("Racer.gg"), gameLine("Zed.gg")}));
    QCOMPARE(selectedLine(form), QString());
    QCOMPARE(frameCaption(form), QStringLiteral("Games [3]"));
    // Still the game selected before: the right-clicked line was not picked.
    QCOMPARE(form.statusPanel("Filename")->text(), QStringLiteral("Castle.sms"));
    QCOMPARE(form.statusPanel("CGB")->text(), QStringLiteral("SMS"));

    clickRow(form, 1, Qt::MiddleButton);
    QCOMPARE(shownLines(form).size(), 3);
    clickRow(form, 2);
    QCOMPARE(form.statusPanel("Filename")->text(), QStringLiteral("Zed.gg"));
}

void TestMainWindow::controlsSitWhereTheyBelong_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parentName");
    QTest::addColumn<QRect>("twips");
    QTest::addColumn<QString>("text");

    QTest::newRow("games frame") << "Frame1"
                                 << "MainForm" << QRect(120, 120, 4212, 4092) << "";
    QTest::newRow("game list") << "List1"
                               << "Frame1" << QRect(120, 240, 3972, 3312) << "";
    QTest::newRow("options") << "OptionsText"
                             << "Frame1" << QRect(120, 3720, 3972, 252) << "";
    QTest::newRow("use other") << "AltCmdCheck"
                               << "MainForm" << QRect(120, 4200, 1212, 252) << "Use other:";
    QTest::newRow("other command") << "AltCmdText"
                                   << "MainForm" << QRect(120, 4440, 2412, 252) << "";
    QTest::newRow("about") << "Command1"
                           << "MainForm" << QRect(2640, 4320, 372, 372) << "?";
    QTest::newRow("play") << "Command2"
                          << "MainForm" << QRect(3120, 4320, 1212, 372) << "Play";
}

void TestMainWindow::controlsSitWhereTheyBelong()
{
    QFETCH(QString, name);
    QFETCH(QString, parentName);
    QFETCH(QRect, twips);
    QFETCH(QString, text);

    QtTestFolder folder;
    MainWindow form(U16(folder.path()));
    auto *widget = form.findChild<QWidget *>(name);
    QVERIFY(widget);
    QCOMPARE(widget->parentWidget()->objectName(), parentName);
    QCOMPARE(widget->geometry(),
             PxRect(TwipsRect{twips.x(), twips.y(), twips.width(), twips.height()}));
    if (auto *button = qobject_cast<QAbstractButton *>(widget))
        QCOMPARE(button->text(), text);
}

void TestMainWindow::windowIsFixedWithoutMinimizeOrMaximize()
{
    QtTestFolder folder;
    MainWindow form(U16(folder.path()));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    QCOMPARE(form.size(), QSize(Px(4452), Px(5064)));
    QCOMPARE(form.minimumSize(), form.maximumSize());
    const Qt::WindowFlags flags = form.windowFlags();
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(flags & Qt::WindowSystemMenuHint);

    auto *bar = form.findChild<QStatusBar *>("StatusBar1");
    QVERIFY(bar);
    QCOMPARE(bar->height(), Px(252));
    QCOMPARE(bar->geometry().bottom(), form.height() - 1);
    QCOMPARE(form.statusPanel("CGB")->width(), Px(502));
    QVERIFY(form.statusPanel("Filename")->geometry().right() <
            form.statusPanel("CGB")->geometry().left());
}

void TestMainWindow::fontsAndListPitch()
{
    QtTestFolder folder;
    MainWindow form(U16(folder.path()));

    // The list's columns line up: in its own font, sixteen i take the room of sixteen W.
    const QFont list = gameList(form)->font();
    QCOMPARE(list.pointSizeF(), 9.6);
    const QFontMetricsF listMetrics(list);
    QCOMPARE(listMetrics.horizontalAdvance(QString(16, u'i')),
             listMetrics.horizontalAdvance(QString(16, u'W')));
    QCOMPARE(listMetrics.horizontalAdvance(QString(16, u'.')),
             listMetrics.horizontalAdvance(QString(16, u'M')));
    // Courier where it is installed, else the face the font system itself puts in its place,
    // asked directly, when that one draws fixed-pitch.
    QFont courier(QStringLiteral("Courier"));
    courier.setPointSizeF(9.6);
    const QFontMetricsF courierMetrics(courier);
    if (courierMetrics.horizontalAdvance(u'i') == courierMetrics.horizontalAdvance(u'W'))
        QCOMPARE(QFontInfo(list).family(), QFontInfo(courier).family());

    QCOMPARE(form.font().pointSizeF(), 7.8);
    // Faces that are not installed are asked for by an installed family, once resolved.
    QVERIFY(QFontDatabase::hasFamily(form.font().family()));
    QVERIFY(QFontDatabase::hasFamily(list.family()));
    QCOMPARE(form.findChild<QLineEdit *>("OptionsText")->font().pointSizeF(), 7.2);
    QCOMPARE(form.findChild<QLineEdit *>("AltCmdText")->font().pointSizeF(), 7.2);
    for (const char *name : {"Command1", "Command2"})
    {
        const QFont font = form.findChild<QPushButton *>(name)->font();
        QCOMPARE(font.pointSizeF(), 10.2);
        QVERIFY(font.bold());
    }
    QVERIFY(!form.findChild<QCheckBox *>("AltCmdCheck")->font().bold());
}

void TestMainWindow::tabOrderAndNoDefaultButton()
{
    QtTestFolder folder;
    QVERIFY(folder.addFile("Castle.sms"));
    MainWindow form(U16(folder.path()));
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));

    const QStringList expected = {"List1",    "Command2",    "AltCmdCheck", "AltCmdText",
                                  "Command1", "OptionsText", "List1"};
    QStringList visited;
    visited << QApplication::focusWidget()->objectName();
    for (int i = 1; i < expected.size(); ++i)
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, expected);

    for (QPushButton *button : form.findChildren<QPushButton *>())
    {
        QVERIFY(!button->isDefault());
        QVERIFY(!button->autoDefault());
    }
    QCOMPARE(form.findChild<QGroupBox *>("Frame1")->focusPolicy(), Qt::NoFocus);
}

namespace
{

// What a screen reader reads as a control's name.
QString heard(QWidget *widget)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name) : QStringLiteral("(no interface)");
}

}  // namespace

void TestMainWindow::screenReaderHearsWhatTheWindowShows()
{
    QtTestFolder folder;
    for (const char *name : {"Castle.sms", "Racer.gg", "Sonic The Hedgehog.sms", "Zed.gg", "Ax.gg"})
        QVERIFY(folder.addFile(name));
    MainWindow form(U16(folder.path()));
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));

    // Where the control shows its own text, that text is what is heard.
    QCOMPARE(heard(form.findChild<QWidget *>("Frame1")), QStringLiteral("Games [5]"));
    QCOMPARE(heard(form.statusPanel("Filename")), QStringLiteral("Ax.gg"));
    QCOMPARE(heard(form.statusPanel("CGB")), QStringLiteral("GG"));
    QCOMPARE(heard(useOther(form)), QStringLiteral("Use other:"));
    QCOMPARE(heard(play(form)), QStringLiteral("Play"));
    // Where it shows none, a name says what it is: the list is heard by its frame's caption.
    QCOMPARE(heard(gameList(form)), QStringLiteral("Games [5]"));
    QCOMPARE(heard(options(form)), QStringLiteral("Emulator options"));
    QCOMPARE(heard(otherCommand(form)), QStringLiteral("Other command"));
    QCOMPARE(heard(about(form)), QStringLiteral("About"));
    // A game is heard by the name the list shows, without the padding and the file name.
    QCOMPARE(gameList(form)->model()->index(3, 0).data(Qt::AccessibleTextRole).toString(),
             QStringLiteral("Sonic The Hedgehog"));

    // The status bar is heard as it changes.
    clickRow(form, 3);
    QCOMPARE(heard(form.statusPanel("Filename")), QStringLiteral("Sonic The Hedgehog.sms"));
    QCOMPARE(heard(form.statusPanel("CGB")), QStringLiteral("SMS"));

    // A right-click rescan changes neither the caption nor the status bar.
    QVERIFY(folder.remove("Zed.gg"));
    clickRow(form, 0, Qt::RightButton);
    QCOMPARE(shownLines(form).size(), 4);
    QCOMPARE(heard(form.findChild<QWidget *>("Frame1")), QStringLiteral("Games [5]"));
    QCOMPARE(heard(form.statusPanel("Filename")), QStringLiteral("Sonic The Hedgehog.sms"));
}

void TestMainWindow::screenReaderHearsTheStartTexts()
{
    QtTestFolder folder;
    MainWindow form(U16(folder.path()));
    QCOMPARE(heard(form.findChild<QWidget *>("Frame1")), QStringLiteral("Games"));
    QCOMPARE(heard(gameList(form)), QStringLiteral("Games"));
    QCOMPARE(heard(form.statusPanel("Filename")), QStringLiteral("Filename..."));
    QCOMPARE(heard(form.statusPanel("CGB")), QStringLiteral("CGB"));
}

void TestMainWindow::screenReaderMeetsAWindow()
{
    QtTestFolder folder;
    MainWindow form(U16(folder.path()));
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));

    // A window (a frame, on the accessibility bus) named by its caption, as a screen reader
    // announces it when it opens or comes back to the front.
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(&form);
    QVERIFY(window);
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("dudavav's Reravodidaroz"));
    QVERIFY(window->state().active);
    QVERIFY(window->indexOfChild(
                QAccessible::queryAccessibleInterface(form.findChild<QWidget *>("Frame1"))) >= 0);
    // Its controls keep their own roles.
    QCOMPARE(QAccessible::queryAccessibleInterface(gameList(form))->role(), QAccessible::List);
    QCOMPARE(QAccessible::queryAccessibleInterface(play(form))->role(), QAccessible::Button);
}

QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
