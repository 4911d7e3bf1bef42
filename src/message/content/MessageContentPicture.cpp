#include "message/content/MessageContentMedia.h"

#include "message/net/IMImageCache.h"
#include "message/net/PicRequestNet.h"

#include "foundation/category/DeviceExt.h"
#include "foundation/category/ImageCacheExt.h"
#include "foundation/category/StringExt.h"
#include "foundation/dispatch/CountedDispatch.h"
#include "public_service/core/PublicSrvUrlPlaceholders.h"
#include "ui_framework/image/ImageLoader.h"

#include "platform/Log.h"

#include <QFile>
#include <QFileInfo>

namespace media_content {

bool isAutoDownloadSize(qint64 size, bool viaWifi)
{
    return size < kSmallPictureBytes || (viaWifi && size < kLargePictureBytes);
}

} // namespace media_content

namespace {

using namespace media_content;

bool pictureFileExists(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

bool inImageCache(const QString& url)
{
    const std::optional<QString> path = url.isEmpty() ? std::nullopt : imageFilePathForKey(url);
    return path && QFileInfo(*path).isFile();
}

QImage cachedImage(const QString& url)
{
    const std::optional<QString> path = url.isEmpty() ? std::nullopt : imageFilePathForKey(url);
    return path ? QImage(*path) : QImage();
}

} // namespace

std::shared_ptr<MessageContentPicture> MessageContentPicture::parserMessageContent(const QString& key)
{
    auto content = std::make_shared<MessageContentPicture>();
    content->pictureKey = key;
    return content;
}

std::shared_ptr<MessageContentPublicSrvPicture> MessageContentPublicSrvPicture::parserMessageContent(const QString& entry,
                                                                                                       bool isSendByMe)
{
    auto content = std::make_shared<MessageContentPublicSrvPicture>();
    if (isSendByMe) {
        const qsizetype slashes = entry.indexOf(QStringLiteral("//"));
        if (slashes >= 0)
            content->pictureKey = entry.mid(slashes + 2);
        return content;
    }
    content->pictureKey = md5String32(entry);
    content->pictureURL = PublicSrvUrlPlaceholders::instance()->replaceSidAndUidContainsInURL(entry);
    return content;
}

QString MessageContentPicture::thumbPictureWebURL() const
{
    return PicRequestNet::instance().pictureThumbWebURL(pictureKey);
}

QString MessageContentPicture::realSizePictureWebURL() const
{
    return PicRequestNet::instance().pictureUrlByKey(pictureKey).toString();
}

QString MessageContentPicture::thumbPictureLocalURL() const
{
    return PicRequestNet::instance().pictureThumbFilePathByKey(pictureKey);
}

QString MessageContentPicture::realSizePictureLocalURL() const
{
    return PicRequestNet::instance().pictureFilePathByKey(pictureKey);
}

bool MessageContentPicture::isThumbPictureExistInDocumentCache() const
{
    return PicRequestNet::instance().isThumbPictureExist(pictureKey);
}

bool MessageContentPicture::isRealSizePicktureExistInDocumentCache() const
{
    return PicRequestNet::instance().isPictureExist(pictureKey);
}

bool MessageContentPicture::isThumbPictureExistInImageCache() const
{
    return inImageCache(thumbPictureWebURL());
}

bool MessageContentPicture::isRealSizePicktureExistInImageCache() const
{
    return inImageCache(realSizePictureWebURL());
}

bool MessageContentPicture::isThumbPictureExist() const
{
    return isThumbPictureExistInDocumentCache() || isThumbPictureExistInImageCache();
}

bool MessageContentPicture::isRealSizePicktureExist() const
{
    return isRealSizePicktureExistInDocumentCache() || isRealSizePicktureExistInImageCache();
}

QImage MessageContentPicture::image()
{
    if (m_image.isNull()) {
        const QString thumb = thumbPictureLocalURL();
        m_image = pictureFileExists(thumb) ? QImage(thumb) : IMImageCache::defaultImage().firstFrame();
    }
    return m_image;
}

QImage MessageContentPicture::thumbPictureImage() const
{
    return imageOf(thumbPictureWebURL(), thumbPictureLocalURL());
}

QImage MessageContentPicture::realSizePictureImage() const
{
    return imageOf(realSizePictureWebURL(), realSizePictureLocalURL());
}

QImage MessageContentPicture::imageOf(const QString& url, const QString& localPath) const
{
    QImage image = cachedImage(url);
    if (image.isNull() && pictureFileExists(localPath))
        image = QImage(localPath);
    if (image.isNull())
        image = (QFileInfo(pictureKey).suffix() == u"gif" ? IMImageCache::defaultGifImage() : IMImageCache::defaultImage())
                    .firstFrame();
    return image;
}

qint64 MessageContentPicture::cachedFileSize() const
{
    return qint64(getImageFileSizeForKey(realSizePictureWebURL(), nullptr));
}

void MessageContentPicture::readCachedFileType()
{
    if (type != 0)
        return;
    const std::optional<QString> path = imageFilePathForKey(realSizePictureWebURL());
    QFile file(path.value_or(QString()));
    if (!path || !file.open(QIODevice::ReadOnly))
        return;
    const QByteArray head = file.read(6);
    if (!head.isEmpty())
        type = quint8(head.at(0));
}

QImage MessageContentPicture::pictureImage()
{
    if (!isRealSizePicktureExistInImageCache())
        return thumbPictureImage();
    if (fileSize == 0)
        fileSize = cachedFileSize();
    readCachedFileType();
    return fileSize >= 1 && fileSize < kLargePictureBytes ? realSizePictureImage() : thumbPictureImage();
}

void MessageContentPicture::isGifAndNeedAutodownload(std::function<void(bool)> completion)
{
    const auto self = shared_from_this();
    dispatch_async_counted(platform::DispatchQueue::global(), [self, completion] {
        bool answer = false;
        if (self->isRealSizePicktureExist()) {
            self->readCachedFileType();
            self->fileSize = self->cachedFileSize();
            answer = self->type == kGifFirstByte && self->fileSize > 0 && self->fileSize < kLargePictureBytes;
        } else if (QFileInfo(self->pictureKey).suffix() == u"gif") {
            self->fileSize = PicRequestNet::instance().getFileSizeWithoutDownload(self->pictureKey, false);
            answer = isAutoDownloadSize(self->fileSize, isNetWorkViaWifi());
        }
        if (completion)
            completion(answer);
    });
}

void MessageContentPicture::downloadPictureWithComplete(std::function<void()> completion)
{
    const auto self = shared_from_this();
    isGifAndNeedAutodownload([self, completion](bool fullSize) {
        self->pictureDownloadStatus.setValue(Downloading);
        // The image loader lives on the main thread.
        dispatch_async_counted(platform::DispatchQueue::main(), [self, completion, fullSize] {
            if (fullSize)
                self->downloadRealSizePicktureWithComplete(completion);
            else
                self->downdLoadThumbPictureWithComplete(completion);
        });
    });
}

void MessageContentPicture::downdLoadThumbPictureWithComplete(std::function<void()> completion)
{
    fetchThroughImageLoader(thumbPictureWebURL(), isThumbPictureExist(), "thumb", std::move(completion));
}

void MessageContentPicture::downloadRealSizePicktureWithComplete(std::function<void()> completion)
{
    fetchThroughImageLoader(realSizePictureWebURL(), isRealSizePicktureExist(), "realsize", std::move(completion));
}

void MessageContentPicture::fetchThroughImageLoader(const QString& url, bool present, const char* name,
                                                    std::function<void()> completion)
{
    const QString kind = QString::fromLatin1(name);
    if (present) {
        setNeedRecalculateHeight(true);
        pictureDownloadStatus.setValue(Downloaded);
        return;
    }
    LOG_INFO("start download %@ picture:%@", kind, url);
    const std::weak_ptr<MessageContentPicture> weak = shared_from_this();
    ImageLoader::sharedManager().loadImageWithURL(
        QUrl(url), ImageLoaderOption::RetryFailed, {},
        [weak, completion, kind](const UIImage& image, const platform::Error&, ImageCacheType, const QUrl& loaded,
                                 bool finished) {
            const std::shared_ptr<MessageContentPicture> self = weak.lock();
            if (!self)
                return;
            if (image.isNull() || !finished) {
                LOG_ERROR("download %@ picture failed:%@", kind, loaded.toString());
                self->pictureDownloadStatus.setValue(DownloadFailed);
                return;
            }
            LOG_INFO("download %@ picture successfully:%@", kind, loaded.toString());
            self->pictureDownloadStatus.setValue(Downloaded);
            self->setNeedRecalculateHeight(true);
            if (completion)
                completion();
        });
}

void MessageContentPicture::downloadThumbPicture(std::function<void()> completion)
{
    const QString key = pictureKey;
    dispatch_async_counted(platform::DispatchQueue::global(), [key, completion] {
        PicRequestNet& pictures = PicRequestNet::instance();
        if (!pictures.isThumbPictureExist(key) && pictures.downloadThumbPicture(key) && completion)
            completion();
    });
}
