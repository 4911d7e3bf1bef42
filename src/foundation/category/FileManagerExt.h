#pragma once

#include <QString>

#include <cstdint>

// Keeping files and folders out of device backups.

// Marks the existing file or folder; false when nothing exists at the path or marking failed.
bool addSkipBackupAttributeToItemAtURL(const QString& path);
// 0 when nothing exists at the path; else the size of the mark as the file system reports it
// (1 when marked, -1 when not).
std::int32_t getSkipBackupAttributeToItemAtURL(const QString& path);
bool isItemSkipBackup(const QString& path);
