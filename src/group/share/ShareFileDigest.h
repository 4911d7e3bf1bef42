#pragma once

#include <QString>

#include <functional>
#include <optional>

// The MD5 that describes an upload, as 32 lower-case hex digits.
namespace share_digest {

// Bytes read at a time.
constexpr qint64 kReadSize = 64 * 1024;

// Reads the file in pieces of kReadSize on the calling thread; none when it cannot be read.
std::optional<QString> md5OfFile(const QString& path);

// The same on a global queue; `done` runs on the main queue with the digest.
void md5OfFileInBackground(const QString& path, std::function<void(std::optional<QString>)> done);

} // namespace share_digest
