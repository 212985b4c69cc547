#pragma once

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include "platform/options_store/settings_store.h"
#include "qt/text.h"

// Points the per-user settings at a fresh folder of the test's own, so no test reads or writes
// the real user's options.
class QtTestSettings
{
public:
    QtTestSettings() { setLocation(dir_.path()); }

    bool isValid() const { return dir_.isValid(); }
    static void setLocation(const QString &folder) { platform::SetSettingsLocation(U16(folder)); }

    QString filePath() const { return QDir(dir_.path()).filePath("Reravodidaroz.conf"); }
    bool exists() const { return QFile::exists(filePath()); }

    // The file as it lies on disk.
    QString contents() const
    {
        QFile file(filePath());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    bool write(const QByteArray &contents) const
    {
        QFile file(filePath());
        return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
    }
    // A value as another program reading the file would see it.
    QVariant value(const QString &key) const
    {
        return QSettings(filePath(), QSettings::IniFormat).value("Options/" + key);
    }

private:
    QTemporaryDir dir_;
};
