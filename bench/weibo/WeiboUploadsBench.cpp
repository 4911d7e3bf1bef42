// A new microblog with nine photos sent through WeiboSendManager against the stand-in backend
// (each picture encoded for scene 2, uploaded one at a time to "upload_api/image", then the
// topic posted, until the placeholder is replaced), against a bare QNetworkAccessManager posting
// the same multipart bytes, encoded before the timing, and the same topic on the same kind of
// connection; and the scene-2 encoding of the nine alone, which the send's time includes. What
// the send adds a picture beyond encoding is (send - encoding - bare) / 9.
#include "bench/devserver/BenchBackend.h"

#include "weibo/model/PickAsset.h"
#include "weibo/net/CurWeiboInfo.h"
#include "weibo/service/WeiboSendManager.h"

#include "ui_framework/image/UIImage_Compress.h"
#include "user/core/CurUserInfo.h"

#include "foundation/category/StringExt.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "foundation/network/BaseHTTPRequestOperationManager.h"
#include "foundation/network/MultipartFormData.h"

#include "platform/Sandbox.h"

#include "OffscreenByDefault.h"
#include "RatioMain.h"
#include "SyntheticPhoto.h"

#include <QApplication>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace {

constexpr quint64 kStudent = 100001;
constexpr int kPictures = 9;
const QString kText = QStringLiteral("九张照片");

// The backend with its microblog under "api", the client configured for it (trusting its CA),
// 张磊 signed in as the current user with the microblog's session made, and nine photos of 12
// megapixels; made once for the program.
struct Backend {
    QTemporaryDir stateFolder;
    QTemporaryDir configFolder;
    std::unique_ptr<devserver::DevServer> server;
    benchbackend::RawHttpsClient client;
    QList<PickAssetPtr> pictures;
    QUrl base;

    bool start(benchmark::State& state)
    {
        devserver::DevServerOptions options;
        options.stateFolder = stateFolder.path();
        options.microblogPath = QStringLiteral("api");
        server = benchbackend::startBackend(state, std::move(options));
        if (!server || !client.connect(server->port(), server->clientSslConfiguration()))
            return false;
        const QString sysConfig = configFolder.filePath(QStringLiteral("SysConfig.plist"));
        if (!server->clientConfig().write(sysConfig))
            return false;
        ZqBaseFileConfigManager::useConfigurationFile(sysConfig);
        const QByteArray sid = benchbackend::logInStudent(client);
        if (sid.isEmpty())
            return false;
        CurUserInfo::instance().setQwUid(kStudent);
        CurUserInfo::instance().setStrSid(QString::fromLatin1(sid));
        CurWeiboInfo::instance().createAllCache();
        base = CurWeiboInfo::instance().afOperationManager()->baseURL();
        for (int i = 0; i < kPictures; ++i) {
            const QImage photo = syntheticPhoto(4000, 3000, i);
            auto picture = std::make_shared<PickAsset>();
            picture->fullScreenImg = UIImage(photo);
            picture->thumbImg = UIImage(photo.scaled(200, 150));
            pictures << picture;
        }
        return true;
    }
};

Backend* backend(benchmark::State& state)
{
    return benchbackend::sharedSetUp<Backend>(state);
}

QList<QByteArray> encodedPictures(const QList<PickAssetPtr>& pictures)
{
    QList<QByteArray> encoded;
    for (const PickAssetPtr& picture : pictures)
        encoded << dataWithScaledImageForScenes(picture->fullScreenImg, ImageCompressSceneBlogAndIMOrigin);
    return encoded;
}

void BM_NinePicturesThroughTheSendManager(benchmark::State& state)
{
    Backend* shared = backend(state);
    if (!shared)
        return;
    auto& timelines = CurWeiboInfo::instance().dicAllFriendCircle;
    for (auto _ : state) {
        const auto send = WeiboSendManager::create();
        send->sendWeiboWithEditorState(WeiboSendManager::NewWeibo, {}, kText, shared->pictures, false, nullptr, nullptr,
                                       nullptr);
        const YbQXEntpWeiboV2TopicPtr placeholder = send->obj();
        const auto head = [&] { return timelines->value(CurWeiboInfo::kPlaza).value(0); };
        // Blocks until the next answer or timer; the last one replaces the placeholder.
        while (head() == placeholder)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (!head() || head()->tid == 0) {
            state.SkipWithError("the send failed");
            return;
        }
        state.PauseTiming();
        timelines->clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_NinePicturesThroughTheSendManager)->UseRealTime()->Unit(benchmark::kMillisecond);

// One bare POST with the microblog's identity fields; the answer's JSON object, empty on failure.
QJsonObject barePost(QNetworkAccessManager& manager, const QUrl& url, const QSslConfiguration& tls,
                     const QString& contentType, const QByteArray& body)
{
    QNetworkRequest request(url);
    request.setSslConfiguration(tls);
    const HTTPHeaderFields fields =
        CurWeiboInfo::identityHeaderFields(HTTPHeaderFields{{QStringLiteral("Content-Type"), contentType}});
    for (auto field = fields.cbegin(); field != fields.cend(); ++field)
        request.setRawHeader(field.key().toLatin1(), field.value().toUtf8());
    QNetworkReply* reply = manager.post(request, body);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const QJsonObject answer =
        reply->error() == QNetworkReply::NoError ? QJsonDocument::fromJson(reply->readAll()).object() : QJsonObject();
    reply->deleteLater();
    return answer;
}

void BM_BarePostsOfTheSameBytes(benchmark::State& state)
{
    Backend* shared = backend(state);
    if (!shared)
        return;
    const QList<QByteArray> encoded = encodedPictures(shared->pictures);
    const QUrl upload = shared->base.resolved(QUrl(QStringLiteral("upload_api/image")));
    const QUrl topic = shared->base.resolved(QUrl(QStringLiteral("topic_api/topic")));
    const QSslConfiguration& tls = shared->server->clientSslConfiguration();
    QNetworkAccessManager manager;
    for (auto _ : state) {
        QString ids;
        for (const QByteArray& picture : encoded) {
            MultipartFormData form;
            form.appendPartWithFormData("0", QStringLiteral("image_type"));
            form.appendPartWithFileData(picture, QStringLiteral("image"), QStringLiteral("abc1766150000.jpg"),
                                        QStringLiteral("application/octet-stream"));
            const QString id = barePost(manager, upload, tls, form.contentType(), form.body())
                                   .value(QStringLiteral("image_id"))
                                   .toString();
            if (id.isEmpty()) {
                state.SkipWithError("an upload failed");
                return;
            }
            ids += id + u',';
        }
        const QJsonObject body{{QStringLiteral("content"), URLEncodedString(kText)},
                               {QStringLiteral("category"), QStringLiteral("image")},
                               {QStringLiteral("extra_id"), ids}};
        if (barePost(manager, topic, tls, QStringLiteral("application/json"), QJsonDocument(body).toJson()).isEmpty()) {
            state.SkipWithError("the topic was refused");
            return;
        }
    }
}
BENCHMARK(BM_BarePostsOfTheSameBytes)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_SceneTwoEncodingOfNine(benchmark::State& state)
{
    Backend* shared = backend(state);
    if (!shared)
        return;
    for (auto _ : state)
        benchmark::DoNotOptimize(encodedPictures(shared->pictures));
}
BENCHMARK(BM_SceneTwoEncodingOfNine)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchsupport::useOffscreenUnlessChosen();
    QApplication app(argc, argv);
    QTemporaryDir sandbox;
    if (!sandbox.isValid() || !platform::Sandbox::setDataRoot(sandbox.path()))
        return 1;
    return benchsupport::runWithRatios(
        argc, argv,
        {{"a new microblog with 9 scene-2 pictures vs bare posts of the same bytes",
          "BM_NinePicturesThroughTheSendManager/real_time", "BM_BarePostsOfTheSameBytes/real_time"},
         {"a new microblog with 9 scene-2 pictures vs their encoding alone", "BM_NinePicturesThroughTheSendManager/real_time",
          "BM_SceneTwoEncodingOfNine/real_time"}});
}
