#include "devserver/im/detail/ClientRequests.h"

#include "devserver/im/detail/WireReader.h"

namespace devserver::im::detail {

namespace {

template<typename T>
std::optional<T> complete(const WireReader& reader, T value)
{
    return reader.ok() ? std::optional<T>(std::move(value)) : std::nullopt;
}

} // namespace

std::optional<VerifyCheckCodeRequest> VerifyCheckCodeRequest::parse(QByteArrayView body)
{
    WireReader reader(body);
    VerifyCheckCodeRequest request;
    request.sid = reader.text();
    if (reader.ok() && !reader.atEnd()) {
        // Key data of an encrypting client: u32 0, u8 1, the key. Nothing here uses it, but a
        // body that announces it must carry it whole.
        reader.u32();
        reader.u8();
        reader.bytes();
    }
    return complete(reader, std::move(request));
}

std::optional<MultpointLoginRequest> MultpointLoginRequest::parse(QByteArrayView body)
{
    WireReader reader(body);
    MultpointLoginRequest request;
    request.status = reader.u16();
    request.statusName = reader.bytes();
    reader.u8();
    request.description = reader.bytes();
    reader.u16();
    request.unitId = reader.u32();
    reader.u8();
    return complete(reader, std::move(request));
}

std::optional<ChangeStatusRequest> ChangeStatusRequest::parse(QByteArrayView body)
{
    WireReader reader(body);
    ChangeStatusRequest request;
    request.status = reader.u16();
    request.statusName = reader.bytes();
    return complete(reader, std::move(request));
}

std::optional<SetApnsRequest> SetApnsRequest::parse(QByteArrayView body)
{
    WireReader reader(body);
    SetApnsRequest request;
    request.token = reader.bytes();
    request.pushId = reader.u16();
    return complete(reader, std::move(request));
}

std::optional<GetLoginInfoRequest> GetLoginInfoRequest::parse(QByteArrayView body)
{
    WireReader reader(body);
    GetLoginInfoRequest request;
    request.uid = reader.u64();
    return complete(reader, request);
}

std::optional<GetOfflineMsgRequest> GetOfflineMsgRequest::parse(QByteArrayView body)
{
    if (body.isEmpty())
        return GetOfflineMsgRequest{};
    WireReader reader(body);
    GetOfflineMsgRequest request;
    request.after = reader.u64();
    return complete(reader, request);
}

std::optional<GetContactRequest> GetContactRequest::parse(QByteArrayView body)
{
    WireReader reader(body);
    GetContactRequest request;
    request.since = reader.u32();
    request.count = reader.u32();
    return complete(reader, request);
}

std::optional<MsgRequest> MsgRequest::parse(QByteArrayView body)
{
    WireReader reader(body);
    MsgRequest request;
    request.type = reader.u8();
    request.peer = reader.u64();
    request.content = reader.bytes();
    return complete(reader, std::move(request));
}

FileOffer FileOffer::read(WireReader& reader)
{
    FileOffer offer;
    offer.session = reader.bytes();
    offer.fileType = reader.u8();
    offer.compression = reader.u8();
    offer.fileName = reader.bytes();
    offer.fileSize = reader.u64();
    offer.fileHash = reader.bytes();
    offer.fileOwner = reader.bytes();
    offer.fileKey = reader.bytes();
    offer.info = reader.bytes();
    return offer;
}

std::optional<FileMessageRequest> FileMessageRequest::parse(QByteArrayView body)
{
    WireReader reader(body);
    FileMessageRequest request;
    request.peer = reader.u64();
    request.peerPoint = reader.u64();
    request.contentType = reader.u16();
    request.method = reader.u8();
    if (request.contentType != kOfflineFile)
        return complete(reader, std::move(request)); // the caller refuses the type
    request.offer = FileOffer::read(reader);
    return complete(reader, std::move(request));
}

std::optional<PointAckRequest> PointAckRequest::parse(QByteArrayView body)
{
    WireReader reader(body);
    PointAckRequest request;
    request.sender = reader.u64();
    request.senderPoint = reader.u64();
    request.ackId = reader.u64();
    return complete(reader, request);
}

std::optional<OfflineAckRequest> OfflineAckRequest::parse(QByteArrayView body)
{
    WireReader reader(body);
    OfflineAckRequest request;
    request.omsId = reader.u64();
    return complete(reader, request);
}

std::optional<UserListRequest> UserListRequest::parse(QByteArrayView body)
{
    WireReader reader(body);
    UserListRequest request;
    const quint16 count = reader.u16();
    // Each id takes 8 bytes: a count that the body cannot hold is refused before reserving.
    if (reader.remaining() < qsizetype(count) * 8)
        return std::nullopt;
    request.uids.reserve(count);
    for (quint16 i = 0; i < count; ++i)
        request.uids.append(reader.u64());
    return complete(reader, std::move(request));
}

std::optional<GroupKeyRequest> GroupKeyRequest::parse(QByteArrayView body)
{
    WireReader reader(body);
    GroupKeyRequest request;
    request.key = GroupKey::read(reader);
    return complete(reader, std::move(request));
}

std::optional<GroupStartReceivingRequest> GroupStartReceivingRequest::parse(QByteArrayView body)
{
    WireReader reader(body);
    GroupStartReceivingRequest request;
    request.key = GroupKey::read(reader);
    request.count = reader.u16();
    // The last known message id is only sent when there is one.
    if (reader.ok() && !reader.atEnd())
        request.lastId = reader.u64();
    return complete(reader, std::move(request));
}

std::optional<GroupSendRequest> GroupSendRequest::parse(QByteArrayView body)
{
    WireReader reader(body);
    GroupSendRequest request;
    request.key = GroupKey::read(reader);
    request.msgType = reader.u16();
    if (request.msgType == kFile)
        request.offer = FileOffer::read(reader);
    else
        request.content = reader.bytes();
    return complete(reader, std::move(request));
}

std::optional<GroupAckRequest> GroupAckRequest::parse(QByteArrayView body)
{
    WireReader reader(body);
    GroupAckRequest request;
    request.key = GroupKey::read(reader);
    request.msgId = reader.u64();
    return complete(reader, std::move(request));
}

} // namespace devserver::im::detail
