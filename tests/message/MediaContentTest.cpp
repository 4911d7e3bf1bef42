// The media contents: which picture a bubble shows, the automatic full-size rule of pictures
// and GIFs (GIF first byte, 800 KiB, and 50 KiB off Wi-Fi), the GIF's still form and header
// size, voice durations, file JSON, and the check-and-fetch of a voice.
#include "MessageTestEnvironment.h"

#include "im/module/IMInterfaceInstance.h"
#include "message/content/MessageContentMedia.h"
#include "message/net/AudioRequestNet.h"
#include "message/net/FileRequestNet.h"
#include "message/net/PicRequestNet.h"

#include "foundation/category/ImageCacheExt.h"
#include "foundation/category/StringExt.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"

#include "loopback_http/LoopbackHttpServer.h"
#include "testsupport/FakeServices.h"
#include "testsupport/Wait.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

using namespace media_content;

// The image loader's disk cache: one file per address in a folder of the test's.
class FolderImageCache final : public ImageCacheFiles {
public:
    explicit FolderImageCache(QString folder)
        : m_folder(std::move(folder))
    {
    }
    QString cachePathForKey(const QString& key) const override { return m_folder + u'/' + md5String32(key); }

private:
    QString m_folder;
};

QByteArray jpegOf(int width, int height, qsizetype paddedTo = 0)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    if (paddedTo > bytes.size())
        bytes.append(QByteArray(paddedTo - bytes.size(), '\0'));
    return bytes;
}

// A GIF header of the logical screen size, padded to the size.
QByteArray gifOf(quint16 width, quint16 height, qsizetype size)
{
    QByteArray bytes("GIF89a");
    bytes.append(char(width & 0xff)).append(char(width >> 8)).append(char(height & 0xff)).append(char(height >> 8));
    bytes.append(QByteArray(std::max<qsizetype>(0, size - bytes.size()), '\0'));
    return bytes.left(size);
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

class MediaContentTest : public MessageTestEnvironment {
protected:
    void SetUp() override
    {
        MessageTestEnvironment::SetUp();
        ImageCacheFiles::registerShared(std::make_shared<FolderImageCache>(imageCache.path()));
        // Sizes on the "server": a range only, so that the only size field is the one asked for.
        files.route("HEAD", u"/ops/down.php"_s, [](const loopback_http::HttpRequest& request) {
            loopback_http::HttpResponse response(200);
            response.setChunked(true);
            const QString key = request.query().queryItemValue(u"k"_s);
            const QString size = key.section(u'.', 0, 0).mid(1);
            if (!size.isEmpty() && size != u"0"_s)
                response.setHeader("Content-Range", "bytes 0-0/" + size.toLatin1());
            return response;
        });
        ASSERT_TRUE(files.listen());
        ZqBaseFileConfigManager::shareManager().setShareFileServerURL(files.baseUrl().toString());
        im->handleNotifyDidLogin();
    }
    void TearDown() override
    {
        PicRequestNet::instance().setDelegate({});
        AudioRequestNet::instance().setDelegate({});
        FileRequestNet::instance().setDelegate({});
        ImageCacheFiles::registerShared(nullptr);
        MessageTestEnvironment::TearDown();
    }

    static bool autoDownload(const std::shared_ptr<MessageContentPicture>& picture)
    {
        std::atomic<int> answer{-1};
        picture->isGifAndNeedAutodownload([&](bool yes) { answer = yes ? 1 : 0; });
        EXPECT_TRUE(testsupport::waitUntil([&] { return answer != -1; }));
        return answer == 1;
    }

    testsupport::FakeServices services;
    testsupport::TempDir imageCache;
    loopback_http::LoopbackHttpServer files;
    std::shared_ptr<IMInterfaceInstance> im = std::make_shared<IMInterfaceInstance>();
};

TEST_F(MediaContentTest, ABubbleShowsTheFullPictureBelow800KiBElseTheThumbnail)
{
    struct Case {
        qsizetype size;
        QSize shown;
    };
    const Case cases[] = {{819199, {64, 48}}, {819200, {20, 10}}};
    for (const Case& row : cases) {
        SCOPED_TRACE(row.size);
        const auto picture = MessageContentPicture::parserMessageContent(u"p%1.jpg"_s.arg(row.size));
        ASSERT_TRUE(writeFile(picture->thumbPictureLocalURL(), jpegOf(20, 10)));
        ASSERT_TRUE(writeFile(*imageFilePathForKey(picture->realSizePictureWebURL()), jpegOf(64, 48, row.size)));
        EXPECT_EQ(picture->pictureImage().size(), row.shown);
        EXPECT_EQ(picture->fileSize, row.size);
        EXPECT_EQ(picture->type, 0xFF);
    }
}

TEST_F(MediaContentTest, APictureOnTheDeviceIsFetchedWholeOnlyWhenItIsASmallEnoughGif)
{
    struct Case {
        const char* name;
        QByteArray cached;
        bool whole;
    };
    const Case cases[] = {
        {"a GIF of 819,199 bytes", gifOf(10, 10, 819199), true},
        {"a GIF of 819,200 bytes", gifOf(10, 10, 819200), false},
        {"a JPEG of 1,000 bytes", jpegOf(4, 4, 1000), false},
    };
    int n = 0;
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        const auto picture = MessageContentPicture::parserMessageContent(u"cached%1.gif"_s.arg(n++));
        ASSERT_TRUE(writeFile(*imageFilePathForKey(picture->realSizePictureWebURL()), row.cached));
        EXPECT_EQ(autoDownload(picture), row.whole);
        EXPECT_EQ(picture->fileSize, row.cached.size());
    }
    EXPECT_EQ(files.requestCount(u"/ops/down.php"_s), 0);
}

TEST_F(MediaContentTest, AGifKeyNotOnTheDeviceIsFetchedWholeBySizeAndNetwork)
{
    struct Case {
        QString key; // "s<size>.<extension>": the size the server gives
        platform::NetworkStatus network;
        bool whole;
    };
    using enum platform::NetworkStatus;
    const Case cases[] = {
        {u"s51199.gif"_s, ReachableViaWWAN, true},   {u"s51200.gif"_s, ReachableViaWWAN, false},
        {u"s819199.gif"_s, ReachableViaWiFi, true},  {u"s819200.gif"_s, ReachableViaWiFi, false},
        {u"s0.gif"_s, ReachableViaWWAN, true},       {u"s100.GIF"_s, ReachableViaWiFi, false},
        {u"s100.jpg"_s, ReachableViaWiFi, false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.key.toStdString());
        services.reachability->setStatus(row.network);
        EXPECT_EQ(autoDownload(MessageContentPicture::parserMessageContent(row.key)), row.whole);
    }
    // Only the lower-case "gif" keys asked the server.
    EXPECT_EQ(files.requestCount(u"/ops/down.php"_s), 5);

    // A GIF message asks the same of its size.
    services.reachability->setStatus(ReachableViaWWAN);
    for (const auto& [key, automatic] : {std::pair{u"s51199.gif"_s, true}, std::pair{u"s51200.gif"_s, false}}) {
        const auto gif = MessageContentGif::parserMessageContent(key);
        std::atomic<bool> checked{false};
        gif->checkThumbGif([&](bool) { checked = true; });
        ASSERT_TRUE(testsupport::waitUntil([&] { return checked.load(); }));
        EXPECT_EQ(gif->autoDownloadGif.load(), automatic) << key.toStdString();
    }
}

TEST_F(MediaContentTest, AGifAt800KiBOrEmptyIsShownStillWithItsTag)
{
    struct Case {
        qsizetype size;
        bool tagged;
    };
    for (const Case& row : {Case{819199, false}, Case{819200, true}, Case{0, true}}) {
        SCOPED_TRACE(row.size);
        const auto gif = MessageContentGif::parserMessageContent(u"g%1.gif"_s.arg(row.size));
        ASSERT_TRUE(writeFile(PicRequestNet::instance().pictureFilePathByKey(gif->gifKey), gifOf(2, 2, row.size)));
        EXPECT_EQ(gif->isShowGifTag(), row.tagged);
    }
}

TEST_F(MediaContentTest, AnAutomaticGifTakesItsSizeFromItsHeader)
{
    const QString key = u"header.gif"_s;
    ASSERT_TRUE(writeFile(PicRequestNet::instance().gifFilePathByKey(key), gifOf(320, 240, 2000)));
    const auto gif = MessageContentGif::parserMessageContent(key);
    EXPECT_TRUE(gif->autoDownloadGif);
    EXPECT_EQ(gif->thumbGifSize(), QSize(320, 240));
}

TEST_F(MediaContentTest, VoiceDurationsBelow1000AreSeconds)
{
    struct Case {
        const char* json;
        double chat;
        double publicService;
    };
    const Case cases[] = {
        {R"({"key":"v","duration":3})", 3000, 3000},
        {R"({"key":"v","duration":999})", 999000, 999000},
        {R"({"key":"v","duration":1500})", 1500, 1500000},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.json);
        EXPECT_EQ(MessageContentAudio::parserMessageContent(QString::fromUtf8(row.json))->duration, row.chat);
        EXPECT_EQ(MessageContentPublicSrvAudio::parserMessageContent(QString::fromUtf8(row.json))->duration,
                  row.publicService);
    }
    EXPECT_EQ(MessageContentAudio::parserMessageContent(u"not json"_s), nullptr);
    EXPECT_EQ(MessageContentFile::parserMessageContent(u"[1]"_s), nullptr);
}

TEST_F(MediaContentTest, AFileComesFromItsJsonAndKnowsWhetherItIsOnTheDevice)
{
    const QString json = u"{\"key\":\"f1\",\"filename\":\"plan.docx\",\"owner\":200001,\"length\":4096}"_s;
    const auto before = MessageContentFile::parserMessageContent(json);
    EXPECT_EQ(before->key, u"f1"_s);
    EXPECT_EQ(before->fileName, u"plan.docx"_s);
    EXPECT_EQ(before->owner, u"200001"_s);
    EXPECT_EQ(before->fileSize, 4096u);
    EXPECT_EQ(before->fileDownloadStatus.value(), NotDownloaded);
    ASSERT_TRUE(writeFile(im->fileSaveDirectory() + u"/f1.docx"_s, "docx"));
    EXPECT_EQ(MessageContentFile::parserMessageContent(json)->fileDownloadStatus.value(), Downloaded);
}

TEST_F(MediaContentTest, ACheckedVoiceIsFetchedOnlyWhenMissingAndReportsItsState)
{
    // On the device: nothing is called.
    const auto present = MessageContentAudio::parserMessageContent(u"{\"key\":\"here1\",\"owner\":\"200001\"}"_s);
    ASSERT_TRUE(writeFile(present->audioFilePath(), "RIFF"));
    std::atomic<int> calls{0};
    present->checkAudioDownLoad([&](qint64) { ++calls; });
    // Missing, and the server has no such voice: 3 on the main queue.
    const auto missing = MessageContentAudio::parserMessageContent(u"{\"key\":\"gone1\",\"owner\":\"200001\"}"_s);
    std::optional<qint64> reported;
    missing->checkAudioDownLoad([&](qint64 state) { reported = state; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return reported.has_value(); }, std::chrono::seconds(30)));
    EXPECT_EQ(*reported, DownloadFailed);
    EXPECT_EQ(missing->downloadStatus.value(), DownloadFailed);
    EXPECT_EQ(calls, 0);
}

} // namespace
