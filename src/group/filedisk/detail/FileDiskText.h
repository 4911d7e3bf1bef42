#pragma once

#include <QString>

#include <optional>

// The small rules of the file disk's screens: how sizes read, which icon a file gets, how its
// cached copy is named and how the preview shows it. Any thread.
namespace filedisk_detail {

// A size as the files screen writes it: "1023B", "1.00KB" from 1,024 bytes, "1.00MB" from
// 1,048,576 bytes.
QString sizeText(qint64 bytes);
// A disk's capacity: as sizeText(), but "1.00GB" from 1,073,741,824 bytes.
QString capacityText(qint64 bytes);
// The quota as "used/capacity".
QString quotaText(qint64 usedsize, qint64 capacity);

// What follows the last "." of the name's last path component; empty when there is none.
QString fileExtension(const QString& name);
// The icon of a file by its extension in any letter case ("file.png" for any other).
QString fileIconName(const QString& name);

// The name of a cached copy in the cache folder: the MD5 as 32 lower-case hex digits, "." and
// the extension in lower case (empty for a name without one). Nothing when the MD5 is not 32
// hex digits or the extension is not 1 to 16 letters a-z and digits: such a file is not
// cached, so nothing from the server picks where a file lands.
std::optional<QString> cacheFileName(const QString& md5, const QString& extension);

// How the preview shows a file, by the extension of its name compared exactly.
enum class PreviewKind { Text, Pdf, Image, Unsupported };
PreviewKind previewKind(const QString& name);

} // namespace filedisk_detail
