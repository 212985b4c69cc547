#include <QApplication>
#include <QSettings>
#include <QTest>

#include "launcher/launcher_settings.h"
#include "main_form_driver.h"
#include "message_box_catcher.h"
#include "qt/main_window.h"
#include "test_folder.h"
#include "test_settings.h"

using namespace driver;

class TestLauncherSettings final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void freshAccountGetsDefaults();
    void textsRoundTripExactly_data();
    void textsRoundTripExactly();
    void storedCheckValue_data();
    void storedCheckValue();
    void greyedBoxTurnsTwoStateOnceClicked();
    void editsWithoutPlayAreNotSaved();
    void failedWriteIsReportedAndPlayGoesOn();
    void readsAndWritesAsQSettings_data();
    void readsAndWritesAsQSettings();
    void longValuesSurviveTheTextBoxes();

private:
    std::unique_ptr<TestSettings> settings_;
    std::unique_ptr<TestFolder> folder_;
};

void TestLauncherSettings::init()
{
    settings_ = std::make_unique<TestSettings>();
    folder_ = std::make_unique<TestFolder>();
    QVERIFY(settings_->isValid());
    QVERIFY(folder_->isValid());
    QVERIFY(folder_->addFile("Castle.sms"));
}

void TestLauncherSettings::cleanup()
{
    QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
    folder_.reset();
    settings_.reset();
}

void TestLauncherSettings::freshAccountGetsDefaults()
{
    {
        MainForm form(U16(folder_->path()));
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(useOther(form)->checkState(), Qt::Unchecked);
        QVERIFY(!useOther(form)->isTristate());
        QCOMPARE(otherCommand(form)->text(), QStringLiteral("Joywedge Zelvo /a"));
        QCOMPARE(options(form)->text(), QStringLiteral("-joy"));
        form.close();
    }
    // Nothing is written by starting or closing.
    QVERIFY(!settings_->exists());
}

void TestLauncherSettings::textsRoundTripExactly_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("options");

    QTest::newRow("plain") << "Joywedge Zelvo /b"
                           << "-joy -fullscreen";
    QTest::newRow("empty texts stay empty") << ""
                                            << "";
    QTest::newRow("commas and semicolons") << "run a, b; c"
                                           << "-x 1,2,3;4";
    QTest::newRow("hash and equals") << "#not a comment"
                                     << "a=b =c # d";
    QTest::newRow("at sign first") << "@Variant(x)"
                                   << "@ByteArray(y)";
    QTest::newRow("quotes and backslashes") << "C:\\Program Files\\\"x\""
                                            << "\\\\ \"\" '";
    QTest::newRow("blanks at both ends") << "  cmd  "
                                         << " -joy ";
    QTest::newRow("non-ASCII") << QString::fromUtf8("Émulateur ÖÄ 日本")
                               << QString::fromUtf8("\xF0\x9F\x9A\x80 ß");
}

void TestLauncherSettings::textsRoundTripExactly()
{
    QFETCH(QString, command);
    QFETCH(QString, options);
    {
        MainForm form(U16(folder_->path()));
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QTest::mouseClick(useOther(form), Qt::LeftButton);
        otherCommand(form)->setText(command);
        driver::options(form)->setText(options);

        MessageBoxCatcher boxes;
        pressPlay(form, Qt::RightButton);
        QTRY_COMPARE(boxes.seen().size(), 1);
    }
    QCOMPARE(settings_->value("AltCmdCheck").toString(), QStringLiteral("1"));
    QCOMPARE(settings_->value("AltCmdText").toString(), command);
    QCOMPARE(settings_->value("OptionsText").toString(), options);

    MainForm again(U16(folder_->path()));
    QCOMPARE(useOther(again)->checkState(), Qt::Checked);
    QCOMPARE(otherCommand(again)->text(), command);
    QCOMPARE(driver::options(again)->text(), options);
}

void TestLauncherSettings::storedCheckValue_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<Qt::CheckState>("shown");
    QTest::addColumn<QString>("writtenBack");

    QTest::newRow("0 is clear") << QByteArray("0") << Qt::Unchecked << "0";
    QTest::newRow("1 is checked") << QByteArray("1") << Qt::Checked << "1";
    QTest::newRow("2 is greyed") << QByteArray("2") << Qt::PartiallyChecked << "2";
    QTest::newRow("blanks around a number") << QByteArray("\" 1 \"") << Qt::Checked << "1";
    QTest::newRow("text counts as 0") << QByteArray("yes") << Qt::Unchecked << "0";
    QTest::newRow("out of range counts as 0") << QByteArray("3") << Qt::Unchecked << "0";
    QTest::newRow("negative counts as 0") << QByteArray("-1") << Qt::Unchecked << "0";
    QTest::newRow("blank counts as 0") << QByteArray("") << Qt::Unchecked << "0";
    QTest::newRow("fraction counts as 0") << QByteArray("1.5") << Qt::Unchecked << "0";
}

void TestLauncherSettings::storedCheckValue()
{
    QFETCH(QByteArray, stored);
    QFETCH(Qt::CheckState, shown);
    QFETCH(QString, writtenBack);

    QVERIFY(settings_->write("[Options]\nAltCmdCheck=" + stored + "\n"));
    MainForm form(U16(folder_->path()));
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(useOther(form)->checkState(), shown);
    // The texts were absent, so they read as their defaults.
    QCOMPARE(otherCommand(form)->text(), QStringLiteral("Joywedge Zelvo /a"));
    QCOMPARE(options(form)->text(), QStringLiteral("-joy"));

    MessageBoxCatcher boxes;
    pressPlay(form, Qt::RightButton);
    QTRY_COMPARE(boxes.seen().size(), 1);
    QCOMPARE(settings_->value("AltCmdCheck").toString(), writtenBack);
}

void TestLauncherSettings::greyedBoxTurnsTwoStateOnceClicked()
{
    QVERIFY(settings_->write("[Options]\nAltCmdCheck=2\n"));
    MainForm form(U16(folder_->path()));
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
    QCOMPARE(states, (QList<Qt::CheckState>{Qt::Checked, Qt::Unchecked, Qt::Checked}));
}

void TestLauncherSettings::editsWithoutPlayAreNotSaved()
{
    QVERIFY(settings_->write("[Options]\nOptionsText=-saved\n"));
    {
        MainForm form(U16(folder_->path()));
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        retype(options(form), "-edited");
        QTest::mouseClick(useOther(form), Qt::LeftButton);
        form.close();
    }
    QCOMPARE(settings_->contents(), QStringLiteral("[Options]\nOptionsText=-saved\n"));
}

void TestLauncherSettings::failedWriteIsReportedAndPlayGoesOn()
{
    // A folder that cannot exist, whoever runs the test: its parent is a plain file.
    QVERIFY(folder_->addFile("not-a-folder"));
    const QString location = folder_->filePath("not-a-folder/config");
    TestSettings::setLocation(location);

    MainForm form(U16(folder_->path()));
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    MessageBoxCatcher boxes;
    pressPlay(form, Qt::RightButton);
    QTRY_COMPARE(boxes.seen().size(), 2);

    const QString failure = boxes.texts().at(0);
    QVERIFY2(failure.startsWith("The options could not be saved to " + location +
                                "/Reravodidaroz.conf: "),
             qPrintable(failure));
    QVERIFY2(failure.contains("Not a directory"), qPrintable(failure));
    QCOMPARE(boxes.seen().at(0).title, QStringLiteral("Reravodidaroz"));
    QCOMPARE(boxes.texts().at(1), "ZELVO " + folder_->filePath("Castle.sms") + " -joy");
}

void TestLauncherSettings::readsAndWritesAsQSettings_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("plain") << "Joywedge Zelvo /a";
    QTest::newRow("empty") << "";
    QTest::newRow("commas") << "a, b,c";
    QTest::newRow("double quotes") << "say \"hi\" \"";
    QTest::newRow("semicolon") << "a;b ; c";
    QTest::newRow("hash") << "#x # y";
    QTest::newRow("equals") << "a=b =c";
    QTest::newRow("backslashes") << "C:\\Games\\ \\\\server\\";
    QTest::newRow("blanks at both ends") << "  -joy  ";
    QTest::newRow("only blanks") << "   ";
    QTest::newRow("tab and line breaks") << "a\tb\nc\r\nd";
    QTest::newRow("control characters and hex digits") << QString(
        "\x01"
        "1f\x7f"
        "\x1b"
        "a");
    QTest::newRow("at sign first") << "@Variant(x)";
    QTest::newRow("brackets") << "[Options]";
    QTest::newRow("non-ASCII") << QString::fromUtf8("Émulateur ÖÄ 日本 \xF0\x9F\x9A\x80");
}

void TestLauncherSettings::readsAndWritesAsQSettings()
{
    QFETCH(QString, text);
    // QSettings, which wrote the file for earlier versions, is the reference.
    {
        QSettings reference(settings_->filePath(), QSettings::IniFormat);
        reference.setValue("Options/AltCmdCheck", "1");
        reference.setValue("Options/AltCmdText", text);
        reference.setValue("Options/OptionsText", text);
        reference.sync();
        QCOMPARE(reference.status(), QSettings::NoError);
    }
    const QString written = settings_->contents();
    const LauncherSettings read = ReadLauncherSettings();
    QCOMPARE(read.altCmdCheck, 1);
    QCOMPARE(QText(read.altCmdText), text);
    QCOMPARE(QText(read.optionsText), text);

    // Written anew by the launcher: byte for byte what QSettings wrote, and read back by it.
    QVERIFY(QFile::remove(settings_->filePath()));
    QVERIFY(!WriteLauncherSettings(read));
    QCOMPARE(settings_->contents(), written);
    QCOMPARE(settings_->value("AltCmdText").toString(), text);
    QCOMPARE(settings_->value("OptionsText").toString(), text);
}

void TestLauncherSettings::longValuesSurviveTheTextBoxes()
{
    const QString command = "Joywedge " + QString(40000, 'c');
    const QString options = QString(100000, 'o');
    QVERIFY(settings_->write("[Options]\nAltCmdCheck=1\nAltCmdText=" + command.toUtf8() +
                             "\nOptionsText=" + options.toUtf8() + "\n"));
    MainForm form(U16(folder_->path()));
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QCOMPARE(otherCommand(form)->text(), command);
    QCOMPARE(driver::options(form)->text(), options);

    MessageBoxCatcher boxes;
    pressPlay(form, Qt::RightButton);
    QTRY_COMPARE(boxes.seen().size(), 1);
    QCOMPARE(settings_->value("AltCmdText").toString(), command);
    QCOMPARE(settings_->value("OptionsText").toString(), options);
}

QTEST_MAIN(TestLauncherSettings)
#include "tst_launcher_settings.moc"
