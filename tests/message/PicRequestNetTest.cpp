// The picture client against the stand-in backend's file server: uploads and their replies,
// downloads with the retry on the virtual clock, sizes without a download, unsafe keys; and
// the chat image cache's kinds.
#include "MediaBackendTest.h"

#include "message/net/IMImageCache.h"
#include "message/net/PicRequestNet.h"

#include "richtext/ImageManager.h"

#include "foundation/category/StringExt.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "user/core/CurUserInfo.h"

#include "loopback_http/LoopbackHttpServer.h"
#include "platform/Sandbox.h"
#include "testsupport/LogRecorder.h"
#include "testsupport/Wait.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <thread>

using namespace Qt::StringLiterals;

namespace {

const QString kPictureUploadPath = u"/ops/upload_rest.php"_s;
const QString kPictureDownload = u"/ops/down.php"_s;

QByteArray pictureBytes(const char* format)
{
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

class PicRequestNetTest : public MediaBackendTest {
protected:
    PicRequestNet& pictures = PicRequestNet::instance();

    // A local picture under the key, as the sender writes it.
    QString localPicture(const QString& key)
    {
        const QString path = pictures.pictureFilePathByKey(key);
        EXPECT_TRUE(writeFile(path, pictureBytes("JPEG")));
        return path;
    }

    bool upload(const QString& key)
    {
        bool uploaded = false;
        inBackground([&] { uploaded = pictures.uploadPicture(key); });
        return uploaded;
    }
};

TEST_F(PicRequestNetTest, UploadAnswersFromTheStatusAndTheResult)
{
    struct Case {
        const char* name;
        int status; // 0: the backend's own answer
        QJsonObject body;
        bool uploaded;
    };
    const Case cases[] = {
        {"stored", 0, {}, true},
        {"the key taken already (409)", 0, {}, true},
        {"result 500", 200, {{u"result"_s, 500}}, false},
        {"HTTP 500", 500, {{u"result"_s, 200}}, false},
        {"no result", 200, {{u"msg"_s, u"ok"_s}}, false},
    };
    localPicture(u"up-1.jpg"_s);
    int requests = 0;
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        if (row.status != 0)
            script(kPictureUploadPath, row.status, row.body);
        testsupport::LogRecorder log;
        EXPECT_EQ(upload(u"up-1.jpg"_s), row.uploaded);
        EXPECT_EQ(count(kPictureUploadPath), ++requests);
        if (row.status == 500) {
            EXPECT_TRUE(log.contains(u"[HTTP-FAIL] 上传图片:up-1.jpg"_s));
            // The request layer's failure line shows the session cookie masked.
            EXPECT_TRUE(log.contains(u"\"Cookie\": \"***\""_s));
            EXPECT_FALSE(log.contains(CurUserInfo::instance().strSid()));
        }
    }
}

TEST_F(PicRequestNetTest, AKeyWithoutALocalFileIsOnTheServerAlready)
{
    EXPECT_TRUE(upload(u"forwarded.jpg"_s));
    EXPECT_EQ(count(kPictureUploadPath), 0);
}

TEST_F(PicRequestNetTest, UploadedPicturesComeBackWholeAndAsThumbnails)
{
    const QByteArray original = readFile(localPicture(u"round-trip.jpg"_s));
    ASSERT_TRUE(upload(u"round-trip.jpg"_s));
    ASSERT_TRUE(QFile::remove(pictures.pictureFilePathByKey(u"round-trip.jpg"_s)));

    bool whole = false;
    bool thumbnail = false;
    inBackground([&] {
        whole = pictures.downloadPicture(u"round-trip.jpg"_s);
        thumbnail = pictures.downloadThumbPicture(u"round-trip.jpg"_s);
    });
    EXPECT_TRUE(whole);
    EXPECT_TRUE(thumbnail);
    EXPECT_EQ(readFile(pictures.pictureFilePathByKey(u"round-trip.jpg"_s)), original);
    EXPECT_FALSE(QImage(pictures.pictureThumbFilePathByKey(u"round-trip.jpg"_s)).isNull());
    EXPECT_EQ(count(kPictureDownload), 2);

    // Present files are answered without a request.
    inBackground([&] { thumbnail = pictures.downloadThumbPicture(u"round-trip.jpg"_s); });
    EXPECT_TRUE(thumbnail);
    EXPECT_EQ(count(kPictureDownload), 2);
}

TEST_F(PicRequestNetTest, AThumbnailFailingTwiceIsRetriedOnce3SecondsLaterAndLeavesNoFile)
{
    script(kPictureDownload, 500, QJsonObject{{u"msg"_s, u"down"_s}}, 2);
    testsupport::LogRecorder log;
    const size_t waiting = clock->pendingCount();
    std::atomic<bool> done{false};
    bool downloaded = true;
    std::thread worker([&] {
        downloaded = pictures.downloadThumbPicture(u"demo-photo.jpg"_s);
        done = true;
    });
    // The first attempt has failed (its time-out stopped) and the pause waits on the clock.
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return log.contains(u"[FAIL] 下载图片:demo-photo.jpg"_s) && clock->pendingCount() == waiting + 1; },
        testsupport::kBackendPatience));
    clock->advance(std::chrono::milliseconds(2999));
    EXPECT_EQ(count(kPictureDownload), 1);
    clock->advance(std::chrono::milliseconds(1));
    ASSERT_TRUE(testsupport::waitUntil([&] { return done.load(); }, testsupport::kBackendPatience));
    worker.join();
    EXPECT_FALSE(downloaded);
    EXPECT_EQ(count(kPictureDownload), 2);
    EXPECT_FALSE(QFileInfo::exists(pictures.pictureThumbFilePathByKey(u"demo-photo.jpg"_s)));
}

TEST_F(PicRequestNetTest, AGifIsStoredUnderTheMD5OfItsURL)
{
    bool downloaded = false;
    inBackground([&] { downloaded = pictures.downloadGif(u"demo-anim-819199.gif"_s); });
    ASSERT_TRUE(downloaded);
    const QString url = pictures.gifUrlByKey(u"demo-anim-819199.gif"_s).toString();
    EXPECT_EQ(QFileInfo(pictures.gifFilePathByKey(u"demo-anim-819199.gif"_s)).fileName(), md5String32(url));
    EXPECT_EQ(QFileInfo(pictures.gifFilePathByKey(u"demo-anim-819199.gif"_s)).size(), 819199);
    EXPECT_TRUE(pictures.isGifExist(u"demo-anim-819199.gif"_s));
    EXPECT_FALSE(pictures.isPictureExist(u"demo-anim-819199.gif"_s));
}

TEST_F(PicRequestNetTest, UnsafeKeysHaveNoPathAndNoRequest)
{
    for (const QString& key : {u"../escape.jpg"_s, u".hidden"_s, u"a/b.jpg"_s, u"k&thumb=1"_s, QString(129, u'a'), QString()}) {
        SCOPED_TRACE(key.toStdString());
        EXPECT_TRUE(pictures.pictureFilePathByKey(key).isEmpty());
        EXPECT_TRUE(pictures.pictureThumbFilePathByKey(key).isEmpty());
        EXPECT_TRUE(pictures.gifFilePathByKey(key).isEmpty());
        EXPECT_TRUE(pictures.pictureUrlByKey(key).isEmpty());
        bool downloaded = true;
        bool uploaded = true;
        inBackground([&] {
            downloaded = pictures.downloadGif(key) || pictures.downloadThumbGif(key);
            uploaded = pictures.uploadPicture(key);
        });
        EXPECT_FALSE(downloaded);
        EXPECT_FALSE(uploaded);
    }
    EXPECT_EQ(count(kPictureDownload) + count(kPictureUploadPath), 0);
    // The server's and our own key shapes pass unchanged.
    EXPECT_TRUE(pictures.pictureUrlByKey(u"_Vexo_ip_0123456789abcdef0123456789abcdef.jpg"_s)
                    .toString()
                    .endsWith(u"/ops/down.php?k=_Vexo_ip_0123456789abcdef0123456789abcdef.jpg"_s));
}

// Without the delegate's folders (no user logged in yet) pictures go to the sandbox's tmp folder,
// which goes with the sandbox, not into the system's, where they would stay.
TEST_F(PicRequestNetTest, WithoutItsFoldersPicturesGoToTheSandboxsTmpFolder)
{
    pictures.setDelegate({});
    const QString tmp = platform::Sandbox::tmpDirectory();
    ASSERT_TRUE(tmp.startsWith(sandbox.root()));
    const QString key = u"_Vexo_ip_0123456789abcdef0123456789abcdef.jpg"_s;
    EXPECT_EQ(pictures.pictureFilePathByKey(key), tmp + u'/' + key);
    EXPECT_EQ(pictures.pictureThumbFilePathByKey(key), tmp + u"/thumb/"_s + key);
    EXPECT_TRUE(QFileInfo(tmp + u"/thumb"_s).isDir());
}

TEST_F(PicRequestNetTest, SizesWithoutADownloadComeFromTheHeadReply)
{
    qint64 size = 0;
    inBackground([&] { size = pictures.getFileSizeWithoutDownload(u"demo-anim-819200.gif"_s, false); });
    EXPECT_EQ(size, 819200);

    // A server that answers with a range only, and one that answers neither.
    loopback_http::LoopbackHttpServer ranged;
    ranged.route("HEAD", kPictureDownload, [](const loopback_http::HttpRequest& request) {
        // Without a length: the only size field is the range.
        loopback_http::HttpResponse response(200);
        response.setChunked(true);
        if (request.query().queryItemValue(u"k"_s) == u"ranged"_s)
            response.setHeader("Content-Range", "bytes 0-0/5120");
        return response;
    });
    ASSERT_TRUE(ranged.listen());
    ZqBaseFileConfigManager::shareManager().setShareFileServerURL(ranged.baseUrl().toString());
    qint64 unknown = -1;
    inBackground([&] {
        size = pictures.getFileSizeWithoutDownload(u"ranged"_s, false);
        unknown = pictures.getFileSizeWithoutDownload(u"plain"_s, false);
    });
    EXPECT_EQ(size, 5120);
    EXPECT_EQ(unknown, 0);
}

TEST_F(PicRequestNetTest, TheImageCacheKeepsEachKindApart)
{
    // A thumbnail and an animated GIF under one key: the thumbnail stored first never stands
    // in for the GIF.
    const QString key = u"both.gif"_s;
    ASSERT_TRUE(writeFile(pictures.pictureThumbFilePathByKey(key), pictureBytes("PNG")));
    bool downloaded = false;
    inBackground([&] { downloaded = pictures.downloadPicture(key, QFileInfo(pictures.pictureFilePathByKey(key)).path(),
                                                             pictures.pictureUrlByKey(u"demo-anim-819199.gif"_s).toString()); });
    ASSERT_TRUE(downloaded);
    IMImageCache& cache = IMImageCache::defaultCache();
    const AnimatedImage thumbnail = cache.imageCache(key);
    ASSERT_FALSE(thumbnail.isNull());
    EXPECT_FALSE(thumbnail.isAnimated());
    const AnimatedImage gif = cache.gifImageCache(key);
    EXPECT_TRUE(gif.isAnimated());
    EXPECT_FALSE(cache.gifStaticImageCache(key).isAnimated());
    // Cached: the files may go.
    QFile::remove(pictures.pictureFilePathByKey(key));
    EXPECT_TRUE(cache.gifImageCache(key).isAnimated());
    cache.clearCache();
    EXPECT_TRUE(cache.gifImageCache(key).isNull());
}

TEST_F(PicRequestNetTest, AnimatedStickersComeFromTheirGifResources)
{
    IMImageCache& cache = IMImageCache::defaultCache();
    for (const QString& id : {u"281"_s, u"1135"_s})
        EXPECT_TRUE(cache.faceImageCache(id).isAnimated()) << id.toStdString();
    for (const QString& id : {u"280"_s, u"297"_s, u"1136"_s}) {
        bool ok = false;
        EXPECT_EQ(cache.faceImageCache(id).frames().size(), ImageManager::instance().smileyForId(id.toLongLong(&ok)).frames().size())
            << id.toStdString();
    }
}

} // namespace
