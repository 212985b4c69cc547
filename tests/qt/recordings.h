#pragma once

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QList>
#include <QTemporaryDir>
#include <QTest>

// What the recording program was started with.
struct Recording
{
    QString workingFolder;
    QString program;  // as the program saw its own name
    QStringList arguments;
    QList<QByteArray> argumentBytes;  // the arguments as the program received them
};

// Collects the recordings of programs started while it lives; they inherit RECORDER_DIR from the
// test's environment.
class Recordings
{
public:
    Recordings() { qputenv("RECORDER_DIR", QFile::encodeName(dir_.path())); }
    ~Recordings() { qunsetenv("RECORDER_DIR"); }

    bool isValid() const { return dir_.isValid(); }

    // Installs the recording program as name in folder.
    static bool install(const QString &folder, const QString &name)
    {
        const QString target = QDir(folder).filePath(name);
        QFile::remove(target);
        return QFile::copy(QStringLiteral(RECORDER_PATH), target) &&
               QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner |
                                                 QFile::ExeOwner | QFile::ReadGroup |
                                                 QFile::ExeGroup);
    }

    QList<Recording> all() const
    {
        QList<Recording> result;
        const QStringList files =
            QDir(dir_.path()).entryList({QStringLiteral("*.rec")}, QDir::Files, QDir::Time);
        for (const QString &name : files)
        {
            QFile file(QDir(dir_.path()).filePath(name));
            if (!file.open(QIODevice::ReadOnly))
                continue;
            QList<QByteArray> parts = file.readAll().split('\0');
            parts.removeLast();  // after the last NUL
            if (parts.size() < 2)
                continue;
            Recording recording;
            recording.workingFolder = QFile::decodeName(parts.takeFirst());
            recording.program = QFile::decodeName(parts.takeFirst());
            for (const QByteArray &argument : parts)
            {
                recording.arguments << QFile::decodeName(argument);
                recording.argumentBytes << argument;
            }
            result << recording;
        }
        return result;
    }

    // Waits until count programs have recorded themselves; false when that many never come.
    bool waitFor(int count, int timeoutMs = 10000) const
    {
        QDeadlineTimer deadline(timeoutMs);
        while (all().size() < count && !deadline.hasExpired())
            QTest::qWait(20);
        return all().size() == count;
    }

private:
    QTemporaryDir dir_;
};
