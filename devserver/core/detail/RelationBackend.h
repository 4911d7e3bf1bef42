#pragma once

#include "devserver/core/detail/AppMessenger.h"
#include "devserver/core/detail/Directory.h"
#include "devserver/core/detail/FriendGroupService.h"
#include "devserver/core/detail/FriendGroups.h"
#include "devserver/core/detail/RelationControlService.h"
#include "devserver/core/detail/RelationModel.h"
#include "devserver/core/detail/RelationService.h"
#include "devserver/core/detail/SecretLoveService.h"
#include "devserver/core/detail/ServiceRouter.h"
#include "devserver/core/detail/SessionStore.h"

namespace devserver::detail {

// Everything of relations: the one relation store and the friend groups, seeded, with their
// services and controls. A follow or unfollow anywhere sends the followed user 45/"5060"
// {"fans_uid", "msg_desc": "followed" or "unfollowed"}; the seed sends none.
//
// Not thread-safe: it lives on the backend's state queue.
class RelationBackend {
public:
    // The messenger is only used after construction, so it may be built later.
    RelationBackend(const Directory& directory, SessionStore& sessions, AppMessenger& messenger);

    void addRoutes(ServiceRouter& router);
    void addControlRoutes(ServiceRouter& router);
    // The seeded messages: 张磊's waiting 11/"1112".
    void sendSeedMessages();
    const RelationModel& relations() const { return m_relations; }

private:
    const Directory& m_directory; // not owned, outlives this
    AppMessenger& m_messenger;    // not owned
    RelationModel m_relations;
    FriendGroups m_friendGroups;
    qint64 m_latencyMs = 0;
    RelationService m_relationService;
    SecretLoveService m_secretLove;
    FriendGroupService m_friendService;
    RelationControlService m_control;
};

} // namespace devserver::detail
