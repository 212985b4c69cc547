/*
 * Qt Test cases that drive the launcher's main window on a fake system, to check that the "use
 * other" check box and the two text boxes show stored values and hand them back unchanged. init
 * gives each test a fresh Journal and a FakeSystem built on it, holding one game. A test sets
 * system_->stored before building the window, shows it and waits for it to be active, then drives
 * its controls through the driver helpers. It then right-presses Play, which saves and shows the
 * command in a box caught by MessageBoxCatcher. Once that box is seen, the test reads the stored
 * values back.
 */
#include <QApplication>
#include <QTest>

#include "launcher/launcher_settings.h"
#include "main_window_driver.h"
#include "message_box_catcher.h"
#include "qt/main_window.h"
#include "support/fake_system.h"

using namespace driver;

// The three options through the Qt window's controls, on the fake system: which values are read
// and written is the core's, tested there; these check what the check box and the text boxes
// do with them.
class TestLauncherSettings final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void storedCheckValueShowsAndIsWrittenBack_data();
    void storedCheckValueShowsAndIsWrittenBack();
    void greyedBoxTurnsTwoStateOnceClicked();
    void typedTextsAreWrittenExactly_data();
    void typedTextsAreWrittenExactly();
    void editsWithoutPlayAreNotSaved();
    void storedValuesSurviveTheTextBoxes_data();
    void storedValuesSurviveTheTextBoxes();

private:
    std::unique_ptr<Journal> journal_;
    std::unique_ptr<FakeSystem> system_;
};

void TestLauncherSettings::init()
{
    journal_ = std::make_unique<Journal>();
    system_ = std::make_unique<FakeSystem>(*journal_);
    // One game is held so the list has a current line for Play to act on.
    holdGames(*system_, {"Castle.sms"});
}

void TestLauncherSettings::cleanup()
{
    // Retries until every window, the caught message box included, has gone before the fakes it
    // may still use are dropped.
    QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
    // system_ holds a reference to *journal_, so it must go first.
    system_.reset();
    journal_.reset();
}

void TestLauncherSettings::storedCheckValueShowsAndIsWrittenBack_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<Qt::CheckState>("shown");
    QTest::newRow("0 is clear") << "0" << Qt::Unchecked;
    QTest::newRow("1 is checked") << "1" << Qt::Checked;
    QTest::newRow("2 is greyed") << "2" << Qt::PartiallyChecked;
}

void TestLauncherSettings::storedCheckValueShowsAndIsWrittenBack()
{
    QFETCH(QString, stored);
    QFETCH(Qt::CheckState, shown);

    // Set before MainWindow is built, because the window takes its starting state from the stored
    // values when it is constructed.
    system_->stored[u"AltCmdCheck"] = U16(stored);
    MainWindow form(*system_, Folder);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(useOther(form)->checkState(), shown);

    MessageBoxCatcher boxes;
    // A right press saves and shows the command instead of starting it, so the stored values can
    // be checked without a launch.
    pressPlay(form, Qt::RightButton);
    QTRY_COMPARE(boxes.seen().size(), 1);
    // A round trip, so "2" must come back as "2" and not be folded to 0 or 1.
    QCOMPARE(QText(system_->stored[u"AltCmdCheck"]), stored);
}

void TestLauncherSettings::greyedBoxTurnsTwoStateOnceClicked()
{
    system_->stored = {{u"AltCmdCheck", u"2"}};
    MainWindow form(*system_, Folder);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCheckBox *box = useOther(form);
    QCOMPARE(box->checkState(), Qt::PartiallyChecked);

    QList<Qt::CheckState> states;
    for (int i = 0; i < 3; ++i)
    {
        QTest::mouseClick(box, Qt::LeftButton);
        states << box->checkState();
    }
    // From greyed, the first click gives Checked and later clicks only toggle between Unchecked
    // and Checked, never back to greyed.
    QCOMPARE(states, (QList<Qt::CheckState>{Qt::Checked, Qt::Unchecked, Qt::Checked}));
}

void TestLauncherSettings::typedTextsAreWrittenExactly_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("options");
    // Leading and trailing blanks must reach storage untrimmed.
    QTest::newRow("blanks at both ends") << "  cmd  "
                                         << " -joy ";
    QTest::newRow("beyond ASCII") << QStringLiteral("\u00C9mulateur \u65E5\u672C")
                                  << QStringLiteral("\u00DF -x");
}

void TestLauncherSettings::typedTextsAreWrittenExactly()
{
    QFETCH(QString, command);
    QFETCH(QString, options);

    MainWindow form(*system_, Folder);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    retype(otherCommand(form), command);
    retype(driver::options(form), options);

    MessageBoxCatcher boxes;
    pressPlay(form, Qt::RightButton);
    QTRY_COMPARE(boxes.seen().size(), 1);
    QCOMPARE(QText(system_->stored[u"AltCmdText"]), command);
    QCOMPARE(QText(system_->stored[u"OptionsText"]), options);
}

void TestLauncherSettings::editsWithoutPlayAreNotSaved()
{
    {
        MainWindow form(*system_, Folder);
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        retype(options(form), "-edited");
        QTest::mouseClick(useOther(form), Qt::LeftButton);
        form.close();
    }
    QCOMPARE(journalOf(*journal_, u"write"), QStringList());
}

void TestLauncherSettings::storedValuesSurviveTheTextBoxes_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("options");
    // Longer than a line edit takes by default (32,767 characters).
    QTest::newRow("long") << "Joywedge " + QString(40000, 'c') << QString(100000, 'o');
    // A text's first character is no byte order mark to be taken away.
    QTest::newRow("a byte order mark first")
        << QString(QChar(0xFEFF)) + "Joywedge" << QString(QChar(0xFEFF)) + "-joy";
}

void TestLauncherSettings::storedValuesSurviveTheTextBoxes()
{
    QFETCH(QString, command);
    QFETCH(QString, options);
    // Assigning replaces the whole stored map, leaving only these two entries.
    system_->stored = {{u"AltCmdText", U16(command)}, {u"OptionsText", U16(options)}};
    MainWindow form(*system_, Folder);
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // The full 40,040 characters must show, so the box's default 32,767 limit must have been
    // raised.
    QCOMPARE(otherCommand(form)->text(), command);
    QCOMPARE(driver::options(form)->text(), options);

    MessageBoxCatcher boxes;
    pressPlay(form, Qt::RightButton);
    QTRY_COMPARE(boxes.seen().size(), 1);
    QVERIFY(system_->stored[u"AltCmdText"] == U16(command));
    QVERIFY(system_->stored[u"OptionsText"] == U16(options));
}

QTEST_MAIN(TestLauncherSettings)
#include "tst_launcher_settings.moc"
