#include "shell/image/ImageSaveInterface.h"
#include "shell/image/ImageSaveNetRequest.h"
#include "ui_framework/model/ImageFileURLService.h"

#include "foundation/fileconfig/FileConfigAccessors.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "user/core/CurUserInfo.h"

#include "testbackend/StandInBackendTest.h"
#include "testsupport/BackendControl.h"
#include "testsupport/HeldPort.h"
#include "testsupport/Wait.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRandomGenerator>
#include <QSslConfiguration>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

constexpr qsizetype kBlockSize = 307200;

// The stand-in backend in-process, the client configured for it, and a teacher's live session
// in the current user (the image service takes only known sessions). Every test starts from no
// shared client.
class ImageSaveNetRequestTest : public testsupport::StandInBackendTest {
protected:
    void SetUp() override
    {
        StandInBackendTest::SetUp();
        ImageSaveNetRequest::instance()->destoryNetManager();
        ASSERT_FALSE(signInTeacher().isEmpty());
    }

    void TearDown() override
    {
        ImageSaveNetRequest::instance()->destoryNetManager();
        CurUserInfo::instance().setStrSid(QString());
        StandInBackendTest::TearDown();
    }

    // The synchronous upload refuses the main thread, whose events carry its progress: the main
    // thread keeps handling them while it waits.
    static void uploadInBackground(const std::function<void()>& block)
    {
        std::atomic<bool> done{false};
        std::thread worker([&] {
            block();
            done = true;
        });
        EXPECT_TRUE(testsupport::waitUntil([&] { return done.load(); }, std::chrono::seconds(120)));
        worker.join();
    }

    struct Uploaded {
        std::optional<UploadImageResult> result;
        std::optional<platform::Error> error;
    };
    static Uploaded upload(const UploadImageParam& param, const ImageSaveNetRequest::UploadProgressBlock& progress = {})
    {
        Uploaded uploaded;
        uploadInBackground([&] {
            uploaded.result = ImageSaveNetRequest::upLoadImageSynchronousWithParamModel(param, progress, &uploaded.error);
        });
        return uploaded;
    }

    // The next reply of the image service's upload path.
    void scriptUploadReply(int status, const QJsonValue& body)
    {
        testsupport::BackendControl(m_server->controlUrl())
            .post(QStringLiteral("/control/script"),
                  QJsonObject{{QStringLiteral("path"), QStringLiteral("/files")},
                              {QStringLiteral("status"), status},
                              {QStringLiteral("body"), body}});
    }

    static QString configuredBase()
    {
        return zq_fileConfigFileSystemURL(ZqBaseFileConfigManager::shareManager().middlewareApiAttributes()).toString();
    }
};

// A picture of noise, which JPEG cannot shrink: just over 1 MB.
QByteArray noiseJPEG()
{
    QImage image(736, 736, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<quint32*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = 0xff000000u | (random.generate() & 0xffffffu);
    }
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 100);
    return jpeg;
}

// Block `seq` (from 1) of the picture cut as the square's uploader cuts it.
UploadImageParam blockOf(const QByteArray& picture, std::uint64_t seq)
{
    UploadImageParam param;
    param.md5 = QString::fromLatin1(QCryptographicHash::hash(picture, QCryptographicHash::Md5).toHex());
    param.fileSize = std::uint64_t(picture.size());
    param.fileName = param.md5 + QStringLiteral("_%1_0_0.jpg").arg(picture.size());
    param.imageBlockCount = std::uint64_t((picture.size() + kBlockSize - 1) / kBlockSize);
    param.imageBlockSeq = seq;
    param.offset = (seq - 1) * kBlockSize;
    param.imageBlockData = picture.mid(qsizetype(param.offset), kBlockSize);
    return param;
}

TEST(ImageSaveNetRequestFormTest, FieldsOfABlock)
{
    UploadImageParam param = blockOf(QByteArray(700000, 'x'), 3);

    struct Case {
        const char* name;
        QString path;
        std::int64_t resourceId;
        QString sentPath;
        QString sentId;
    } const cases[] = {
        {"no path, no resource", QString(), 0, QStringLiteral("/"), QStringLiteral("0")},
        {"a folder", QStringLiteral("/team/7"), 0, QStringLiteral("/team/7"), QStringLiteral("0")},
        {"a negative resource id", QString(), -42, QStringLiteral("/"), QStringLiteral("-42")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        param.path = c.path;
        param.resoucesId = c.resourceId;
        const QVariantMap fields = ImageSaveNetRequest::uploadFormFields(param, QStringLiteral("sid-1"));
        EXPECT_EQ(fields.value(QStringLiteral("path")).toString(), c.sentPath);
        EXPECT_EQ(fields.value(QStringLiteral("id")).toString(), c.sentId);
        EXPECT_EQ(fields.value(QStringLiteral("type")).toInt(), 3);
        EXPECT_EQ(fields.value(QStringLiteral("set_default")).toInt(), 0);
        EXPECT_EQ(fields.value(QStringLiteral("sid")).toString(), QStringLiteral("sid-1"));
        EXPECT_EQ(fields.value(QStringLiteral("md5")).toString(), param.md5);
        EXPECT_EQ(fields.value(QStringLiteral("size")).toULongLong(), 700000u);
        EXPECT_EQ(fields.value(QStringLiteral("name")).toString(), param.fileName);
        EXPECT_EQ(fields.value(QStringLiteral("chunks")).toULongLong(), 3u);
        EXPECT_EQ(fields.value(QStringLiteral("chunk_id")).toULongLong(), 3u);
        EXPECT_EQ(fields.value(QStringLiteral("chunk_size")).toLongLong(), 700000 - 2 * kBlockSize) << "the last block is short";
        EXPECT_EQ(fields.value(QStringLiteral("range_pos")).toULongLong(), 2u * kBlockSize);
        EXPECT_EQ(fields.size(), 12);
    }
}

TEST(ImageSaveNetRequestFormTest, ABaseWithoutSchemeGoesOverTLS)
{
    struct Case {
        QString configured;
        QString used;
    } const cases[] = {
        {QStringLiteral("files.campus.example"), QStringLiteral("https://files.campus.example")},
        {QStringLiteral("127.0.0.1:8443/img"), QStringLiteral("https://127.0.0.1:8443/img")},
        {QStringLiteral("https://files.campus.example"), QStringLiteral("https://files.campus.example")},
        {QStringLiteral("http://files.campus.example"), QStringLiteral("http://files.campus.example")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ImageFileURLService::baseURLWithScheme(c.configured), c.used) << c.configured.toStdString();
    }
}

TEST(UploadImageResultTest, MapsTheServicesAnswer)
{
    const auto complete = UploadImageResult::fromJSON(
        QVariantMap{{QStringLiteral("size"), 1000}, {QStringLiteral("fid"), QStringLiteral("18446744073709551")},
                    {QStringLiteral("status"), 2}});
    ASSERT_TRUE(complete);
    EXPECT_EQ(complete->uploadedSize, 1000u);
    EXPECT_EQ(complete->fileId, 18446744073709551u);
    EXPECT_EQ(complete->status, UploadImageResult::kStatusComplete);

    EXPECT_FALSE(UploadImageResult::fromJSON(QVariant()));
    EXPECT_FALSE(UploadImageResult::fromJSON(QVariantList{1, 2}));
    EXPECT_FALSE(UploadImageResult::fromJSON(QVariantMap{{QStringLiteral("fid"), QStringLiteral("twelve")}}));
}

// A fraction or a number past the 64 bits is no size, picture id or status the service gives:
// such an answer is unreadable rather than read as 0 (a completed picture would be picture 0).
TEST(UploadImageResultTest, NumbersThatAreNoWholeNumbersInRangeAreNoAnswer)
{
    const QVariantMap complete{{QStringLiteral("size"), 12}, {QStringLiteral("fid"), 10012}, {QStringLiteral("status"), 2}};
    const QVariant hostile[] = {2.5, 1e300, -1e300, 18446744073709551616.0, 0.5};
    for (const char* field : {"size", "fid", "status"}) {
        for (const QVariant& number : hostile) {
            QVariantMap answer = complete;
            answer.insert(QString::fromLatin1(field), number);
            EXPECT_FALSE(UploadImageResult::fromJSON(answer)) << field << " " << number.toDouble();
        }
    }
    QVariantMap whole = complete;
    whole.insert(QStringLiteral("fid"), 10012.0);
    whole.insert(QStringLiteral("size"), -0.0);
    const auto read = UploadImageResult::fromJSON(whole);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->fileId, 10012u);
    EXPECT_EQ(read->uploadedSize, 0u);
}

TEST_F(ImageSaveNetRequestTest, URLsOfAFileIdStartWithTheConfiguredBase)
{
    const QString base = configuredBase();
    ASSERT_TRUE(base.startsWith(QStringLiteral("https://")));
    EXPECT_EQ(ImageSaveNetRequest::originalImageFullURLWithFileId(QStringLiteral("123")),
              base + QStringLiteral("/show/file/fid/123"));
    EXPECT_EQ(ImageSaveNetRequest::thumbImageFullURLWithFileId(QStringLiteral("123"), 160),
              base + QStringLiteral("/show/file/fid/123/size/160"));

    // The shell's registration makes the screen framework's models build the same URLs.
    ImageSaveInterface::registerImageURLService();
    EXPECT_EQ(ImageFileURLService::instance().originalImageFullURLWithFileId(QStringLiteral("123")),
              base + QStringLiteral("/show/file/fid/123"));
    ImageFileURLService::registerInstance(nullptr);
}

TEST_F(ImageSaveNetRequestTest, LogoutDropsTheSharedClient)
{
    const std::shared_ptr<ImageSaveNetRequest> first = ImageSaveNetRequest::instance();
    EXPECT_EQ(ImageSaveNetRequest::instance(), first);
    EXPECT_EQ(first->requestSerializer().HTTPRequestHeaders().value(QStringLiteral("APPID")), QStringLiteral("1"));
    EXPECT_EQ(first->requestSerializer().HTTPRequestHeaders().value(QStringLiteral("CLOUDID")), QStringLiteral("1"));

    ImageSaveInterface().handleNotifyDidLogout();
    const std::shared_ptr<ImageSaveNetRequest> next = ImageSaveNetRequest::instance();
    EXPECT_NE(next, first);
    EXPECT_EQ(next->baseURL().toString(), configuredBase());
}

TEST_F(ImageSaveNetRequestTest, FailedUploadsReportTheServicesStatus)
{
    const UploadImageParam param = blockOf("abc", 1);

    struct Case {
        const char* name;
        int status;
        QJsonValue body;
        qint64 code;
        QString description;
    } const cases[] = {
        {"406 with a message", 406, QJsonObject{{QStringLiteral("msg"), QStringLiteral("文件太大")}}, 406,
         QStringLiteral("文件太大")},
        {"406 without one", 406, QJsonObject{}, 406, QString()},
        {"500", 500, QJsonObject{{QStringLiteral("msg"), QStringLiteral("ignored")}}, 500, QString()},
        {"200 and an empty body", 200, QStringLiteral(""), 2, QString()},
        {"200 and no JSON", 200, QStringLiteral("<html>busy</html>"), 2, QString()},
        {"200 and a list", 200, QJsonArray{1, 2}, 2, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scriptUploadReply(c.status, c.body);
        const Uploaded uploaded = upload(param);
        EXPECT_FALSE(uploaded.result);
        ASSERT_TRUE(uploaded.error);
        EXPECT_EQ(uploaded.error->code, c.code);
        if (c.code != 2) {
            EXPECT_EQ(uploaded.error->userInfo.value(platform::Error::kLocalizedDescriptionKey).toString(), c.description);
        }
    }
}

TEST_F(ImageSaveNetRequestTest, AnUnreachableServiceLeavesTheRequestsOwnError)
{
    const quint16 port = m_server->port();
    m_server.reset();
    const testsupport::HeldPort refusing(port);
    ASSERT_TRUE(refusing.isHeld());
    const Uploaded uploaded = upload(blockOf("a", 1));
    EXPECT_FALSE(uploaded.result);
    ASSERT_TRUE(uploaded.error);
    EXPECT_NE(uploaded.error->code, 2);
    EXPECT_LT(uploaded.error->code, 100) << "no HTTP status was seen";
}

TEST_F(ImageSaveNetRequestTest, APictureInBlocksIsStoredAndServedByItsFileId)
{
    const QByteArray jpeg = noiseJPEG();
    ASSERT_GT(jpeg.size(), 1024 * 1024) << "four blocks, the last one short";
    const QByteArray md5 = QCryptographicHash::hash(jpeg, QCryptographicHash::Md5).toHex();

    const std::uint64_t blocks = blockOf(jpeg, 1).imageBlockCount;
    std::uint64_t fileId = 0;
    for (std::uint64_t seq = 1; seq <= blocks; ++seq) {
        SCOPED_TRACE(seq);
        const UploadImageParam param = blockOf(jpeg, seq);
        qint64 lastSent = 0, lastTotal = 0;
        const Uploaded uploaded = upload(param, [&](qint64 sent, qint64 total) {
            lastSent = sent;
            lastTotal = total;
        });
        ASSERT_TRUE(uploaded.result) << (uploaded.error ? uploaded.error->localizedDescription().toStdString() : "");
        EXPECT_TRUE(testsupport::waitUntil([&] { return lastTotal > 0 && lastSent == lastTotal; }))
            << "the progress reaches the whole form";
        EXPECT_GT(lastTotal, param.imageBlockData.size()) << "the form holds the fields too";
        const bool last = seq == blocks;
        EXPECT_EQ(uploaded.result->status, last ? UploadImageResult::kStatusComplete : 1);
        EXPECT_EQ(uploaded.result->uploadedSize, param.offset + std::uint64_t(param.imageBlockData.size()));
        if (last)
            fileId = uploaded.result->fileId;
    }
    ASSERT_NE(fileId, 0u);

    // A plain request, as the picture views load by URL, trusting the backend's CA.
    QNetworkRequest request(QUrl(ImageSaveNetRequest::originalImageFullURLWithFileId(QString::number(fileId))));
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    ASSERT_TRUE(tls.addCaCertificates(m_server->caCertificateFile()));
    request.setSslConfiguration(tls);
    QNetworkAccessManager network;
    std::unique_ptr<QNetworkReply> reply(network.get(request));
    ASSERT_TRUE(testsupport::waitUntil([&] { return reply->isFinished(); }, std::chrono::seconds(60)));
    ASSERT_EQ(reply->error(), QNetworkReply::NoError) << reply->errorString().toStdString();
    EXPECT_EQ(QCryptographicHash::hash(reply->readAll(), QCryptographicHash::Md5).toHex(), md5);
}

} // namespace
