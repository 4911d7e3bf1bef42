#pragma once

#include "square/core/UploadImageParam.h"
#include "square/model/CommunityRecords.h"

#include "shell/image/UploadImageResult.h"
#include "uikit/UIImage.h"

#include "platform/Error.h"

#include <QByteArray>
#include <QSizeF>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

// The square's picture uploader. A picture is compressed to JPEG and sent in blocks of 307,200
// bytes, one synchronous request after the other: to the image service for post, comment and
// team pictures (answering the file id), to the square server for community avatars (answering
// the file key). Every operation blocks its thread until the last block is answered: call it on
// a background queue. Nothing is kept between calls.
class ServiceSendImageManager {
public:
    static constexpr qsizetype kBlockSize = 307200;
    using ErrorSlot = std::optional<platform::Error>*;
    // How one block goes out; the network by default, a recorder in tests of the block logic.
    using ImageBlockSender = std::function<std::optional<UploadImageResult>(const UploadImageParam& block, ErrorSlot error)>;
    using AvatarBlockSender = std::function<std::shared_ptr<CommunityAvatarResult>(
        const CommunityAvatarInfo& block, quint64 communityId, ErrorSlot error)>;

    // One picture to the image service: its file id in decimal, or nothing with the error set.
    static std::optional<QString> imageDataSendSynchronous(const UIImage& image, ErrorSlot error);
    // The pictures in order, one id each; the first picture that fails ends the upload with
    // nothing (the later ones are not sent).
    static std::optional<QStringList> getServerUrlSynchronousSendImageDataWithImageArray(const QList<UIImage>& images,
                                                                                         ErrorSlot error);
    // A community avatar (community 0: one still being applied for): the stored avatar's file
    // key, or nothing with the error set.
    static std::optional<QString> communityAvatarImageDataSendSynchronous(const UIImage& image, quint64 communityId,
                                                                          ErrorSlot error);

    // The block records of a picture's JPEG data, with its size, MD5 and file name
    // "<md5>_<bytes>_<width>_<height>.jpg" (the picture's size in whole points).
    static UploadImageParam setuploadImageWithData(const QByteArray& data, const QSizeF& imageSize);
    static CommunityAvatarInfo setupCommunityloadImageWithData(const QByteArray& data, const QSizeF& imageSize);

    // The block loops over JPEG data already made.
    // Image service: ⌊length ÷ 307,200⌋ + 1 blocks numbered from 1 (data of an exact multiple
    // ends with an empty block); the id of the answer of status 2. An upload whose answers never
    // reach status 2 fails with the parse error (code 2).
    static std::optional<QString> sendImageData(const QByteArray& data, const QSizeF& imageSize, ErrorSlot error,
                                                const ImageBlockSender& send = {});
    // Square server: flag 1 while more than 307,200 bytes remain after a block's offset, the
    // ticket of each answer sent with the next block, the MD5 with the last (flag 0) block and
    // nothing after it. Ends with the key of a 201 (early too) or of the last block's 200; an
    // answer code other than 200 or 201 ends with the parse error, as does an upload that
    // brought no key.
    static std::optional<QString> sendCommunityAvatarData(const QByteArray& data, const QSizeF& imageSize,
                                                          quint64 communityId, ErrorSlot error,
                                                          const AvatarBlockSender& send = {});
};
