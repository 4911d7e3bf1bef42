#include "im/module/IMModuleServiceContext.h"

#include "message/db/MsgDao.h"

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
