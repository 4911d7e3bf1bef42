#pragma once

#include "platform/Clock.h"

#include <QDateTime>

#include <functional>
#include <vector>

namespace devserver::detail {

// The day of the engagement services (items, flowers, points, tasks): the shared clock plus an
// offset the clock control sets, so a test moves the server to a month's end or the next day
// while its own clock, which the client in the same process reads, stays where it was.
//
// Not thread-safe: it lives on the backend's state queue.
class ServerClock {
public:
    QDateTime now() const { return platform::Clock::shared().now().addSecs(m_offsetSeconds); }
    qint64 seconds() const { return now().toSecsSinceEpoch(); }
    // The item service counts its times in microseconds.
    qint64 micros() const { return now().toMSecsSinceEpoch() * 1000; }

    qint64 offsetSeconds() const { return m_offsetSeconds; }
    void setOffsetSeconds(qint64 offset)
    {
        m_offsetSeconds = offset;
        for (const auto& moved : m_onMoved)
            moved();
    }
    // Told after each change of the offset (the seeded birthdays follow the day).
    void onMoved(std::function<void()> moved) { m_onMoved.push_back(std::move(moved)); }

private:
    qint64 m_offsetSeconds = 0;
    std::vector<std::function<void()>> m_onMoved;
};

} // namespace devserver::detail
