#include "testbackend/StandInBackend.h"

#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "foundation/network/BaseHTTPRequestOperationManager.h"
#include "foundation/network/HTTPRequestOperation.h"

#include <QCoreApplication>
#include <QStringList>

#include <gtest/gtest.h>

#include <thread>

namespace testsupport {

namespace {

// The backend a process that runs several cases keeps for all of them, with the folder of its
// state (its test CA) and the client configuration it was first started for. Used on the main
// thread only; let go when the application quits, while the event loop and the queues still run.
struct SharedBackend {
    std::unique_ptr<TempDir> folder;
    std::shared_ptr<devserver::DevServer> server;
    std::optional<devserver::ClientConfig> firstConfig;
};

SharedBackend& shared()
{
    static SharedBackend backend;
    return backend;
}

bool runsOneCase()
{
    return ::testing::UnitTest::GetInstance()->test_to_run_count() <= 1 && GTEST_FLAG_GET(repeat) == 1;
}

// The keys, as paths ("OUTER_SERVER/kiv_api/..."), whose values differ between the two maps.
void collectDifferences(const QVariantMap& before, const QVariantMap& now, const QString& prefix, QStringList& out)
{
    QStringList keys = before.keys();
    for (const QString& key : now.keys()) {
        if (!before.contains(key))
            keys.append(key);
    }
    for (const QString& key : keys) {
        const QString path = prefix.isEmpty() ? key : prefix + QLatin1Char('/') + key;
        const QVariant a = before.value(key);
        const QVariant b = now.value(key);
        if (a.typeId() == QMetaType::QVariantMap && b.typeId() == QMetaType::QVariantMap)
            collectDifferences(a.toMap(), b.toMap(), path, out);
        else if (a != b)
            out.append(path);
    }
}

QStringList configDifferences(const devserver::ClientConfig& before, const devserver::ClientConfig& now,
                              const QString& folder)
{
    QStringList differences;
    collectDifferences(before.sysConfig(), now.sysConfig(), QStringLiteral("SysConfig.plist"), differences);
    collectDifferences(before.settings(folder), now.settings(folder), QStringLiteral("Settings.plist"), differences);
    return differences;
}

std::shared_ptr<devserver::DevServer> startOwn(devserver::DevServerOptions options, const QString& stateFolder)
{
    options.stateFolder = stateFolder;
    auto started = devserver::DevServer::start(options);
    EXPECT_TRUE(started) << started.error().localizedDescription().toStdString();
    if (!started)
        return nullptr;
    return std::shared_ptr<devserver::DevServer>(std::move(started).value());
}

// The process's backend, started or put back for the options; null with the test failed when
// that cannot be done.
std::shared_ptr<devserver::DevServer> sharedBackend(devserver::DevServerOptions options)
{
    SharedBackend& backend = shared();
    if (!backend.server) {
        backend.folder = std::make_unique<TempDir>();
        backend.server = startOwn(options, backend.folder->filePath(QStringLiteral("state")));
        if (!backend.server)
            return nullptr;
        backend.firstConfig = backend.server->clientConfig();
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, [] {
            shared().server.reset();
            shared().folder.reset();
        });
    } else {
        options.stateFolder = backend.folder->filePath(QStringLiteral("state"));
        const platform::Status reset = backend.server->reset(options);
        EXPECT_TRUE(reset.ok()) << "the process's stand-in backend could not be put back: "
                                << reset.error().localizedDescription().toStdString();
        if (!reset)
            return nullptr;
        const QStringList differences =
            configDifferences(*backend.firstConfig, backend.server->clientConfig(), backend.folder->filePath(QStringLiteral("config")));
        EXPECT_TRUE(differences.isEmpty())
            << "this case's backend options give another client configuration than the one this process read ("
            << differences.join(QStringLiteral(", ")).toStdString()
            << "): its cases cannot share a process";
        if (!differences.isEmpty())
            return nullptr;
    }
    // Each handle shares the server; letting go of it leaves the server for the next case.
    return std::shared_ptr<devserver::DevServer>(backend.server, backend.server.get());
}

} // namespace

std::shared_ptr<devserver::DevServer> startStandInBackend(const TempDir& folder, devserver::DevServerOptions options)
{
    // A case that holds the process's backend and asks for another gets one of its own, as
    // does a process that runs one case.
    const bool sharing = !runsOneCase() && QCoreApplication::instance()
                      && (!shared().server || shared().server.use_count() == 1);
    std::shared_ptr<devserver::DevServer> server =
        sharing ? sharedBackend(options) : startOwn(options, folder.filePath(QStringLiteral("state")));
    if (!server)
        return nullptr;
    const QString sysConfig = folder.filePath(QStringLiteral("config/SysConfig.plist"));
    const platform::Status written = server->clientConfig().write(sysConfig);
    EXPECT_TRUE(written.ok()) << written.error().localizedDescription().toStdString();
    if (!written)
        return nullptr;
    ZqBaseFileConfigManager::useConfigurationFile(sysConfig);
    return server;
}

QString loginSession(const devserver::DevServer& server, const QString& account, const QString& password)
{
    QString sid;
    std::thread worker([&] {
        BaseHTTPRequestOperationManager passport(server.baseUrl());
        std::optional<platform::Error> error;
        const auto operation = passport.POSTSynchronous(
            QStringLiteral("/passport/login1"),
            QVariantMap{{QStringLiteral("account"), account},
                        {QStringLiteral("password"), password},
                        {QStringLiteral("blowfish"), QStringLiteral("demo-blowfish")},
                        {QStringLiteral("clientinfo"), QVariantMap()}},
            &error);
        if (operation && !error)
            sid = operation->responseObject().toMap().value(QStringLiteral("sid")).toString();
    });
    worker.join();
    return sid;
}

} // namespace testsupport
