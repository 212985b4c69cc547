#include <QApplication>
#include <QRegularExpression>
#include <QTest>

#include "catalogue/game_entry.h"
#include "main_window_driver.h"
#include "message_box_catcher.h"
#include "qt/main_window.h"
#include "support/fake_system.h"

using namespace driver;

// Play in the Qt window, on the fake system: what the command is and when it starts is the
// core's, tested in the core's own tests; these check that real mouse buttons, double-clicks and
// keys reach it, and how the window shows what it says.
class TestPlayAction final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void leftPressStartsTheEmulator();
    void otherButtonsShowTheCommand_data();
    void otherButtonsShowTheCommand();
    void checkedBoxAndTypedOptionsReachTheCommand();
    void namesThatAreNoUtf8AreShownWithAStandIn();
    void namesWithLineBreaksStayOnOneLine();
    void doubleClickPlaysThatLine();
    void keyboardOnPlayStartsNothing();

private:
    std::unique_ptr<Journal> journal_;
    std::unique_ptr<FakeSystem> system_;
};

void TestPlayAction::init()
{
    journal_ = std::make_unique<Journal>();
    system_ = std::make_unique<FakeSystem>(*journal_);
    system_->folders[Folder];
}

void TestPlayAction::cleanup()
{
    QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
    system_.reset();
    journal_.reset();
}

void TestPlayAction::leftPressStartsTheEmulator()
{
    holdGames(*system_, {"Castle.sms", "Racer.gg"});
    MainWindow form(*system_, Folder);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));

    MessageBoxCatcher boxes;
    pressPlay(form);
    QCOMPARE(journalOf(*journal_, u"start"),
             QStringList{"ZELVO " + inFolder("Castle.sms") + " -joy in " + QText(Folder)});
    QCOMPARE(journalOf(*journal_, u"write").size(), 1);
    QCOMPARE(boxes.texts(), QStringList());
    QVERIFY(form.isVisible());
}

void TestPlayAction::otherButtonsShowTheCommand_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("right") << Qt::RightButton;
    QTest::newRow("middle") << Qt::MiddleButton;
}

void TestPlayAction::otherButtonsShowTheCommand()
{
    QFETCH(Qt::MouseButton, button);
    holdGames(*system_, {"Castle.sms"});
    MainWindow form(*system_, Folder);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));

    MessageBoxCatcher boxes;
    pressPlay(form, button);
    QTRY_COMPARE(boxes.seen().size(), 1);
    const MessageBoxCatcher::Seen box = boxes.seen().first();
    QCOMPARE(box.text, "ZELVO " + inFolder("Castle.sms") + " -joy");
    QCOMPARE(box.title, QStringLiteral("Reravodidaroz"));
    QCOMPARE(box.buttons, QStringList{"OK"});
    QCOMPARE(box.icon, QMessageBox::NoIcon);
    QVERIFY(box.modal);
    // Saved, and nothing started.
    QCOMPARE(journalOf(*journal_, u"write").size(), 1);
    QCOMPARE(journalOf(*journal_, u"start"), QStringList());
}

void TestPlayAction::checkedBoxAndTypedOptionsReachTheCommand()
{
    holdGames(*system_, {"Racer.gg"});
    MainWindow form(*system_, Folder);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));

    QTest::mouseClick(useOther(form), Qt::LeftButton);
    QVERIFY(useOther(form)->isChecked());
    retype(otherCommand(form), QStringLiteral("Joywedge \u00C9mu /a"));
    retype(options(form), QStringLiteral("  -fullscreen -joy "));
    pressPlay(form);

    QCOMPARE(journalOf(*journal_, u"write"),
             QStringList{"Options AltCmdCheck=\"1\" AltCmdText=\"Joywedge \u00C9mu /a\" "
                         "OptionsText=\"  -fullscreen -joy \""});
    QCOMPARE(journalOf(*journal_, u"start"),
             QStringList{"Joywedge \u00C9mu /a " + inFolder("Racer.gg") +
                         "   -fullscreen -joy  in " + QText(Folder)});
}

// Shown with a stand-in; that Play hands over the exact names is the core's, tested there.
void TestPlayAction::namesThatAreNoUtf8AreShownWithAStandIn()
{
    // As Linux lists names from old archives: each byte that is no UTF-8 a lone surrogate.
    const QString latin1 = "Caf" + QString(QChar(0xDCE9)) + " Racer.sms";
    const QString cp437 = "M" + QString(QChar(0xDC81)) + "nchen Rally.gg";
    const QString utf8 = QStringLiteral("\u00D6k\u00F6 Ski.gg");
    holdGames(*system_, {latin1, cp437, utf8});
    MainWindow form(*system_, Folder);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));

    // Listed, each lone surrogate shown as the replacement character; UTF-8 unchanged.
    const QString stand = QString(QChar(0xFFFD));
    QCOMPARE(shownLines(form),
             (QStringList{gameLine("Caf" + stand + " Racer.sms"),
                          gameLine("M" + stand + "nchen Rally.gg"), gameLine(utf8)}));
    QCOMPARE(form.statusPanel("Filename")->text(), "Caf" + stand + " Racer.sms");

    MessageBoxCatcher boxes;
    // Shown, the command reads as the list does.
    clickRow(form, 1);
    pressPlay(form, Qt::RightButton);
    QTRY_COMPARE(boxes.texts(),
                 QStringList{"ZELVO \"" + inFolder("M" + stand + "nchen Rally.gg") + "\" -joy"});
}

// Drawn on one line; that Play hands over the exact names is the core's, tested there.
void TestPlayAction::namesWithLineBreaksStayOnOneLine()
{
    holdGames(*system_,
              {"Two\nLines.sms", QString::fromUtf8("Next\u2028Line.gg"), "Tab\tand\rReturn.sms"});
    MainWindow form(*system_, Folder);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));

    const QAbstractItemModel *model = gameList(form)->model();
    QCOMPARE(model->rowCount(), 3);
    const QRegularExpression breaks(QStringLiteral("[\\x00-\\x1F\\x{2028}\\x{2029}]"));
    for (int row = 0; row < 3; ++row)
    {
        clickRow(form, row);
        const QString shown = model->index(row, 0).data(Qt::DisplayRole).toString();
        const QString status = form.statusPanel("Filename")->text();
        QVERIFY2(!shown.contains(breaks) && shown.contains(QChar(0xFFFD)), qPrintable(shown));
        QVERIFY2(!status.contains(breaks) && status.contains(QChar(0xFFFD)), qPrintable(status));
    }
}

void TestPlayAction::doubleClickPlaysThatLine()
{
    holdGames(*system_, {"Castle.sms", "Racer.gg"});
    MainWindow form(*system_, Folder);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));

    doubleClickRow(form, 1);
    QCOMPARE(form.statusPanel("Filename")->text(), QStringLiteral("Racer.gg"));
    QCOMPARE(form.statusPanel("CGB")->text(), QStringLiteral("GG"));
    QCOMPARE(journalOf(*journal_, u"start"),
             QStringList{"ZELVO " + inFolder("Racer.gg") + " -joy in " + QText(Folder)});
}

void TestPlayAction::keyboardOnPlayStartsNothing()
{
    holdGames(*system_, {"Castle.sms"});
    MainWindow form(*system_, Folder);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    journal_->clear();

    QTest::keyClick(gameList(form), Qt::Key_Return);
    play(form)->setFocus();
    QTest::keyClick(play(form), Qt::Key_Space);
    QTest::keyClick(play(form), Qt::Key_Return);
    QTest::keyClick(play(form), Qt::Key_Enter);
    // Nothing saved, nothing started: the keys reached no Play at all.
    QCOMPARE(journal_->entries(), std::vector<std::u16string>());
}

QTEST_MAIN(TestPlayAction)
#include "tst_play_action.moc"
