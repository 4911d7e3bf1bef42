#include "message/content/MessageContentMedia.h"

#include "message/net/IMImageCache.h"
#include "message/net/PicRequestNet.h"

#include "foundation/category/DeviceExt.h"
#include "foundation/category/ImageCacheExt.h"
#include "foundation/dispatch/CountedDispatch.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace {

using namespace media_content;

constexpr qint64 kGifHeaderBytes = 10;

qint64 sizeOf(const QString& path)
{
    const QFileInfo file(path);
    return !path.isEmpty() && file.isFile() ? file.size() : -1;
}

} // namespace

std::shared_ptr<MessageContentGif> MessageContentGif::parserMessageContent(const QString& key)
{
    auto content = std::make_shared<MessageContentGif>();
    content->gifKey = key;
    const qint64 size = sizeOf(content->realSizeGifLocalPath());
    if (size > 0)
        content->autoDownloadGif = isAutoDownloadSize(size, isNetWorkViaWifi());
    return content;
}

QUrl MessageContentGif::thumbGifWebURL() const
{
    return PicRequestNet::instance().thumbGifUrlByKey(gifKey);
}

QUrl MessageContentGif::realSizeGifWebURL() const
{
    return PicRequestNet::instance().gifUrlByKey(gifKey);
}

QString MessageContentGif::thumbGifLocalPath() const
{
    return PicRequestNet::instance().thumbGifFilePathByKey(gifKey);
}

QString MessageContentGif::realSizeGifLocalPath() const
{
    return PicRequestNet::instance().gifFilePathByKey(gifKey);
}

bool MessageContentGif::downloadThumbGif()
{
    return PicRequestNet::instance().downloadThumbGif(gifKey);
}

bool MessageContentGif::downLoadGif()
{
    return PicRequestNet::instance().downloadGif(gifKey);
}

AnimatedImage MessageContentGif::image()
{
    if (m_imageLoaded)
        return m_image;
    const QString path = PicRequestNet::instance().pictureFilePathByKey(gifKey);
    const qint64 size = sizeOf(path);
    if (size >= 1 && size < kLargePictureBytes) {
        m_image = AnimatedImage::fromFile(path);
        m_isShowGifTag = false;
    } else if (size >= 0) {
        const AnimatedImage whole = AnimatedImage::fromFile(path);
        m_image = whole.isNull() ? whole : AnimatedImage::fromFrame(whole.firstFrame());
        m_isShowGifTag = true;
    } else {
        m_image = IMImageCache::defaultGifImage();
        m_isShowGifTag = false;
    }
    m_imageLoaded = true;
    return m_image;
}

bool MessageContentGif::isShowGifTag()
{
    image();
    return m_isShowGifTag;
}

QSize MessageContentGif::thumbGifSize() const
{
    if (autoDownloadGif) {
        QFile file(realSizeGifLocalPath());
        const QByteArray header = file.open(QIODevice::ReadOnly) ? file.read(kGifHeaderBytes) : QByteArray();
        if (header.size() == kGifHeaderBytes)
            return QSize(qFromLittleEndian<quint16>(header.constData() + 6), qFromLittleEndian<quint16>(header.constData() + 8));
    } else {
        const QImage thumb(thumbGifLocalPath());
        if (!thumb.isNull())
            return thumb.size();
    }
    return IMImageCache::defaultGifImage().firstFrame().size();
}

QImage MessageContentGif::thumbGifImage() const
{
    QImage image;
    if (autoDownloadGif) {
        const std::optional<QString> cached =
            imageFilePathForKey(QUrl::fromLocalFile(realSizeGifLocalPath()).toString());
        if (cached)
            image = QImage(*cached);
    } else {
        image = QImage(thumbGifLocalPath());
    }
    return image.isNull() ? IMImageCache::defaultGifImage().firstFrame() : image;
}

void MessageContentGif::checkThumbGif(std::function<void(bool)> completion)
{
    const auto self = shared_from_this();
    dispatch_async_counted(platform::DispatchQueue::global(), [self, completion] {
        PicRequestNet& pictures = PicRequestNet::instance();
        const qint64 size = pictures.getFileSizeWithoutDownload(self->gifKey, false);
        if (size != 0 && isAutoDownloadSize(size, isNetWorkViaWifi()))
            self->autoDownloadGif = true;
        const bool full = self->autoDownloadGif;
        if (full ? pictures.isGifExist(self->gifKey) : pictures.isThumbGifExist(self->gifKey))
            return;
        const bool fetched = full ? self->downLoadGif() : self->downloadThumbGif();
        if (completion) {
            completion(fetched);
            self->setNeedRecalculateHeight(true);
        }
    });
}
