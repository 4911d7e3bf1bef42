#include "public_service/model/PublicSrvMsg.h"

#include "public_service/db/PublicSrvDao.h"

#include "message/ChatMsgProcess.h"
#include "message/GroupMsg.h"
#include "message/content/MessageContentMedia.h"

#include <algorithm>
#include <limits>

QString PublicSrvMsg::makeChatMsg(const QString& payload, quint64 uid)
{
    return GroupMsg::makeChatMsg(payload, uid);
}

quint64 PublicSrvMsg::chatUid(const QString& envelope)
{
    return GroupMsg::chatUid(envelope);
}

std::optional<QString> PublicSrvMsg::chatMsg(const QString& envelope)
{
    return GroupMsg::chatMsg(envelope);
}

quint64 PublicSrvMsg::accountUid(const QString& pspid)
{
    bool ok = false;
    const qlonglong id = pspid.toLongLong(&ok);
    if (!ok)
        return pspid.startsWith(u'-') || pspid.isEmpty() ? 0 : kSaturatedAccountUid;
    if (id < 0)
        return 0;
    return static_cast<quint64>(std::min<qlonglong>(id, std::numeric_limits<qint32>::max()));
}

void PublicSrvMsg::saveToDb()
{
    PublicSrvDao::instance().savePSPMsg(std::static_pointer_cast<PublicSrvMsg>(shared_from_this()));
}

void PublicSrvMsg::updateToDb()
{
    PublicSrvDao::instance().updatePSPMsg(*this);
}

bool PublicSrvMsg::deleteMessage()
{
    return PublicSrvDao::instance().deleteMsgWithPSPMsgDwID(dbId);
}

void PublicSrvMsg::updateKey(const QString& key)
{
    const std::optional<QString> voice = chatMsg();
    if (!voice)
        return;
    setChatMsg(ChatMsgProcess::updateAudioMsgOfKey(*voice, key).value_or(*voice), chatUid());
    if (const auto audio = std::dynamic_pointer_cast<MessageContentAudio>(content))
        audio->key = key;
}
