// The forum SDK on the benchmark-size forum of the stand-in backend (--forum-benchmark-seed):
// - mapping one page of 50 posts, each with its 2 newest floors of 2 comments and pictures (the
//   backend's own bytes, recorded once), against QJsonDocument::fromJson of the same bytes: what
//   the main queue pays per page;
// - the whole followed-team list (500 teams by 10, one page after another on a worker thread)
//   against 50 sequential bare GETs of the same paths on one kept-alive loopback TLS connection.
#include "bench/devserver/BenchBackend.h"

#include "forum_sdk/ForumServiceManager.h"
#include "forum_sdk/model/ForumPostModels.h"
#include "forum_sdk/sdkinner/net/ForumNetRequest.h"
#include "forum_sdk/service/ForumTeamServiceProtocol.h"

#include "foundation/network/TrustedCertificates.h"

#include "EventLoopWait.h"
#include "RatioMain.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <future>

namespace {

using benchbackend::RawHttpsClient;

constexpr int kTeams = 500;
constexpr int kPageSize = 10;

// The backend with the benchmark forum, 张磊 signed in and following every team, and the SDK
// configured for him; made once for the program.
struct Forum {
    QTemporaryDir stateFolder;
    std::unique_ptr<devserver::DevServer> server;
    RawHttpsClient client;
    QByteArray sid;
    QByteArray postPage;

    bool start(benchmark::State& state)
    {
        server = benchbackend::startBackend(state, stateFolder, {}, true);
        if (!server || !client.connect(server->port(), server->clientSslConfiguration()))
            return false;
        sid = benchbackend::logInStudent(client);
        if (sid.isEmpty())
            return false;
        postPage = client.request("GET /mg/api/aid/posts_list/region_type/16/region_id/2001/post_type/2/replys/2/size/50 "
                                  "HTTP/1.1\r\n"
                                  + benchbackend::forumIdentityFields(sid));
        // The seed has him follow teams 1 to 50; he follows the rest here.
        for (int team = 51; team <= kTeams; ++team) {
            const QByteArray body = "{\"id\":" + QByteArray::number(team) + ",\"follow_action\":1}";
            if (client.request("POST /mg/api/aid/team_follow HTTP/1.1\r\nContent-Type: application/json\r\n" + benchbackend::forumIdentityFields(sid),
                               body)
                    .isEmpty())
                return false;
        }
        if (!TrustedCertificates::addCACertificatesFromFile(server->caCertificateFile()))
            return false;
        ForumSDKConfiguration configuration;
        configuration.setUid(QStringLiteral("100001"));
        configuration.setSessionId(QString::fromLatin1(sid));
        configuration.setBaseUrl(server->baseUrl().toString());
        configuration.setTimeout(60);
        configuration.setTagId(QStringLiteral("1"));
        configuration.setAppId(QStringLiteral("1"));
        configuration.setCloudId(QStringLiteral("1"));
        configuration.setApiKey(QStringLiteral("forum"));
        ForumServiceManager::currentManager()->setConfiguration(nullptr, configuration);
        return true;
    }
};

Forum* forum(benchmark::State& state)
{
    return benchbackend::sharedSetUp<Forum>(state);
}

// Whether the page holds 50 posts of 2 floors of 2 comments.
bool fullPage(const std::shared_ptr<ForumPostList>& page)
{
    if (!page || !page->postArr || page->postArr->size() != 50)
        return false;
    for (const auto& post : *page->postArr) {
        if (!post->postArr || post->postArr->size() != 2)
            return false;
        for (const auto& floor : *post->postArr)
            if (!floor->replyArr || floor->replyArr->size() != 2)
                return false;
    }
    return true;
}

void BM_MapPostPage(benchmark::State& state)
{
    Forum* shared = forum(state);
    if (!shared)
        return;
    for (auto _ : state) {
        const QVariant reply = QJsonDocument::fromJson(shared->postPage).toVariant();
        platform::Result<std::shared_ptr<ForumPostList>> page = forum::mapObject<ForumPostList>(reply);
        if (!page || !fullPage(page.value())) {
            state.SkipWithError("the page did not map");
            return;
        }
        benchmark::DoNotOptimize(page);
    }
    state.SetBytesProcessed(qint64(state.iterations()) * shared->postPage.size());
}
BENCHMARK(BM_MapPostPage)->Unit(benchmark::kMillisecond);

// The main queue's own part: the request layer has parsed the reply already.
void BM_MapParsedPostPage(benchmark::State& state)
{
    Forum* shared = forum(state);
    if (!shared)
        return;
    const QVariant reply = QJsonDocument::fromJson(shared->postPage).toVariant();
    for (auto _ : state) {
        platform::Result<std::shared_ptr<ForumPostList>> page = forum::mapObject<ForumPostList>(reply);
        if (!page || !fullPage(page.value())) {
            state.SkipWithError("the page did not map");
            return;
        }
        benchmark::DoNotOptimize(page);
    }
}
BENCHMARK(BM_MapParsedPostPage)->Unit(benchmark::kMillisecond);

void BM_FromJson(benchmark::State& state)
{
    Forum* shared = forum(state);
    if (!shared)
        return;
    for (auto _ : state) {
        QJsonDocument document = QJsonDocument::fromJson(shared->postPage);
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(qint64(state.iterations()) * shared->postPage.size());
}
BENCHMARK(BM_FromJson)->Unit(benchmark::kMillisecond);

void BM_WholeFollowedList(benchmark::State& state)
{
    if (!forum(state))
        return;
    for (auto _ : state) {
        // On a worker, as callers do; the main thread turns its events meanwhile.
        auto result = std::async(std::launch::async, [] {
            platform::Error error;
            return ForumServiceManager::currentManager()->teamService()->syncGetMyFollowTeamListByPage(1, kPageSize, &error);
        });
        sleepInEventLoopUntil([&result] { return result.wait_for(std::chrono::milliseconds(0)) == std::future_status::ready; });
        const auto teams = result.get();
        if (!teams || teams->size() != kTeams) {
            state.SkipWithError("the whole list did not come");
            return;
        }
    }
}
BENCHMARK(BM_WholeFollowedList)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_BareFollowedPages(benchmark::State& state)
{
    Forum* shared = forum(state);
    if (!shared)
        return;
    for (auto _ : state) {
        for (int page = 1; page <= kTeams / kPageSize; ++page) {
            const QByteArray body = shared->client.request("GET /mg/api/aid/team_following?page=" + QByteArray::number(page)
                                                           + "&size=" + QByteArray::number(kPageSize) + " HTTP/1.1\r\n"
                                                           + benchbackend::forumIdentityFields(shared->sid));
            if (body.isEmpty()) {
                state.SkipWithError("a page came back empty");
                return;
            }
        }
    }
}
BENCHMARK(BM_BareFollowedPages)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return benchsupport::runWithRatios(
        argc, argv,
        {{"mapping a page of 50 posts (2 floors of 2 comments) vs QJsonDocument::fromJson", "BM_MapPostPage", "BM_FromJson"},
         {"mapping the parsed page alone (the main queue's part) vs QJsonDocument::fromJson", "BM_MapParsedPostPage",
          "BM_FromJson"},
         {"the whole followed-team list (500 by 10) vs 50 bare sequential GETs", "BM_WholeFollowedList/real_time",
          "BM_BareFollowedPages/real_time"}});
}
