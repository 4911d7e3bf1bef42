#pragma once

#include <QHash>
#include <QString>

#include <memory>
#include <mutex>

// A file that the user's other login point offers over the IM link.
struct ImsTransferFileInfo {
    qint32 nFileType = 0;
    qint64 nIsCompression = 0;
    QString sFileName;
    quint64 nFileSize = 0;
    QString sFileHash;
    QString sFileOwner;
    QString sFilekey;
    QString sFileInfo;
    quint64 nCompressSize = 0;
};

using ImsTransferFileInfoPtr = std::shared_ptr<ImsTransferFileInfo>;

// The offered files by transfer id, from the offer until its successful result. The one-to-one
// message service uses it on "IMService.queue"; the table is guarded anyway.
class CacheImsTransferFileInfo {
public:
    static CacheImsTransferFileInfo& instance();

    // None for an empty or unknown id.
    static ImsTransferFileInfoPtr getTransFileInofByTransferID(const QString& transferId);
    // Replaces an earlier record; nothing for an empty id or no record.
    static void addTransFileInof(const QString& transferId, const ImsTransferFileInfoPtr& info);
    // Nothing for an empty id.
    static void removeTransFileInof(const QString& transferId);
    static void emptyAllCacheTransFileInfo();

private:
    std::mutex m_mutex;
    QHash<QString, ImsTransferFileInfoPtr> m_dictTransFileInfo; // guarded by m_mutex
};
