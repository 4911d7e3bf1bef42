#pragma once

#include "devserver/core/detail/ServiceRouter.h"

#include <QHash>

#include <functional>

namespace devserver::detail {

// The chunked picture uploads of the main host, multipart POSTs with a session:
//
// - /face/upload (the avatar) and /photowall/upload (the full photo, which becomes the show
//   picture); form fields "offset", "ticket" (from the second chunk on), "flag" (1: more
//   chunks follow), "wizard", "filesize" (this chunk's size), "md5" (of the whole file, on
//   the last chunk) and one file part;
// - each chunk but the last answers {"code": 200, "ticket"}, the last {"code": 200, "msg"}
//   and the picture is the user's; the same picture as the one the user has already answers
//   {"code": 201, "msg": "201图片已经在"};
// - a wrong ticket, offset, size or md5, or a file that is no picture, is 400 {"msg"}: the
//   chunk is dropped and the upload may go on with a right one.
//
// Not thread-safe: it lives on the backend's state queue.
class PictureUploadService {
public:

    void addRoutes(ServiceRouter& router);
    // Told after a finished upload changed a person's avatar or show picture.
    void onPictureChanged(std::function<void(const Person&)> changed) { m_changed = std::move(changed); }
    // Told after a finished photo-wall upload, with the uploader's uid.
    void onPhotoUploaded(std::function<void(quint64 uid)> uploaded) { m_photoUploaded = std::move(uploaded); }

private:
    enum class Kind { Avatar, Photo };
    struct Upload {
        QString ticket;
        QByteArray received;
    };

    loopback_http::HttpResponse upload(const loopback_http::HttpRequest& request, Session& session, Kind kind);
    loopback_http::HttpResponse finish(Session& session, Kind kind, const QByteArray& picture);

    std::function<void(const Person&)> m_changed;
    std::function<void(quint64)> m_photoUploaded;
    QHash<QString, Upload> m_uploads; // by kind and uid
};

} // namespace devserver::detail
