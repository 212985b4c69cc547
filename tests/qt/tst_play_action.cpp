#include <algorithm>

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

const QString ShortNameError =
    QStringLiteral("Error in ShortName\r\n\r\nDon't rename romsets during Qmx operations !");

QString pathIn(const QtTestFolder &folder, const QString &name)
{
    return folder.path() + QDir::separator() + name;
}

}  // namespace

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
    void vanishedFileStillPlays();
    void hostileFileNamesStayOneArgument_data();
    void hostileFileNamesStayOneArgument();
    void namesThatAreNoUtf8PlayTheirVeryBytes();
    void namesWithLineBreaksStayOnOneLine();
    void doubleClickPlaysThatLine();
    void keyboardOnPlayStartsNothing();
    void eachLeftPressStartsOneMore();
    void commandThatCannotStartIsReported_data();
    void commandThatCannotStartIsReported();
    void noSelectionAsksForAGame();
    void placeholderPlaysTheFolder();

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

    const QByteArray checked = "[Options]\nAltCmdCheck=1\nAltCmdText=Joywedge Zelvo /a\n";
    QTest::newRow("right, defaults") << Qt::RightButton << QByteArray() << "Castle.sms"
                                     << "ZELVO %1 -joy"
                                     << "0";
    QTest::newRow("middle, defaults") << Qt::MiddleButton << QByteArray() << "Castle.sms"
                                      << "ZELVO %1 -joy"
                                      << "0";
    QTest::newRow("other command checked") << Qt::RightButton << checked << "Racer.gg"
                                           << "Joywedge Zelvo /a %1 -joy"
                                           << "1";
    QTest::newRow("other command empty")
        << Qt::RightButton << QByteArray("[Options]\nAltCmdCheck=1\nAltCmdText=\n") << "Racer.gg"
        << " %1 -joy"
        << "1";
    QTest::newRow("greyed counts as clear")
        << Qt::RightButton << QByteArray("[Options]\nAltCmdCheck=2\nAltCmdText=Other\n")
        << "Racer.gg"
        << "ZELVO %1 -joy"
        << "2";
    QTest::newRow("empty options keep the blank")
        << Qt::RightButton << QByteArray("[Options]\nOptionsText=\n") << "Castle.sms"
        << "ZELVO %1 "
        << "0";
    QTest::newRow("path with blanks is quoted")
        << Qt::RightButton << QByteArray() << "My Castle.sms"
        << "ZELVO \"%1\" -joy"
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

void TestPlayAction::vanishedFileStillPlays()
{
    QVERIFY(folder_->addFile("Castle.sms"));
    MainWindow form(U16(folder_->path()));
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QVERIFY(folder_->remove("Castle.sms"));

    MessageBoxCatcher boxes;
    pressPlay(form);
    QTRY_COMPARE(boxes.texts(), QStringList{ShortNameError});
    QVERIFY(recordings_->waitFor(1));
    QCOMPARE(recordings_->all().first().arguments, QStringList{"-joy"});

    pressPlay(form, Qt::RightButton);
    QTRY_COMPARE(boxes.texts(), (QStringList{ShortNameError, ShortNameError, "ZELVO  -joy"}));
    QVERIFY(!recordings_->waitFor(2, 300));
}

void TestPlayAction::hostileFileNamesStayOneArgument_data()
{
    QTest::addColumn<QString>("game");
    QTest::newRow("blanks") << "  Two  Blanks .sms";
    QTest::newRow("double quotes") << "Say \"\"\"hi\" now.gg";
    QTest::newRow("quote at the start") << "\"Quoted.sms";
    QTest::newRow("single quotes") << "It's 'ok'.sms";
    QTest::newRow("command separators") << "a; touch pwned; b && touch pwned | cat.sms";
    QTest::newRow("substitutions") << "$(touch pwned) `touch pwned` ${HOME}.gg";
    QTest::newRow("wildcards") << "* ? [ab].sms";
    QTest::newRow("options-looking") << "-rf --help.sms";
    QTest::newRow("tab") << "Tab\there.sms";
    QTest::newRow("non-ASCII") << QString::fromUtf8("Ökö Ärmel \xF0\x9F\x9A\x80 ß.gg");
}

void TestPlayAction::hostileFileNamesStayOneArgument()
{
    QFETCH(QString, game);
    QVERIFY(folder_->addFile(game));
    MainWindow form(U16(folder_->path()));
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(fileNameOf(selectedLine(form)), game);

    MessageBoxCatcher boxes;
    pressPlay(form);
    QVERIFY(recordings_->waitFor(1));
    QCOMPARE(recordings_->all().first().arguments, (QStringList{pathIn(*folder_, game), "-joy"}));
    QCOMPARE(boxes.texts(), QStringList());
    QVERIFY(!QFile::exists(folder_->filePath("pwned")));
    QVERIFY(!QFile::exists(QDir::current().filePath("pwned")));
}

void TestPlayAction::namesThatAreNoUtf8PlayTheirVeryBytes()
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
    const QByteArray folderBytes = QFile::encodeName(folder_->path()) + '/';
    const QList<QByteArray> expected = {folderBytes + latin1, folderBytes + cp437,
                                        folderBytes + utf8};
    for (int row = 0; row < 3; ++row)
    {
        clickRow(form, row);
        pressPlay(form);
        QVERIFY(recordings_->waitFor(row + 1));
    }
    QList<QByteArray> started;
    for (const Recording &recording : recordings_->all())
    {
        QCOMPARE(recording.argumentBytes.size(), 2);
        QCOMPARE(recording.argumentBytes.at(1), QByteArray("-joy"));
        started << recording.argumentBytes.at(0);
    }
    std::sort(started.begin(), started.end());
    QList<QByteArray> sortedExpected = expected;
    std::sort(sortedExpected.begin(), sortedExpected.end());
    QCOMPARE(started, sortedExpected);
    QCOMPARE(boxes.texts(), QStringList());

    // Shown, the command reads as the list does.
    clickRow(form, 1);
    pressPlay(form, Qt::RightButton);
    QTRY_COMPARE(boxes.texts(), QStringList{"ZELVO \"" + folder_->path() + "/M" + stand +
                                            "nchen Rally.gg\" -joy"});
}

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

        pressPlay(form);
        QVERIFY(recordings_->waitFor(row + 1));
    }
    // Play hands over the exact names.
    QStringList played;
    for (const Recording &recording : recordings_->all())
        played << recording.arguments.first();
    QStringList expected;
    for (const QString &name : names)
        expected << pathIn(*folder_, name);
    played.sort();
    expected.sort();
    QCOMPARE(played, expected);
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

void TestPlayAction::eachLeftPressStartsOneMore()
{
    QVERIFY(folder_->addFile("Castle.sms"));
    MainWindow form(U16(folder_->path()));
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));

    pressPlay(form);
    pressPlay(form);
    QVERIFY(recordings_->waitFor(2));
    QVERIFY(form.isVisible());
}

void TestPlayAction::commandThatCannotStartIsReported_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<bool>("removeEmulator");
    QTest::addColumn<QString>("expected");  // %1: the folder

    QTest::newRow("emulator missing")
        << QByteArray() << true
        << "Cannot start ZELVO: it was found neither in %1 nor on the search path.";
    QTest::newRow("other program missing")
        << QByteArray("[Options]\nAltCmdCheck=1\nAltCmdText=NoSuchProgram-4711 /a\n") << false
        << "Cannot start NoSuchProgram-4711: it was found neither in %1 nor on the search path.";
    QTest::newRow("other command blank")
        << QByteArray("[Options]\nAltCmdCheck=1\nAltCmdText=\"   \"\n") << false
        << "There is no command to start: \"Use other:\" is checked, but the command beside it "
           "is empty.";
    QTest::newRow("program is no executable")
        << QByteArray("[Options]\nAltCmdCheck=1\nAltCmdText=./Castle.sms\n") << false
        << "Cannot start ./Castle.sms: %1/./Castle.sms is not executable.";
}

void TestPlayAction::commandThatCannotStartIsReported()
{
    QFETCH(QByteArray, stored);
    QFETCH(bool, removeEmulator);
    QFETCH(QString, expected);

    if (!stored.isEmpty())
        QVERIFY(settings_->write(stored));
    if (removeEmulator)
        QVERIFY(folder_->remove("ZELVO"));
    QVERIFY(folder_->addFile("Castle.sms"));
    MainWindow form(U16(folder_->path()));
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));

    MessageBoxCatcher boxes;
    pressPlay(form);
    QTRY_COMPARE(boxes.texts(), QStringList{expected.arg(folder_->path())});
    QVERIFY(!recordings_->waitFor(1, 300));

    // The launcher goes on working.
    pressPlay(form, Qt::RightButton);
    QTRY_COMPARE(boxes.seen().size(), 2);
}

void TestPlayAction::noSelectionAsksForAGame()
{
    QVERIFY(folder_->addFile("Castle.sms"));
    MainWindow form(U16(folder_->path()));
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    clickRow(form, 0, Qt::RightButton);
    QCOMPARE(selectedLine(form), QString());

    MessageBoxCatcher boxes;
    pressPlay(form);
    QTRY_COMPARE(boxes.texts(), QStringList{"Select a game in the list first."});
    QVERIFY(!recordings_->waitFor(1, 300));
    QVERIFY(settings_->exists());
}

void TestPlayAction::placeholderPlaysTheFolder()
{
    MainWindow form(U16(folder_->path()));
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    clickRow(form, 0);
    QCOMPARE(selectedLine(form), noGamesLine());

    MessageBoxCatcher boxes;
    pressPlay(form, Qt::RightButton);
    QTRY_COMPARE(boxes.texts(), QStringList{"ZELVO " + pathIn(*folder_, QString()) + " -joy"});
}

QTEST_MAIN(TestPlayAction)
#include "tst_play_action.moc"
