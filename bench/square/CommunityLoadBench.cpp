// The combined load of the user's communities and teams (GroupService::getAllGroupWithBlock: the
// whole joined list, 200 communities in pages of 10, then the 50 followed teams through the
// forum SDK) against the stand-in backend's benchmark seed with 20 ms of latency on every
// answer, vs a bare sequential loop of the same 25 GETs on one kept-alive TLS connection. Both
// are bound by the latency, so the ratio should be near 1; the service's work runs off the GUI
// thread.
#include "bench/devserver/BenchBackend.h"

#include "square/service/ForumSDKWrapperService.h"
#include "square/service/group/GroupService.h"

#include "user/core/CurUserInfo.h"

#include "foundation/fileconfig/ZqBaseFileConfigManager.h"

#include "EventLoopWait.h"
#include "RatioMain.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace {

constexpr quint64 kStudent = 100001;
constexpr int kCommunities = 200;
constexpr int kTeams = 50;
constexpr int kPageSize = 10;
constexpr int kLatencyMs = 20;

// POSTs a switch to the backend's control port and waits for the answer.
bool control(const QUrl& base, const QString& path, const QJsonObject& body)
{
    QNetworkAccessManager manager;
    QNetworkRequest request(base.resolved(QUrl(path)));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    QNetworkReply* reply = manager.post(request, QJsonDocument(body).toJson());
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const bool ok = reply->error() == QNetworkReply::NoError;
    reply->deleteLater();
    return ok;
}

// The backend with the benchmark seed, the client configured for it (trusting its CA), 张磊
// signed in as the current user and the forum SDK started for him; made once for the program.
struct Backend {
    QTemporaryDir stateFolder;
    QTemporaryDir configFolder;
    std::unique_ptr<devserver::DevServer> server;
    std::shared_ptr<ForumSDKWrapperService> forum;
    benchbackend::RawHttpsClient client;
    QByteArray sid;

    bool start(benchmark::State& state)
    {
        server = benchbackend::startBackend(state, stateFolder, {}, true);
        if (!server || !client.connect(server->port(), server->clientSslConfiguration()))
            return false;
        const QString sysConfig = configFolder.filePath(QStringLiteral("SysConfig.plist"));
        if (!server->clientConfig().write(sysConfig))
            return false;
        ZqBaseFileConfigManager::useConfigurationFile(sysConfig);
        sid = benchbackend::logInStudent(client);
        if (sid.isEmpty())
            return false;
        CurUserInfo& user = CurUserInfo::instance();
        user.setQwUid(kStudent);
        user.setDwUnitId(1001);
        user.setUserType(2);
        user.setStrSid(QString::fromLatin1(sid));
        forum = std::make_shared<ForumSDKWrapperService>();
        forum->startForumSDKService();
        return control(server->controlUrl(), QStringLiteral("/control/square"), {{QStringLiteral("latencyMs"), kLatencyMs}})
            && control(server->controlUrl(), QStringLiteral("/control/forum/latency"),
                       {{QStringLiteral("group"), QStringLiteral("all")}, {QStringLiteral("ms"), kLatencyMs}});
    }
};

Backend* backend(benchmark::State& state)
{
    return benchbackend::sharedSetUp<Backend>(state);
}

void BM_CombinedLoad(benchmark::State& state)
{
    if (!backend(state))
        return;
    for (auto _ : state) {
        auto service = ZqBaseService::create<GroupService>();
        bool done = false;
        qsizetype communities = 0;
        qsizetype teams = 0;
        service->getAllGroupWithBlock(
            [&](const GroupService::Communities& c, const GroupService::Teams& t) {
                communities = c.size();
                teams = t.size();
                done = true;
            },
            [&](const QString&) { done = true; });
        sleepInEventLoopUntil([&done] { return done; });
        if (communities != kCommunities || teams != kTeams) {
            state.SkipWithError("the lists did not come whole");
            return;
        }
    }
}
BENCHMARK(BM_CombinedLoad)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_BareSequentialGets(benchmark::State& state)
{
    Backend* shared = backend(state);
    if (!shared)
        return;
    const QByteArray cookie = "Host: 127.0.0.1\r\nCookie: KIVSID=" + shared->sid + "; PHPSESSID=" + shared->sid + "\r\n";
    const QByteArray identity = benchbackend::forumIdentityFields(shared->sid);
    for (auto _ : state) {
        for (int page = 1; page <= kCommunities / kPageSize; ++page) {
            if (shared->client.request("GET /life/api/users/100001/community/joined?page=" + QByteArray::number(page)
                                       + "&size=10 HTTP/1.1\r\n" + cookie)
                    .isEmpty()) {
                state.SkipWithError("a community page came back empty");
                return;
            }
        }
        for (int page = 1; page <= kTeams / kPageSize; ++page) {
            if (shared->client.request("GET /mg/api/aid/team_following?page=" + QByteArray::number(page)
                                       + "&size=10 HTTP/1.1\r\n" + identity)
                    .isEmpty()) {
                state.SkipWithError("a team page came back empty");
                return;
            }
        }
    }
}
BENCHMARK(BM_BareSequentialGets)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return benchsupport::runWithRatios(argc, argv,
                                       {{"combined load of 200 communities and 50 teams at 20 ms vs 25 bare sequential GETs",
                                         "BM_CombinedLoad/real_time", "BM_BareSequentialGets/real_time"}});
}
