#include "testsupport/TestDate.h"

#include "platform/Clock.h"

namespace testsupport {

QDateTime testRunStart()
{
    const QString chosen = qEnvironmentVariable("TOVANE_TEST_NOW");
    if (chosen.isEmpty())
        return QDateTime(QDate(2026, 12, 9), QTime(10, 0));
    return QDateTime::fromString(chosen, Qt::ISODate);
}

RunOn::RunOn(const QDateTime& now) : m_before(platform::realClockTime())
{
    m_elapsed.start();
    platform::setRealClockTime(now);
}

RunOn::~RunOn()
{
    platform::setRealClockTime(m_before.addMSecs(m_elapsed.elapsed()));
}

} // namespace testsupport
