// A staff user's first directory sync of the generated 30,000-student university, every request
// the client makes (the unit, its sub-units, the departments, 20 member pages, the class
// skeleton, the class records and 60 student chunks), served by the stand-in backend against
// the same reply bodies served as prepared bytes by the loopback HTTP library: the backend's
// own cost, which the client's sync benchmark must not measure. The generator's run time at
// that size is printed first.
#include "bench/devserver/BenchBackend.h"


#include "RatioMain.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>

#include <cstdio>

namespace {

using benchbackend::RawHttpsClient;

constexpr int kStudents = 30000;
constexpr int kStaff = 2000;
constexpr int kMembersPerPage = 100;
constexpr int kStudentsPerChunk = 500;

// The generated university, made once as the program starts.
QString g_seedFile;

QByteArray head(const QString& pathAndQuery, const QByteArray& sid)
{
    return "GET " + pathAndQuery.toLatin1() + " HTTP/1.1\r\nHost: 127.0.0.1\r\nCookie: PHPSESSID=" + sid + "\r\n";
}

// The requests of a first sync, in the client's order; the ids of the class records and
// student chunks come from the skeleton, as the client learns them.
QStringList syncRequests(RawHttpsClient& client, const QByteArray& sid)
{
    QStringList paths{QStringLiteral("/unit/info?unitid=1001"), QStringLiteral("/user/unitlist?issub=0&unitid=1001&isedu=0"),
                      QStringLiteral("/unit/depts?unitid=1001&issub=1")};
    for (int position = 0; position < kStaff; position += kMembersPerPage)
        paths.append(QStringLiteral("/unit/deptusers?unitid=1001&pos=%1&size=100&isgender=1&istel=1&ismob=1&isemail=1").arg(position));
    const QString skeletonPath = QStringLiteral("/api/class/snapshotver?skeleton=1");
    paths.append(skeletonPath);
    const QJsonArray grades = QJsonDocument::fromJson(client.request(head(skeletonPath, sid))).object().value(QStringLiteral("skeleton")).toArray();
    QStringList classIds;
    QStringList uids;
    for (const auto& grade : grades) {
        classIds.append(QString::number(grade.toObject().value(QStringLiteral("id")).toInteger()));
        for (const auto& schoolClass : grade.toObject().value(QStringLiteral("classes")).toArray()) {
            classIds.append(QString::number(schoolClass.toObject().value(QStringLiteral("id")).toInteger()));
            for (const auto& uid : schoolClass.toObject().value(QStringLiteral("uids")).toArray())
                uids.append(QString::number(uid.toInteger()));
        }
    }
    paths.append(QStringLiteral("/api/class/infos?classid=") + classIds.join(QLatin1Char(',')));
    for (qsizetype from = 0; from < uids.size(); from += kStudentsPerChunk)
        paths.append(QStringLiteral("/api/class/studentlist?uid=") + uids.mid(from, kStudentsPerChunk).join(QLatin1Char(',')));
    return paths;
}

// Sends every request once; false when an answer came back empty.
bool runSync(RawHttpsClient& client, const QList<QByteArray>& heads, qint64& bytes)
{
    for (const QByteArray& request : heads) {
        const QByteArray body = client.request(request);
        if (body.isEmpty())
            return false;
        bytes += body.size();
    }
    return true;
}

// The backend started on the university, a logged-in client of it and the sync's requests.
struct SyncSetup {
    QTemporaryDir stateFolder;
    std::unique_ptr<devserver::DevServer> server;
    RawHttpsClient client;
    QByteArray sid;
    QStringList paths;

    bool start(benchmark::State& state)
    {
        server = benchbackend::startBackend(state, stateFolder, g_seedFile);
        if (!server || !client.connect(server->port(), server->clientSslConfiguration()))
            return false;
        sid = benchbackend::logInTeacher(client);
        paths = syncRequests(client, sid);
        return !sid.isEmpty() && paths.size() > 80;
    }

    QList<QByteArray> heads() const
    {
        QList<QByteArray> all;
        for (const QString& path : paths)
            all.append(head(path, sid));
        return all;
    }
};

void measure(benchmark::State& state, RawHttpsClient& client, const QList<QByteArray>& heads)
{
    qint64 bytes = 0;
    for (auto _ : state) {
        if (!runSync(client, heads, bytes)) {
            state.SkipWithError("an answer came back empty");
            return;
        }
    }
    state.SetBytesProcessed(bytes);
    state.counters["requests"] = double(heads.size());
}

void BM_BackendSync(benchmark::State& state)
{
    SyncSetup setup;
    if (!setup.start(state)) {
        state.SkipWithError("the backend or the login failed");
        return;
    }
    measure(state, setup.client, setup.heads());
}
BENCHMARK(BM_BackendSync)->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_PreparedBytes(benchmark::State& state)
{
    SyncSetup setup;
    const auto tls = setup.start(state) ? benchbackend::backendServerTls(setup.stateFolder) : std::nullopt;
    if (!tls) {
        state.SkipWithError("the backend, the login or its certificate failed");
        return;
    }
    // The backend's answers, recorded once and then served as they are.
    QHash<QByteArray, QByteArray> bodies;
    for (const QString& path : setup.paths)
        bodies.insert(path.toLatin1(), setup.client.request(head(path, setup.sid)));
    const auto prepared = benchbackend::servePrepared(bodies, *tls);
    RawHttpsClient client;
    if (!prepared || !client.connect(prepared->port(), setup.server->clientSslConfiguration())) {
        state.SkipWithError("the prepared server did not start");
        return;
    }
    measure(state, client, setup.heads());
}
BENCHMARK(BM_PreparedBytes)->UseRealTime()->Unit(benchmark::kMillisecond);

// Writes the university into `folder`; the seconds it took, or a negative number.
double generateUniversity(const QString& folder)
{
    g_seedFile = folder + QStringLiteral("/university-30000.json");
    QElapsedTimer timer;
    timer.start();
    QProcess generator;
    generator.start(QStringLiteral(TOVANE_PYTHON),
                    {QStringLiteral(TOVANE_UNIVERSITY_GENERATOR), QStringLiteral("--seed"), QStringLiteral("1"),
                     QStringLiteral("--students"), QString::number(kStudents), QStringLiteral("--staff"),
                     QString::number(kStaff), QStringLiteral("--out"), g_seedFile});
    if (!generator.waitForFinished(600000) || generator.exitCode() != 0)
        return -1;
    return double(timer.elapsed()) / 1000.0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    const double seconds = generateUniversity(folder.path());
    if (seconds < 0) {
        std::fprintf(stderr, "the university generator failed\n");
        return 1;
    }
    std::printf("generator, %d students and %d staff: %.2f s\n", kStudents, kStaff, seconds);
    return benchsupport::runWithRatios(argc, argv, {{"first directory sync, backend vs prepared bytes",
                                                     "BM_BackendSync/real_time", "BM_PreparedBytes/real_time"}});
}
