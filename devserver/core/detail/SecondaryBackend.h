#pragma once

#include "devserver/core/detail/AppMessenger.h"
#include "devserver/core/detail/BirthdayControlService.h"
#include "devserver/core/detail/BirthdayModel.h"
#include "devserver/core/detail/BirthdayService.h"
#include "devserver/core/detail/Directory.h"
#include "devserver/core/detail/FeedbackControlService.h"
#include "devserver/core/detail/FeedbackModel.h"
#include "devserver/core/detail/FeedbackService.h"
#include "devserver/core/detail/MarketControlService.h"
#include "devserver/core/detail/MarketModel.h"
#include "devserver/core/detail/MarketService.h"
#include "devserver/core/detail/ServerClock.h"
#include "devserver/core/detail/ServiceRouter.h"
#include "devserver/core/detail/SessionStore.h"

namespace devserver::detail {

// The second-hand market with its deal photos, the birthdays with their wishes and the feedback
// server, on the engagement services' day (ServerClock), with their controls.
//
// Not thread-safe: it lives on the backend's state queue.
class SecondaryBackend {
public:
    struct Settings {
        // The benchmarks' sizes (500 deals, 2,000 wishes) in place of the demo.
        bool benchmarkSeed = false;
    };

    // `clock` tells when it moves, for the birthdays kept days away from it; `wished` is told
    // of each birthday wish with the experience it grants.
    SecondaryBackend(Directory& directory, SessionStore& sessions, ServerClock& clock, AppMessenger& messenger,
                     BirthdayService::WishHook wished, Settings settings);

    void seed();
    void setBaseUrl(const QString& baseUrl);
    void addRoutes(ServiceRouter& router);
    void addControlRoutes(ServiceRouter& router);

private:
    const Directory& m_directory; // not owned, outlives this
    const ServerClock& m_clock;   // not owned
    MarketModel m_market;
    MarketService m_marketRest;
    MarketControlService m_marketControl;
    BirthdayModel m_birthdays;
    BirthdayService m_birthdaysRest;
    BirthdayControlService m_birthdaysControl;
    FeedbackModel m_feedback;
    FeedbackService m_feedbackRest;
    FeedbackControlService m_feedbackControl;
    bool m_benchmarkSeed = false;
};

} // namespace devserver::detail
