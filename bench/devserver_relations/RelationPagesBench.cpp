// The login-time relation sync of the benchmark user of the generated 2,000-student university
// (2,000 follows, 300 blocked): its 67 follow pages of 30 and 11 black-list pages of 30 (the
// last empty), served by the stand-in backend against the same bodies served prepared by the
// loopback HTTP library with the same TLS: the backend's own cost, which the client's
// login-sync benchmark must not measure.
#include "bench/devserver/BenchBackend.h"


#include "RatioMain.h"

#include <QCoreApplication>
#include <QHash>
#include <QJsonArray>
#include <QProcess>

namespace {

using benchbackend::RawHttpsClient;

constexpr int kFollowPages = 67;
constexpr int kBlackListPages = 11;
constexpr int kPageSize = 30;
constexpr quint64 kBenchmarkUser = 200100; // the seeded user with 2,000 follows and 300 blocked

// The generated university, made once as the program starts.
QString g_seedFile;

// A request with the relation service's header fields and the "PHPSESSID" cookie of a session.
QByteArray head(const QByteArray& path, const QByteArray& sid)
{
    return "GET " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nWEIBO-API-KEY: local-weibo-key\r\nWEIBO-API-SECRET: local-weibo-secret\r\n"
           "CLOUD-ID: 1\r\nWEM-SID: " + sid + "\r\nCookie: PHPSESSID=" + sid + "\r\n";
}

QList<QByteArray> syncPaths()
{
    QList<QByteArray> paths;
    for (int page = 1; page <= kFollowPages; ++page)
        paths.append(QStringLiteral("/relation_api/idols/uid/%1/page/%2/page_size/%3").arg(kBenchmarkUser).arg(page).arg(kPageSize).toLatin1());
    for (int pos = 0; pos < kBlackListPages; ++pos)
        paths.append(QStringLiteral("/api/blacklist/list?pos=%1&size=%2").arg(pos).arg(kPageSize).toLatin1());
    return paths;
}

// The backend on the university and a client logged in as the benchmark user.
struct SyncSetup {
    QTemporaryDir stateFolder;
    std::unique_ptr<devserver::DevServer> server;
    RawHttpsClient client;
    QList<QByteArray> heads;

    bool start(benchmark::State& state)
    {
        server = benchbackend::startBackend(state, stateFolder, g_seedFile);
        if (!server || !client.connect(server->port(), server->clientSslConfiguration()))
            return false;
        const QByteArray sid = benchbackend::logIn(client, "T2100", "tv200100");
        for (const QByteArray& path : syncPaths())
            heads.append(head(path, sid));
        // The sync is what it promises: full follow pages to the 67th (20 left), the black list
        // in ten full pages and an empty one.
        const auto count = [&](const QByteArray& request, const QString& key) {
            return QJsonDocument::fromJson(client.request(request)).object().value(key).toArray().size();
        };
        return !sid.isEmpty() && count(heads.at(0), QStringLiteral("idols")) == kPageSize
               && count(heads.at(kFollowPages - 1), QStringLiteral("idols")) == 2000 - (kFollowPages - 1) * kPageSize
               && count(heads.at(kFollowPages + 9), QStringLiteral("users")) == kPageSize && count(heads.last(), QStringLiteral("users")) == 0;
    }
};

void measure(benchmark::State& state, RawHttpsClient& client, const QList<QByteArray>& heads)
{
    benchbackend::measureRequests(state, client, heads);
    state.counters["requests"] = double(heads.size());
}

void BM_BackendRelations(benchmark::State& state)
{
    SyncSetup setup;
    if (!setup.start(state)) {
        state.SkipWithError("the backend, the login or the seeded relations failed");
        return;
    }
    measure(state, setup.client, setup.heads);
}
BENCHMARK(BM_BackendRelations)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_PreparedRelations(benchmark::State& state)
{
    SyncSetup setup;
    const auto tls = setup.start(state) ? benchbackend::backendServerTls(setup.stateFolder) : std::nullopt;
    if (!tls) {
        state.SkipWithError("the backend, the login or its certificate failed");
        return;
    }
    // The backend's answers, recorded once and then served as they are.
    QHash<QByteArray, QByteArray> bodies;
    const QList<QByteArray> paths = syncPaths();
    for (qsizetype i = 0; i < paths.size(); ++i)
        bodies.insert(paths.at(i), setup.client.request(setup.heads.at(i)));
    const auto prepared = benchbackend::servePrepared(bodies, *tls);
    RawHttpsClient client;
    if (!prepared || !client.connect(prepared->port(), setup.server->clientSslConfiguration())) {
        state.SkipWithError("the prepared server did not start");
        return;
    }
    measure(state, client, setup.heads);
}
BENCHMARK(BM_PreparedRelations)->UseRealTime()->Unit(benchmark::kMillisecond);

// Writes the university into `folder`; whether it worked.
bool generateUniversity(const QString& folder)
{
    g_seedFile = folder + QStringLiteral("/university-2000.json");
    QProcess generator;
    generator.start(QStringLiteral(TOVANE_PYTHON), {QStringLiteral(TOVANE_UNIVERSITY_GENERATOR), QStringLiteral("--seed"), QStringLiteral("1"),
                                                    QStringLiteral("--students"), QStringLiteral("2000"), QStringLiteral("--staff"),
                                                    QStringLiteral("450"), QStringLiteral("--out"), g_seedFile});
    return generator.waitForFinished(600000) && generator.exitCode() == 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    if (!generateUniversity(folder.path())) {
        std::fprintf(stderr, "the university generator failed\n");
        return 1;
    }
    return benchsupport::runWithRatios(argc, argv, {{"67 follow and 11 black-list pages, backend vs prepared bytes",
                                                     "BM_BackendRelations/real_time", "BM_PreparedRelations/real_time"}});
}
