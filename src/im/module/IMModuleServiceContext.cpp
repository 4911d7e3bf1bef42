#include "im/module/IMModuleServiceContext.h"

#include "message/db/MsgDao.h"

#include "group/core/GroupInterface.h"

IMModuleServiceContext::IMModuleServiceContext(im::IMServiceContextPtr base)
    : m_base(std::move(base))
{
}

std::optional<quint64> IMModuleServiceContext::lastOfflineMsgId() const
{
    const ChatMsgPtr newest = MsgDao::instance().getLastOffineChatMsg();
    if (!newest)
        return std::nullopt;
    return newest->omsId;
}

QList<im::IMGroupLogin> IMModuleServiceContext::joinedGroups() const
{
    const auto groups = GroupInterface::singleton();
    if (!groups)
        return {};
    QList<im::IMGroupLogin> joined;
    for (const GroupInfoPtr& group : groups->getAllGroupInfoList()) {
        if (group->bIsAlreadyJoin)
            joined.append({group->stringGid(), static_cast<quint16>(group->groupImsType())});
    }
    return joined;
}
