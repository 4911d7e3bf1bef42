#include "app_center/ApplicationCenterInteface.h"

#include "app_center/AppRequestNet.h"

#include "foundation/fileconfig/FileConfigAccessors.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"

#include "shell/core/InterfaceFactory.h"

void ApplicationCenterInteface::registerInterface(InterfaceFactory& registry)
{
    registry.registerDefaultCreator(InterfaceFactory::kApplicationCenterInteface,
                                    [] { return std::make_shared<ApplicationCenterInteface>(); });
}

std::shared_ptr<RequestResult> ApplicationCenterInteface::getAppUpdateInfoWithCurVer(std::int64_t curVer)
{
    const QVariantMap& product = ZqBaseFileConfigManager::shareManager().productConfigAttributes();
    return AppRequestNet::getAppUpdateInfo(static_cast<std::uint32_t>(zq_fileConfigProductKivAppID(product)),
                                           zq_fileConfigProductAppCode(product).toString(), curVer);
}

QString ApplicationCenterInteface::getAppName(std::uint32_t, const QString&)
{
    return {};
}
