#include "message/RecentInfo.h"

#include "message/ChatMsg.h"
#include "message/ChatMsgProcess.h"
#include "message/GroupMsg.h"
#include "message/SysMsg.h"
#include "message/db/RecentDao.h"

#include "user/core/CurUserInfo.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/dispatch/GlobalSerialQueue.h"

#include "platform/Clock.h"
#include "platform/Format.h"

namespace {

quint32 nowSeconds()
{
    return static_cast<quint32>(platform::Clock::shared().nowMSecsSinceEpoch() / 1000);
}

// What every row made from a message shares.
std::shared_ptr<RecentInfo> rowFor(const MsgBase& message, quint32 type, const QString& key, quint64 sender)
{
    auto row = std::make_shared<RecentInfo>();
    row->dwType = type;
    row->strUid = key;
    row->dwTime = message.time();
    row->dwLocalTime = nowSeconds();
    row->strDetail = message.decodeText.trimmed();
    row->uNofityNum = sender != CurUserInfo::instance().qwUid() ? 1 : 0;
    return row;
}

} // namespace

RecentInfo::RecentInfo()
    : dwTime(nowSeconds())
{
}

std::shared_ptr<RecentInfo> RecentInfo::initWithChatMsg(const ChatMsg& message)
{
    const bool application = ChatMsgProcess::isAppMsg(message.type);
    const QString key = application ? platform::format("%tu_%@", message.appId, message.appCode)
                                    : platform::format("%llu", message.friendUid);
    auto row = rowFor(message, application ? AppRow : FriendRow, key, message.fromUid);
    row->dwAppId = message.appId;
    row->sAppCode = message.appCode;
    return row;
}

std::shared_ptr<RecentInfo> RecentInfo::initWithGroupMsg(const GroupMsg& message)
{
    auto row = rowFor(message, GroupRow, message.strGid, message.chatUid());
    row->groupImsType = message.wGType;
    return row;
}

std::shared_ptr<RecentInfo> RecentInfo::initWithSysMsg(const SysMsg& message)
{
    auto row = rowFor(message, SystemRow, QStringLiteral(""), message.fromUid);
    // A notice is always news to the user.
    row->uNofityNum = 1;
    return row;
}

void RecentInfo::updateMessage(const MsgBasePtr& message)
{
    // Replacing the tokens ends the observation of the previous message.
    m_sendStatusObservation.reset();
    m_timeObservation.reset();
    msg = message;
    if (!message)
        return;
    const std::weak_ptr<RecentInfo> weakRow = weak_from_this();
    m_sendStatusObservation = message->sendStatusProperty().observe([weakRow](const qint32& now, const qint32& before) {
        const auto row = weakRow.lock();
        if (row && now != before)
            row->sendStatus = now;
    });
    m_timeObservation = message->timeProperty().observe([weakRow](const quint32& now, const quint32& before) {
        const auto row = weakRow.lock();
        if (!row || now == before)
            return;
        row->dwTime = now;
        dispatch_async_counted(global_serial_queue(), [row] { RecentDao::instance().saveRecentInfo(*row); });
    });
}
