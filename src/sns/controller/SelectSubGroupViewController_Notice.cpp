// The notice a follow leaves in the one-to-one chat.
#include "sns/controller/SelectSubGroupViewController.h"

#include "message/ChatMsg.h"
#include "message/ChatMsgProcess.h"
#include "message/db/MsgDao.h"
#include "message/db/UserTableAccess.h"

#include "im/service/IMService.h"

#include "user/core/CurUserInfo.h"
#include "user/core/UserInterface.h"

#include "foundation/dispatch/CountedDispatch.h"

#include "platform/Bundle.h"
#include "platform/Clock.h"
#include "platform/DispatchQueue.h"
#include "platform/Format.h"
#include "platform/Log.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

constexpr quint32 kFollowNoticeSubType = 11;
constexpr std::uint32_t kChatMsgArrivedEvent = 1900;

} // namespace

std::shared_ptr<ChatMsg> SelectSubGroupViewController::followNoticeMessage(quint64 uid, quint64 me, const QString& name,
                                                                           quint32 now)
{
    auto message = std::make_shared<ChatMsg>();
    message->fromUid = uid;
    message->toUid = me;
    message->friendUid = uid;
    message->setTime(now);
    message->isAck = true;
    message->isRead = true;
    message->isPlayed = true;
    message->subType = kFollowNoticeSubType;
    message->setSendStatus(MsgBase::Sent);
    message->isSendByMe = false;
    message->notifyNum = 0;
    const QString notice = platform::format(platform::localizedString(QStringLiteral("You_add_user_begin_chat")), name);
    message->text = QString::fromUtf8(QJsonDocument(QJsonObject{{QStringLiteral("content"), notice}}).toJson(QJsonDocument::Compact));
    message->decodeText = notice;
    ChatMsgProcess::decodeMessageContent(message);
    return message;
}

void SelectSubGroupViewController::writeFollowNotice(quint64 uid)
{
    dispatch_async_counted(platform::DispatchQueue::global(platform::QueuePriority::Default), [uid] {
        const auto users = UserInterface::singleton();
        const DetailUserInfoPtr profile = users ? users->userInfoSyncWithUid(uid, nullptr) : nullptr;
        const QString name = profile ? profile->name() : QString::number(uid);
        const auto seconds = static_cast<quint32>(platform::Clock::shared().now().toSecsSinceEpoch());
        const ChatMsgPtr message = followNoticeMessage(uid, CurUserInfo::instance().qwUid(), name, seconds);
        const auto service = im::IMService::instance();
        if (!service)
            return;
        dispatch_async_counted(service->serviceQueue(), [message] {
            if (!MsgDao::instance().addChatMsg(message)) {
                LOG_ERROR("the follow notice for %@ was not stored", message->friendUid);
                return;
            }
            UserTableAccess::postEvent(kChatMsgArrivedEvent, QVariant::fromValue(message));
        });
    });
}
