#pragma once

// The stored one-to-one conversation the chat benchmarks open: texts of several lengths from both
// sides, every tenth a friend-news card, with a time row every fifth message.
#include "message/ChatMsg.h"
#include "message/ChatMsgProcess.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

namespace benchchat {

inline const QString kLongText = QStringLiteral("今天下午三点在图书馆二楼讨论课程设计，请带上上周的实验报告和笔记本电脑，"
                                                "结束以后一起去食堂吃饭，顺便商量一下周末去爬山的事情。");

// The i-th message between `me` and `peer`, decoded as the store's reader decodes it.
inline ChatMsgPtr mixedChatMessage(int i, quint64 me, quint64 peer)
{
    auto message = std::make_shared<ChatMsg>();
    message->fromUid = i % 2 ? peer : me;
    message->toUid = i % 2 ? me : peer;
    message->friendUid = peer;
    message->isSendByMe = i % 2 == 0;
    message->isRead = true;
    message->isAck = true;
    message->setTime(1700000000 + quint32(i) * (i % 5 == 0 ? 400 : 30));
    if (i % 10 == 9) {
        message->type = 195;
        message->subType = 11;
        message->text = QString::fromUtf8(QJsonDocument(QJsonObject{{QStringLiteral("title"), QStringLiteral("张三更新了个性签名")},
                                                                    {QStringLiteral("detail"), QStringLiteral("好好学习，天天向上")},
                                                                    {QStringLiteral("time"), QStringLiteral("3分钟前")},
                                                                    {QStringLiteral("checkTime"), 1700000000 + i}})
                                              .toJson(QJsonDocument::Compact));
    } else {
        message->text = ChatMsgProcess::encodeMsg(i % 3 ? QStringLiteral("第%1条：明天见").arg(i) : kLongText.left(20 + i % 40));
    }
    ChatMsgProcess::decodeMessageContent(message);
    return message;
}

} // namespace benchchat
