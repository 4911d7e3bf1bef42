#include "ChatFixtureDatabase.h"

#include "message/ChatMsgProcess.h"
#include "message/db/GroupDao.h"
#include "message/db/MsgDao.h"
#include "message/db/RecentDao.h"
#include "message/db/SysMsgDao.h"

#include "foundation/db/DatabaseInterfaceInstance.h"
#include "shell/core/InterfaceFactory.h"
#include "user/core/CurUserInfo.h"

#include "UserStoreEnvironment.h"

ChatFixtureDatabase::ChatFixtureDatabase()
{
    CurUserInfo::instance().setQwUid(kMe);
}

ChatFixtureDatabase::~ChatFixtureDatabase()
{
    if (m_open)
        DatabaseInterfaceInstance::instance(InterfaceFactory::factory())->releaseDatabases();
    CurUserInfo::instance().setQwUid(0);
}

bool ChatFixtureDatabase::open()
{
    m_open = storetest::setUpUserDatabases(m_cache.path(), kMe);
    return m_open;
}

QString ChatFixtureDatabase::userDatabasePath() const
{
    return DatabaseInterfaceInstance::instance(InterfaceFactory::factory())->userDatabasePath();
}

ChatMsgPtr ChatFixtureDatabase::addChat(const QString& text, quint32 time, bool fromMe, quint64 peer, qint32 sendStatus)
{
    return storeChat(kMe, peer, text, time, fromMe, sendStatus);
}

ChatMsgPtr ChatFixtureDatabase::storeChat(quint64 me, quint64 peer, const QString& text, quint32 time, bool fromMe,
                                          qint32 sendStatus)
{
    auto message = std::make_shared<ChatMsg>();
    message->fromUid = fromMe ? me : peer;
    message->toUid = fromMe ? peer : me;
    message->friendUid = peer;
    message->text = text;
    message->isSendByMe = fromMe;
    message->notifyNum = fromMe ? 0 : 1;
    message->isRead = true;
    message->isAck = true;
    message->setTime(time);
    message->setSendStatus(sendStatus);
    ChatMsgProcess::decodeMessageContent(message);
    if (!MsgDao::instance().addChatMsg(message))
        return nullptr;
    return message;
}

QList<ChatMsgPtr> ChatFixtureDatabase::addChats(int count, quint32 firstTime, quint64 peer)
{
    QList<ChatMsgPtr> messages;
    for (int i = 0; i < count; ++i)
        messages.append(addChat(QStringLiteral("message %1").arg(i + 1), firstTime + quint32(60 * i), false, peer));
    return messages;
}

namespace {

GroupMsgPtr storeGroup(const QString& gid, quint64 sender, const QString& text, const QString& displayText, quint32 time)
{
    auto message = std::make_shared<GroupMsg>();
    message->strGid = gid;
    message->fromUid = sender;
    message->setChatMsg(text, sender);
    message->decodeText = displayText;
    message->isSendByMe = sender == ChatFixtureDatabase::kMe;
    message->isRead = true;
    message->setTime(time);
    GroupDao::instance().addGroupMsg(message);
    return message->dbId ? message : nullptr;
}

} // namespace

GroupMsgPtr ChatFixtureDatabase::addGroup(const QString& gid, quint64 sender, const QString& text, quint32 time)
{
    return storeGroup(gid, sender, text, QString(), time);
}

GroupMsgPtr ChatFixtureDatabase::addHeadline(const QString& gid, const QString& summary, const QString& html, quint32 time)
{
    return storeGroup(gid, 1, summary, html, time);
}

SysMsgPtr ChatFixtureDatabase::addSys(quint32 type, const QString& text, quint32 time)
{
    auto message = std::make_shared<SysMsg>();
    message->type = type;
    message->msg = text;
    message->text = text;
    message->toUid = kMe;
    message->setTime(time);
    return SysMsgDao::instance().insertNewSysMsg(message) ? message : nullptr;
}

std::shared_ptr<RecentInfo> ChatFixtureDatabase::addRecent(const ChatMsgPtr& last)
{
    auto row = RecentInfo::initWithChatMsg(*last);
    RecentDao::instance().addRecentInfo(*row);
    return row;
}
