#include "foundation/db/detail/DatabaseFiles.h"

#include "foundation/db/DbError.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace dbfiles {

namespace {

platform::Error fileError(const QString& what, const QString& path, const QString& reason)
{
    return dberror::make(dberror::FileOperationFailed, what + QStringLiteral(" ") + path + QStringLiteral(": ") + reason);
}

QString systemReason()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

QStringList withCompanions(const QString& path)
{
    return {path, path + QStringLiteral("-wal"), path + QStringLiteral("-shm")};
}

platform::Status removeIfPresent(const QString& path)
{
    QFile file(path);
    if (!file.exists() || file.remove())
        return {};
    return fileError(QStringLiteral("cannot remove"), path, file.errorString());
}

platform::Status renameReplacing(const QString& from, const QString& to)
{
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        return fileError(QStringLiteral("cannot move ") + from + QStringLiteral(" to"), to, systemReason());
    syncToDisk(QFileInfo(to).absolutePath());
    return {};
}

platform::Status copyReplacing(const QString& from, const QString& to)
{
    const QString partial = to + QStringLiteral(".partial");
    QFile::remove(partial);
    QFile source(from);
    if (!source.copy(partial))
        return fileError(QStringLiteral("cannot copy ") + from + QStringLiteral(" to"), to, source.errorString());
    QFile::setPermissions(partial, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (!syncToDisk(partial)) {
        QFile::remove(partial);
        return fileError(QStringLiteral("cannot flush"), partial, systemReason());
    }
    platform::Status renamed = renameReplacing(partial, to);
    if (!renamed)
        QFile::remove(partial);
    return renamed;
}

platform::Status copyTemplate(const QString& templatePath, const QString& path)
{
    if (!QFileInfo(templatePath).isFile())
        return fileError(QStringLiteral("no template database at"), templatePath, QStringLiteral("missing"));
    const QStringList files = withCompanions(path);
    for (qsizetype i = 1; i < files.size(); ++i) {
        if (platform::Status removed = removeIfPresent(files.at(i)); !removed)
            return removed;
    }
    return copyReplacing(templatePath, path);
}

bool syncToDisk(const QString& path)
{
    const bool folder = QFileInfo(path).isDir();
    const int fd = ::open(QFile::encodeName(path).constData(), folder ? O_RDONLY | O_DIRECTORY : O_RDONLY);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

} // namespace dbfiles
