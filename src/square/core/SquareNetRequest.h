#pragma once

#include "foundation/network/BaseHTTPRequestOperationManager.h"

#include <QString>

#include <memory>

// The life square's REST request manager on the office platform's "portal" host: one shared
// instance made from the configuration on first use and dropped at logout. Its requests carry
// the session cookie through their header blocks; its certificates are verified like every
// other client's. The square's requests that map into the square's records (the square index,
// square/net) use it; the community avatar address is here for the lower modules that show it.
// Thread-safe.
class SquareNetRequest : public BaseHTTPRequestOperationManager {
public:
    // The shared manager; made, under a lock, from the configuration as it stands when the slot
    // is empty.
    static std::shared_ptr<SquareNetRequest> instance();
    // Empties the slot; the next instance() reads the configuration again. Requests under way
    // keep the manager they started on.
    void destoryNetManager();

    // The square's base address: the office platform's "portal" host, with "https://" in front
    // when it names no scheme.
    static QString baseURL();
    // "<base>/life/api/communities/<id>/avatar/<key>", or for community 0 (a community still
    // being applied for) "<base>/life/api/community/request/avatars/<key>", base and path joined
    // by exactly one "/". The key, which comes from servers, is percent-encoded so it stays one
    // path segment.
    static QString getCommunityAvatarWithFkey(const QString& fkey, quint64 communityId);

private:
    explicit SquareNetRequest(const QUrl& baseURL);
};
