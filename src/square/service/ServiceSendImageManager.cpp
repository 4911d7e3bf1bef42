#include "square/service/ServiceSendImageManager.h"

#include "square/net/CommunityRequests.h"

#include "foundation/category/StringExt.h"
#include "foundation/foundation_framework/ZqHTTPErrorManager.h"
#include "shell/image/ImageSaveNetRequest.h"
#include "ui_framework/image/UIImage_Compress.h"

#include "platform/Format.h"
#include "platform/Log.h"

namespace {

QString uploadFileName(const QString& md5, const QByteArray& data, const QSizeF& imageSize)
{
    return md5 + platform::format("_%tu_%zd_%zd.jpg", quint64(data.size()), qint64(imageSize.width()),
                                  qint64(imageSize.height()));
}

// A transfer that ended without the server naming the stored file.
void failWithoutFile(ServiceSendImageManager::ErrorSlot error, const QString& why)
{
    LOG_ERROR("picture upload failed: %@", why);
    if (error)
        *error = ZqHTTPErrorManager::httpResponseDataPraseError();
}

} // namespace

UploadImageParam ServiceSendImageManager::setuploadImageWithData(const QByteArray& data, const QSizeF& imageSize)
{
    UploadImageParam param;
    param.fileSize = std::uint64_t(data.size());
    param.md5 = getMd5ValueFromData(data);
    param.fileName = uploadFileName(param.md5, data, imageSize);
    return param;
}

CommunityAvatarInfo ServiceSendImageManager::setupCommunityloadImageWithData(const QByteArray& data, const QSizeF& imageSize)
{
    CommunityAvatarInfo info;
    info.fileSize = quint64(data.size());
    info.md5 = getMd5ValueFromData(data);
    info.fileName = uploadFileName(info.md5, data, imageSize);
    return info;
}

std::optional<QString> ServiceSendImageManager::sendImageData(const QByteArray& data, const QSizeF& imageSize,
                                                             ErrorSlot error, const ImageBlockSender& send)
{
    const ImageBlockSender sender = send ? send : [](const UploadImageParam& block, ErrorSlot blockError) {
        return ImageSaveNetRequest::upLoadImageSynchronousWithParamModel(block, {}, blockError);
    };
    UploadImageParam param = setuploadImageWithData(data, imageSize);
    param.imageBlockCount = std::uint64_t(data.size() / kBlockSize) + 1;
    std::optional<QString> fileId;
    for (std::uint64_t seq = 1; seq <= param.imageBlockCount; ++seq) {
        param.offset = (seq - 1) * std::uint64_t(kBlockSize);
        param.imageBlockSeq = seq;
        param.imageBlockData = data.mid(qsizetype(param.offset), kBlockSize);
        std::optional<platform::Error> blockError;
        const std::optional<UploadImageResult> answer = sender(param, &blockError);
        if (!answer) {
            if (error)
                *error = blockError ? blockError : ZqHTTPErrorManager::httpResponseDataPraseError();
            return std::nullopt;
        }
        if (answer->status == UploadImageResult::kStatusComplete)
            fileId = platform::format("%llu", quint64(answer->fileId));
    }
    if (!fileId)
        failWithoutFile(error, QStringLiteral("the image service stored no file"));
    return fileId;
}

std::optional<QString> ServiceSendImageManager::imageDataSendSynchronous(const UIImage& image, ErrorSlot error)
{
    const QByteArray data = dataWithScaledImageForScenes(image, ImageCompressSceneBlogAndIMOrigin);
    return sendImageData(data, image.size(), error);
}

std::optional<QStringList> ServiceSendImageManager::getServerUrlSynchronousSendImageDataWithImageArray(
    const QList<UIImage>& images, ErrorSlot error)
{
    QStringList ids;
    for (const UIImage& image : images) {
        std::optional<QString> id = imageDataSendSynchronous(image, error);
        if (!id)
            return std::nullopt;
        ids.append(*id);
    }
    return ids;
}

std::optional<QString> ServiceSendImageManager::sendCommunityAvatarData(const QByteArray& data, const QSizeF& imageSize,
                                                                       quint64 communityId, ErrorSlot error,
                                                                       const AvatarBlockSender& send)
{
    const AvatarBlockSender sender = send ? send : [](const CommunityAvatarInfo& block, quint64 id, ErrorSlot blockError) {
        return square_net::netRequestCommunityAvatarInfoWithAvatarInfo(block, id, {}, blockError);
    };
    CommunityAvatarInfo info = setupCommunityloadImageWithData(data, imageSize);
    std::optional<QString> fileKey;
    for (quint64 offset = 0;; offset += quint64(kBlockSize)) {
        const quint64 remaining = quint64(data.size()) - offset;
        info.offset = offset;
        info.flag = remaining > quint64(kBlockSize) ? 1 : 0;
        info.imageBlockData = data.mid(qsizetype(offset), kBlockSize);
        std::optional<platform::Error> blockError;
        const std::shared_ptr<CommunityAvatarResult> answer = sender(info, communityId, &blockError);
        if (!answer) {
            if (error)
                *error = blockError ? blockError : ZqHTTPErrorManager::httpResponseDataPraseError();
            return std::nullopt;
        }
        if (answer->respondeCode == CommunityAvatarResult::kCodeComplete) {
            if (!answer->fileKey.isEmpty())
                return answer->fileKey;
            break;
        }
        if (answer->respondeCode != CommunityAvatarResult::kCodeNextBlock) {
            failWithoutFile(error, platform::format("answer code %d", answer->respondeCode));
            return std::nullopt;
        }
        if (info.flag == 0) {
            // The last block is sent: nothing follows it, not even an empty block.
            if (!answer->fileKey.isEmpty())
                fileKey = answer->fileKey;
            break;
        }
        info.ticket = answer->ticket;
    }
    if (!fileKey)
        failWithoutFile(error, QStringLiteral("the square server stored no avatar"));
    return fileKey;
}

std::optional<QString> ServiceSendImageManager::communityAvatarImageDataSendSynchronous(const UIImage& image,
                                                                                       quint64 communityId,
                                                                                       ErrorSlot error)
{
    const QByteArray data = dataWithScaledImageForScenes(image, ImageCompressSceneBlogAndIMOrigin);
    return sendCommunityAvatarData(data, image.size(), communityId, error);
}
