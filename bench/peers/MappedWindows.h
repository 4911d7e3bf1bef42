#pragma once

#include <QByteArray>
#include <QElapsedTimer>

#include <optional>

struct xcb_connection_t;

// Watches an X display for top-level windows being mapped and tells whose process each is
// (its _NET_WM_PID, which Qt sets on every window it makes; all the programs measured are Qt
// programs).
class MappedWindows {
public:
    explicit MappedWindows(const QByteArray& display);
    ~MappedWindows();
    MappedWindows(const MappedWindows&) = delete;
    MappedWindows& operator=(const MappedWindows&) = delete;

    bool isConnected() const { return m_connection != nullptr; }

    // Drops the events already received, so that a window of an earlier process is not taken.
    void forget();

    // Waits for the first window of `pid` (or of a process it started) to be mapped: the time of
    // `clock` when the display reported it, in nanoseconds, or nothing after `patienceMs`.
    std::optional<qint64> waitForWindowOf(qint64 pid, const QElapsedTimer& clock, int patienceMs);

private:
    std::optional<qint64> processOf(unsigned window) const;

    xcb_connection_t* m_connection = nullptr;
    unsigned m_pidAtom = 0;
};
