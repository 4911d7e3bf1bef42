#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// File operations of the SDK: backup exclusion and the retina ("@2x") image files among the
// main bundle's resources. Stateless; any thread.

// Leaves the item out of device backups; a failure is not reported.
void zeb_addDoNotBackupAttribute(const QString& path);
// Marks an existing file as skipped by backups; false when it is missing or cannot be marked.
bool zeb_addSkipBackupAttributeToItemAtURL(const QString& path);
// 1 when an existing file is marked, -1 when it is not, 0 when it is missing.
std::int32_t zeb_getSkipBackupAttributeToItemAtURL(const QString& path);
bool zeb_isItemSkipBackup(const QString& path);

// The file exists and holds more than 10 bytes.
bool zeb_isFileExistInPath(const QString& path);
// The last path component contains "@2x", in any case.
bool zeb_isRetinaFilePath(const QString& path);
// The resource folder's "<name>[@2x].<extension>", the name's first "@2x" (any case) removed;
// nothing when either text is empty.
std::optional<QString> zeb_imageFilePathByFileName(const QString& name, const QString& extension, bool isRetina);
// The same for "<name>.<extension>"; nothing for an empty name.
std::optional<QString> zeb_imageFilePathByName(const QString& fileName, bool isRetina);
// Only the retina file of that name is among the resources.
bool zeb_isRetinaImageFileOnly(const QString& fileName);

// The forms that take a scale type (a density the resources may be drawn for) answer false or
// nothing for every scale type until the resources name their densities.
bool zeb_isImageFilePath(const QString& path, std::uint16_t scaleType);
bool zeb_isImageFileOnly(const QString& fileName, std::uint16_t scaleType);
std::optional<QString> zeb_imageFilePathByFileName(const QString& name, const QString& extension, std::uint16_t scaleType);
std::optional<QString> zeb_imageFilePathByName(const QString& fileName, std::uint16_t scaleType);
