#include "org/OrgInterfaceInstance.h"

#include "org/manager/OrgUpdateManager.h"
#include "org/store/ClassDao.h"
#include "org/store/DeptDao.h"
#include "org/store/OrgDao.h"
#include "org/store/OrgVersionDao.h"

#include "shell/core/InterfaceFactory.h"

void OrgInterfaceInstance::registerInterface(InterfaceFactory& registry)
{
    registry.registerDefaultCreator(InterfaceFactory::kOrgInterface, [] { return std::make_shared<OrgInterfaceInstance>(); });
}

OrgInterfaceInstance::OrgInterfaceInstance()
{
    BaseOrgUpdateManager::setOverrideInstance(std::make_shared<OrgUpdateManager>());
}

bool OrgInterfaceInstance::databaseUpdate(std::int64_t localVersion)
{
    const bool org = OrgDao::instance().databaseUpdateDao(localVersion);
    const bool classes = ClassDao::instance().databaseUpdateDao(localVersion);
    const bool depts = DeptDao::instance().databaseUpdateDao(localVersion);
    const bool versions = OrgVersionDao::instance().databaseUpdateDao(localVersion);
    return org && classes && depts && versions;
}

DeptUserInfoPtr OrgInterfaceInstance::getDeptUserByUid(quint64 uid)
{
    const DeptUserPtr member = DeptDao::instance().getDeptUserByUid(uid);
    if (!member)
        return nullptr;
    auto info = std::make_shared<DeptUserInfo>();
    info->qwUid = member->qwUid;
    info->dwDeptId = member->dwDeptId;
    return info;
}
