#include "org/manager/BaseOrgUpdateManager.h"

namespace {

std::mutex g_slotMutex;
std::shared_ptr<BaseOrgUpdateManager> g_override; // guarded by g_slotMutex

} // namespace

std::shared_ptr<BaseOrgUpdateManager> BaseOrgUpdateManager::instance()
{
    {
        std::lock_guard lock(g_slotMutex);
        if (g_override)
            return g_override;
    }
    static const auto base = std::make_shared<BaseOrgUpdateManager>();
    return base;
}

void BaseOrgUpdateManager::setOverrideInstance(std::shared_ptr<BaseOrgUpdateManager> manager)
{
    std::lock_guard lock(g_slotMutex);
    g_override = std::move(manager);
}

void BaseOrgUpdateManager::createOrgRequestManager()
{
    std::lock_guard lock(m_mutex);
    if (m_orgRequestManager)
        return;
    m_orgRequestManager = std::make_shared<OrgRequestOperatioManager>(
        QUrl(OrgRequestOperatioManager::currentVersionHost(QStringLiteral("portal"))));
}

void BaseOrgUpdateManager::deleteOrgRequestManager()
{
    setOrgRequestManager(nullptr);
}

std::shared_ptr<OrgRequestOperatioManager> BaseOrgUpdateManager::orgRequestManager() const
{
    std::lock_guard lock(m_mutex);
    return m_orgRequestManager;
}

void BaseOrgUpdateManager::setOrgRequestManager(std::shared_ptr<OrgRequestOperatioManager> manager)
{
    std::lock_guard lock(m_mutex);
    m_orgRequestManager = std::move(manager);
}
