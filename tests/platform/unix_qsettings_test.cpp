// The options file against QSettings, which wrote it for earlier versions: what QSettings wrote
// the launcher reads, and what the launcher writes anew is byte for byte what QSettings wrote,
// and reads back in QSettings the same.
#include <QFile>
#include <QSettings>
#include <QString>

#include "platform/unix_test_files.h"
#include "support/doctest_text.h"
#include "tables/settings_texts.h"

namespace
{

QString qText(std::u16string_view text)
{
    return QString(reinterpret_cast<const QChar *>(text.data()), qsizetype(text.size()));
}

std::u16string u16(const QString &text)
{
    return text.toStdU16String();
}

}  // namespace

TEST_CASE("the options file reads and writes as QSettings does")
{
    std::vector<std::u16string> texts;
    for (const SettingsTextRow &row : SettingsTexts)
    {
        texts.emplace_back(row.command);
        texts.emplace_back(row.emulatorArguments);
    }
    texts.emplace_back(u"a\tb\nc\r\nd");
    texts.emplace_back(
        u"\x01"
        u"1f\x7f"
        u"\x1b"
        u"a");
    for (const std::u16string &text : texts)
    {
        CAPTURE(text);
        TestSettings settings;
        const QString file = QString::fromStdString(optionsFile(settings));
        {
            QSettings reference(file, QSettings::IniFormat);
            reference.setValue("Options/AltCmdCheck", "1");
            reference.setValue("Options/AltCmdText", qText(text));
            reference.setValue("Options/OptionsText", qText(text));
            reference.sync();
            REQUIRE(reference.status() == QSettings::NoError);
        }
        const std::string byQSettings = contentsOf(optionsFile(settings));
        const LauncherSettings read = settings.load();
        CHECK(read.useOther == CheckState::Checked);
        CHECK(read.otherCommand == text);
        CHECK(read.emulatorArguments == text);

        // Written anew by the launcher: what QSettings wrote, and read back by it.
        REQUIRE(QFile::remove(file));
        REQUIRE_FALSE(settings.save(read));
        CHECK(contentsOf(optionsFile(settings)) == byQSettings);
        const QSettings reference(file, QSettings::IniFormat);
        CHECK(u16(reference.value("Options/AltCmdText").toString()) == text);
        CHECK(u16(reference.value("Options/OptionsText").toString()) == text);
    }
}
