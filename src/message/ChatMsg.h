#pragma once

#include "message/MsgBase.h"

// One one-to-one chat message or one application message, stored in table `msg` (MsgDao) and
// sent through the installed one-to-one sender (ChatMsgSender).
class ChatMsg : public MsgBase {
public:
    // Writes every field back to its row.
    void updateToDb() override;
    // Deletes its row; blocks until the user database has run the statement.
    bool deleteMessage() override;
    // State 3, then to the sender at once. Picture and voice contents, which need an upload
    // first, are not sent here: their transfer clients take them over.
    void sendMessage() override;
    void sendMessageWaiting() override;
    void updateKey(const QString& key) override;
    // New time and state 3 on "global_serial_queue", then 0.3 s later on the default global
    // queue: stored as a new row and sent. The failed row is deleted only once the new row is
    // stored; when storing fails the record stays failed and its row stays.
    void remakeAndSendMessage() override;

    std::shared_ptr<ChatMsg> sharedChatMsg() { return std::static_pointer_cast<ChatMsg>(shared_from_this()); }

    quint64 toUid = 0;
    // The other party: the sender of a received message, the receiver of one the user sent.
    quint64 friendUid = 0;
    quint64 multiId = 0;
    QString multiDesc;
    quint32 appId = 0;
    QString appCode;
    bool isConfirmedMoneyTransfer = false;
};

using ChatMsgPtr = std::shared_ptr<ChatMsg>;
