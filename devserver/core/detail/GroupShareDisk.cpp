#include "devserver/core/detail/GroupShareDisk.h"

#include "devserver/core/detail/SessionStore.h"

#include <QCryptographicHash>

#include <algorithm>

namespace devserver::detail {

namespace {

constexpr int kUploadKeyLength = 24;

QString digestText(const QByteArray& data, QCryptographicHash::Algorithm algorithm)
{
    return QString::fromLatin1(QCryptographicHash::hash(data, algorithm).toHex());
}

} // namespace

SharedFile GroupShareDisk::makeFile(QString fid, quint64 gid, QString name, QByteArray data, qint64 ctime, quint64 uploader)
{
    QString md5 = digestText(data, QCryptographicHash::Md5);
    QString sha1 = digestText(data, QCryptographicHash::Sha1);
    return {std::move(fid), gid, std::move(name), std::move(data), std::move(md5), std::move(sha1), ctime, uploader};
}

void GroupShareDisk::add(SharedFile file)
{
    m_nextFid = std::max(m_nextFid, file.fid.toULongLong() + 1);
    m_files.push_back(std::move(file));
}

std::vector<const SharedFile*> GroupShareDisk::files(quint64 gid) const
{
    // Newest first; of files with the same time, the one listed later.
    std::vector<const SharedFile*> found;
    for (auto it = m_files.rbegin(); it != m_files.rend(); ++it) {
        if (it->gid == gid)
            found.push_back(&*it);
    }
    std::stable_sort(found.begin(), found.end(), [](const SharedFile* a, const SharedFile* b) { return a->ctime > b->ctime; });
    return found;
}

SharedFile* GroupShareDisk::find(const QString& fid)
{
    const auto it = std::find_if(m_files.begin(), m_files.end(), [&fid](const SharedFile& file) { return file.fid == fid; });
    return it == m_files.end() ? nullptr : &*it;
}

bool GroupShareDisk::remove(const QString& fid)
{
    return std::erase_if(m_files, [&fid](const SharedFile& file) { return file.fid == fid; }) > 0;
}

qint64 GroupShareDisk::usedBytes(quint64 gid) const
{
    qint64 used = 0;
    for (const auto& file : m_files) {
        if (file.gid == gid)
            used += file.data.size();
    }
    return used;
}

qint64 GroupShareDisk::capacity(quint64 gid) const
{
    return m_capacities.value(gid, m_defaultCapacity);
}

void GroupShareDisk::setCapacity(std::optional<quint64> gid, qint64 bytes)
{
    if (gid)
        m_capacities.insert(*gid, bytes);
    else
        m_defaultCapacity = bytes;
}

bool GroupShareDisk::fits(quint64 gid, qint64 bytes) const
{
    return usedBytes(gid) + bytes <= capacity(gid);
}

std::optional<GroupShareDisk::Progress> GroupShareDisk::uploadRound(quint64 uploader, quint64 gid, const QString& name,
                                                                    const QByteArray& data)
{
    if (!fits(gid, data.size()))
        return std::nullopt;
    const QByteArray md5 = QCryptographicHash::hash(data, QCryptographicHash::Md5);
    auto it = std::find_if(m_uploads.begin(), m_uploads.end(), [&](const Upload& upload) {
        return upload.uploader == uploader && upload.gid == gid && upload.name == name && upload.md5 == md5
            && upload.data.size() == data.size();
    });
    if (it == m_uploads.end()) {
        QString fkey;
        do {
            fkey = SessionStore::randomToken(kUploadKeyLength);
        } while (m_uploads.contains(fkey));
        it = m_uploads.insert(fkey, Upload{uploader, gid, name, data, md5, 0});
    }
    if (!m_stalled)
        it->received = std::min<qint64>(it->data.size(), it->received + m_roundBytes);
    return Progress{it.key(), it->received, it->received == it->data.size()};
}

const SharedFile* GroupShareDisk::finish(quint64 uploader, quint64 gid, const QString& fkey, qint64 now, Refusal* refusal)
{
    const auto it = m_uploads.find(fkey);
    if (it == m_uploads.end() || it->uploader != uploader || it->gid != gid) {
        *refusal = Refusal::UnknownUpload;
        return nullptr;
    }
    if (it->received != it->data.size()) {
        *refusal = Refusal::Incomplete;
        return nullptr;
    }
    // Other files may have filled the disk since the upload began; the upload then stays.
    if (!fits(gid, it->data.size())) {
        *refusal = Refusal::OverQuota;
        return nullptr;
    }
    *refusal = Refusal::None;
    SharedFile file = makeFile(QString::number(m_nextFid++), gid, it->name, it->data, now, uploader);
    m_uploads.erase(it);
    m_files.push_back(std::move(file));
    return &m_files.back();
}

} // namespace devserver::detail
