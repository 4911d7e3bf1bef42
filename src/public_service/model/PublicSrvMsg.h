#pragma once

#include "public_service/model/PublicSrvMsgProcess.h"

#include "message/MsgBase.h"

#include <QString>
#include <QVariantList>

#include <optional>

// One message of a chat with a public-service account, received from the account or written
// here, stored in table `pspmsg` (PublicSrvDao). Its `text` is the envelope {"msg": payload,
// "uid": sender} shared with the group chats: the payload is the message document, or the voice
// JSON of a voice message.
//
// Kinds (type / subType / pspType): received text, picture, voice, articles 0 / 1, 3, 5, 8 / 0;
// sent text 0 / 1 / 1, picture 0 / 3 / 2, voice 1 / 5 / 0, menu event 9 / 1 / 6.
class PublicSrvMsg : public MsgBase {
public:
    // The "uid" a received message's envelope carries for an account id beyond the signed 32-bit
    // range: the id read as a signed 32-bit number saturates there.
    static constexpr quint64 kSaturatedAccountUid = 2147483647;

    static QString makeChatMsg(const QString& payload, quint64 uid);
    // "uid"; 0 when the text is no JSON object or has none.
    static quint64 chatUid(const QString& envelope);
    // "msg"; nothing when the text is no JSON object or has none.
    static std::optional<QString> chatMsg(const QString& envelope);
    // The sender a received message's envelope names: the account id as a signed 32-bit number,
    // saturated at its bounds (a negative one gives 0).
    static quint64 accountUid(const QString& pspid);

    quint64 chatUid() const { return chatUid(text); }
    std::optional<QString> chatMsg() const { return chatMsg(text); }
    std::optional<QString> msgContent() const { return chatMsg(); }
    void setChatMsg(const QString& payload, quint64 uid) { text = makeChatMsg(payload, uid); }

    // Inserts the record or rewrites its stored copy.
    void saveToDb();
    void updateToDb() override;
    bool deleteMessage() override;
    // Sends the made and stored record through the public-service handler: at once, or after
    // its voice or picture upload (a voice without its file or a picture without a key fails).
    void sendMessage() override;
    // The same with the upload run on the calling thread (records sent one after another reach
    // the link in that order).
    void sendMessageWaiting() override;
    // A failed record sent again as the newest message: a new row, 5010, then the send.
    void remakeAndSendMessage() override;
    // The voice file's key from the file server: into the payload (the envelope rewritten whole)
    // and, for a voice content, into the content.
    void updateKey(const QString& key) override;

    QString pspid;
    // The server's id of the message; 0 for one written here.
    quint64 msgid = 0;
    // The document type of a message written here (1 text, 2 picture, 6 event); 0 otherwise.
    quint16 pspType = 0;
    // The articles as the article cell shows them.
    QVariantList decodeArray;
    // The payload's decoded parts.
    PublicSrvMsgParts msgdata;
    // How a received message is acknowledged: 0 as an application message, 1 as a user's.
    quint8 ackType = 0;
};

using PublicSrvMsgPtr = std::shared_ptr<PublicSrvMsg>;
