#pragma once

#include <QDateTime>
#include <QElapsedTimer>

namespace testsupport {

// The time a test process starts at, in local time: TOVANE_TEST_NOW where it is set (ISO 8601,
// "2027-02-28T23:55:00"), else a fixed Wednesday in the middle of a month, mid-morning. The
// test main sets the process's real clocks to it, so a test that does not name its date still
// never runs on the machine's: scripts/test-dates.sh runs the suite at a table of them. Invalid
// when the variable is set but not a date and time.
QDateTime testRunStart();

// For its lifetime, the process's real clocks, which the client and the in-process stand-in
// backend both read, tell the time from `now` at the real pace: a test about dates names its
// own. Make it before the backend starts or resets (a fixture's member), so the backend's seed
// is made on that day. Its end puts back the time that would have been.
class RunOn {
public:
    explicit RunOn(const QDateTime& now);
    ~RunOn();
    RunOn(const RunOn&) = delete;
    RunOn& operator=(const RunOn&) = delete;

private:
    QDateTime m_before;
    QElapsedTimer m_elapsed;
};

} // namespace testsupport
