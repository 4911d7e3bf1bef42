#pragma once

#include "devserver/im/detail/GroupKey.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

namespace devserver::im::detail {

class WireReader;

// The bodies of the requests clients send, as the server reads them. Each parse answers
// nothing when the body ends before its last field (bytes after it are ignored, so a longer
// body from a newer client still reads). Texts that are relayed stay raw bytes, so the server
// hands them on exactly as they came.

// 117: the passport session that opens the IM session; the key data after it is optional.
struct VerifyCheckCodeRequest {
    QString sid;
    static std::optional<VerifyCheckCodeRequest> parse(QByteArrayView body);
};

// 36864: the point of presence the connection becomes.
struct MultpointLoginRequest {
    quint16 status = 0;
    QByteArray statusName;
    QByteArray description;
    quint32 unitId = 0;
    static std::optional<MultpointLoginRequest> parse(QByteArrayView body);
};

// 16: a new presence status of the point.
struct ChangeStatusRequest {
    quint16 status = 0;
    QByteArray statusName;
    static std::optional<ChangeStatusRequest> parse(QByteArrayView body);
};

// 68: the point's push token (empty to clear) and the product's push id.
struct SetApnsRequest {
    QByteArray token;
    quint16 pushId = 0;
    static std::optional<SetApnsRequest> parse(QByteArrayView body);
};

// 67: whose login information.
struct GetLoginInfoRequest {
    quint64 uid = 0;
    static std::optional<GetLoginInfoRequest> parse(QByteArrayView body);
};

// 119: the offline fetch, after the newest store id the client already has (none: all).
struct GetOfflineMsgRequest {
    std::optional<quint64> after;
    static std::optional<GetOfflineMsgRequest> parse(QByteArrayView body);
};

// 71: recent contacts since a time, at most `count`.
struct GetContactRequest {
    quint32 since = 0;
    quint32 count = 0;
    static std::optional<GetContactRequest> parse(QByteArrayView body);
};

// 32: a message to a peer.
struct MsgRequest {
    quint8 type = 0;
    quint64 peer = 0;
    QByteArrayView content; // a view of the parsed body
    static std::optional<MsgRequest> parse(QByteArrayView body);
};

// A file offered from the file server: the one-to-one file message (20480) and the voice
// form of a group message carry the same fields; `info` is the voice duration.
struct FileOffer {
    QByteArray session;
    quint8 fileType = 0;
    quint8 compression = 0;
    QByteArray fileName;
    quint64 fileSize = 0;
    QByteArray fileHash;
    QByteArray fileOwner;
    QByteArray fileKey;
    QByteArray info;

    static FileOffer read(WireReader& reader);
};

// 20480: a file message to a peer.
struct FileMessageRequest {
    static constexpr quint16 kOfflineFile = 1007;

    quint64 peer = 0;
    quint64 peerPoint = 0;
    quint16 contentType = 0;
    quint8 method = 0;
    FileOffer offer;
    static std::optional<FileMessageRequest> parse(QByteArrayView body);
};

// 36869 and 36877: acknowledgement of messages from one point of a sender, by their
// acknowledgement id (36869: everything up to it).
struct PointAckRequest {
    quint64 sender = 0;
    quint64 senderPoint = 0;
    quint64 ackId = 0;
    static std::optional<PointAckRequest> parse(QByteArrayView body);
};

// 30001 and 30030: acknowledgement by offline store id (30001: everything up to it).
struct OfflineAckRequest {
    quint64 omsId = 0;
    static std::optional<OfflineAckRequest> parse(QByteArrayView body);
};

// 36867 and 36878: a list of user ids.
struct UserListRequest {
    QList<quint64> uids;
    static std::optional<UserListRequest> parse(QByteArrayView body);
};

// 65025, 65026: the group key alone.
struct GroupKeyRequest {
    GroupKey key;
    static std::optional<GroupKeyRequest> parse(QByteArrayView body);
};

// 65027: start receiving a group's messages, at most `count`, after `lastId` when given.
struct GroupStartReceivingRequest {
    GroupKey key;
    quint16 count = 0;
    std::optional<quint64> lastId;
    static std::optional<GroupStartReceivingRequest> parse(QByteArrayView body);
};

// 65088: a group message; a chat text, or the voice file of content type 1.
struct GroupSendRequest {
    static constexpr quint16 kChat = 0;
    static constexpr quint16 kFile = 1;
    static constexpr quint16 kHeadline = 2;
    static constexpr quint16 kApplication = 100;

    GroupKey key;
    quint16 msgType = 0;
    QByteArray content; // chat, headline and application messages
    FileOffer offer;    // content type 1
    static std::optional<GroupSendRequest> parse(QByteArrayView body);
};

// 65089, 65091, 65093, 65095: acknowledgement of a group's messages by an id.
struct GroupAckRequest {
    GroupKey key;
    quint64 msgId = 0;
    static std::optional<GroupAckRequest> parse(QByteArrayView body);
};

// 65105: acknowledgement of a group's message to an outsider, by its sender, the sender's
// point and its acknowledgement id.
struct OutsiderAckRequest {
    GroupKey key;
    quint64 sender = 0;
    quint64 senderPoint = 0;
    quint64 ackId = 0;
    static std::optional<OutsiderAckRequest> parse(QByteArrayView body);
};

// 65062: the owner's decision on a request to join the group.
struct ApproveRequest {
    static constexpr quint8 kRefuse = 0;
    static constexpr quint8 kAgree = 1;

    GroupKey key;
    quint64 applicant = 0;
    quint16 approvalType = 0;
    quint8 result = kRefuse;
    QByteArray message;
    static std::optional<ApproveRequest> parse(QByteArrayView body);
};

} // namespace devserver::im::detail
