#include "testbackend/StandInBackend.h"

#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "foundation/network/BaseHTTPRequestOperationManager.h"
#include "foundation/network/HTTPRequestOperation.h"

#include <gtest/gtest.h>

#include <thread>

namespace testsupport {

std::unique_ptr<devserver::DevServer> startStandInBackend(const TempDir& folder, devserver::DevServerOptions options)
{
    options.stateFolder = folder.filePath(QStringLiteral("state"));
    auto started = devserver::DevServer::start(options);
    EXPECT_TRUE(started) << started.error().localizedDescription().toStdString();
    if (!started)
        return nullptr;
    std::unique_ptr<devserver::DevServer> server = std::move(started).value();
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
