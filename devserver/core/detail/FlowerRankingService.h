#pragma once

#include "devserver/core/detail/AppMessenger.h"
#include "devserver/core/detail/Directory.h"
#include "devserver/core/detail/FlowersModel.h"
#include "devserver/core/detail/ItemsRoutes.h"
#include "devserver/core/detail/ServerClock.h"

#include <QJsonObject>

namespace devserver::detail {

// The flower rankings of the item service: flowers received in a Monday-to-Sunday week of the
// server's day, by total then uid.
// - POST /flowerc/userflowersrank {"history": 0 this week or 1 last, "deptid": 0 the unit, a
//   department (with those under it and their classes) or a class, "gender": 0 all, 1 men, 2
//   women, "count", "rank_min" from 1, "rank_max" 0 or the last rank}: {"data": [{"uid",
//   "rank", "total", "nickname"}]}.
// - GET /flowerc/rankad: {"data": [[the week's first four women], [the first four men]]}.
//
// Not thread-safe: it lives on the backend's state queue.
class FlowerRankingService {
public:
    static inline const QString kRankingCode = QStringLiteral("4514");

    FlowerRankingService(const Directory& directory, const FlowersModel& flowers, const ServerClock& clock)
        : m_directory(directory), m_flowers(flowers), m_clock(clock)
    {
    }

    void addRoutes(ItemsRoutes& routes);

    // A ranking notice as the rankings service sends it, from application 45 or 1064:
    // "msgbody" {"type": 1, "title", "content"}.
    static AppMessage notice(quint32 appid, const QString& title, const QString& content);

private:
    struct Filter {
        bool lastWeek = false;
        quint32 deptid = 0;
        int gender = 0;
    };
    struct Ranked {
        quint64 uid = 0;
        qint64 total = 0;
    };
    std::vector<Ranked> ranking(const Filter& filter) const;
    bool inDepartment(const Directory::Member& member, quint32 deptid) const;
    loopback_http::HttpResponse rank(const loopback_http::HttpRequest& request) const;
    loopback_http::HttpResponse advertised() const;

    const Directory& m_directory;   // not owned, outlives this
    const FlowersModel& m_flowers;  // not owned
    const ServerClock& m_clock;     // not owned
};

} // namespace devserver::detail
