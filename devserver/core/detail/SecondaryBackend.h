#pragma once

#include "devserver/core/detail/Directory.h"
#include "devserver/core/detail/MarketControlService.h"
#include "devserver/core/detail/MarketModel.h"
#include "devserver/core/detail/MarketService.h"
#include "devserver/core/detail/ServerClock.h"
#include "devserver/core/detail/ServiceRouter.h"
#include "devserver/core/detail/SessionStore.h"

namespace devserver::detail {

// The second-hand market with its deal photos, on the engagement services' day (ServerClock),
// with its controls.
//
// Not thread-safe: it lives on the backend's state queue.
class SecondaryBackend {
public:
    struct Settings {
        // The benchmarks' sizes (500 deals) in place of the demo.
        bool benchmarkSeed = false;
    };

    SecondaryBackend(const Directory& directory, SessionStore& sessions, const ServerClock& clock, Settings settings);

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
    bool m_benchmarkSeed = false;
};

} // namespace devserver::detail
