#include "chat/controller/ChatMsgDecorator.h"

#include "im/module/MsgNet.h"
#include "message/ChatMsgSender.h"
#include "message/db/MsgDao.h"

ChatMsgDecorator::ChatMsgDecorator(quint64 uid)
    : m_uid(uid)
{
    setPageMessageCount(kPageSize);
}

QList<MsgBasePtr> ChatMsgDecorator::loadLastMessages()
{
    const QList<MsgBasePtr> page = asRecords(MsgDao::instance().getLastFrndMsgs(m_uid, int(pageMessageCount())));
    // What shows is acknowledged to the server and marked read.
    im::MsgNet::ackAllMsgWithUid(m_uid);
    checkBirthDayEgg(page);
    return page;
}

QList<MsgBasePtr> ChatMsgDecorator::loadMessagesEarlierThan(quint64 rowId)
{
    const QList<MsgBasePtr> page =
        asRecords(MsgDao::instance().getFrndMsgWithErpEarlierThan(m_uid, rowId, int(pageMessageCount())));
    checkBirthDayEgg(page);
    return page;
}

MsgBasePtr ChatMsgDecorator::isExistInCache(quint64 rowId)
{
    return ChatMsgSender::current()->getCacheMessage(rowId);
}
