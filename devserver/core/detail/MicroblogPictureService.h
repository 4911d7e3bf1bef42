#pragma once

#include "devserver/core/detail/MicroblogModel.h"
#include "devserver/core/detail/MicroblogRoutes.h"

#include <functional>

namespace devserver::detail {

// The pictures of microblog posts (identity: MicroblogRoutes): a multipart POST
// upload_api/image with the optional field "image_type" (the client's 3D-picture flag, 0 or 1)
// and the file part "image" (any file name and type). A JPEG, PNG or GIF of at most
// kLargestPicture bytes goes into the image service and answers {"image_id": "ID"}, the id a
// post names in "extra_id"; no file part, no picture or too large is 400 {"msg"}.
class MicroblogPictureService {
public:
    static constexpr qsizetype kLargestPicture = 10 * 1024 * 1024;
    // Keeps the bytes in the image service; answers their file id.
    using KeepPicture = std::function<quint64(QByteArray)>;

    MicroblogPictureService(MicroblogModel& model, KeepPicture keep) : m_model(model), m_keep(std::move(keep)) {}

    void addRoutes(MicroblogRoutes& routes);

private:
    // Keeps a picture for `owner`; its id, or nothing when the bytes are no JPEG, PNG or GIF.
    std::optional<quint64> addPicture(quint64 owner, const QByteArray& bytes, bool threeD);

    loopback_http::HttpResponse upload(const loopback_http::HttpRequest& request, const Session& session);

    MicroblogModel& m_model; // not owned, outlives this
    KeepPicture m_keep;
};

} // namespace devserver::detail
