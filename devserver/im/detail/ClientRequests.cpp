#include "devserver/im/detail/ClientRequests.h"

#include "devserver/im/detail/WireReader.h"

namespace devserver::im::detail {

namespace {

template<typename T>
std::optional<T> complete(const WireReader& reader, T value)
{
    return reader.ok() ? std::optional<T>(std::move(value)) : std::nullopt;
}

// Reads a request with `readFields` from the start of the body: nothing when a read ran past
// its end.
template<typename ReadFields>
auto readBody(QByteArrayView body, ReadFields readFields)
{
    WireReader reader(body);
    auto request = readFields(reader);
    return complete(reader, std::move(request));
}

} // namespace

std::optional<VerifyCheckCodeRequest> VerifyCheckCodeRequest::parse(QByteArrayView body)
{
    return readBody(body, [](WireReader& reader) {
        VerifyCheckCodeRequest request{.sid = reader.text()};
        if (reader.ok() && !reader.atEnd()) {
            // Key data of an encrypting client: u32 0, u8 1, the key. Nothing here uses it, but
            // a body that announces it must carry it whole.
            reader.u32();
            reader.u8();
            reader.bytes();
        }
        return request;
    });
}

std::optional<MultpointLoginRequest> MultpointLoginRequest::parse(QByteArrayView body)
{
    return readBody(body, [](WireReader& reader) {
        MultpointLoginRequest request;
        request.status = reader.u16();
        request.statusName = reader.bytes();
        reader.u8();
        request.description = reader.bytes();
        reader.u16();
        request.unitId = reader.u32();
        reader.u8();
        return request;
    });
}

std::optional<ChangeStatusRequest> ChangeStatusRequest::parse(QByteArrayView body)
{
    return readBody(body, [](WireReader& reader) {
        return ChangeStatusRequest{.status = reader.u16(), .statusName = reader.bytes()};
    });
}

std::optional<SetApnsRequest> SetApnsRequest::parse(QByteArrayView body)
{
    return readBody(body, [](WireReader& reader) {
        return SetApnsRequest{.token = reader.bytes(), .pushId = reader.u16()};
    });
}

std::optional<GetLoginInfoRequest> GetLoginInfoRequest::parse(QByteArrayView body)
{
    return readBody(body, [](WireReader& reader) { return GetLoginInfoRequest{.uid = reader.u64()}; });
}

std::optional<GetOfflineMsgRequest> GetOfflineMsgRequest::parse(QByteArrayView body)
{
    if (body.isEmpty())
        return GetOfflineMsgRequest{};
    return readBody(body, [](WireReader& reader) { return GetOfflineMsgRequest{.after = reader.u64()}; });
}

std::optional<GetContactRequest> GetContactRequest::parse(QByteArrayView body)
{
    return readBody(body, [](WireReader& reader) {
        return GetContactRequest{.since = reader.u32(), .count = reader.u32()};
    });
}

std::optional<MsgRequest> MsgRequest::parse(QByteArrayView body)
{
    return readBody(body, [](WireReader& reader) {
        return MsgRequest{.type = reader.u8(), .peer = reader.u64(), .content = reader.bytesView()};
    });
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
    return readBody(body, [](WireReader& reader) {
        FileMessageRequest request;
        request.peer = reader.u64();
        request.peerPoint = reader.u64();
        request.contentType = reader.u16();
        request.method = reader.u8();
        if (request.contentType == kOfflineFile) // the caller refuses any other type
            request.offer = FileOffer::read(reader);
        return request;
    });
}

std::optional<PointAckRequest> PointAckRequest::parse(QByteArrayView body)
{
    return readBody(body, [](WireReader& reader) {
        return PointAckRequest{.sender = reader.u64(), .senderPoint = reader.u64(), .ackId = reader.u64()};
    });
}

std::optional<OfflineAckRequest> OfflineAckRequest::parse(QByteArrayView body)
{
    return readBody(body, [](WireReader& reader) { return OfflineAckRequest{.omsId = reader.u64()}; });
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
    return readBody(body, [](WireReader& reader) { return GroupKeyRequest{.key = GroupKey::read(reader)}; });
}

std::optional<GroupStartReceivingRequest> GroupStartReceivingRequest::parse(QByteArrayView body)
{
    return readBody(body, [](WireReader& reader) {
        GroupStartReceivingRequest request;
        request.key = GroupKey::read(reader);
        request.count = reader.u16();
        // The last known message id is only sent when there is one.
        if (reader.ok() && !reader.atEnd())
            request.lastId = reader.u64();
        return request;
    });
}

std::optional<GroupSendRequest> GroupSendRequest::parse(QByteArrayView body)
{
    return readBody(body, [](WireReader& reader) {
        GroupSendRequest request;
        request.key = GroupKey::read(reader);
        request.msgType = reader.u16();
        if (request.msgType == kFile)
            request.offer = FileOffer::read(reader);
        else
            request.content = reader.bytes();
        return request;
    });
}

std::optional<GroupAckRequest> GroupAckRequest::parse(QByteArrayView body)
{
    return readBody(body, [](WireReader& reader) {
        return GroupAckRequest{.key = GroupKey::read(reader), .msgId = reader.u64()};
    });
}

std::optional<OutsiderAckRequest> OutsiderAckRequest::parse(QByteArrayView body)
{
    return readBody(body, [](WireReader& reader) {
        return OutsiderAckRequest{.key = GroupKey::read(reader),
                                  .sender = reader.u64(),
                                  .senderPoint = reader.u64(),
                                  .ackId = reader.u64()};
    });
}

std::optional<ApproveRequest> ApproveRequest::parse(QByteArrayView body)
{
    return readBody(body, [](WireReader& reader) {
        return ApproveRequest{.key = GroupKey::read(reader),
                              .applicant = reader.u64(),
                              .approvalType = reader.u16(),
                              .result = reader.u8(),
                              .message = reader.bytes()};
    });
}

} // namespace devserver::im::detail
