#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

// A fresh folder standing in for the program's own, with helpers to put files in it.
class QtTestFolder
{
public:
    bool isValid() const { return dir_.isValid(); }
    QString path() const { return dir_.path(); }
    QString filePath(const QString &name) const { return dir_.filePath(name); }

    bool addFile(const QString &name, const QByteArray &content = QByteArray()) const
    {
        QFile file(filePath(name));
        return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
    }
    bool addFolder(const QString &name) const { return QDir(path()).mkdir(name); }
    // A file whose name is these very bytes, UTF-8 or not.
    bool addFileNamedBytes(const QByteArray &name) const
    {
        const QByteArray path = QFile::encodeName(this->path()) + '/' + name;
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        return fd >= 0 && ::close(fd) == 0;
    }
    bool remove(const QString &name) const { return QFile::remove(filePath(name)); }

private:
    QTemporaryDir dir_;
};
