#pragma once

#include "loopback_http/HttpRequest.h"

#include <QString>

#include <optional>

namespace devserver::detail {

// Where the microblog's routes written without a leading "/" answer. The client resolves such
// paths against the path of its configured "main_url_v2" and the others against its host, so
// with a base path ("api": "127.0.0.1:PORT/api") "user_api/unread" arrives as
// "/api/user_api/unread" while "/topic_api/timeline/..." stays at the root. Those routes are
// the relation service's, "user_api/...", "report_api/report", "upload_api/image",
// "topic_api/topic", "topic_api/repost" and "api.php". Without a base path nothing moves.
class MicroblogBasePath {
public:
    explicit MicroblogBasePath(QString basePath = {}) : m_basePath(std::move(basePath)) {}

    // A base path as the option gives it: 1 to 64 letters, digits, "_", "-" and "." in
    // segments joined by "/", none of them "." or "..".
    static bool isValid(const QString& basePath);
    // Whether a route is one written without a leading "/".
    static bool isRelativeRoute(const QString& path);

    const QString& basePath() const { return m_basePath; }

    struct Placement {
        std::optional<loopback_http::HttpRequest> rebased; // the request as the routes know it
        bool refused = false;                              // a relative route outside the base path
    };
    // Nothing to do for a request of any other route.
    Placement place(const loopback_http::HttpRequest& request) const;

private:
    QString m_basePath;
};

} // namespace devserver::detail
