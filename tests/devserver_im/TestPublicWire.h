#pragma once

#include "ImTestClient.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// The public-service packets as the tests write and read them: every body starts with the
// account's key (its id text and the type 40).
namespace pspwire {

inline constexpr quint16 kAccountType = 40;

QByteArray key(const QString& pspid, quint16 type = kAccountType);
QByteArray start(const QString& pspid, quint16 count);
QByteArray reply(const QString& pspid, const QByteArray& document);
QByteArray ack(const QString& pspid, quint64 msgId);
// The document a menu entry's tap sends.
QByteArray menuEvent(const QString& eventKey);

// One message of a 65393 or 65394 packet, with the command it came by.
struct Message {
    quint16 command = 0;
    QString pspid;
    quint64 id = 0;
    quint32 time = 0;
    QByteArray document;
};
// The messages of one packet; nothing unless it reads whole.
std::optional<QList<Message>> readMessages(const TestPacket& packet);
// Takes message packets off the client until `count` messages came; fewer when they stop.
QList<Message> receive(ImTestClient& client, int count);

// The answer to 65141.
struct Marks {
    quint64 lastApplication = 0;
    quint64 lastUser = 0;
    quint64 ackedApplication = 0;
    quint64 ackedUser = 0;
};
std::optional<Marks> readStartAnswer(const QByteArray& body);
// The message id the answer to 65142 gives.
std::optional<quint64> readReplyAnswer(const QByteArray& body);
// The account a key-only packet names.
std::optional<QString> readKey(const QByteArray& body);

} // namespace pspwire
