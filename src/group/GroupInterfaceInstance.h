#pragma once

#include "group/core/GroupInterface.h"

// The group module's interface object over its stores: the upgrade of the group tables at login
// and the look-ups and saves of groups and members that the lower modules make. The refresh of
// the joined lists and the management requests come with the module's link logic.
class GroupInterfaceInstance : public GroupInterface {
public:
    // Registers the creator of this object, unless one is registered already.
    static void registerInterface(InterfaceFactory& registry);

    // The AND of the group list and member stores' upgrades, both asked.
    bool databaseUpdate(std::int64_t localVersion) override;

    // The joined groups of the group list store.
    QList<GroupInfoPtr> getAllGroupInfoList() override;
    GroupInfoPtr getGroupInfoByStrGidOnMain(const QString& gid) override;
    GroupInfoPtr getGroupInfoByStrGid(const QString& gid) override;
    void saveGroupInfo(const GroupInfoPtr& group) override;
    GroupMemberInfoPtr getGroupMemberByID(const QString& gid, quint64 uid) override;
};
