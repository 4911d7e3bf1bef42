#include "app_center/model/CurModuleAppConfig.h"

#include "app_center/controller/UnImpModuleAppViewController.h"
#include "app_center/model/CurLocalAppList.h"

#include "photowall/core/PhotoWallInterfaceInstance.h"
#include "secondary/core/SecondaryViewControllerInterface.h"
#include "shell/core/InterfaceFactory.h"

CurModuleAppConfig& CurModuleAppConfig::instance()
{
    static CurModuleAppConfig config;
    return config;
}

CurModuleAppConfig::CurModuleAppConfig()
{
    reconfigure();
}

// The modules are reached through the registry, which their own libraries fill at start-up: this
// library links neither. A module not registered opens the placeholder.
void CurModuleAppConfig::reconfigure()
{
    m_dicConfig.insert(CurLocalAppList::kMarketPackage, []() -> UIViewController* {
        const auto market = InterfaceFactory::factory().interfaceFor<SecondaryViewControllerInterface>(
            InterfaceFactory::kSecondaryInterface);
        return market ? market->createSecondaryViewController() : nullptr;
    });
    // The schoolmates' waterfall, as the other doors to the photo wall open it.
    m_dicConfig.insert(CurLocalAppList::kPhotoKnowsPackage, []() -> UIViewController* {
        const auto photoWall = PhotoWallInterfaceInstance::singleton();
        return photoWall ? photoWall->photoWallViewControllerWithStyleType(0, 1) : nullptr;
    });
}

bool CurModuleAppConfig::isExistInCurModeConfig(const QString& moduleName) const
{
    std::lock_guard lock(m_mutex);
    return m_dicConfig.contains(moduleName);
}

QHash<QString, CurModuleAppConfig::ScreenCreator> CurModuleAppConfig::dicConfig() const
{
    std::lock_guard lock(m_mutex);
    return m_dicConfig;
}

void CurModuleAppConfig::setDicConfig(const QHash<QString, ScreenCreator>& config)
{
    std::lock_guard lock(m_mutex);
    m_dicConfig = config;
}

UIViewController* CurModuleAppConfig::createOpenViewController(const QString& moduleName) const
{
    ScreenCreator creator;
    {
        std::lock_guard lock(m_mutex);
        creator = m_dicConfig.value(moduleName);
    }
    if (UIViewController* screen = creator ? creator() : nullptr)
        return screen;
    return ZqBaseViewController::create<UnImpModuleAppViewController>();
}
