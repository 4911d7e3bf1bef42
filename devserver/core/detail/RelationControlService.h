#pragma once

#include "devserver/core/detail/AppMessenger.h"
#include "devserver/core/detail/Directory.h"
#include "devserver/core/detail/FriendGroups.h"
#include "devserver/core/detail/RelationModel.h"
#include "devserver/core/detail/ServiceRouter.h"

namespace devserver::detail {

// The relations' test controls (plain HTTP on the control port):
//
// - POST /control/relations {"latencyMs"}: every relation, black-list, secret-love and friend
//   route answers that much later (0: at once); answers {"latencyMs"};
// - POST /control/relations/act {"action", "target", "actors": [uids] | "count": N}: the
//   actors (or the first N people of the directory but the target and parents) do it to the
//   target at once: "follow", "unfollow", "block", "unblock", "love", "unlove" or
//   "askFriend"; answers {"changed": how many changed something, "actors"};
// - POST /control/relations/recommend {"uid"}: sends the user 11/"1112", new recommendations.
//
// Unknown users are 404, anything malformed 400, both with nothing changed.
class RelationControlService {
public:
    RelationControlService(const Directory& directory, RelationModel& relations, FriendGroups& groups, AppMessenger& messenger,
                           qint64& latencyMs)
        : m_directory(directory), m_relations(relations), m_groups(groups), m_messenger(messenger), m_latencyMs(latencyMs)
    {
    }

    void addRoutes(ServiceRouter& router);

    // The recommendation message 11/"1112" as the platform sends it.
    static AppMessage recommendationMessage(int count);

private:
    loopback_http::HttpResponse switches(const loopback_http::HttpRequest& request);
    loopback_http::HttpResponse act(const loopback_http::HttpRequest& request);
    loopback_http::HttpResponse recommend(const loopback_http::HttpRequest& request);
    // Whether it changed anything.
    bool apply(const QString& action, quint64 actor, quint64 target);
    QList<quint64> firstPeople(int count, quint64 except) const;

    const Directory& m_directory; // not owned, outlives this
    RelationModel& m_relations;   // not owned
    FriendGroups& m_groups;       // not owned
    AppMessenger& m_messenger;    // not owned
    qint64& m_latencyMs;          // not owned
};

} // namespace devserver::detail
