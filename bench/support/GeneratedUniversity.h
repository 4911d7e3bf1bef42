#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QByteArray>
#include <QUrl>

#include <functional>
#include <memory>
#include <utility>

class QNetworkAccessManager;

namespace devserver {
class DevServer;
}

namespace benchsupport {

// The stand-in backend serving a generated university, with this program's client configuration
// pointed at it: the ground of the benchmarks that time a module's requests against bare ones.
class GeneratedUniversity {
public:
    // Generates the university in `folder` (the generator's arguments after its fixed seed) and
    // starts the backend on it, logging the requests it serves; null when either step fails.
    static std::unique_ptr<GeneratedUniversity> start(const QString& folder, const QStringList& generatorArguments);
    // The backend on its demo seed instead, with the forum, the application platform (30
    // applications with count addresses) and the public platform (kBenchmarkPublicAccounts more
    // accounts, followed by everyone) at their benchmark size; null when it fails to start.
    static constexpr int kBenchmarkPublicAccounts = 300;
    static std::unique_ptr<GeneratedUniversity> startBenchmarkDemo(const QString& folder);
    ~GeneratedUniversity();

    devserver::DevServer& server() const { return *m_server; }

    // The session id of a passport sign-in, empty on failure. The request waits on a thread of its
    // own, as the client's synchronous requests must.
    QString signIn(const QString& account, const QString& password) const;
    // Signs in the seeded teacher T2001 (kSeededTeacher of unit kSeededUnit, on either seed) and
    // makes that teacher this program's user: the session id, empty on failure.
    static constexpr quint64 kSeededTeacher = 200001;
    static constexpr quint32 kSeededUnit = 1001;
    QString signInAsSeededTeacher() const;
    // The addresses of the requests the backend served while `work` ran, in order.
    QList<QUrl> requestsDuring(const std::function<void()>& work) const;
    // POSTs `body` to the test control at `path`; the reply's object, empty on failure.
    QJsonObject postControl(const QString& path, const QJsonObject& body) const;
    // The floor of a module's GETs: each address fetched in turn through a bare network manager
    // with the session's cookies (then `headers`, which may replace them), the bodies read and
    // dropped.
    void fetchBare(QNetworkAccessManager& network, const QList<QUrl>& urls, const QString& sid,
                   const QList<std::pair<QByteArray, QByteArray>>& headers = {}) const;

private:
    explicit GeneratedUniversity(std::unique_ptr<devserver::DevServer> server);
    // Starts the backend from `seed` (empty: the demo's) in `folder`, logging its requests, and
    // points this program's client configuration at it.
    static std::unique_ptr<GeneratedUniversity> launch(const QString& folder, const QString& seed, bool benchmarkSize);

    std::unique_ptr<devserver::DevServer> m_server;
};

// The benchmark-size demo in a folder of its own with its seeded teacher signed in as this
// program's user: the ground of the benchmarks that time one module's requests for that teacher.
struct SeededTeacherDemo {
    QTemporaryDir folder;
    std::unique_ptr<GeneratedUniversity> backend;
    QString sid;

    // Starts the demo and signs the teacher in; false when either step fails.
    bool start();
};

} // namespace benchsupport
