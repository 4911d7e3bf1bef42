#pragma once

// The pictures of a new post or comment, uploaded before it is sent.

#include "square/service/PostService.h"

#include "platform/Error.h"

#include <QList>

#include <functional>

namespace post_service_detail {

// Uploads the pictures (through ServiceSendImageManager when `uploader` is empty) on the
// default-priority global queue through the counted dispatch (a logout waits for it), then calls one of the blocks on the main queue: `uploaded` with the
// file ids in picture order, or `failed` with the upload's error. An upload that ends without
// an error but with fewer ids than pictures, or with an id that is no number, fails with the
// data error (code 2), so the caller always hears back. The blocks are called whatever became
// of their owner: they guard themselves.
void uploadPictures(QList<UIImage> images, PostService::PictureUploader uploader,
                    std::function<void(const QList<quint64>& fileIds)> uploaded,
                    std::function<void(const platform::Error& error)> failed);

} // namespace post_service_detail
