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

bool GroupAdminCommands::isLoggedIn(const ImConnection& connection, const GroupKey& key)
{
    return m_context.pointOf(connection)->groups.contains(key);
}

void GroupAdminCommands::join(ImConnection& connection, const InPacket& packet)
{
    const auto request = JoinGroupRequest::parse(packet.body);
    if (!request)
        return connection.closeMalformed(packet);
    const GroupKey& key = request->key;
    const QByteArray answer = ServerBodies::groupKeyOnly(key);
    const auto roster = m_context.membership.roster(key);
    if (!roster)
        return connection.answer(packet.header, ImStatus::NotFound, answer);
    const quint64 applicant = connection.uid();
    if (roster->gradeOf(applicant) >= kMember)
        return connection.answer(packet.header, kAlreadyMember, answer);
    if (roster->joinPermission == ImGroupRoster::kJoinOpen) {
        const quint16 status = m_context.membership.change(key, {ImGroupChange::Kind::AddMembers, {applicant}, {}});
        if (status != ImStatus::Ok)
            return connection.answer(packet.header, status, answer);
        connection.answer(packet.header, kJoined, answer);
        return notify(key, roster->members + QList<quint64>{applicant}, kUsersAdded,
                      ImGroupContent::usersAdded(applicant, {applicant}));
    }
    // A group without an owner has nobody to approve.
    if (roster->joinPermission != ImGroupRoster::kJoinByApproval || roster->owner == 0)
        return connection.answer(packet.header, ImStatus::Forbidden, answer);
    connection.answer(packet.header, kWaitsApproval, answer);
    m_approvals.ask(key, *roster, {applicant, key.gid, key.type, 0, request->message});
}

void GroupAdminCommands::addMembers(ImConnection& connection, const InPacket& packet)
{
    const auto request = MemberListRequest::parse(packet.body);
    if (!request)
        return connection.closeMalformed(packet);
    const GroupKey& key = request->key;
    const QByteArray answer = ServerBodies::groupKeyOnly(key);
    const auto roster = m_context.membership.roster(key);
    if (!roster)
        return connection.answer(packet.header, ImStatus::NotFound, answer);
    // Any member logged in to the group may bring others in.
    if (!isLoggedIn(connection, key) || roster->gradeOf(connection.uid()) < kMember)
        return connection.answer(packet.header, ImStatus::NotLoggedIn, answer);
    if (request->uids.isEmpty() || hasRepeats(request->uids))
        return connection.answer(packet.header, kBadParameters, answer);
    const quint16 status = m_context.membership.change(key, {ImGroupChange::Kind::AddMembers, request->uids, {}});
    connection.answer(packet.header, status, answer);
    if (status == ImStatus::Ok)
        notify(key, roster->members + request->uids, kUsersAdded,
               ImGroupContent::usersAdded(connection.uid(), request->uids));
}

void GroupAdminCommands::removeMembers(ImConnection& connection, const InPacket& packet)
{
    const auto request = MemberListRequest::parse(packet.body);
    if (!request)
        return connection.closeMalformed(packet);
    const GroupKey& key = request->key;
    const QByteArray answer = ServerBodies::groupKeyOnly(key);
    const auto roster = m_context.membership.roster(key);
    if (!roster)
        return connection.answer(packet.header, ImStatus::NotFound, answer);
    if (!isLoggedIn(connection, key) || roster->gradeOf(connection.uid()) < kMember)
        return connection.answer(packet.header, ImStatus::NotLoggedIn, answer);
    if (request->uids.isEmpty() || hasRepeats(request->uids))
        return connection.answer(packet.header, kBadParameters, answer);
    // The owner and the managers remove members; 404 is what the client reads as "no right".
    const int grade = roster->gradeOf(connection.uid());
    if (grade < kManager)
        return connection.answer(packet.header, ImStatus::NotFound, answer);
    // Only members below the remover's grade go: never oneself, the owner, or a manager by
    // a manager.
    for (quint64 uid : request->uids) {
        const int theirs = roster->gradeOf(uid);
        if (theirs < kMember || theirs >= grade)
            return connection.answer(packet.header, ImStatus::Forbidden, answer);
    }
    const quint16 status = m_context.membership.change(key, {ImGroupChange::Kind::RemoveMembers, request->uids, {}});
    connection.answer(packet.header, status, answer);
    if (status != ImStatus::Ok)
        return;
    // The removed hear it too, so their clients drop the group.
    notify(key, roster->members, kUsersRemoved, ImGroupContent::usersAdded(connection.uid(), request->uids));
    leaveGroup(key, request->uids);
}

void GroupAdminCommands::changeRole(ImConnection& connection, const InPacket& packet)
{
    const auto request = RoleChangeRequest::parse(packet.body);
    if (!request)
        return connection.closeMalformed(packet);
    const GroupKey& key = request->key;
    const QByteArray answer = ServerBodies::groupKeyOnly(key);
    const auto roster = m_context.membership.roster(key);
    if (!roster)
        return connection.answer(packet.header, ImStatus::NotFound, answer);
    if (!isLoggedIn(connection, key) || roster->gradeOf(connection.uid()) < kMember)
        return connection.answer(packet.header, ImStatus::NotLoggedIn, answer);
    // One change is served: the owner's role, given to one member.
    if (request->roles.size() != 1 || request->roles.first().role != kOwnerRole
        || request->roles.first().uids.size() != 1)
        return connection.answer(packet.header, kBadParameters, answer);
    const quint64 newOwner = request->roles.first().uids.first();
    if (roster->gradeOf(connection.uid()) != kOwner)
        return connection.answer(packet.header, ImStatus::Forbidden, answer);
    if (newOwner == connection.uid())
        return connection.answer(packet.header, kBadParameters, answer);
    if (roster->gradeOf(newOwner) < kMember)
        return connection.answer(packet.header, ImStatus::NotFound, answer);
    const quint16 status = m_context.membership.change(key, {ImGroupChange::Kind::HandOver, {newOwner}, {}});
    connection.answer(packet.header, status, answer);
    if (status == ImStatus::Ok)
        notify(key, roster->members, kRolesUpdated,
               ImGroupContent::rolesUpdated(connection.uid(), {{kOwnerRole, {newOwner}}}));
}

void GroupAdminCommands::modify(ImConnection& connection, const InPacket& packet)
{
    const auto request = ModifyGroupRequest::parse(packet.body);
    if (!request)
        return connection.closeMalformed(packet);
    const GroupKey& key = request->key;
    const QByteArray answer = ServerBodies::groupKeyOnly(key);
    const auto roster = m_context.membership.roster(key);
    if (!roster)
        return connection.answer(packet.header, ImStatus::NotFound, answer);
    if (!isLoggedIn(connection, key) || roster->gradeOf(connection.uid()) < kMember)
        return connection.answer(packet.header, ImStatus::NotLoggedIn, answer);
    if (roster->gradeOf(connection.uid()) < kManager)
        return connection.answer(packet.header, ImStatus::Forbidden, answer);
    const quint16 status = m_context.membership.change(key, {ImGroupChange::Kind::Modify, {}, request->text});
    connection.answer(packet.header, status, answer);
    if (status == ImStatus::Ok)
        notify(key, roster->members, kInformationChanged, ImGroupContent::groupInfoChanged(request->text));
}

void GroupAdminCommands::quit(ImConnection& connection, const InPacket& packet)
{
    const auto request = GroupKeyRequest::parse(packet.body);
    if (!request)
        return connection.closeMalformed(packet);
    const GroupKey& key = request->key;
    const QByteArray answer = ServerBodies::groupKeyOnly(key);
    const auto roster = m_context.membership.roster(key);
    const quint64 uid = connection.uid();
    if (!roster || roster->gradeOf(uid) < kMember)
        return connection.answer(packet.header, ImStatus::NotFound, answer);
    // The owner hands the group over or dismisses it; it cannot leave it without an owner.
    if (roster->gradeOf(uid) == kOwner)
        return connection.answer(packet.header, ImStatus::Forbidden, answer);
    const quint16 status = m_context.membership.change(key, {ImGroupChange::Kind::RemoveMembers, {uid}, {}});
    connection.answer(packet.header, status, answer);
    if (status != ImStatus::Ok)
        return;
    notify(key, roster->members, kUsersQuit, ImGroupContent::usersQuit({uid}));
    leaveGroup(key, {uid});
}

void GroupAdminCommands::dismiss(ImConnection& connection, const InPacket& packet)
{
    const auto request = GroupKeyRequest::parse(packet.body);
    if (!request)
        return connection.closeMalformed(packet);
    const GroupKey& key = request->key;
    const QByteArray answer = ServerBodies::groupKeyOnly(key);
    const auto roster = m_context.membership.roster(key);
    if (!roster)
        return connection.answer(packet.header, ImStatus::NotFound, answer);
    if (roster->gradeOf(connection.uid()) != kOwner) {
        LOG_WARN(u"im: uid %llu, not the owner of group %@/%u, asked to dismiss it", connection.uid(), key.gid,
                 key.type);
        return connection.answer(packet.header, ImStatus::Forbidden, answer);
    }
    const quint16 status = m_context.membership.change(key, {ImGroupChange::Kind::Dismiss, {}, {}});
    connection.answer(packet.header, status, answer);
    if (status != ImStatus::Ok)
        return;
    LOG_INFO(u"im: uid %llu dismissed group %@/%u", connection.uid(), key.gid, key.type);
    notify(key, roster->members, kDismissed, {});
    leaveGroup(key, roster->members);
}

} // namespace devserver::im::detail
