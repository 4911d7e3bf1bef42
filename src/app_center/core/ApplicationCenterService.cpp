#include "app_center/core/ApplicationCenterService.h"

#include "group/core/GroupInterface.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/foundation_framework/RequestResult.h"

#include "platform/Log.h"

namespace {

std::mutex g_installerMutex;
ApplicationCenterService::CommunityGroupInstaller g_installer; // guarded by g_installerMutex

} // namespace

void ApplicationCenterService::setCommunityGroupInstaller(CommunityGroupInstaller installer)
{
    std::lock_guard lock(g_installerMutex);
    g_installer = std::move(installer);
}

std::shared_ptr<ApplicationCenterService> ApplicationCenterService::instance()
{
    static const auto service = std::make_shared<ApplicationCenterService>();
    return service;
}

void ApplicationCenterService::getCommunityGroupInfoWithGid(quint64 gid)
{
    dispatch_async_counted(platform::DispatchQueue::global(), [weak = weak_from_this(), gid] {
        if (const auto service = weak.lock())
            service->fetchCommunityGroup(gid);
    });
}

GroupInfoPtr ApplicationCenterService::communityGroupInfo(quint64 gid) const
{
    std::lock_guard lock(m_mutex);
    return m_communityGroups.value(gid);
}

void ApplicationCenterService::fetchCommunityGroup(quint64 gid)
{
    const auto groups = GroupInterface::singleton();
    const auto answer = groups ? groups->getGroupInfo(gid) : nullptr;
    const auto group = answer ? answer->extendObject().value<GroupInfoPtr>() : nullptr;
    if (!answer || answer->dwRetCode() != 200 || !group) {
        LOG_WARN("community group %@ not fetched: %@", gid, answer ? answer->dwRetCode() : 0);
        return;
    }
    {
        std::lock_guard lock(m_mutex);
        m_communityGroups.insert(gid, group);
    }
    CommunityGroupInstaller installer;
    {
        std::lock_guard lock(g_installerMutex);
        installer = g_installer;
    }
    if (installer)
        installer(group);
}
