#include "message/net/PicRequestNet.h"

#include "message/net/MediaFileNames.h"

#include "foundation/category/SafeFileKey.h"
#include "message/net/detail/TransferSupport.h"

#include "foundation/category/ImageCacheExt.h"
#include "foundation/category/StringExt.h"
#include "foundation/network/MultipartFormData.h"

#include "platform/Log.h"
#include "platform/Sandbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr std::chrono::milliseconds kRetryPause{3000};
const QString kThumbSize = QStringLiteral("120");

bool isFileAt(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

} // namespace

PicRequestNet& PicRequestNet::instance()
{
    static PicRequestNet client;
    return client;
}

PicRequestNet::PicRequestNet()
{
    media_transfer::configureClient(*this);
}

std::shared_ptr<PicNetDelegate> PicRequestNet::delegate() const
{
    return m_delegate.get();
}

void PicRequestNet::setDelegate(std::weak_ptr<PicNetDelegate> delegate)
{
    m_delegate.set(std::move(delegate));
}

bool PicRequestNet::uploadPicture(const QString& key)
{
    const QString path = pictureFilePathByKey(key);
    if (!isSafeFileKey(key))
        return false;
    if (!QFileInfo(path).isFile())
        return true;
    const std::shared_ptr<PicNetDelegate> source = delegate();
    const QString url = media_transfer::serverBase(source ? source->pictureServerDomain() : QString())
                        + QStringLiteral("/ops/upload_rest.php");
    LOG_INFO("[START] 上传图片:%@ URL:%@ 保存路径:%@", key, url, path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        LOG_INFO("[HTTP-FAIL] 上传图片:%@ URL:%@ 保存路径:%@", key, url, path);
        return false;
    }
    const QByteArray bytes = file.readAll();
    const ConstructingBodyBlock body = [&](MultipartFormData& form) {
        form.appendPartWithFileData(bytes, QStringLiteral("upfile"), key, QStringLiteral("application/octet-stream"));
    };
    std::optional<platform::Error> error;
    const OperationPtr operation = POSTSynchronous(
        url, QVariant(), media_transfer::sessionCookie(source ? source->pictureServerSid() : QString()), body, &error);
    if (error || media_transfer::statusCode(*operation) != 200) {
        LOG_INFO("[HTTP-FAIL] 上传图片:%@ URL:%@ 保存路径:%@", key, url, path);
        return false;
    }
    if (media_transfer::succeededWithResult(*operation, {200, 409})) {
        LOG_INFO("[SUCCESS] 上传图片:%@ URL:%@ 保存路径:%@ responseString:%@", key, url, path,
                 operation->responseString());
        return true;
    }
    LOG_INFO("[FAIL] 上传图片:%@ URL:%@ 保存路径:%@ responseString:%@", key, url, path, operation->responseString());
    return false;
}

bool PicRequestNet::withRetry(const std::function<bool()>& attempt)
{
    if (attempt())
        return true;
    media_transfer::waitOnClock(kRetryPause);
    return attempt();
}

bool PicRequestNet::downloadPicture(const QString& key)
{
    return withRetry([&] { return downloadPicture(key, pictureDirectory(), pictureURLText(key)); });
}

bool PicRequestNet::downloadThumbPicture(const QString& key)
{
    return withRetry([&] { return downloadPicture(key, thumbDirectory(), thumbURLText(key)); });
}

bool PicRequestNet::downloadPublicSrvThumbPicture(const QString& key, const QString& pictureURL)
{
    return withRetry([&] { return downloadPicture(key, thumbDirectory(), pictureURL); });
}

bool PicRequestNet::downloadGif(const QString& key)
{
    return downloadGif(key, pictureDirectory(), pictureURLText(key));
}

bool PicRequestNet::downloadThumbGif(const QString& key)
{
    return downloadGif(key, thumbDirectory(), thumbURLText(key));
}

bool PicRequestNet::downloadPicture(const QString& key, const QString& directory, const QString& url)
{
    return downloadTo(key, pathIn(directory, key), url, true);
}

bool PicRequestNet::downloadGif(const QString& key, const QString& directory, const QString& url)
{
    return downloadTo(key, isSafeFileKey(key) ? gifPathFor(directory, url) : QString(), url, false);
}

bool PicRequestNet::downloadTo(const QString& key, const QString& path, const QString& url, bool intoImageCache)
{
    if (path.isEmpty() || url.isEmpty()) {
        LOG_INFO("[FAIL] 下载图片:%@ URL:%@ 保存路径:%@ 已下载大小:%llu", key, url, path, 0ULL);
        return false;
    }
    if (QFileInfo(path).isFile()) {
        LOG_INFO("[INFO] 图片已存在:%@  保存路径:%@", key, path);
        return true;
    }
    LOG_INFO("[START] 下载图片:%@ URL:%@ 保存路径:%@", key, url, path);
    const media_transfer::Download download =
        media_transfer::downloadToFile(*this, url, path, nullptr, "[INFO] 删除未下载完全的图片:%@ error:%@");
    if (!download.saved) {
        LOG_INFO("[FAIL] 下载图片:%@ URL:%@ 保存路径:%@ 已下载大小:%llu", key, url, path, 0ULL);
        return false;
    }
    LOG_INFO("[SUCCESS] 下载图片:%@ URL:%@ 保存路径:%@", key, url, path);
    // Views that load the picture by its URL find it in the image loader's cache.
    const std::optional<QString> cached = intoImageCache ? imageFilePathForKey(url) : std::nullopt;
    if (cached) {
        QDir().mkpath(QFileInfo(*cached).absolutePath());
        QFile::remove(*cached);
        QFile::copy(path, *cached);
    }
    return true;
}

QString PicRequestNet::pictureDirectory()
{
    const std::shared_ptr<PicNetDelegate> source = delegate();
    const QString directory = source ? source->pictureSaveDirectory() : QString();
    if (!directory.isEmpty() && QFileInfo(directory).isDir())
        return directory;
    const QString fallback = platform::Sandbox::tmpDirectory();
    LOG_ERROR("[INFO] 使用默认的图片路径:%@", fallback);
    return fallback;
}

QString PicRequestNet::thumbDirectory()
{
    const std::shared_ptr<PicNetDelegate> source = delegate();
    const QString directory = source ? source->thumbPictureSaveDirectory() : QString();
    if (!directory.isEmpty() && QFileInfo(directory).isDir())
        return directory;
    const QString fallback = platform::Sandbox::tmpDirectory() + QStringLiteral("/thumb");
    QDir().mkpath(fallback);
    LOG_ERROR("[INFO] 使用默认的图片路径:%@", fallback);
    return fallback;
}

QString PicRequestNet::pathIn(const QString& directory, const QString& key)
{
    return isSafeFileKey(key) ? directory + u'/' + key : QString();
}

QString PicRequestNet::gifPathFor(const QString& directory, const QString& url)
{
    return url.isEmpty() ? QString() : directory + u'/' + md5String32(url);
}

QString PicRequestNet::pictureFilePathByKey(const QString& key)
{
    return isSafeFileKey(key) ? pathIn(pictureDirectory(), key) : QString();
}

QString PicRequestNet::pictureThumbFilePathByKey(const QString& key)
{
    return isSafeFileKey(key) ? pathIn(thumbDirectory(), key) : QString();
}

QString PicRequestNet::gifFilePathByKey(const QString& key)
{
    return isSafeFileKey(key) ? gifPathFor(pictureDirectory(), pictureURLText(key)) : QString();
}

QString PicRequestNet::thumbGifFilePathByKey(const QString& key)
{
    return isSafeFileKey(key) ? gifPathFor(thumbDirectory(), thumbURLText(key)) : QString();
}

bool PicRequestNet::isPictureExist(const QString& key)
{
    return isFileAt(pictureFilePathByKey(key));
}

bool PicRequestNet::isThumbPictureExist(const QString& key)
{
    return isFileAt(pictureThumbFilePathByKey(key));
}

bool PicRequestNet::isGifExist(const QString& key)
{
    return isFileAt(gifFilePathByKey(key));
}

bool PicRequestNet::isThumbGifExist(const QString& key)
{
    return isFileAt(thumbGifFilePathByKey(key));
}

QString PicRequestNet::pictureURLText(const QString& key)
{
    if (!isSafeFileKey(key))
        return QString();
    const std::shared_ptr<PicNetDelegate> source = delegate();
    return media_transfer::serverBase(source ? source->pictureServerDomain() : QString())
           + QStringLiteral("/ops/down.php?k=") + queryValue(key);
}

QString PicRequestNet::thumbURLText(const QString& key)
{
    const QString url = pictureURLText(key);
    return url.isEmpty() ? url : url + QStringLiteral("&thumb=") + kThumbSize;
}

QUrl PicRequestNet::pictureUrlByKey(const QString& key)
{
    return QUrl(pictureURLText(key));
}

QString PicRequestNet::pictureThumbWebURL(const QString& key)
{
    return thumbURLText(key);
}

QUrl PicRequestNet::gifUrlByKey(const QString& key)
{
    return QUrl(pictureURLText(key));
}

QUrl PicRequestNet::thumbGifUrlByKey(const QString& key)
{
    return QUrl(thumbURLText(key));
}

qint64 PicRequestNet::getFileSizeWithoutDownload(const QString& key, bool /*isThumb*/)
{
    const QString url = pictureURLText(key);
    if (url.isEmpty())
        return 0;
    std::optional<platform::Error> error;
    const OperationPtr operation = HEADSynchronous(url, QVariant(), &error);
    const std::optional<HTTPResponse> response = operation->response();
    if (error || !response)
        return 0;
    return fileSizeOfResponse(*response);
}

qint64 PicRequestNet::fileSizeOfResponse(const HTTPResponse& response)
{
    const QString length = response.valueForHTTPHeaderField(QStringLiteral("Content-Length"));
    if (!length.isEmpty())
        return length.toLongLong();
    const QString range = response.valueForHTTPHeaderField(QStringLiteral("Content-Range"));
    if (!range.isEmpty())
        return range.mid(range.lastIndexOf(u'/') + 1).toLongLong();
    return 0;
}
