#include "group/GroupInterfaceInstance.h"

#include "group/db/GroupInfoDao.h"
#include "group/db/GroupMemberDao.h"

#include "shell/core/InterfaceFactory.h"

#include "platform/Log.h"

void GroupInterfaceInstance::registerInterface(InterfaceFactory& registry)
{
    registry.registerDefaultCreator(InterfaceFactory::kGroupInterface,
                                    [] { return std::make_shared<GroupInterfaceInstance>(); });
}

bool GroupInterfaceInstance::databaseUpdate(std::int64_t localVersion)
{
    const bool groups = GroupInfoDao::instance().databaseUpdateDao(localVersion);
    const bool members = GroupMemberDao::instance().databaseUpdateDao(localVersion);
    return groups && members;
}

QList<GroupInfoPtr> GroupInterfaceInstance::getAllGroupInfoList()
{
    return GroupInfoDao::instance().getAllGroupInfoList();
}

GroupInfoPtr GroupInterfaceInstance::getGroupInfoByStrGidOnMain(const QString& gid)
{
    return GroupInfoDao::instance().getGroupInfoByStrGidOnMain(gid);
}

GroupInfoPtr GroupInterfaceInstance::getGroupInfoByStrGid(const QString& gid)
{
    return GroupInfoDao::instance().getGroupInfoByStrGid(gid);
}

void GroupInterfaceInstance::saveGroupInfo(const GroupInfoPtr& group)
{
    if (group && !GroupInfoDao::instance().saveGroupInfo(group))
        LOG_ERROR("group %@ could not be stored", group->stringGid());
}

GroupMemberInfoPtr GroupInterfaceInstance::getGroupMemberByID(const QString& gid, quint64 uid)
{
    return GroupMemberDao::instance().getGroupMemberByID(gid, uid);
}
