#include "devserver/im/detail/GroupAdminRequests.h"

#include "devserver/im/detail/WireReader.h"

namespace devserver::im::detail {

namespace {

// A u16 count and as many ids; a count announcing more ids than follow fails the reader
// at the first missing one.
QList<quint64> readIds(WireReader& reader)
{
    const quint16 count = reader.u16();
    QList<quint64> uids;
    for (quint16 i = 0; i < count && reader.ok(); ++i)
        uids.append(reader.u64());
    return uids;
}

template<typename T>
std::optional<T> whenComplete(const WireReader& reader, T value)
{
    return reader.ok() ? std::optional<T>(std::move(value)) : std::nullopt;
}

} // namespace

std::optional<JoinGroupRequest> JoinGroupRequest::parse(QByteArrayView body)
{
    WireReader reader(body);
    JoinGroupRequest request{.key = GroupKey::read(reader), .message = {}};
    request.message = reader.bytes();
    return whenComplete(reader, std::move(request));
}

std::optional<MemberListRequest> MemberListRequest::parse(QByteArrayView body)
{
    WireReader reader(body);
    MemberListRequest request{.key = GroupKey::read(reader), .uids = {}};
    request.uids = readIds(reader);
    reader.bytes();
    return whenComplete(reader, std::move(request));
}

std::optional<RoleChangeRequest> RoleChangeRequest::parse(QByteArrayView body)
{
    WireReader reader(body);
    RoleChangeRequest request{.key = GroupKey::read(reader), .roles = {}};
    const quint16 count = reader.u16();
    for (quint16 i = 0; i < count && reader.ok(); ++i) {
        Role role;
        role.role = reader.u16();
        role.uids = readIds(reader);
        request.roles.append(std::move(role));
    }
    return whenComplete(reader, std::move(request));
}

std::optional<ModifyGroupRequest> ModifyGroupRequest::parse(QByteArrayView body)
{
    WireReader reader(body);
    ModifyGroupRequest request{.key = GroupKey::read(reader), .text = {}};
    request.text = reader.bytes();
    return whenComplete(reader, std::move(request));
}

} // namespace devserver::im::detail
