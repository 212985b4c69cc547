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
#include <QScopeGuard>
#include <QScreen>
#include <QStatusBar>
#include <QTest>

#include "catalogue/game_entry.h"
#include "main_window_driver.h"
#include "qt/main_window.h"
#include "support/fake_system.h"
#include "tables/window_layouts.h"

using namespace driver;

// The window as Qt makes it, on the fake system: the core's behaviour is tested in the core's own
// tests; these check what the toolkit adds, real mouse buttons and keys, focus, geometry,
// drawing and screen-reader names, and that the controls show what the core has them show.
class TestMainWindow final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void typicalStart();
    void selectionUpdatesStatusBar();
    void rightClickRefreshesWithoutSelecting();
    void typingFindsAGameByItsLetters();
    void controlsSitWhereTheyBelong_data();
    void controlsSitWhereTheyBelong();
    void windowIsFixedWithoutMinimizeOrMaximize();
    void fontsAndListPitch();
    void tabOrderAndNoDefaultButton();
    void screenReaderHearsWhatTheWindowShows();
    void screenReaderHearsTheStartTexts();
    void screenReaderHearsTheCurrentGameOnEnteringTheList();
    void screenReaderMeetsAWindow();

private:
    std::unique_ptr<Journal> journal_;
    std::unique_ptr<FakeSystem> system_;
};

void TestMainWindow::init()
{
    journal_ = std::make_unique<Journal>();
    system_ = std::make_unique<FakeSystem>(*journal_);
    system_->folders[Folder];
}

void TestMainWindow::cleanup()
{
    QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
    system_.reset();
    journal_.reset();
}

void TestMainWindow::typicalStart()
{
    holdGames(*system_, {"Racer.gg", "Castle.sms", "Puzzle.SMS"});
    system_->stored = {{u"AltCmdCheck", u"1"}, {u"AltCmdText", u"Mine /x"}, {u"OptionsText", u""}};
    MainWindow form(*system_, Folder);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));

    QCOMPARE(form.windowTitle(), QText(MainWindowLayout.caption));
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
    QCOMPARE(useOther(form)->checkState(), Qt::Checked);
    QCOMPARE(otherCommand(form)->text(), QStringLiteral("Mine /x"));
    QCOMPARE(options(form)->text(), QString());
    QCOMPARE(QApplication::focusWidget(), gameList(form));

    // The focus is in the list from the start, so the arrow keys work at once.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    QCOMPARE(form.statusPanel("Filename")->text(), QStringLiteral("Racer.gg"));
    QCOMPARE(form.statusPanel("CGB")->text(), QStringLiteral("GG"));
}

void TestMainWindow::selectionUpdatesStatusBar()
{
    holdGames(*system_, {"Castle.sms", "Racer.gg", "Zed.gg"});
    MainWindow form(*system_, Folder);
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
    // A name too long for the panel is shown shortened; its tooltip gives it whole.
    QCOMPARE(form.statusPanel("Filename")->toolTip(), QStringLiteral("Zed.gg"));
}

void TestMainWindow::typingFindsAGameByItsLetters()
{
    holdGames(*system_, {"Castle Quest.sms", QStringLiteral(u"\u00C9clair.sms"), "Game 2.sms",
                         "Racer.gg", "Rally.gg"});
    MainWindow form(*system_, Folder);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(QApplication::focusWidget(), gameList(form));

    // Letters typed quickly one after another narrow the search, case aside.
    QTest::keyClicks(gameList(form), QStringLiteral("ral"));
    QCOMPARE(form.statusPanel("Filename")->text(), QStringLiteral("Rally.gg"));
    // After a pause, a letter typed without its accent finds the name that has it.
    QTest::keyClicks(gameList(form), QStringLiteral("e"), Qt::NoModifier,
                     QApplication::keyboardInputInterval() + 100);
    QCOMPARE(form.statusPanel("Filename")->text(), QStringLiteral(u"\u00C9clair.sms"));
    // A letter that starts no name leaves the selection where it was.
    QTest::keyClicks(gameList(form), QStringLiteral("q"), Qt::NoModifier,
                     QApplication::keyboardInputInterval() + 100);
    QCOMPARE(form.statusPanel("Filename")->text(), QStringLiteral(u"\u00C9clair.sms"));

    // Every other search of the list's lines stays the toolkit's own.
    const QAbstractItemModel *lines = gameList(form)->model();
    const QModelIndex top = lines->index(0, 0);
    const Qt::MatchFlags typed = Qt::MatchStartsWith | Qt::MatchWrap;
    QCOMPARE(lines->match(top, Qt::DisplayRole, "e", 1, typed).value(0).row(), 1);
    QVERIFY(lines->match(top, Qt::DisplayRole, "e", 1, typed | Qt::MatchCaseSensitive).isEmpty());
    QVERIFY(lines->match(top, Qt::DisplayRole, "Eclair", 1, Qt::MatchFixedString).isEmpty());
    QVERIFY(lines->match(top, Qt::ToolTipRole, "e", 1, typed).isEmpty());
    QCOMPARE(lines->match(top, Qt::DisplayRole, "r", 2, typed).size(), 2);
    QVERIFY(lines->match(QModelIndex(), Qt::DisplayRole, "r", 1, typed).isEmpty());
}

void TestMainWindow::rightClickRefreshesWithoutSelecting()
{
    holdGames(*system_, {"Castle.sms", "Racer.gg", "Zed.gg"});
    MainWindow form(*system_, Folder);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(form.statusPanel("Filename")->text(), QStringLiteral("Castle.sms"));

    system_->folders[Folder] = {u"Added.sms", u"Racer.gg", u"Zed.gg"};
    clickRow(form, 2, Qt::RightButton);
    QCOMPARE(journalOf(*journal_, u"list").size(), 2);

    QCOMPARE(shownLines(form),
             (QStringList{gameLine("Added.sms"), gameLine("Racer.gg"), gameLine("Zed.gg")}));
    QCOMPARE(selectedLine(form), QString());
    QCOMPARE(frameCaption(form), QStringLiteral("Games [3]"));
    // Still the game selected before: the right-clicked line was not picked.
    QCOMPARE(form.statusPanel("Filename")->text(), QStringLiteral("Castle.sms"));
    QCOMPARE(form.statusPanel("CGB")->text(), QStringLiteral("SMS"));

    clickRow(form, 1, Qt::MiddleButton);
    QCOMPARE(journalOf(*journal_, u"list").size(), 2);
    clickRow(form, 2);
    QCOMPARE(form.statusPanel("Filename")->text(), QStringLiteral("Zed.gg"));
}

void TestMainWindow::controlsSitWhereTheyBelong_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parentName");
    QTest::addColumn<QRect>("pixels");
    QTest::addColumn<qreal>("points");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QString>("text");
    for (const LayoutRow &row : MainWindowControls)
        QTest::newRow(row.name) << row.name << row.parent
                                << QRect(row.leftPx, row.topPx, row.widthPx, row.heightPx)
                                << row.points << row.bold << QText(row.text);
}

void TestMainWindow::controlsSitWhereTheyBelong()
{
    QFETCH(QString, name);
    QFETCH(QString, parentName);
    QFETCH(QRect, pixels);
    QFETCH(qreal, points);
    QFETCH(bool, bold);
    QFETCH(QString, text);

    MainWindow form(*system_, Folder);
    auto *widget = form.findChild<QWidget *>(name);
    QVERIFY(widget);
    QCOMPARE(widget->parentWidget()->objectName(), parentName);
    QCOMPARE(QRect(widget->mapTo(&form, QPoint(0, 0)), widget->size()), shownPlace(widget, pixels));
    QCOMPARE(widget->font().pointSizeF(), points);
    QCOMPARE(widget->font().bold(), bold);
    if (auto *button = qobject_cast<QAbstractButton *>(widget))
        QCOMPARE(button->text(), text);
    if (auto *frame = qobject_cast<QGroupBox *>(widget))
        QCOMPARE(frame->title(), text);
}

void TestMainWindow::windowIsFixedWithoutMinimizeOrMaximize()
{
    MainWindow form(*system_, Folder);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    QCOMPARE(form.objectName(), QString(MainWindowLayout.name));
    // The status bar alone may be higher than its place, where its letters need it; the window
    // grows with it, and everything above keeps its place.
    auto *bar = form.findChild<QStatusBar *>("StatusBar1");
    QVERIFY(bar);
    QCOMPARE(bar->y(), MainWindowLayout.clientHeightPx - StatusBarHeightPx);
    QVERIFY(bar->height() >= StatusBarHeightPx);
    QCOMPARE(form.size(),
             QSize(MainWindowLayout.clientWidthPx,
                   MainWindowLayout.clientHeightPx - StatusBarHeightPx + bar->height()));
    QCOMPARE(form.minimumSize(), form.maximumSize());
    const Qt::WindowFlags flags = form.windowFlags();
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(flags & Qt::WindowSystemMenuHint);

    QCOMPARE(bar->geometry().bottom(), form.height() - 1);
    QCOMPARE(form.statusPanel("CGB")->width(), SystemPanelWidthPx);
    QVERIFY(form.statusPanel("Filename")->geometry().right() <
            form.statusPanel("CGB")->geometry().left());
}

void TestMainWindow::fontsAndListPitch()
{
    MainWindow form(*system_, Folder);

    // The list's columns line up: in its own font, sixteen i take the room of sixteen W.
    const QFont list = gameList(form)->font();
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
}

void TestMainWindow::tabOrderAndNoDefaultButton()
{
    holdGames(*system_, {"Castle.sms"});
    MainWindow form(*system_, Folder);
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
    holdGames(*system_, {"Castle.sms", "Racer.gg", "Sonic The Hedgehog.sms", "Zed.gg", "Ax.gg"});
    MainWindow form(*system_, Folder);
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
    system_->folders[Folder] = {u"Castle.sms", u"Racer.gg", u"Sonic The Hedgehog.sms", u"Ax.gg"};
    clickRow(form, 0, Qt::RightButton);
    QCOMPARE(shownLines(form).size(), 4);
    QCOMPARE(heard(form.findChild<QWidget *>("Frame1")), QStringLiteral("Games [5]"));
    QCOMPARE(heard(form.statusPanel("Filename")), QStringLiteral("Sonic The Hedgehog.sms"));
}

namespace
{

// What the window tells a screen reader of the focus: the object and, for a line of the list,
// which child.
struct FocusNews
{
    QObject *object;
    int child;
};
std::vector<FocusNews> focusNews;

void recordFocusNews(QAccessibleEvent *event)
{
    if (event->type() == QAccessible::Focus)
        focusNews.push_back({event->object(), event->child()});
}

}  // namespace

void TestMainWindow::screenReaderHearsTheCurrentGameOnEnteringTheList()
{
    // Only a platform with an accessibility backend passes news on: on the offscreen one, the
    // toolkit drops it before any handler sees it. The X11 run of this test has one.
    if (qEnvironmentVariableIsSet("NEEDS_ACCESSIBILITY"))
        QTRY_VERIFY2_WITH_TIMEOUT(QAccessible::isActive(), "no accessibility backend came up",
                                  10000);
    if (!QAccessible::isActive())
    {
        QSKIP(
            "this platform has no accessibility backend; run on X11 (main_window_focus_news-x11)");
    }
    holdGames(*system_, {"Castle Quest.sms", "Racer.gg", "Zed.gg"});
    focusNews.clear();
    QAccessible::installUpdateHandler(recordFocusNews);
    const auto uninstall = qScopeGuard([] { QAccessible::installUpdateHandler(nullptr); });
    MainWindow form(*system_, Folder);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QListView *list = gameList(form);
    QAccessibleInterface *listFace = QAccessible::queryAccessibleInterface(list);

    // What the reader is told last of the focus: the line it then speaks, where that is a line
    // of the list.
    const auto spokenOnFocus = [&]() -> QString
    {
        if (focusNews.empty())
            return QStringLiteral("(nothing)");
        const FocusNews &last = focusNews.back();
        if (last.object != list)
            return QStringLiteral("(another control)");
        if (last.child < 0)
            return QStringLiteral("(the list, no line)");
        return listFace->child(last.child)->text(QAccessible::Name);
    };

    // At start, the list holds the focus with its first game current.
    QTRY_COMPARE(spokenOnFocus(), QStringLiteral("Castle Quest"));

    // Away with Tab, a line chosen meanwhile, and back with Shift+Tab.
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Tab);
    QVERIFY(!list->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    QVERIFY(list->hasFocus());
    QTRY_COMPARE(spokenOnFocus(), QStringLiteral("Racer"));

    // The focus passing through the list to another control, before the list's news is told:
    // no line of the list is told after the other control's news.
    play(form)->setFocus();
    list->setFocus();
    useOther(form)->setFocus();
    QCoreApplication::processEvents();
    QCOMPARE(spokenOnFocus(), QStringLiteral("(another control)"));
}

void TestMainWindow::screenReaderHearsTheStartTexts()
{
    MainWindow form(*system_, Folder);
    QCOMPARE(heard(form.findChild<QWidget *>("Frame1")), QStringLiteral("Games"));
    QCOMPARE(heard(gameList(form)), QStringLiteral("Games"));
    QCOMPARE(heard(form.statusPanel("Filename")), QStringLiteral("Filename..."));
    QCOMPARE(heard(form.statusPanel("CGB")), QStringLiteral("CGB"));
}

void TestMainWindow::screenReaderMeetsAWindow()
{
    MainWindow form(*system_, Folder);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));

    // A window (a frame, on the accessibility bus) named by its caption, as a screen reader
    // announces it when it opens or comes back to the front.
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(&form);
    QVERIFY(window);
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), QText(MainWindowLayout.caption));
    QVERIFY(window->state().active);
    QVERIFY(window->indexOfChild(
                QAccessible::queryAccessibleInterface(form.findChild<QWidget *>("Frame1"))) >= 0);
    // Its controls keep their own roles.
    QCOMPARE(QAccessible::queryAccessibleInterface(gameList(form))->role(), QAccessible::List);
    QCOMPARE(QAccessible::queryAccessibleInterface(play(form))->role(), QAccessible::Button);
    // Play, which Enter and Space leave alone, says that a press acts on it.
    QCOMPARE(QAccessible::queryAccessibleInterface(play(form))->text(QAccessible::Description),
             QStringLiteral("Acts on a mouse button press, not on Enter or Space"));
}

QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
