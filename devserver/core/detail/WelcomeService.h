#pragma once

#include "devserver/core/detail/AppMessenger.h"
#include "devserver/core/detail/ServiceRouter.h"
#include "devserver/core/detail/WelcomeModel.h"

namespace devserver::detail {

// The freshman welcome's server ("pwlqs/"), every route with the "Cookie" session; the uid a
// route asks for (the junior of "newer/...", the senior of "older/...") must be the
// session's, else 403:
//
// - GET newer/viewCoachedOlders, newer/viewCanApplyOlders, older/viewCoachedNewerStudents,
//   older/viewApplyNewerStudents, each "/U/page_no/P/page_size/N" (pages from 1):
//   {"list": [records], "total"};
// - GET older/judgeOlder/U {"isOlder": 0|1}, older/applyCoachCount/U {"total"},
//   newer/judgeApplyCoach/newer_uuid/J/older_uuid/S {"total": 0|1},
//   newer/getEnrolDate/UNIT {"enrolDate": milliseconds, midnight in China} (404 another unit);
// - POST older/addOlderStudent, older/updateOlderStudent {"uuid", "uintid", "birthPlace",
//   "grade", "declares" (Base64), "headIcon"}: 409 twice, 404 an update before the sign-up;
//   an update may leave "uintid" out (a sign-up form opened afresh sends none);
// - POST older/agreeApplyCoach {"older_uuid", "newer_uuid"} (404 without a request),
//   older/clearApplyCoach {"older_uuid"}, newer/applyCoach {"newer_uuid", "older_uuid",
//   "newer_unitID"}: 403 not of this intake, 404 no such tutor, 409 twice; the tutor gets
//   the application message 62/"6202".
// Refusals are {"msg"} with a status outside 2xx (the client takes any 2xx for success).
//
// Not thread-safe: it lives on the backend's state queue.
class WelcomeService {
public:
    WelcomeService(Directory& directory, WelcomeModel& model, AppMessenger& messenger)
        : m_directory(directory), m_model(model), m_messenger(messenger)
    {
    }

    void addRoutes(ServiceRouter& router);

    // A junior's request to a tutor, told to the tutor by the application message 62/"6202"
    // when it is stored; the test controls apply as other users through it too.
    WelcomeModel::Outcome applyFor(quint64 junior, quint64 senior);

private:
    enum class List { SeniorsOf, SeniorsOpenTo, JuniorsOf, RequestsTo };
    loopback_http::HttpResponse list(const loopback_http::HttpRequest& request, Session& session, const QString& prefix, List which);
    loopback_http::HttpResponse ask(const loopback_http::HttpRequest& request, Session& session, const QString& prefix);
    loopback_http::HttpResponse signUp(const loopback_http::HttpRequest& request, Session& session, bool update);
    loopback_http::HttpResponse agree(const loopback_http::HttpRequest& request, Session& session);
    loopback_http::HttpResponse clear(const loopback_http::HttpRequest& request, Session& session);
    loopback_http::HttpResponse apply(const loopback_http::HttpRequest& request, Session& session);

    Directory& m_directory;     // not owned, outlives this
    WelcomeModel& m_model;      // not owned
    AppMessenger& m_messenger;  // not owned
};

} // namespace devserver::detail
