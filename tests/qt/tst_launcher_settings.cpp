#include <QApplication>
#include <QSettings>
#include <QTest>

#include "launcher/launcher_settings.h"
#include "main_window_driver.h"
#include "message_box_catcher.h"
#include "qt/main_window.h"
#include "qt_test_folder.h"
#include "qt_test_settings.h"
#include "tables/check_values.h"
#include "tables/settings_texts.h"

using namespace driver;

class TestLauncherSettings final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void textsRoundTripExactly_data();
    void textsRoundTripExactly();
    void storedCheckValue_data();
    void storedCheckValue();
    void greyedBoxTurnsTwoStateOnceClicked();
    void editsWithoutPlayAreNotSaved();
    void readsAndWritesAsQSettings_data();
    void readsAndWritesAsQSettings();
    void longValuesSurviveTheTextBoxes();

private:
    std::unique_ptr<QtTestSettings> settings_;
    std::unique_ptr<QtTestFolder> folder_;
};

void TestLauncherSettings::init()
{
    settings_ = std::make_unique<QtTestSettings>();
    folder_ = std::make_unique<QtTestFolder>();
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

void TestLauncherSettings::textsRoundTripExactly_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("options");
    for (const SettingsTextRow &row : SettingsTexts)
        QTest::newRow(row.what) << QText(row.command) << QText(row.options);
}

void TestLauncherSettings::textsRoundTripExactly()
{
    QFETCH(QString, command);
    QFETCH(QString, options);
    {
        MainWindow form(U16(folder_->path()));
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

    MainWindow again(U16(folder_->path()));
    QCOMPARE(useOther(again)->checkState(), Qt::Checked);
    QCOMPARE(otherCommand(again)->text(), command);
    QCOMPARE(driver::options(again)->text(), options);
}

void TestLauncherSettings::storedCheckValue_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<Qt::CheckState>("shown");
    QTest::addColumn<QString>("writtenBack");

    for (const CheckValueRow &row : CheckValues)
    {
        const Qt::CheckState shown = row.read == CheckState::Checked  ? Qt::Checked
                                     : row.read == CheckState::Greyed ? Qt::PartiallyChecked
                                                                      : Qt::Unchecked;
        QTest::newRow(row.what) << QText(row.stored) << shown << QString::number(int(row.read));
    }
}

void TestLauncherSettings::storedCheckValue()
{
    QFETCH(QString, stored);
    QFETCH(Qt::CheckState, shown);
    QFETCH(QString, writtenBack);

    // Quoted, as QSettings would write it, so blanks around it stay.
    QVERIFY(settings_->write("[Options]\nAltCmdCheck=\"" + stored.toUtf8() + "\"\n"));
    MainWindow form(U16(folder_->path()));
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
    MainWindow form(U16(folder_->path()));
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
        MainWindow form(U16(folder_->path()));
        form.show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        retype(options(form), "-edited");
        QTest::mouseClick(useOther(form), Qt::LeftButton);
        form.close();
    }
    QCOMPARE(settings_->contents(), QStringLiteral("[Options]\nOptionsText=-saved\n"));
}

void TestLauncherSettings::readsAndWritesAsQSettings_data()
{
    QTest::addColumn<QString>("text");
    for (const SettingsTextRow &row : SettingsTexts)
    {
        QTest::newRow((std::string(row.what) + ", command").c_str()) << QText(row.command);
        QTest::newRow((std::string(row.what) + ", options").c_str()) << QText(row.options);
    }
    QTest::newRow("tab and line breaks") << "a\tb\nc\r\nd";
    QTest::newRow("control characters and hex digits") << QString(
        "\x01"
        "1f\x7f"
        "\x1b"
        "a");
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
    QCOMPARE(read.useOther, CheckState::Checked);
    QCOMPARE(QText(read.otherCommand), text);
    QCOMPARE(QText(read.options), text);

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
    MainWindow form(U16(folder_->path()));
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
