#include <QApplication>
#include <QDir>
#include <QRegularExpression>
#include <QTest>

#include "catalogue/game_entry.h"
#include "main_window_driver.h"
#include "message_box_catcher.h"
#include "qt/main_window.h"
#include "qt_test_folder.h"
#include "qt_test_settings.h"
#include "recordings.h"

using namespace driver;

namespace
{

QString pathIn(const QtTestFolder &folder, const QString &name)
{
    return folder.path() + QDir::separator() + name;
}

}  // namespace

// Play in the Qt window: what the command is and what starts is the core's, tested in the core's
// own tests; these check that real mouse buttons, double-clicks and keys reach it, and how the
// window shows what it says.
class TestPlayAction final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void leftPressStartsTheEmulator();
    void otherButtonsShowTheCommand_data();
    void otherButtonsShowTheCommand();
    void otherCommandIsStartedInstead();
    void namesThatAreNoUtf8AreShownWithAStandIn();
    void namesWithLineBreaksStayOnOneLine();
    void doubleClickPlaysThatLine();
    void keyboardOnPlayStartsNothing();

private:
    std::unique_ptr<QtTestSettings> settings_;
    std::unique_ptr<QtTestFolder> folder_;
    std::unique_ptr<Recordings> recordings_;
};

void TestPlayAction::init()
{
    settings_ = std::make_unique<QtTestSettings>();
    folder_ = std::make_unique<QtTestFolder>();
    recordings_ = std::make_unique<Recordings>();
    QVERIFY(settings_->isValid());
    QVERIFY(folder_->isValid());
    QVERIFY(recordings_->isValid());
    QVERIFY(Recordings::install(folder_->path(), QStringLiteral("ZELVO")));
}

void TestPlayAction::cleanup()
{
    QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
    recordings_.reset();
    folder_.reset();
    settings_.reset();
}

void TestPlayAction::leftPressStartsTheEmulator()
{
    QVERIFY(folder_->addFile("Castle.sms"));
    QVERIFY(folder_->addFile("Racer.gg"));
    MainWindow form(U16(folder_->path()));
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));

    MessageBoxCatcher boxes;
    pressPlay(form);
    QVERIFY(recordings_->waitFor(1));
    const Recording started = recordings_->all().first();
    QCOMPARE(started.workingFolder, folder_->path());
    QCOMPARE(started.program, pathIn(*folder_, "ZELVO"));
    QCOMPARE(started.arguments, (QStringList{pathIn(*folder_, "Castle.sms"), "-joy"}));
    QCOMPARE(boxes.texts(), QStringList());
    QVERIFY(form.isVisible());
    QVERIFY(settings_->exists());
}

void TestPlayAction::otherButtonsShowTheCommand_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("expectedTemplate");  // %1: the game's path
    QTest::addColumn<QString>("writtenCheck");

    // What each option does to the command is the core's, tested there; here, that each real
    // button reaches it and the command comes in a plain message box.
    QTest::newRow("right, defaults") << Qt::RightButton << QByteArray() << "Castle.sms"
                                     << "ZELVO %1 -joy"
                                     << "0";
    QTest::newRow("middle, defaults") << Qt::MiddleButton << QByteArray() << "Castle.sms"
                                      << "ZELVO %1 -joy"
                                      << "0";
}

void TestPlayAction::otherButtonsShowTheCommand()
{
    QFETCH(Qt::MouseButton, button);
    QFETCH(QByteArray, stored);
    QFETCH(QString, game);
    QFETCH(QString, expectedTemplate);
    QFETCH(QString, writtenCheck);

    if (!stored.isEmpty())
        QVERIFY(settings_->write(stored));
    QVERIFY(folder_->addFile(game));
    MainWindow form(U16(folder_->path()));
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));

    MessageBoxCatcher boxes;
    pressPlay(form, button);
    QTRY_COMPARE(boxes.seen().size(), 1);
    const MessageBoxCatcher::Seen box = boxes.seen().first();
    QCOMPARE(box.text, expectedTemplate.arg(pathIn(*folder_, game)));
    QCOMPARE(box.title, QStringLiteral("Reravodidaroz"));
    QCOMPARE(box.buttons, QStringList{"OK"});
    QCOMPARE(box.icon, QMessageBox::NoIcon);
    QVERIFY(box.modal);

    QVERIFY(!recordings_->waitFor(1, 300));
    // The options are written for every button.
    QCOMPARE(settings_->value("AltCmdCheck").toString(), writtenCheck);
}

void TestPlayAction::otherCommandIsStartedInstead()
{
    QVERIFY(folder_->addFile("Racer.gg"));
    QVERIFY(Recordings::install(folder_->path(), "Joywedge"));
    MainWindow form(U16(folder_->path()));
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));

    QTest::mouseClick(useOther(form), Qt::LeftButton);
    QVERIFY(useOther(form)->isChecked());
    QCOMPARE(otherCommand(form)->text(), QStringLiteral("Joywedge Zelvo /a"));
    retype(options(form), "-fullscreen -joy");
    pressPlay(form);

    QVERIFY(recordings_->waitFor(1));
    const Recording started = recordings_->all().first();
    QCOMPARE(started.program, pathIn(*folder_, "Joywedge"));
    QCOMPARE(started.arguments,
             (QStringList{"Zelvo", "/a", pathIn(*folder_, "Racer.gg"), "-fullscreen", "-joy"}));
    QCOMPARE(settings_->value("AltCmdCheck").toString(), QStringLiteral("1"));
    QCOMPARE(settings_->value("OptionsText").toString(), QStringLiteral("-fullscreen -joy"));
}

// Shown with a stand-in; that Play hands over their very bytes is the core's, tested there.
void TestPlayAction::namesThatAreNoUtf8AreShownWithAStandIn()
{
    // Collections unpacked from old archives: Latin-1 and CP437 names beside UTF-8 ones.
    const QByteArray latin1 = "Caf\xE9 Racer.sms";
    const QByteArray cp437 = "M\x81nchen Rally.gg";
    const QByteArray utf8 = "\xC3\x96k\xC3\xB6 Ski.gg";
    for (const QByteArray &name : {latin1, cp437, utf8})
        QVERIFY(folder_->addFileNamedBytes(name));
    MainWindow form(U16(folder_->path()));
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));

    // Listed, each byte that is no UTF-8 shown as the replacement character; UTF-8 unchanged.
    const QString stand = QString(QChar(0xFFFD));
    QCOMPARE(shownLines(form), (QStringList{gameLine("Caf" + stand + " Racer.sms"),
                                            gameLine("M" + stand + "nchen Rally.gg"),
                                            gameLine(QString::fromUtf8(utf8))}));
    QCOMPARE(form.statusPanel("Filename")->text(), "Caf" + stand + " Racer.sms");

    MessageBoxCatcher boxes;
    // Shown, the command reads as the list does.
    clickRow(form, 1);
    pressPlay(form, Qt::RightButton);
    QTRY_COMPARE(boxes.texts(), QStringList{"ZELVO \"" + folder_->path() + "/M" + stand +
                                            "nchen Rally.gg\" -joy"});
}

// Drawn on one line; that Play hands over the exact names is the core's, tested there.
void TestPlayAction::namesWithLineBreaksStayOnOneLine()
{
    const QStringList names = {"Two\nLines.sms", QString::fromUtf8("Next\u2028Line.gg"),
                               "Tab\tand\rReturn.sms"};
    for (const QString &name : names)
        QVERIFY(folder_->addFile(name));
    MainWindow form(U16(folder_->path()));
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
    QVERIFY(folder_->addFile("Castle.sms"));
    QVERIFY(folder_->addFile("Racer.gg"));
    MainWindow form(U16(folder_->path()));
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));

    doubleClickRow(form, 1);
    QCOMPARE(form.statusPanel("Filename")->text(), QStringLiteral("Racer.gg"));
    QCOMPARE(form.statusPanel("CGB")->text(), QStringLiteral("GG"));
    QVERIFY(recordings_->waitFor(1));
    QCOMPARE(recordings_->all().first().arguments,
             (QStringList{pathIn(*folder_, "Racer.gg"), "-joy"}));
    QVERIFY(settings_->exists());
}

void TestPlayAction::keyboardOnPlayStartsNothing()
{
    QVERIFY(folder_->addFile("Castle.sms"));
    MainWindow form(U16(folder_->path()));
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));

    QTest::keyClick(gameList(form), Qt::Key_Return);
    play(form)->setFocus();
    QTest::keyClick(play(form), Qt::Key_Space);
    QTest::keyClick(play(form), Qt::Key_Return);
    QTest::keyClick(play(form), Qt::Key_Enter);
    QVERIFY(!recordings_->waitFor(1, 500));
    QVERIFY(!settings_->exists());
}

QTEST_MAIN(TestPlayAction)
#include "tst_play_action.moc"
