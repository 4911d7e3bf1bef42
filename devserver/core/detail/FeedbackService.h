#pragma once

#include "devserver/core/detail/FeedbackModel.h"
#include "devserver/core/detail/ServerClock.h"
#include "devserver/core/detail/ServiceRouter.h"

namespace devserver::detail {

// The feedback server ("FeedbackServerURL" of Settings.plist), without a session, as its
// client sends none; times on the wire in seconds:
// - POST /sendsuggest {"productid": digits, "questno", "quest", ...}: keeps the question and
//   answers {"code": 200, "msg"}; the same number again keeps the first. A question answers
//   itself after the delay (0: it waits for the control).
// - POST /getanswer {"productid", "vecquestno": [{"questno"}]}: {"vecanswer": one entry per
//   number asked that the product knows, {"questno", "flag": 1 answered with "answer",
//   "ask_time", "answer_time", or 0 open}, "msg"}; unknown numbers are left out.
// A body that does not read is 400 {"msg"}. A switch sends the replies as "text/html".
//
// Not thread-safe: it lives on the backend's state queue.
class FeedbackService {
public:
    struct Switches {
        qint64 delayMs = 2000;
        bool html = false;
        qint64 latencyMs = 0;
    };

    FeedbackService(FeedbackModel& model, const ServerClock& clock) : m_model(model), m_clock(clock) {}

    void addRoutes(ServiceRouter& router);
    Switches& switches() { return m_switches; }

private:
    loopback_http::HttpResponse suggest(const loopback_http::HttpRequest& request);
    loopback_http::HttpResponse answers(const loopback_http::HttpRequest& request);
    loopback_http::HttpResponse reply(const QJsonObject& body, int status = 200) const;
    qint64 nowMs() const { return m_clock.now().toMSecsSinceEpoch(); }

    FeedbackModel& m_model;     // not owned, outlives this
    const ServerClock& m_clock; // not owned
    Switches m_switches;
};

} // namespace devserver::detail
