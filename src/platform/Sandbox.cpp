#include "platform/Sandbox.h"

#include "platform/Log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>

#include <sys/stat.h>
#include <sys/xattr.h>

namespace platform {

namespace {

const char kBackupAttribute[] = "user.com.apple.MobileBackup";

struct SandboxState {
    std::mutex mutex;
    QString root; // guarded by mutex; empty until set or first used
    std::atomic<quint64> generation{0};
};

SandboxState& sandboxState()
{
    static SandboxState state;
    return state;
}

QString defaultDataRoot()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
}

constexpr QFile::Permissions kOwnerOnlyFolder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

// The file-creation mask the process had before the sandbox set its own: the person's, which
// files written for their other programs keep.
std::atomic<mode_t> g_personsMask{0};
std::once_flag g_personsMaskTaken;

// Everything the process makes from now on is its user's alone: files 0600, folders 0700,
// whatever mask the process was started with.
void makeNewFilesOwnerOnly()
{
    const mode_t before = ::umask(S_IRWXG | S_IRWXO);
    std::call_once(g_personsMaskTaken, [before] { g_personsMask = before; });
}

Status createLayout(const QString& root)
{
    makeNewFilesOwnerOnly();
    for (const char* folder : {"", "Documents", "Library", "Library/Caches", "Library/Preferences", "tmp"}) {
        const QString path = root + QLatin1Char('/') + QLatin1String(folder);
        if (!QDir().mkpath(path)) {
            LOG_ERROR("sandbox: cannot create the folder %@", path);
            return Error::make(Sandbox::kErrorDomain, Sandbox::CannotCreateFolder,
                               QStringLiteral("The folder %1 could not be created.").arg(path));
        }
        // Folders made by an earlier version, under a looser mask, close too; with the root
        // closed, nothing below it is reachable by others, whatever its own mode.
        if (!QFile::setPermissions(path, kOwnerOnlyFolder))
            LOG_WARN("sandbox: cannot make the folder %@ its owner's alone", path);
    }
    return {};
}

QString currentRoot()
{
    SandboxState& state = sandboxState();
    QString root;
    {
        std::lock_guard lock(state.mutex);
        if (!state.root.isEmpty())
            return state.root;
        root = state.root = QDir::cleanPath(QDir(defaultDataRoot()).absolutePath());
    }
    // Outside the lock: creating logs on failure, and a log sink may ask for its folder here.
    (void)createLayout(root); // a failure is logged; the paths still answer
    return root;
}

QString underRoot(const char* folder)
{
    return currentRoot() + QLatin1Char('/') + QLatin1String(folder);
}

} // namespace

Status Sandbox::setDataRoot(const QString& path)
{
    const QString root = QDir::cleanPath(QDir(path.isEmpty() ? defaultDataRoot() : path).absolutePath());
    SandboxState& state = sandboxState();
    {
        std::lock_guard lock(state.mutex);
        state.root = root;
        ++state.generation;
    }
    return createLayout(root);
}

QString Sandbox::homeDirectory()
{
    return currentRoot();
}

QString Sandbox::documentsDirectory()
{
    return underRoot("Documents");
}

QString Sandbox::libraryDirectory()
{
    return underRoot("Library");
}

QString Sandbox::cachesDirectory()
{
    return underRoot("Library/Caches");
}

QString Sandbox::preferencesDirectory()
{
    return underRoot("Library/Preferences");
}

QString Sandbox::tmpDirectory()
{
    return underRoot("tmp");
}

quint64 Sandbox::generation()
{
    return sandboxState().generation.load();
}

Status Sandbox::excludeFromBackup(const QString& path)
{
    if (path.isEmpty() || !QFileInfo::exists(path))
        return Error::make(kErrorDomain, NoSuchFile, QStringLiteral("Nothing exists at %1.").arg(path));
    const QByteArray native = QFile::encodeName(path);
    const char value = 1;
    if (::setxattr(native.constData(), kBackupAttribute, &value, 1, 0) != 0) {
        const int error = errno;
        LOG_WARN("sandbox: cannot mark %@ as left out of backups: %s", path, std::strerror(error));
        return Error::make(kErrorDomain, AttributeFailed,
                           QStringLiteral("%1 could not be left out of backups.").arg(path),
                           QString::fromLocal8Bit(std::strerror(error)));
    }
    return {};
}

mode_t Sandbox::personsFileCreationMask()
{
    return g_personsMask.load();
}

Status Sandbox::giveOrdinaryPermissions(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return Error::make(kErrorDomain, NoSuchFile, QStringLiteral("Nothing exists at %1.").arg(path));
    const mode_t mode = (info.isDir() ? 0777 : 0666) & ~g_personsMask.load();
    if (::chmod(QFile::encodeName(path).constData(), mode) != 0) {
        const int error = errno;
        return Error::make(kErrorDomain, PermissionsFailed, QStringLiteral("The permissions of %1 could not be set.").arg(path),
                           QString::fromLocal8Bit(std::strerror(error)));
    }
    return {};
}

bool Sandbox::isExcludedFromBackup(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    char value = 0;
    return ::getxattr(native.constData(), kBackupAttribute, &value, 1) == 1 && value == 1;
}

} // namespace platform
