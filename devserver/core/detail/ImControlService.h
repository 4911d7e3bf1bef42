#pragma once

#include "devserver/core/detail/ServiceRouter.h"

namespace devserver::im {
class ImServer;
class LookupServer;
} // namespace devserver::im

namespace devserver::detail {

class Directory;

// The test controls of the IM server and the server lookup on the control site
// (devserver/README.md): the open IM connections, dropping a user's connections, a command
// left unanswered or answered with a scripted status, pushes to a user, a join request, a
// group's alive check and its echoes, and pausing the lookup. Their controls
// never wait for the servers' queues, so they are safe to call from the backend's state queue;
// the users and groups a push names are checked against the directory first.
class ImControlService {
public:
    explicit ImControlService(const Directory& directory) : m_directory(directory) {}

    void addRoutes(ServiceRouter& router);
    // The servers to control; null detaches them while the backend stops, and the endpoints
    // then answer 503.
    void attach(im::ImServer* im, im::LookupServer* lookup);

private:
    loopback_http::HttpResponse connections() const;
    loopback_http::HttpResponse drop(const loopback_http::HttpRequest& request);
    loopback_http::HttpResponse answering(const loopback_http::HttpRequest& request);
    loopback_http::HttpResponse push(const loopback_http::HttpRequest& request);
    loopback_http::HttpResponse joinRequest(const loopback_http::HttpRequest& request);
    loopback_http::HttpResponse post(const loopback_http::HttpRequest& request);
    loopback_http::HttpResponse pauseLookup(const loopback_http::HttpRequest& request);
    loopback_http::HttpResponse answerNext(const loopback_http::HttpRequest& request);
    loopback_http::HttpResponse aliveCheck(const loopback_http::HttpRequest& request);
    loopback_http::HttpResponse aliveCheckEchoes() const;

    const Directory& m_directory;         // not owned, outlives this
    im::ImServer* m_im = nullptr;         // not owned; attached while it runs
    im::LookupServer* m_lookup = nullptr; // not owned; attached while it runs
};

} // namespace devserver::detail
