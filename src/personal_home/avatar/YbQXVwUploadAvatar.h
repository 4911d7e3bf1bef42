#pragma once

#include "personal_home/net/YbNetReqKiv_avatar.h"

#include <QByteArray>
#include <QString>
#include <QVariantMap>

#include <memory>

// What a full-photo upload tells its delegate, on the main thread.
class YbQXVwUploadAvatarDelegate {
public:
    virtual ~YbQXVwUploadAvatarDelegate() = default;
    // The bytes of the photo sent so far (the running chunk's share by its request's progress)
    // and the photo's size.
    virtual void uploadProgressNotify(qint64 bytesWritten, qint64 totalBytes) = 0;
    // The end: the service's message (or the failure text), whether the photo is stored, and
    // the last reply.
    virtual void uploadOrgImageNotify(const QString& message, bool isSuccess, const QVariantMap& info) = 0;
};

// The full photo's upload in chunks: each chunk goes on with the ticket the previous one was
// answered with, until the last is answered or one fails. One upload at a time. Main thread.
class YbQXVwUploadAvatar {
public:
    static constexpr qint64 kDefaultChunkSize = 102'400'000;

    explicit YbQXVwUploadAvatar(qint64 chunkSize = kDefaultChunkSize);
    ~YbQXVwUploadAvatar();

    // Not owned; must outlive the upload or be reset before it goes.
    void setDelegate(YbQXVwUploadAvatarDelegate* delegate) { m_delegate = delegate; }

    // Uploads the photo under a new "<UUID>.jpg" name with the MD5 of the whole photo; a
    // running upload is cancelled first.
    void uploadOrgImageData(const QByteArray& data);
    // Cancels the running request; the delegate hears nothing more.
    void stopAllRefreshWork();

private:
    void sendChunk();
    void chunkAnswered(const QString& errorText, bool success, const QVariantMap& reply);
    void finish(const QString& message, bool success, const QVariantMap& reply);

    const qint64 m_chunkSize;
    YbQXVwUploadAvatarDelegate* m_delegate = nullptr; // not owned
    QByteArray m_data;
    QString m_fileName;
    QString m_md5;
    QString m_ticket;
    qint64 m_offset = 0;
    YbNetReqKiv_avatar::Operation m_running;
    // Tells the running request's blocks whether this uploader still waits for them.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
