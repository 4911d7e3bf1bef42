#include "testbackend/StandInBackend.h"

#include "foundation/fileconfig/ZqBaseFileConfigManager.h"

#include <gtest/gtest.h>

namespace testsupport {

std::unique_ptr<devserver::DevServer> startStandInBackend(const TempDir& folder)
{
    devserver::DevServerOptions options;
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

} // namespace testsupport
