#include "chat/controller/ChatMsgDecorator.h"

#include "im/module/MsgNet.h"
#include "message/ChatMsgSender.h"
#include "message/db/MsgDao.h"

#include "chat/controller/MessageViewController.h"
#include "im/IMInterface.h"
#include "shell/core/InterfaceFactory.h"
#include "uikit/UINavigationController.h"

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

void ChatMsgDecorator::rightHeaderButtonClick()
{
    MessageViewController* screen = controller();
    const auto im = InterfaceFactory::factory().interfaceFor<IMInterface>(InterfaceFactory::kImInterface);
    if (screen && im) {
        if (UIViewController* settings = im->createPersonChatManageViewController(m_uid, m_unitId)) {
            if (UINavigationController* navigation = screen->navigationController())
                navigation->pushViewController(settings, true);
            else
                delete settings;
        }
    }
    MessageContentDecorator::rightHeaderButtonClick();
}
