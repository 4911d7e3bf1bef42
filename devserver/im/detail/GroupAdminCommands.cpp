#include "devserver/im/detail/GroupAdminCommands.h"

#include "devserver/im/ImGroupContent.h"
#include "devserver/im/ImServerPushes.h"
#include "devserver/im/detail/ClientRequests.h"
#include "devserver/im/detail/GroupAdminRequests.h"
#include "devserver/im/detail/ImCommand.h"
#include "devserver/im/detail/ImConnection.h"
#include "devserver/im/detail/ImContext.h"
#include "devserver/im/detail/JoinApprovals.h"
#include "devserver/im/detail/ServerPushes.h"

#include "platform/Log.h"

#include <QSet>

namespace devserver::im::detail {

namespace {

// The statuses of the management answers beside ImStatus's.
constexpr quint16 kJoined = 201;         // a join to an open group: a member now
constexpr quint16 kWaitsApproval = 202;  // a join that waits for the owner or a manager
constexpr quint16 kAlreadyMember = 302;  // a join of a member
constexpr quint16 kBadParameters = 405;  // no members named, one named twice, a role other than the owner's

// Grades of ImGroupRoster::gradeOf.
constexpr int kMember = 1;
constexpr int kManager = 2;
constexpr int kOwner = 3;

bool hasRepeats(const QList<quint64>& uids)
{
    return QSet<quint64>(uids.cbegin(), uids.cend()).size() != uids.size();
}

} // namespace

int GroupAdminCommands::Asked::askersGrade() const
{
    return roster.gradeOf(connection.uid());
}

void GroupAdminCommands::Asked::answer(quint16 status) const
{
    connection.answer(packet.header, status, ServerBodies::groupKeyOnly(key));
}

template<typename Request>
std::optional<std::pair<Request, GroupAdminCommands::Asked>> GroupAdminCommands::take(ImConnection& connection,
                                                                                     const InPacket& packet,
                                                                                     bool needsLogin)
{
    auto request = Request::parse(packet.body);
    if (!request) {
        connection.closeMalformed(packet);
        return std::nullopt;
    }
    const GroupKey key = request->key;
    auto roster = m_context.membership.roster(key);
    Asked asked{connection, packet, key, roster.value_or(ImGroupRoster{})};
    if (!roster) {
        asked.answer(ImStatus::NotFound);
        return std::nullopt;
    }
    if (needsLogin
        && (!m_context.pointOf(connection)->groups.contains(key) || asked.askersGrade() < kMember)) {
        asked.answer(ImStatus::NotLoggedIn);
        return std::nullopt;
    }
    return std::pair<Request, Asked>{std::move(*request), std::move(asked)};
}

void GroupAdminCommands::notify(const GroupKey& key, const QList<quint64>& recipients, quint16 type,
                                const QByteArray& content)
{
    m_pushes.groupPacket(recipients, {ImGroupPacket::kNotice, key.gid, key.type, type, content});
}

void GroupAdminCommands::leaveGroup(const GroupKey& key, const QList<quint64>& uids)
{
    for (quint64 uid : uids) {
        for (Point* point : m_context.points.pointsOf(uid))
            m_context.points.leaveGroup(*point, key);
    }
}

void GroupAdminCommands::join(ImConnection& connection, const InPacket& packet)
{
    auto taken = take<JoinGroupRequest>(connection, packet, false);
    if (!taken)
        return;
    const auto& [request, asked] = *taken;
    const quint64 applicant = connection.uid();
    if (asked.askersGrade() >= kMember)
        return asked.answer(kAlreadyMember);
    if (asked.roster.joinPermission == ImGroupRoster::kJoinOpen) {
        const quint16 status = m_context.membership.change(asked.key, {ImGroupChange::Kind::AddMembers, {applicant}, {}});
        asked.answer(status == ImStatus::Ok ? kJoined : status);
        if (status == ImStatus::Ok)
            notify(asked.key, asked.roster.members + QList<quint64>{applicant}, kUsersAdded,
                   ImGroupContent::usersAdded(applicant, {applicant}));
        return;
    }
    // A group without an owner has nobody to approve.
    if (asked.roster.joinPermission != ImGroupRoster::kJoinByApproval || asked.roster.owner == 0)
        return asked.answer(ImStatus::Forbidden);
    asked.answer(kWaitsApproval);
    m_approvals.ask(asked.key, asked.roster, {applicant, asked.key.gid, asked.key.type, 0, request.message});
}

void GroupAdminCommands::addMembers(ImConnection& connection, const InPacket& packet)
{
    // Any member logged in to the group may bring others in.
    auto taken = take<MemberListRequest>(connection, packet, true);
    if (!taken)
        return;
    const auto& [request, asked] = *taken;
    if (request.uids.isEmpty() || hasRepeats(request.uids))
        return asked.answer(kBadParameters);
    const quint16 status = m_context.membership.change(asked.key, {ImGroupChange::Kind::AddMembers, request.uids, {}});
    asked.answer(status);
    if (status == ImStatus::Ok)
        notify(asked.key, asked.roster.members + request.uids, kUsersAdded,
               ImGroupContent::usersAdded(connection.uid(), request.uids));
}

void GroupAdminCommands::removeMembers(ImConnection& connection, const InPacket& packet)
{
    auto taken = take<MemberListRequest>(connection, packet, true);
    if (!taken)
        return;
    const auto& [request, asked] = *taken;
    if (request.uids.isEmpty() || hasRepeats(request.uids))
        return asked.answer(kBadParameters);
    // The owner and the managers remove members; 404 is what the client reads as "no right".
    const int grade = asked.askersGrade();
    if (grade < kManager)
        return asked.answer(ImStatus::NotFound);
    // Only members below the remover's grade go: never oneself, the owner, or a manager by
    // a manager.
    for (quint64 uid : request.uids) {
        const int theirs = asked.gradeOf(uid);
        if (theirs < kMember || theirs >= grade)
            return asked.answer(ImStatus::Forbidden);
    }
    const quint16 status =
        m_context.membership.change(asked.key, {ImGroupChange::Kind::RemoveMembers, request.uids, {}});
    asked.answer(status);
    if (status != ImStatus::Ok)
        return;
    // The removed hear it too, so their clients drop the group.
    notify(asked.key, asked.roster.members, kUsersRemoved, ImGroupContent::usersAdded(connection.uid(), request.uids));
    leaveGroup(asked.key, request.uids);
}

void GroupAdminCommands::changeRole(ImConnection& connection, const InPacket& packet)
{
    auto taken = take<RoleChangeRequest>(connection, packet, true);
    if (!taken)
        return;
    const auto& [request, asked] = *taken;
    // One change is served: the owner's role, given to one member.
    if (request.roles.size() != 1 || request.roles.first().role != kOwnerRole || request.roles.first().uids.size() != 1)
        return asked.answer(kBadParameters);
    const quint64 newOwner = request.roles.first().uids.first();
    if (asked.askersGrade() != kOwner)
        return asked.answer(ImStatus::Forbidden);
    if (newOwner == connection.uid())
        return asked.answer(kBadParameters);
    if (asked.gradeOf(newOwner) < kMember)
        return asked.answer(ImStatus::NotFound);
    const quint16 status = m_context.membership.change(asked.key, {ImGroupChange::Kind::HandOver, {newOwner}, {}});
    asked.answer(status);
    if (status == ImStatus::Ok)
        notify(asked.key, asked.roster.members, kRolesUpdated,
               ImGroupContent::rolesUpdated(connection.uid(), {{kOwnerRole, {newOwner}}}));
}

void GroupAdminCommands::modify(ImConnection& connection, const InPacket& packet)
{
    auto taken = take<ModifyGroupRequest>(connection, packet, true);
    if (!taken)
        return;
    const auto& [request, asked] = *taken;
    if (asked.askersGrade() < kManager)
        return asked.answer(ImStatus::Forbidden);
    const quint16 status = m_context.membership.change(asked.key, {ImGroupChange::Kind::Modify, {}, request.text});
    asked.answer(status);
    if (status == ImStatus::Ok)
        notify(asked.key, asked.roster.members, kInformationChanged, ImGroupContent::groupInfoChanged(request.text));
}

void GroupAdminCommands::quit(ImConnection& connection, const InPacket& packet)
{
    auto taken = take<GroupKeyRequest>(connection, packet, false);
    if (!taken)
        return;
    const auto& asked = taken->second;
    const quint64 uid = connection.uid();
    if (asked.askersGrade() < kMember)
        return asked.answer(ImStatus::NotFound);
    // The owner hands the group over or dismisses it; it cannot leave it without an owner.
    if (asked.askersGrade() == kOwner)
        return asked.answer(ImStatus::Forbidden);
    const quint16 status = m_context.membership.change(asked.key, {ImGroupChange::Kind::RemoveMembers, {uid}, {}});
    asked.answer(status);
    if (status != ImStatus::Ok)
        return;
    notify(asked.key, asked.roster.members, kUsersQuit, ImGroupContent::usersQuit({uid}));
    leaveGroup(asked.key, {uid});
}

void GroupAdminCommands::dismiss(ImConnection& connection, const InPacket& packet)
{
    auto taken = take<GroupKeyRequest>(connection, packet, false);
    if (!taken)
        return;
    const auto& asked = taken->second;
    if (asked.askersGrade() != kOwner) {
        LOG_WARN(u"im: uid %llu, not the owner of group %@/%u, asked to dismiss it", connection.uid(), asked.key.gid,
                 asked.key.type);
        return asked.answer(ImStatus::Forbidden);
    }
    const quint16 status = m_context.membership.change(asked.key, {ImGroupChange::Kind::Dismiss, {}, {}});
    asked.answer(status);
    if (status != ImStatus::Ok)
        return;
    LOG_INFO(u"im: uid %llu dismissed group %@/%u", connection.uid(), asked.key.gid, asked.key.type);
    notify(asked.key, asked.roster.members, kDismissed, {});
    leaveGroup(asked.key, asked.roster.members);
}

} // namespace devserver::im::detail
