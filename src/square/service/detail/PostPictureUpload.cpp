#include "square/service/detail/PostPictureUpload.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/foundation_framework/ZqHTTPErrorManager.h"

#include "platform/DispatchQueue.h"
#include "platform/Log.h"

namespace post_service_detail {

namespace {

// The ids as numbers, one per picture; nothing when any is missing or unreadable.
std::optional<QList<quint64>> fileIdsOf(const QStringList& ids, qsizetype pictures)
{
    if (ids.size() != pictures)
        return std::nullopt;
    QList<quint64> fileIds;
    fileIds.reserve(ids.size());
    for (const QString& id : ids) {
        bool ok = false;
        fileIds << id.toULongLong(&ok);
        if (!ok)
            return std::nullopt;
    }
    return fileIds;
}

} // namespace

void uploadPictures(QList<UIImage> images, PostService::PictureUploader uploader,
                    std::function<void(const QList<quint64>& fileIds)> uploaded,
                    std::function<void(const platform::Error& error)> failed)
{
    if (!uploader)
        uploader = ServiceSendImageManager::getServerUrlSynchronousSendImageDataWithImageArray;
    dispatch_async_counted(platform::DispatchQueue::global(), [images = std::move(images), uploader = std::move(uploader),
                                                               uploaded = std::move(uploaded), failed = std::move(failed)] {
        std::optional<platform::Error> error;
        const std::optional<QStringList> ids = uploader(images, &error);
        std::optional<QList<quint64>> fileIds;
        if (!error) {
            fileIds = fileIdsOf(ids.value_or(QStringList{}), images.size());
            if (!fileIds) {
                LOG_ERROR("picture upload gave %zd file ids for %zd pictures", qint64(ids ? ids->size() : 0),
                          qint64(images.size()));
                error = ZqHTTPErrorManager::httpResponseDataPraseError();
            }
        }
        dispatch_async_counted(platform::DispatchQueue::main(), [uploaded, failed, error, fileIds] {
            if (fileIds)
                uploaded(*fileIds);
            else
                failed(*error);
        });
    });
}

} // namespace post_service_detail
