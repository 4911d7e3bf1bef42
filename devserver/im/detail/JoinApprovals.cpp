#include "devserver/im/detail/JoinApprovals.h"

#include "devserver/im/ImGroupContent.h"
#include "devserver/im/detail/ClientRequests.h"
#include "devserver/im/detail/ImCommand.h"
#include "devserver/im/detail/ImConnection.h"
#include "devserver/im/detail/ImContext.h"
#include "devserver/im/detail/ServerPushes.h"

#include "platform/Log.h"

namespace devserver::im::detail {

void JoinApprovals::request(const ImJoinRequest& request)
{
    const GroupKey key{request.gid, request.groupType};
    const auto roster = m_context.membership.roster(key);
    QString refusal;
    if (!roster)
        refusal = QStringLiteral("there is no such group");
    else if (roster->owner == 0)
        refusal = QStringLiteral("the group has no owner to decide");
    else if (roster->members.contains(request.applicant))
        refusal = QStringLiteral("the applicant is a member already");
    else if (!m_context.accounts().userExists(request.applicant))
        refusal = QStringLiteral("the accounts do not know the applicant");
    if (!refusal.isEmpty()) {
        LOG_WARN(u"im: join request of uid %llu to group %@/%u dropped: %@", request.applicant, key.gid, key.type,
                 refusal);
        return;
    }
    ask(key, *roster, request);
}

void JoinApprovals::ask(const GroupKey& key, const ImGroupRoster& roster, const ImJoinRequest& request)
{
    m_context.membership.addJoinRequest(key, request.applicant, request.approvalType);
    const QByteArray content = ImGroupContent::toApprove(request.approvalType, request.message, {request.applicant});
    const QList<quint64> deciders = QList<quint64>{roster.owner} + roster.managers;
    m_pushes.groupPacket(deciders, {ImGroupPacket::kPrivateSystemMessage, key.gid, key.type, kToApprove, content});
    LOG_INFO(u"im: uid %llu asks to join group %@/%u; request pushed to its owner uid %llu and %lld managers",
             request.applicant, key.gid, key.type, roster.owner, roster.managers.size());
}

void JoinApprovals::approve(ImConnection& connection, const InPacket& packet)
{
    const auto request = ApproveRequest::parse(packet.body);
    if (!request)
        return connection.closeMalformed(packet);
    const GroupKey& key = request->key;
    const QByteArray answer = ServerBodies::groupKeyOnly(key);
    const auto roster = m_context.membership.roster(key);
    if (!roster)
        return connection.answer(packet.header, ImStatus::NotFound, answer);
    // The owner and the managers decide who joins.
    if (roster->gradeOf(connection.uid()) < 2) {
        LOG_WARN(u"im: uid %llu, neither owner nor manager of group %@/%u, answered a join request", connection.uid(),
                 key.gid, key.type);
        return connection.answer(packet.header, ImStatus::Forbidden, answer);
    }
    if (request->result != ApproveRequest::kAgree && request->result != ApproveRequest::kRefuse)
        return connection.answer(packet.header, ImStatus::BadRequest, answer);
    // The applicant's own request says what was asked; a decision on no request is refused.
    const auto approvalType = m_context.membership.takeJoinRequest(key, request->applicant);
    if (!approvalType)
        return connection.answer(packet.header, ImStatus::NotFound, answer);

    const bool agreed = request->result == ApproveRequest::kAgree;
    if (agreed) {
        // A group that filled up meanwhile, or an applicant who got in another way, refuses.
        const quint16 added =
            m_context.membership.change(key, {ImGroupChange::Kind::AddMembers, {request->applicant}, {}});
        if (added != ImStatus::Ok)
            return connection.answer(packet.header, added, answer);
    }
    connection.answer(packet.header, ImStatus::Ok, answer);
    LOG_INFO(u"im: uid %llu %@ uid %llu into group %@/%u", connection.uid(), agreed ? "lets" : "does not let",
             request->applicant, key.gid, key.type);
    if (agreed)
        m_pushes.groupPacket(roster->members + QList<quint64>{request->applicant},
                             {ImGroupPacket::kNotice, key.gid, key.type, kUsersAdded,
                              ImGroupContent::usersAdded(connection.uid(), {request->applicant})});
    const QByteArray result =
        ImGroupContent::approved(*approvalType, request->result, request->message, {request->applicant});
    m_pushes.groupPacket({request->applicant}, {ImGroupPacket::kOutsiderMessage, key.gid, key.type, kApproved, result,
                                                connection.uid(), connection.point()});
}

} // namespace devserver::im::detail
