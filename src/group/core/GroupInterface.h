#pragma once

#include "group/core/GroupInfo.h"
#include "group/core/GroupMemberInfo.h"

#include "shell/core/BaseInterface.h"

#include <QString>

#include <memory>

class InterfaceFactory;
class RequestResult;

// The group module's interface object (group chats and discussions): the face the lower
// modules call, low in the library graph. The look-ups of a group's and a discussion's record
// ask the group service here; the member store answers nothing until the group module's stores
// exist and it registers the object that has them.
class GroupInterface : public BaseInterface {
public:
    // Registers the creator of this interface, unless one is registered already.
    static void registerInterface(InterfaceFactory& registry);
    // The registry's group interface object; nothing when the slot holds another kind.
    static std::shared_ptr<GroupInterface> singleton();

    // The group's record from the group service ("/group/info"), with the session cookie. The
    // result's `dwRetCode` is the HTTP status (0 without a reply); on 200 with a record its
    // `extendObject` holds the GroupInfoPtr. Blocks on the network: background threads only.
    virtual std::shared_ptr<RequestResult> getGroupInfo(quint64 gid);
    // The same for a discussion ("/discussion/info"), which only its members may read.
    virtual std::shared_ptr<RequestResult> getDiscussionGroupInfo(quint64 gid);
    // The stored member record of the user in the group (by its text key); nothing when none.
    virtual GroupMemberInfoPtr getGroupMemberByID(const QString& gid, quint64 uid);
};
