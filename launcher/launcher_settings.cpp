#include "launcher_settings.h"

#include <cerrno>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryFile>

#include "app_info.h"

namespace
{

const QString Group = QStringLiteral("Options");
const QString AltCmdCheckKey = QStringLiteral("AltCmdCheck");
const QString AltCmdTextKey = QStringLiteral("AltCmdText");
const QString OptionsTextKey = QStringLiteral("OptionsText");

// Per user: an INI file in the config folder on Linux, the user's registry hive on Windows.
QSettings openStore()
{
    return {QSettings::NativeFormat, QSettings::UserScope, AppTitle};
}

// A hand-edited INI value with an unquoted comma comes back as a list; keep the text the user
// wrote instead of losing it.
QString textOf(const QVariant &value)
{
    if (value.metaType().id() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}

int checkValueOf(const QString &stored)
{
    bool ok = false;
    const int value = stored.trimmed().toInt(&ok);
    return ok && value >= 0 && value <= 2 ? value : 0;
}

// QSettings tells only that the write failed; find out why without touching the file itself.
QString whyNotWritable(const QString &fileName)
{
#ifdef Q_OS_WIN
    Q_UNUSED(fileName);
    return QCoreApplication::translate("LauncherSettings", "the registry refused the change");
#endif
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
    return QCoreApplication::translate("LauncherSettings", "the file could not be replaced");
}

}  // namespace

Qt::CheckState CheckStateOf(int altCmdCheck)
{
    switch (altCmdCheck)
    {
        case 1:
            return Qt::Checked;
        case 2:
            return Qt::PartiallyChecked;
        default:
            return Qt::Unchecked;
    }
}

int AltCmdCheckOf(Qt::CheckState state)
{
    switch (state)
    {
        case Qt::Checked:
            return 1;
        case Qt::PartiallyChecked:
            return 2;
        case Qt::Unchecked:
            break;
    }
    return 0;
}

LauncherSettings ReadLauncherSettings()
{
    QSettings store = openStore();
    store.beginGroup(Group);
    LauncherSettings settings;  // starts out holding the defaults
    settings.altCmdCheck = checkValueOf(textOf(store.value(AltCmdCheckKey, QStringLiteral("0"))));
    settings.altCmdText = textOf(store.value(AltCmdTextKey, settings.altCmdText));
    settings.optionsText = textOf(store.value(OptionsTextKey, settings.optionsText));
    return settings;
}

QString WriteLauncherSettings(const LauncherSettings &settings)
{
    QSettings store = openStore();
    store.beginGroup(Group);
    store.setValue(AltCmdCheckKey, QString::number(settings.altCmdCheck));
    store.setValue(AltCmdTextKey, settings.altCmdText);
    store.setValue(OptionsTextKey, settings.optionsText);
    store.endGroup();
    store.sync();
    if (store.status() == QSettings::NoError)
        return {};
    return QCoreApplication::translate("LauncherSettings",
                                       "The options could not be saved to %1: %2.")
        .arg(QDir::toNativeSeparators(store.fileName()), whyNotWritable(store.fileName()));
}
