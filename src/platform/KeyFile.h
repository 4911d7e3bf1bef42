#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace platform::keyfile {

// A key kept in a file of its own, where no keyring keeps it: the raw bytes, in a file that
// only its owner may read or write from the moment it exists (whatever the file-creation mask).

// The key in the file; nothing when there is no file or it does not hold `length` bytes.
std::optional<QByteArray> read(const QString& path, int length);

// Writes `key` to a file that must not exist yet (its folder is made when missing), flushed to
// the disk; false when a file is there already (another thread or process made it) or the write
// failed, which leaves no file behind.
bool create(const QString& path, const QByteArray& key);

struct FileKey {
    QByteArray key;
    bool madeNow = false; // the file did not exist before this call
};
// The file's key, or a fresh random key of `length` bytes written there when there is no file
// yet (or the key of another process that made it meanwhile); nothing when neither works.
std::optional<FileKey> readOrCreate(const QString& path, int length);

} // namespace platform::keyfile
