#pragma once

#include "devserver/im/detail/GroupKey.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <optional>

namespace devserver::im::detail {

// The bodies of the group management requests, as the server reads them (as ClientRequests.h:
// nothing when the body ends before its last field). Each starts with the group key; quitting
// and dismissing carry the key alone (GroupKeyRequest).

// 65060: a request to join, with the applicant's message to whoever decides.
struct JoinGroupRequest {
    GroupKey key;
    QByteArray message;
    static std::optional<JoinGroupRequest> parse(QByteArrayView body);
};

// 65061 and 65063: members to add or remove (a u16 count, the ids, then a text nothing uses).
struct MemberListRequest {
    GroupKey key;
    QList<quint64> uids;
    static std::optional<MemberListRequest> parse(QByteArrayView body);
};

// 65064: roles to give, each to a list of members.
struct RoleChangeRequest {
    struct Role {
        quint16 role = 0;
        QList<quint64> uids;
    };
    GroupKey key;
    QList<Role> roles;
    static std::optional<RoleChangeRequest> parse(QByteArrayView body);
};

// 65056: the changed information of the group as a JSON text.
struct ModifyGroupRequest {
    GroupKey key;
    QByteArray text;
    static std::optional<ModifyGroupRequest> parse(QByteArrayView body);
};

} // namespace devserver::im::detail
