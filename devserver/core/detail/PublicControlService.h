#pragma once

#include "devserver/core/detail/PublicPlatform.h"
#include "devserver/core/detail/PublicPlatformService.h"
#include "devserver/core/detail/ServiceRouter.h"

namespace devserver::im {
class ImServer;
}

namespace devserver::detail {

class Directory;

// The test controls of the public platform (devserver/README.md): push a message of a type
// from an account, keep offline messages of a user's accounts, change an account's data, logo
// or menu (and tell its followers), deregister it, follow or unfollow on another point, and the
// platform's switches. The messages go through the IM server's controls, which never wait for
// its queue; so do the seeded histories, handed over when the IM server is attached.
class PublicControlService {
public:
    PublicControlService(const Directory& directory, PublicPlatform& platform, PublicPlatformService& rest)
        : m_directory(directory), m_platform(platform), m_rest(rest)
    {
    }

    void addRoutes(ServiceRouter& router);
    // The IM server; null detaches it while the backend stops, and the message controls then
    // answer 503. The first attachment hands it every account's history.
    void attach(im::ImServer* im);

private:
    loopback_http::HttpResponse push(const loopback_http::HttpRequest& request);
    loopback_http::HttpResponse offline(const loopback_http::HttpRequest& request);
    loopback_http::HttpResponse change(const loopback_http::HttpRequest& request);
    loopback_http::HttpResponse deregister(const loopback_http::HttpRequest& request);
    loopback_http::HttpResponse subscription(const loopback_http::HttpRequest& request);
    loopback_http::HttpResponse platform(const loopback_http::HttpRequest& request);

    // A notification that the account changed (`part`), to every follower.
    platform::Status notifyFollowers(const PublicAccount& account, int part);

    const Directory& m_directory;   // not owned, outlives this
    PublicPlatform& m_platform;     // not owned, outlives this
    PublicPlatformService& m_rest;  // not owned, outlives this
    im::ImServer* m_im = nullptr;   // not owned; attached while it runs
    bool m_historiesHanded = false;
};

} // namespace devserver::detail
