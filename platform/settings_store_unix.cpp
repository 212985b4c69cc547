#include "platform/settings_store.h"

#include <cerrno>

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryFile>

#include "app_info.h"

namespace platform
{
namespace
{

std::u16string location;  // empty: the user's own configuration folder

QString qText(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), qsizetype(text.size()));
}

// Where the file lies: the very file that QSettings(NativeFormat, UserScope, AppTitle) uses, so
// the options stored by earlier versions are found.
QString storeFile()
{
    const QString folder =
        location.empty() ? QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
                         : qText(location);
    return folder + u'/' + qText(AppTitle) + QStringLiteral(".conf");
}

// A hand-edited INI value with an unquoted comma comes back as a list; keep the text the user
// wrote instead of losing it.
QString textOf(const QVariant &value)
{
    if (value.metaType().id() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}

// QSettings tells only that the write failed; find out why without touching the file itself.
QString whyNotWritable(const QString &fileName)
{
    const QString folder = QFileInfo(fileName).absolutePath();
    errno = 0;
    if (!QDir().mkpath(folder))
        return qt_error_string(errno);
    QTemporaryFile probe(folder + QStringLiteral("/.write-probe-XXXXXX"));
    if (!probe.open())
        return probe.errorString();
    const QByteArray block(64 * 1024, '\n');
    if (probe.write(block) != block.size() || !probe.flush())
        return probe.errorString();
    return QStringLiteral("the file could not be replaced");
}

}  // namespace

std::vector<std::optional<std::u16string>> ReadSettings(std::u16string_view section,
                                                        std::span<const std::u16string_view> keys)
{
    QSettings store(storeFile(), QSettings::IniFormat);
    store.beginGroup(qText(section));
    std::vector<std::optional<std::u16string>> values;
    for (const std::u16string_view key : keys)
    {
        const QVariant value = store.value(qText(key));
        if (value.isValid())
            values.emplace_back(textOf(value).toStdU16String());
        else
            values.emplace_back();
    }
    return values;
}

std::optional<SettingsFailure> WriteSettings(std::u16string_view section,
                                             std::span<const SettingValue> values)
{
    const QString file = storeFile();
    QSettings store(file, QSettings::IniFormat);
    store.beginGroup(qText(section));
    for (const SettingValue &value : values)
        store.setValue(qText(value.key), qText(value.value));
    store.endGroup();
    // QSettings writes through a temporary file and renames it: all or nothing.
    store.sync();
    if (store.status() == QSettings::NoError)
        return std::nullopt;
    return SettingsFailure{file.toStdU16String(), whyNotWritable(file).toStdU16String()};
}

void SetSettingsLocation(std::u16string folder)
{
    location = std::move(folder);
}

}  // namespace platform
