#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>
#include <vector>

namespace devserver::detail {

// One file on a group's shared disk. Its name is only ever data: nothing is written under it.
struct SharedFile {
    QString fid; // decimal digits
    quint64 gid = 0;
    QString name;
    QByteArray data;
    QString md5; // as the list reports it (hex digits for every file but a seeded odd one)
    QString sha1;
    qint64 ctime = 0; // seconds since 1970
    quint64 uploader = 0;
};

// The shared disks of every group, in memory: their files, their quotas, and the uploads on
// their way. An upload sends the whole file in every round; the disk takes at most
// `roundBytes` more of it per round, so a file completes over several rounds, and while the
// disk is stalled a round takes nothing. A complete upload waits for its uploader to list it
// (finish), which makes it a file of the disk.
//
// Not thread-safe: it lives on the backend's state queue.
class GroupShareDisk {
public:
    static constexpr qint64 kDefaultRoundBytes = 1024 * 1024;
    static constexpr qint64 kDefaultCapacity = 50 * 1024 * 1024;

    enum class Refusal { None, OverQuota, UnknownUpload, Incomplete };

    // Where an upload stands after a round.
    struct Progress {
        QString fkey;
        qint64 received = 0;
        bool complete = false;
    };

    // A file of those bytes, with their digests.
    static SharedFile makeFile(QString fid, quint64 gid, QString name, QByteArray data, qint64 ctime, quint64 uploader);

    // A file as it is (a seeded one keeps its id; later ids count on from the largest).
    void add(SharedFile file);
    // The group's files, newest first.
    std::vector<const SharedFile*> files(quint64 gid) const;
    SharedFile* find(const QString& fid);
    bool remove(const QString& fid);

    qint64 usedBytes(quint64 gid) const;
    qint64 capacity(quint64 gid) const;
    // The quota of one group, or with no group of every group without one of its own.
    void setCapacity(std::optional<quint64> gid, qint64 bytes);

    qint64 roundBytes() const { return m_roundBytes; }
    void setRoundBytes(qint64 bytes) { m_roundBytes = bytes; }
    bool isStalled() const { return m_stalled; }
    void setStalled(bool stalled) { m_stalled = stalled; }

    // One round of an upload of the whole `data` under `name` to the group: the upload of
    // the same uploader, group, name and content goes on, else one starts. Nothing when the
    // file would not fit the group's quota.
    std::optional<Progress> uploadRound(quint64 uploader, quint64 gid, const QString& name, const QByteArray& data);
    // Lists the complete upload `fkey` of that uploader and group as a file uploaded at `now`.
    const SharedFile* finish(quint64 uploader, quint64 gid, const QString& fkey, qint64 now, Refusal* refusal);

private:
    struct Upload {
        quint64 uploader = 0;
        quint64 gid = 0;
        QString name;
        QByteArray data;
        QByteArray md5; // raw digest: the upload's identity beside uploader, group and name
        qint64 received = 0;
    };

    bool fits(quint64 gid, qint64 bytes) const;

    std::vector<SharedFile> m_files; // in the order they were listed
    QHash<QString, Upload> m_uploads; // by fkey
    QHash<quint64, qint64> m_capacities;
    qint64 m_defaultCapacity = kDefaultCapacity;
    qint64 m_roundBytes = kDefaultRoundBytes;
    bool m_stalled = false;
    quint64 m_nextFid = 700001;
};

} // namespace devserver::detail
