#pragma once

#include "group/share/FileInfo.h"

#include <QList>
#include <QString>

#include <atomic>
#include <memory>
#include <mutex>

// One answer of a file-list request: the files in the order of the reply and its "total".
struct GroupShareList {
    QList<FileInfoPtr> data;
    qint64 total = 0;
};

// A disk's quota.
struct ShareInfo {
    qint64 capacity = 0;
    qint64 usedsize = 0;
    qint64 filenum = 0;
};

// One group member as the share client's members request reports it.
struct GroupShareMemberInfo {
    QString nick;
    qint64 uid = 0;
    qint64 grade = 0;
    qint64 sex = 0;
    qint64 updatetime = 0;
};

// The disk being shown. Whoever opens a disk screen sets it on the main thread; the disk's
// background work reads it, so each field is read and written whole under a lock.
class GroupShareInfo {
public:
    QString gid() const;
    void setGid(const QString& gid);
    QString wem_sid() const;
    void setWem_sid(const QString& sid);
    qint64 category() const { return m_category.load(); }
    void setCategory(qint64 category) { m_category.store(category); }
    qint64 uid() const { return m_uid.load(); }
    void setUid(qint64 uid) { m_uid.store(uid); }

private:
    mutable std::mutex m_mutex;
    QString m_gid;     // guarded by m_mutex
    QString m_wem_sid; // guarded by m_mutex
    std::atomic<qint64> m_category{0};
    std::atomic<qint64> m_uid{0};
};
