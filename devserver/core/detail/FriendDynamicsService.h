#pragma once

#include "devserver/core/detail/Directory.h"
#include "devserver/core/detail/ServiceRouter.h"

#include <QUrl>

namespace devserver::detail {

// The friend dynamics of the portal: GET /api/dynamic_msgs/{uid}/friends?time=T (session)
// answers the user's newest dynamic after T (seconds since 1970, with a fraction):
// {"time", "uid", "business", "jsonbody": {"content", "imagepre", "images": [{"path"}]}}, or
// 204 when there is none that new. 400 {"msg"} for a path or time that is no number, 404 for
// an unknown user.
//
// Every demo identity has one dynamic, made from the seed, whose kind turns with the uid
// (uid % 3: 0 a signature, 1 a microblog, 2 a photo). A microblog mentions the next demo user
// and shows the demo photo; a signature is the person's own.
class FriendDynamicsService {
public:
    explicit FriendDynamicsService(const Directory& directory) : m_directory(directory) {}

    void addRoutes(ServiceRouter& router);
    // Where the main site is reached, for the pictures' addresses.
    void setBaseUrl(const QUrl& baseUrl) { m_baseUrl = baseUrl; }

    // The time of a user's dynamic, seconds since 1970.
    static qint64 dynamicTime(quint64 uid);

private:
    loopback_http::HttpResponse latest(const loopback_http::HttpRequest& request) const;
    QJsonObject dynamic(const Directory::Member& member) const;
    // The identity after this one in seed order (the first after the last).
    Directory::Member nextIdentity(quint64 uid) const;

    const Directory& m_directory; // not owned, outlives this
    QUrl m_baseUrl;
};

} // namespace devserver::detail
