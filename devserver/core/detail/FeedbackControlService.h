#pragma once

#include "devserver/core/detail/FeedbackModel.h"
#include "devserver/core/detail/FeedbackService.h"
#include "devserver/core/detail/ServerClock.h"
#include "devserver/core/detail/ServiceRouter.h"

namespace devserver::detail {

// The feedback controls (plain HTTP on the control port; refusals 400 {"msg"}):
// - POST /control/feedback {"delayMs"?: after which a new question answers itself, 0 never,
//   "html"?: replies as "text/html", "latencyMs"?}: the switches; answers them all.
// - POST /control/feedback/answer {"questno", "answer"?}: answers that question now.
class FeedbackControlService {
public:
    FeedbackControlService(FeedbackModel& model, FeedbackService& feedback, const ServerClock& clock)
        : m_model(model), m_feedback(feedback), m_clock(clock)
    {
    }

    void addRoutes(ServiceRouter& router);

private:
    loopback_http::HttpResponse switches(const loopback_http::HttpRequest& request);
    loopback_http::HttpResponse answer(const loopback_http::HttpRequest& request);

    FeedbackModel& m_model;       // not owned, outlives this
    FeedbackService& m_feedback;  // not owned
    const ServerClock& m_clock;   // not owned
};

// The demo feedback (devserver/README.md, "Feedback"): 张磊's answered question and his two
// open ones, one answering itself two seconds after start; `nowMs` the server's time.
namespace FeedbackSeed {
inline const QString kAnswered = QStringLiteral("6d2f0a52-1c4e-4b7a-9a61-000000000001");
inline const QString kAnsweredSoon = QStringLiteral("6d2f0a52-1c4e-4b7a-9a61-000000000002");
inline const QString kHeld = QStringLiteral("6d2f0a52-1c4e-4b7a-9a61-000000000003");
void seed(FeedbackModel& model, qint64 nowMs);
} // namespace FeedbackSeed

} // namespace devserver::detail
