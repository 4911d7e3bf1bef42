#pragma once

#include "devserver/core/detail/AppMessenger.h"
#include "devserver/core/detail/BirthdayModel.h"
#include "devserver/core/detail/Directory.h"
#include "devserver/core/detail/ServerClock.h"
#include "devserver/core/detail/ServiceRouter.h"

#include <QJsonObject>

#include <functional>

namespace devserver::detail {

// The birthdays of the office host ("oa" + "/ajax"), with the session "Cookie" (else 401),
// answering HTTP 200 {"code", "msg", ..., "updatetime"} (a request that does not read: HTTP 400
// {"code": 400, "msg"}); times in seconds, on the server's day; the people are the staff and
// students of the asker's unit:
// - GET birthday/birthuserlist: {"tip", "birth_users"}: those whose birthday falls from two days
//   before the server's day to two after, by month and day (across New Year), with
//   "blesscount" and the asker's "isblessed" (wished today).
// - GET birthday/birthuser?uid: {"uid", "data": {"birthday", "blesscount", "isblessed"}};
//   an unknown user {"code": 404}.
// - POST birthday/bless {"uid"}: {"uid", "blesscount", "exp": 5 for the asker's first wish of the
//   day, else 0, "money": 0}; the wished user is told by 11/"1110". Refused: oneself 400, an
//   unknown user 404, no birthday near 403, the same person again that day 409.
// - POST birthday/myblesslist?page&size: {"total", "bless_users": the wishes received, newest
//   first}.
// - POST birthday/birthremindlist[?startdate: "yyyyMMdd" or "yyyy-MM-dd", else the server's
//   day]: {"remind_users"}: among the asker's class and department, birthdays on that day (type
//   0) and five days later (type 1), each "birthday" "yyyyMMdd".
//
// Not thread-safe: it lives on the backend's state queue.
class BirthdayService {
public:
    static constexpr qint64 kFirstWishExp = 5;
    static constexpr int kRemindAheadDays = 5;
    static constexpr quint32 kBirthdayApp = 11;
    static inline const QString kWishCode = QStringLiteral("1110");

    // Told of each wish, with the experience it grants the giver.
    using WishHook = std::function<void(quint64 giver, qint64 exp)>;

    BirthdayService(Directory& directory, BirthdayModel& model, const ServerClock& clock, AppMessenger& messenger)
        : m_directory(directory), m_model(model), m_clock(clock), m_messenger(messenger)
    {
    }

    void addRoutes(ServiceRouter& router);
    void onWished(WishHook hook) { m_onWished = std::move(hook); }
    qint64& latencyMs() { return m_latencyMs; }

    // Gives the people the seed keeps days away from the server's day their birthdays for the
    // day it is now, in their profiles too (each keeps its year).
    void placeBirthdays();
    // A wish of `giver`'s, as the route and the control ask it.
    QJsonObject wish(quint64 giver, quint64 receiver);

private:
    loopback_http::HttpResponse birthUsers(const Session& session);
    loopback_http::HttpResponse birthUser(const loopback_http::HttpRequest& request, const Session& session);
    loopback_http::HttpResponse receivedWishes(const loopback_http::HttpRequest& request, const Session& session);
    loopback_http::HttpResponse remindList(const loopback_http::HttpRequest& request, const Session& session);

    QJsonObject answer(int code, const QString& message, QJsonObject fields = {}) const;
    const Identity* unitIdentityOf(const Person& person) const;
    QString departmentName(quint32 id) const;

    Directory& m_directory;     // not owned, outlives this
    BirthdayModel& m_model;     // not owned
    const ServerClock& m_clock; // not owned
    AppMessenger& m_messenger;  // not owned
    WishHook m_onWished;
    qint64 m_latencyMs = 0;
};

} // namespace devserver::detail
