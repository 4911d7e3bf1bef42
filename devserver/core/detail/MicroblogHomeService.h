#pragma once

#include "devserver/core/detail/Directory.h"
#include "devserver/core/detail/MicroblogModel.h"
#include "devserver/core/detail/MicroblogRoutes.h"
#include "devserver/core/detail/MicroblogWire.h"
#include "devserver/core/detail/RelationModel.h"
#include "devserver/core/detail/SessionStore.h"

namespace devserver::detail {

// What a personal home page asks of the microblog:
//
// - GET user_api/tally/uid/U (identity: MicroblogRoutes): {"uid", "nickname", "topics" (the
//   user's live topics), "latest_tid" (the newest, 0 for none), "top_tid" (0: nothing is
//   pinned), "idols", "fans" (the relation store), "favs" (0: no favourites are kept),
//   "is_following" (whether the asker follows the user)};
// - POST user_api/homevistor/ {"fid"} (JSON or form): records the asker's visit, {};
// - POST /api.php?mod=alumnus_money&code=sign, the older form interface: a form body
//   "mode=alumnus_money&code=sign&__API__[app_key]=...&__API__[app_secret]=...&__API__[sid]=...
//   &__API__[uid]=...&__API__[output]=json". The key and secret must be kFormApiKey and
//   kFormApiSecret (403), the sid a live session of the uid (401); the first sign-in of a day
//   answers {"result": {"addcoin", "alumnus_coin"}}, a second 400 {"result": "今天已经签过到了"}.
//   Refusals of the form interface carry their text in "result". Nothing of the body is logged.
class MicroblogHomeService {
public:
    // The form interface's application key and secret, as `--print-config` writes them into
    // Settings.plist ("WeiboFormApiKey", "WeiboFormApiSecret").
    static inline const QString kFormApiKey = QStringLiteral("6c6f63616c2d776569626f2d666f726d");
    static inline const QString kFormApiSecret = QStringLiteral("73656372657420666f72206c6f63616c");

    MicroblogHomeService(const Directory& directory, SessionStore& sessions, const RelationModel& relations,
                         MicroblogModel& model, const MicroblogWire& wire)
        : m_directory(directory), m_sessions(sessions), m_relations(relations), m_model(model), m_wire(wire)
    {
    }

    void addRoutes(MicroblogRoutes& routes);
    // Moves the sign-in's day on by one (a control): everyone may sign in again.
    void startNewDay() { ++m_dayOffset; }

private:
    loopback_http::HttpResponse tally(const loopback_http::HttpRequest& request, const Session& session) const;
    loopback_http::HttpResponse visit(const loopback_http::HttpRequest& request, const Session& session);
    loopback_http::HttpResponse signIn(const loopback_http::HttpRequest& request);

    const Directory& m_directory;     // not owned, outlives this
    SessionStore& m_sessions;         // not owned
    const RelationModel& m_relations; // not owned
    MicroblogModel& m_model;          // not owned
    const MicroblogWire& m_wire;      // not owned
    int m_dayOffset = 0;
};

} // namespace devserver::detail
