#pragma once

#include "devserver/core/detail/ServiceRouter.h"
#include "devserver/core/detail/SessionStore.h"

#include <QHash>

namespace devserver::detail {

// The unified image service (the configuration's "file_system_url"): pictures uploaded in
// blocks and served by numeric file id.
//
// - POST /files: one block per multipart request, with the form fields "sid" (the session),
//   "md5", "size", "name", "chunks", "chunk_id" (from 1), "chunk_size", "range_pos" and the
//   file part "file". Blocks come in order: each must start where the last ended, be
//   "chunk_size" long and fit in "size". A taken block answers {"size": bytes so far,
//   "fid": 0, "status": 1}; the last one, when the whole picture matches its "md5", answers
//   {"size", "fid": the new file id, "status": 2}. A block that does not fit is 406 {"msg"};
//   block 1 starts the picture over.
// - GET /show/file/fid/{id}, /show/file/fid/{id}/size/160 and /size/480: the picture, or a
//   JPEG at most that many pixels on its longer side. No session: pictures load by URL.
//
// Not thread-safe: it lives on the backend's state queue.
class ImageService {
public:
    explicit ImageService(SessionStore& sessions) : m_sessions(sessions) {}

    void addRoutes(ServiceRouter& router);
    // Keeps a picture the backend made itself (the forum's seed); its new file id.
    quint64 addPicture(QByteArray picture)
    {
        m_pictures.insert(++m_lastFileId, std::move(picture));
        return m_lastFileId;
    }

private:
    struct PartialPicture {
        QString md5;
        QString name;
        quint64 size = 0;
        quint64 blocks = 0;
        quint64 blocksReceived = 0;
        QByteArray data;
    };

    loopback_http::HttpResponse uploadBlock(const loopback_http::HttpRequest& request);
    loopback_http::HttpResponse show(const loopback_http::HttpRequest& request);

    SessionStore& m_sessions; // not owned, outlives this
    QHash<quint64, PartialPicture> m_partial; // by the uploading user
    QHash<quint64, QByteArray> m_pictures;    // by file id
    QHash<QString, QByteArray> m_scaled;      // "<fid>/<size>", made on the first request
    quint64 m_lastFileId = 10000;
};

} // namespace devserver::detail
