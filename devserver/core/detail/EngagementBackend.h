#pragma once

#include "devserver/core/detail/AppMessenger.h"
#include "devserver/core/detail/Directory.h"
#include "devserver/core/detail/FlowerRankingService.h"
#include "devserver/core/detail/FlowersControlService.h"
#include "devserver/core/detail/FlowersModel.h"
#include "devserver/core/detail/FlowersService.h"
#include "devserver/core/detail/ItemsControlService.h"
#include "devserver/core/detail/ItemsModel.h"
#include "devserver/core/detail/ItemsService.h"
#include "devserver/core/detail/ItemsWire.h"
#include "devserver/core/detail/LotteryControlService.h"
#include "devserver/core/detail/LotteryModel.h"
#include "devserver/core/detail/LotteryService.h"
#include "devserver/core/detail/PointsControlService.h"
#include "devserver/core/detail/PointsModel.h"
#include "devserver/core/detail/PointsPages.h"
#include "devserver/core/detail/PointsService.h"
#include "devserver/core/detail/ServerClock.h"
#include "devserver/core/detail/ServiceRouter.h"
#include "devserver/core/detail/SessionStore.h"
#include "devserver/core/detail/TasksService.h"

namespace devserver::detail {

// The engagement services over the directory's users: items and gifts, flowers and their
// rankings, points, sign-ins and tasks with their pages, and the lottery that spends the draw
// tickets, on the server's own day (ServerClock), with their controls. Their application messages go through the messenger.
//
// Not thread-safe: it lives on the backend's state queue.
class EngagementBackend {
public:
    struct Settings {
        // The benchmarks' sizes (500 item types, 2,000 gifts to one user, 50 tasks and 120
        // months of sign-ins) in place of the demo.
        bool benchmarkSeed = false;
    };

    EngagementBackend(const Directory& directory, SessionStore& sessions, AppMessenger& messenger, Settings settings);

    void seed();
    void setBaseUrl(const QString& baseUrl);
    void addRoutes(ServiceRouter& router);
    void addControlRoutes(ServiceRouter& router);
    // A photo-wall upload of the user finished: the day's PHOTO task counts it.
    void photoUploaded(quint64 uid);
    // The server's day, which the second-hand services share.
    ServerClock& clock() { return m_clock; }
    // A birthday wish of the user's: the experience it grants, and the day's BIRTHBLESS task.
    void birthdayWished(quint64 uid, qint64 exp);

private:
    ServerClock m_clock;
    qint64 m_itemsLatencyMs = 0;
    ItemsModel m_items;
    ItemsWire m_itemsWire;
    ItemsService m_itemsRest;
    ItemsControlService m_itemsControl;
    FlowersModel m_flowers;
    FlowersService m_flowersRest;
    FlowerRankingService m_rankings;
    FlowersControlService m_flowersControl;
    PointsModel m_points;
    PointsService m_pointsRest;
    TasksService m_tasks;
    PointsPages m_pointsPages;
    PointsControlService m_pointsControl;
    LotteryModel m_lottery;
    LotteryService m_lotteryRest;
    LotteryControlService m_lotteryControl;
    const Directory& m_directory; // not owned, outlives this
    SessionStore& m_sessions;  // not owned, outlives this
    AppMessenger& m_messenger; // not owned
    bool m_benchmarkSeed = false;
};

} // namespace devserver::detail
