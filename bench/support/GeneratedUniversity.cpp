#include "GeneratedUniversity.h"

#include "devserver/core/DevServer.h"

#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "foundation/network/BaseHTTPRequestOperationManager.h"
#include "foundation/network/HTTPRequestOperation.h"
#include "user/core/CurUserInfo.h"

#include <QDir>
#include <QEventLoop>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>

#include <benchmark/benchmark.h>

#include <thread>

namespace benchsupport {

GeneratedUniversity::GeneratedUniversity(std::unique_ptr<devserver::DevServer> server)
    : m_server(std::move(server))
{
}

GeneratedUniversity::~GeneratedUniversity() = default;

std::unique_ptr<GeneratedUniversity> GeneratedUniversity::start(const QString& folder, const QStringList& generatorArguments)
{
    const QDir place(folder);
    const QString seed = place.filePath(QStringLiteral("university.json"));
    QProcess generator;
    generator.start(QStringLiteral(TOVANE_PYTHON), QStringList{QStringLiteral(TOVANE_UNIVERSITY_GENERATOR),
                                                               QStringLiteral("--seed"), QStringLiteral("1")}
                                                       + generatorArguments
                                                       + QStringList{QStringLiteral("--out"), seed});
    if (!generator.waitForFinished(600000) || generator.exitCode() != 0)
        return nullptr;
    return launch(folder, seed, false);
}

std::unique_ptr<GeneratedUniversity> GeneratedUniversity::startBenchmarkDemo(const QString& folder)
{
    return launch(folder, QString(), true);
}

std::unique_ptr<GeneratedUniversity> GeneratedUniversity::launch(const QString& folder, const QString& seed, bool benchmarkSize)
{
    const QDir place(folder);
    devserver::DevServerOptions options;
    options.seedFile = seed;
    options.stateFolder = place.filePath(QStringLiteral("state"));
    options.keepRequestLog = true;
    options.forumBenchmarkSeed = benchmarkSize;
    options.benchmarkPublicAccounts = benchmarkSize ? kBenchmarkPublicAccounts : 0;
    auto started = devserver::DevServer::start(options);
    if (!started)
        return nullptr;
    std::unique_ptr<devserver::DevServer> server = std::move(started).value();
    const QString config = place.filePath(QStringLiteral("config/SysConfig.plist"));
    if (!server->clientConfig().write(config))
        return nullptr;
    ZqBaseFileConfigManager::useConfigurationFile(config);
    (void)ZqBaseFileConfigManager::shareManager();
    return std::unique_ptr<GeneratedUniversity>(new GeneratedUniversity(std::move(server)));
}

QString GeneratedUniversity::signIn(const QString& account, const QString& password) const
{
    QString sid;
    std::thread login([&] {
        BaseHTTPRequestOperationManager passport(m_server->baseUrl());
        std::optional<platform::Error> error;
        const auto operation = passport.POSTSynchronous(
            QStringLiteral("/passport/login1"),
            QVariantMap{{QStringLiteral("account"), account},
                        {QStringLiteral("password"), password},
                        {QStringLiteral("blowfish"), QStringLiteral("bench-blowfish")},
                        {QStringLiteral("clientinfo"), QVariantMap()}},
            &error);
        if (operation && !error)
            sid = operation->responseObject().toMap().value(QStringLiteral("sid")).toString();
    });
    login.join();
    return sid;
}

QString GeneratedUniversity::signInAsSeededTeacher() const
{
    const QString sid = signIn(QStringLiteral("T2001@1001"), QStringLiteral("tv200001"));
    if (sid.isEmpty())
        return sid;
    CurUserInfo& me = CurUserInfo::instance();
    me.setQwUid(kSeededTeacher);
    me.setDwUnitId(kSeededUnit);
    me.setUserType(1);
    me.setStrSid(sid);
    return sid;
}

bool SeededTeacherDemo::start()
{
    backend = GeneratedUniversity::startBenchmarkDemo(folder.path());
    if (!backend)
        return false;
    sid = backend->signInAsSeededTeacher();
    return !sid.isEmpty();
}

QList<QUrl> GeneratedUniversity::requestsDuring(const std::function<void()>& work) const
{
    const qsizetype before = m_server->requests().size();
    work();
    const auto requests = m_server->requests();
    QList<QUrl> urls;
    for (qsizetype i = before; i < requests.size(); ++i) {
        QUrl url = m_server->baseUrl();
        url.setPath(requests[i].path());
        url.setQuery(requests[i].query());
        urls.append(url);
    }
    return urls;
}

QJsonObject GeneratedUniversity::postControl(const QString& path, const QJsonObject& body) const
{
    QNetworkAccessManager network;
    QUrl url = m_server->controlUrl();
    url.setPath(path);
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    QNetworkReply* reply = network.post(request, QJsonDocument(body).toJson());
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const QJsonObject answer = reply->error() == QNetworkReply::NoError ? QJsonDocument::fromJson(reply->readAll()).object()
                                                                        : QJsonObject();
    reply->deleteLater();
    return answer;
}

void GeneratedUniversity::fetchBare(QNetworkAccessManager& network, const QList<QUrl>& urls, const QString& sid,
                                    const QList<std::pair<QByteArray, QByteArray>>& headers) const
{
    const QByteArray cookie = "KIVSID=" + sid.toUtf8() + "; PHPSESSID=" + sid.toUtf8();
    for (const QUrl& url : urls) {
        QNetworkRequest request(url);
        request.setSslConfiguration(m_server->clientSslConfiguration());
        request.setRawHeader("Cookie", cookie);
        for (const auto& [name, value] : headers)
            request.setRawHeader(name, value);
        QNetworkReply* reply = network.get(request);
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        benchmark::DoNotOptimize(reply->readAll().size());
        reply->deleteLater();
    }
}

} // namespace benchsupport
