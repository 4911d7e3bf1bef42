#pragma once

#include "devserver/core/detail/Directory.h"
#include "devserver/core/detail/ServiceRouter.h"
#include "devserver/core/detail/SessionStore.h"

#include <QUrl>

namespace devserver::detail {

// The office platform's roaming history pages, the chat history kept on the server, as HTML
// for the in-app browser:
//
// - GET /imroam/chat?sid=S&fid=UID&title=0: the conversation of the session's user with UID;
// - GET /imroam/groupchat?sid=S&gid=G&title=0[&category=T]: the history of a group or
//   discussion the session's user belongs to (403 otherwise).
//
// The session travels in the URL ("sid"), not in a cookie; it is checked like a cookie's
// (401 when it is no live session) and, being in the query, never reaches the request log.
// Refusals are {"msg"}: 400 for a parameter that is no number, 404 for an unknown user or
// group.
//
// The stored history is the demo's: the same few messages between any two people, and in
// every group from its first members, carrying the demo files as the platform's pages link
// them: pictures as "downloadimg:KEY" (shown through ops/down.php&thumb=120), voices and
// files as links to ofs/down.php.
class RoamingService {
public:
    RoamingService(const Directory& directory, SessionStore& sessions) : m_directory(directory), m_sessions(sessions) {}

    void addRoutes(ServiceRouter& router);
    void setBaseUrl(const QUrl& baseUrl) { m_baseUrl = baseUrl; }

private:
    loopback_http::HttpResponse chat(const loopback_http::HttpRequest& request);
    loopback_http::HttpResponse groupChat(const loopback_http::HttpRequest& request);
    // The live session the request's "sid" names; null when none.
    const Session* sessionOf(const loopback_http::HttpRequest& request);
    // The page of a history whose messages come from `speakers` in turn.
    QByteArray page(const QString& title, const QList<quint64>& speakers, quint64 reader) const;

    const Directory& m_directory; // not owned, outlives this
    SessionStore& m_sessions;     // not owned, outlives this
    QUrl m_baseUrl;
};

} // namespace devserver::detail
