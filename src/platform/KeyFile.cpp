#include "platform/KeyFile.h"

#include "platform/SecretStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::keyfile {

std::optional<QByteArray> read(const QString& path, int length)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray key = file.read(length + 1);
    if (key.size() != length)
        return std::nullopt;
    return key;
}

bool create(const QString& path, const QByteArray& key)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QByteArray native = QFile::encodeName(path);
    // The mode is given at creation, so the key is never readable by others, not even for the
    // moment between creating the file and changing its mode.
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, key.constData(), static_cast<size_t>(key.size())) == key.size();
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    if (!written || !synced) {
        ::unlink(native.constData());
        return false;
    }
    return true;
}

std::optional<FileKey> readOrCreate(const QString& path, int length)
{
    if (std::optional<QByteArray> kept = read(path, length))
        return FileKey{*kept, false};
    const QByteArray fresh = randomKey(length);
    if (create(path, fresh))
        return FileKey{fresh, true};
    // Made by another thread or process meanwhile, or not to be made at all.
    if (std::optional<QByteArray> kept = read(path, length))
        return FileKey{*kept, false};
    return std::nullopt;
}

} // namespace platform::keyfile
