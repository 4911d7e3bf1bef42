#include "app_center/model/CurModuleAppConfig.h"

#include "app_center/controller/UnImpModuleAppViewController.h"

CurModuleAppConfig& CurModuleAppConfig::instance()
{
    static CurModuleAppConfig config;
    return config;
}

CurModuleAppConfig::CurModuleAppConfig()
{
    reconfigure();
}

void CurModuleAppConfig::reconfigure() {}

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
