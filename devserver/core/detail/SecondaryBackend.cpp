#include "devserver/core/detail/SecondaryBackend.h"

#include "devserver/core/detail/BirthdaySeed.h"
#include "devserver/core/detail/MarketSeed.h"

namespace devserver::detail {

SecondaryBackend::SecondaryBackend(Directory& directory, SessionStore& sessions, ServerClock& clock, AppMessenger& messenger,
                                   BirthdayService::WishHook wished, Settings settings)
    : m_directory(directory),
      m_clock(clock),
      m_marketRest(directory, sessions, m_market, clock),
      m_marketControl(directory, m_market, m_marketRest),
      m_birthdaysRest(directory, m_birthdays, clock, messenger),
      m_birthdaysControl(directory, m_birthdaysRest),
      m_feedbackRest(m_feedback, clock),
      m_feedbackControl(m_feedback, m_feedbackRest, clock),
      m_benchmarkSeed(settings.benchmarkSeed)
{
    m_birthdaysRest.onWished(std::move(wished));
    clock.onMoved([this] { m_birthdaysRest.placeBirthdays(); });
}

void SecondaryBackend::seed()
{
    const qint64 nowMs = m_clock.now().toMSecsSinceEpoch();
    if (m_benchmarkSeed) {
        MarketSeed::seedBenchmark(m_market, m_directory, nowMs);
        BirthdaySeed::seedBenchmark(m_birthdays, m_directory, m_clock.seconds());
    } else {
        MarketSeed::seed(m_market, m_directory, nowMs);
        BirthdaySeed::seed(m_birthdays, m_directory, m_clock.seconds());
    }
    m_birthdaysRest.placeBirthdays();
    FeedbackSeed::seed(m_feedback, nowMs);
}

void SecondaryBackend::setBaseUrl(const QString& baseUrl)
{
    m_marketRest.setBaseUrl(baseUrl);
}

void SecondaryBackend::addRoutes(ServiceRouter& router)
{
    m_marketRest.addRoutes(router);
    m_birthdaysRest.addRoutes(router);
    m_feedbackRest.addRoutes(router);
}

void SecondaryBackend::addControlRoutes(ServiceRouter& router)
{
    m_marketControl.addRoutes(router);
    m_birthdaysControl.addRoutes(router);
    m_feedbackControl.addRoutes(router);
}

} // namespace devserver::detail
