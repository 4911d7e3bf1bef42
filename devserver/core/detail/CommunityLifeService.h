#pragma once

#include "devserver/core/detail/AppMessenger.h"
#include "devserver/core/detail/GroupBook.h"
#include "devserver/core/detail/SquareModel.h"
#include "devserver/core/detail/SquareRoutes.h"

namespace devserver::detail {

// A community's life on the square: asked for, decided, edited, joined and left.
//
// - POST life/api/community/request {name, intro, avatar, category, tags}: a request waiting
//   for an administrator's PATCH of the same path {id, approval_action, approval_info}, or for
//   the backend after a delay (2 s; 0 holds it). A name taken: 409 "校内团体名称已经存在".
// - Approval makes the community and its chat group (category 9, IM type 0, owned by the
//   creator); approved or refused, the creator is sent "LIFE_COMMUNITY_CREATE_RESULT".
// - GET, PATCH communities/{cid} (edits by the creator and managers); GET
//   community/members/id/{cid}/page/P/size/S.
// - POST users/{uid}/communities/{cid}/request {verify_info}: the creator and managers are sent
//   "LIFE_COMMUNITY_APPROVE"; PATCH communities/{cid}/request {uid, approval_action,
//   approval_info} decides it once ("1042081" after that) and sends the applicant
//   "LIFE_COMMUNITY_APPLY_RESULT"; an approval adds the member to the community and its group.
// - DELETE users/{uid}/communities/{cid}: leaves both (not the creator); POST community/depute
//   {id, uid, power 3 or 1} by the creator makes a member a manager or a plain member again.
//
// Not thread-safe: it lives on the backend's state queue.
class CommunityLifeService {
public:
    static inline const QString kApi = QStringLiteral("/life/api/");
    static constexpr quint32 kAppId = 11;
    static inline const QString kPermCode = QStringLiteral("1113");

    CommunityLifeService(SquareModel& model, GroupBook& groups, AppMessenger& messenger)
        : m_model(model), m_forum(model.forum()), m_groups(groups), m_messenger(messenger)
    {
    }

    void addRoutes(SquareRoutes& routes);

    // Decides the requests whose delay has passed.
    void settle();
    // Decides a waiting request; a refusal when there is none.
    std::optional<loopback_http::HttpResponse> decide(quint64 id, bool approve, const QString& info);
    // Makes the chat group of an approved community from its roles (the seed's too).
    quint64 makeGroup(const ForumCommunity& community);
    // Records a join request and tells the creator and managers.
    void requestToJoin(quint64 community, quint64 uid, const QString& verifyInfo);

    // The community's record for a viewer, with its categories and tags.
    QJsonObject detail(const ForumCommunity& community, quint64 viewer);
    QString avatarUrl(quint64 community, const QString& fkey) const;

    loopback_http::HttpResponse detailOf(quint64 cid, const Session& session);

private:
    loopback_http::HttpResponse create(const loopback_http::HttpRequest& request, const Session& session);
    loopback_http::HttpResponse decideRequest(const loopback_http::HttpRequest& request, const Session& session);
    loopback_http::HttpResponse communities(const loopback_http::HttpRequest& request, const Session& session);
    loopback_http::HttpResponse edit(quint64 cid, const loopback_http::HttpRequest& request, const Session& session);
    loopback_http::HttpResponse decideJoin(quint64 cid, const loopback_http::HttpRequest& request, const Session& session);
    loopback_http::HttpResponse members(const loopback_http::HttpRequest& request, const Session& session);
    loopback_http::HttpResponse users(const loopback_http::HttpRequest& request, const Session& session);
    loopback_http::HttpResponse depute(const loopback_http::HttpRequest& request, const Session& session);

    void sendCreateResult(const CommunityRequest& request, quint64 imGid, const QString& info);
    Group* groupOf(const ForumCommunity& community);

    SquareModel& m_model;   // not owned, outlives this
    ForumModel& m_forum;    // not owned
    GroupBook& m_groups;    // not owned
    AppMessenger& m_messenger; // not owned
};

} // namespace devserver::detail
