// The benchmark-size items (--engagement-benchmark-seed: 500 types, 2,000 gifts to 张磊, every
// other one with a greeting). Two things a client asks of the item service, over one
// kept-alive HTTPS connection, each served by the stand-in backend against the same answers
// served prepared by the loopback HTTP library with the same TLS: a gift-box page of 20 gifts,
// and a give carrying a 120-s AMR-NB greeting in Base64 (about 256 KB of body). The gap is the
// backend's own cost, which the client's gift-box and send-gift benchmarks must not measure.
#include "bench/devserver/BenchBackend.h"

#include "devserver/core/detail/FileFixtures.h"

#include "RatioMain.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

using benchbackend::RawHttpsClient;

constexpr quint64 kReceiver = 100002;
// 120 s of 20-ms frames.
constexpr int kGreetingFrames = 6000;
// Each give moves one item of the 1,000 in 张磊's stack.
constexpr int kGives = 200;

QByteArray itemsTarget(const QByteArray& path, const QByteArray& sid, const QByteArray& more = {})
{
    return path + "?sid=" + QUrl::toPercentEncoding(QString::fromLatin1(sid)) + "&cuid=100001" + more;
}

QByteArray itemsRequest(const QByteArray& method, const QByteArray& target)
{
    return method + ' ' + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nCLOUDID: 1\r\n";
}

// The id of 张磊's stack of 1,000 gifts, from his first backpack page.
qint64 giftStack(RawHttpsClient& client, const QByteArray& sid)
{
    const QByteArray page = client.request(itemsRequest("GET", itemsTarget("/itemc/myitemlist", sid, "&type=1&start=0&count=20")));
    for (const QJsonValue& entry : QJsonDocument::fromJson(page).object().value(QStringLiteral("data")).toArray()) {
        if (entry.toObject().value(QStringLiteral("pack_num")).toInteger() == 1000)
            return entry.toObject().value(QStringLiteral("itemid")).toInteger();
    }
    return 0;
}

struct Items {
    QTemporaryDir stateFolder;
    std::unique_ptr<devserver::DevServer> server;
    RawHttpsClient client;
    QByteArray pageTarget;
    QByteArray giveTarget;
    QByteArray pageRequest;
    QByteArray giveRequest;
    QByteArray giveBody;
    QByteArray page; // the backend's answers, recorded for the prepared server
    QByteArray giveAnswer;

    bool start(benchmark::State& state)
    {
        server = benchbackend::startEngagementBackend(state, stateFolder);
        if (!server || !client.connect(server->port(), server->clientSslConfiguration()))
            return false;
        const QByteArray sid = benchbackend::logInStudent(client);
        pageTarget = itemsTarget("/itemc/recvlist", sid, "&start=0&count=20");
        giveTarget = itemsTarget("/itemc/give", sid);
        pageRequest = itemsRequest("GET", pageTarget);
        giveRequest = itemsRequest("POST", giveTarget) + "Content-Type: application/json\r\n";
        const QJsonObject give{{QStringLiteral("tuid"), qint64(kReceiver)},
                               {QStringLiteral("itemid"), giftStack(client, sid)},
                               {QStringLiteral("amount"), 1},
                               {QStringLiteral("message"), QStringLiteral("生日快乐[微笑]")},
                               {QStringLiteral("voicedata"),
                                QString::fromLatin1(devserver::detail::FileFixtures::amrVoice(kGreetingFrames).toBase64())}};
        giveBody = QJsonDocument(give).toJson(QJsonDocument::Compact);
        page = client.request(pageRequest);
        giveAnswer = client.request(giveRequest, giveBody);
        return !sid.isEmpty() && QJsonDocument::fromJson(page).object().value(QStringLiteral("data")).toArray().size() == 20
               && QJsonDocument::fromJson(giveAnswer).object().contains(QStringLiteral("itemid_num"));
    }
};

Items* items(benchmark::State& state)
{
    return benchbackend::sharedSetUp<Items>(state);
}

// A server of the backend's TLS that answers each target with the backend's recorded answer.
std::unique_ptr<loopback_http::LoopbackHttpServer> preparedServer(benchmark::State& state, Items& setup)
{
    return benchbackend::servePreparedOrSkip(state, setup.stateFolder,
                                             {{setup.pageTarget, setup.page}, {setup.giveTarget, setup.giveAnswer}});
}

void BM_BackendGiftPage(benchmark::State& state)
{
    if (Items* setup = items(state))
        benchbackend::measureRequests(state, setup->client, {setup->pageRequest});
}
BENCHMARK(BM_BackendGiftPage)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_PreparedGiftPage(benchmark::State& state)
{
    Items* setup = items(state);
    const auto prepared = setup ? preparedServer(state, *setup) : nullptr;
    if (prepared)
        benchbackend::measurePreparedRequests(state, *prepared, setup->server->clientSslConfiguration(), {setup->pageRequest});
}
BENCHMARK(BM_PreparedGiftPage)->UseRealTime()->Unit(benchmark::kMicrosecond);

// Each give moves an item and keeps its greeting, so the iterations are fixed.
void BM_BackendGiveWithGreeting(benchmark::State& state)
{
    if (Items* setup = items(state))
        benchbackend::measureRequests(state, setup->client, {setup->giveRequest}, {setup->giveBody});
}
BENCHMARK(BM_BackendGiveWithGreeting)->UseRealTime()->Unit(benchmark::kMicrosecond)->Iterations(kGives);

void BM_PreparedGiveWithGreeting(benchmark::State& state)
{
    Items* setup = items(state);
    const auto prepared = setup ? preparedServer(state, *setup) : nullptr;
    if (prepared)
        benchbackend::measurePreparedRequests(state, *prepared, setup->server->clientSslConfiguration(), {setup->giveRequest}, {setup->giveBody});
}
BENCHMARK(BM_PreparedGiveWithGreeting)->UseRealTime()->Unit(benchmark::kMicrosecond)->Iterations(kGives);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return benchsupport::runWithRatios(argc, argv,
                                       {{"a gift-box page of 20 gifts, backend vs prepared bytes", "BM_BackendGiftPage/real_time",
                                         "BM_PreparedGiftPage/real_time"},
                                        {"a give with a 120-s Base64 AMR greeting, backend vs prepared answer",
                                         "BM_BackendGiveWithGreeting/iterations:200/real_time",
                                         "BM_PreparedGiveWithGreeting/iterations:200/real_time"}});
}
