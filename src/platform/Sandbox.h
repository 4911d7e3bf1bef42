#pragma once

#include "platform/Result.h"

#include <QString>

#include <sys/types.h>

namespace platform {

// The application's sandbox: one data root laid out as the phone platform lays out an
// application's home folder:
//
//   <root>/Documents            the user's data (databases, downloads)
//   <root>/Library/Caches       what can be fetched again (images, voice, files)
//   <root>/Library/Preferences  the user defaults (UserDefaults)
//   <root>/tmp                  scratch files
//
// The root comes from `--data-dir`; by default it is the application's XDG data folder
// (~/.local/share/<organisation>/<application>). The folders are created when the root is set
// or first used. Thread-safe; paths are absolute, without a trailing slash.
//
// What lies there (the stores, the keys, the logs, the cached pictures and voice) is the
// user's alone: the root and its folders are made (or, made earlier, turned) owner-only (0700),
// and the process's file-creation mask becomes 077 when the root is first set or used, so
// every file it writes from then on is 0600 and every folder 0700, whatever mask it started
// with. Set the root at start, before other threads write files.
class Sandbox {
public:
    // Points the sandbox at another root (an empty path goes back to the default) and creates
    // its folders. Set it at start, before anything opens files under the old root; objects
    // that keep files open (the standard user defaults) move with it.
    static Status setDataRoot(const QString& path);

    static QString homeDirectory();
    static QString documentsDirectory();
    static QString libraryDirectory();
    static QString cachesDirectory();
    static QString preferencesDirectory();
    static QString tmpDirectory();

    // Grows every time the root changes, so holders of files under it can tell.
    static quint64 generation();

    // Marks a file or folder as left out of device backups: the extended attribute
    // "user.com.apple.MobileBackup" holding the single byte 1, as the phone platform records it.
    // Fails when nothing exists at the path or the file system keeps no extended attributes.
    static Status excludeFromBackup(const QString& path);
    static bool isExcludedFromBackup(const QString& path);

    // The file-creation mask the process was started with (the person's), before the data root
    // set its own.
    static mode_t personsFileCreationMask();
    // For a file or folder written outside the data root for the person's other programs (a
    // photo saved among their pictures): the permissions the person's own mask gives, not the
    // data root's owner-only ones.
    static Status giveOrdinaryPermissions(const QString& path);

    static inline const QString kErrorDomain = QStringLiteral("tovane.platform.sandbox");
    enum ErrorCode { CannotCreateFolder = 1, NoSuchFile = 2, AttributeFailed = 3, PermissionsFailed = 4 };
};

} // namespace platform
