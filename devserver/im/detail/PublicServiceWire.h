#pragma once

#include "devserver/im/detail/GroupKey.h"
#include "devserver/im/detail/PublicMessageStore.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <optional>

namespace devserver::im::detail {

// The public-service packets: every body starts with the account's key (its id text and the
// group type 40). Parsers answer nothing for a body that ends before its last field.
namespace PublicServiceWire {

inline constexpr quint16 kAccountType = 40;

// 65141: start receiving, at most `count` of the messages kept for the user.
struct StartReceivingRequest {
    GroupKey key;
    quint16 count = 0;
    static std::optional<StartReceivingRequest> parse(QByteArrayView body);
};

// 65142: a message document the user sends to the account.
struct ReplyRequest {
    GroupKey key;
    QByteArray document;
    static std::optional<ReplyRequest> parse(QByteArrayView body);
};

// 65143 and 65144: acknowledgement of the account's messages up to an id.
struct AckRequest {
    GroupKey key;
    quint64 msgId = 0;
    static std::optional<AckRequest> parse(QByteArrayView body);
};

// 65141's answer: the key, the newest application and user message ids, and the ids last
// acknowledged of each.
QByteArray startReceivingAnswer(const GroupKey& key, const PublicMessageStore::Marks& marks);
// 65142's answer: the key and the id given to the user's message.
QByteArray replyAnswer(const GroupKey& key, quint64 msgId);
// 65393 and 65394: the key, a count and the messages, each with its id, time and document.
QByteArray messages(const GroupKey& key, const QList<PublicMessage>& messages);
// The bytes one message takes in messages(), for paging.
qsizetype messageBytes(const PublicMessage& message);

// The event key of a menu event document (type 6: <app><eventkey>); nothing for any other
// document. `valid` is set to whether the text is a message document with a numeric type.
std::optional<QString> menuEventKey(QByteArrayView document, bool* valid);

} // namespace PublicServiceWire

} // namespace devserver::im::detail
