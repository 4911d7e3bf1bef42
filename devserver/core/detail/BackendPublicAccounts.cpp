#include "devserver/core/detail/BackendPublicAccounts.h"

#include "devserver/core/detail/Backend.h"
#include "devserver/core/detail/PublicDocuments.h"
#include "devserver/core/detail/StateQueueQuestion.h"

#include "platform/Clock.h"

namespace devserver::detail {

namespace {
constexpr quint16 kNoSuchAccount = 404;
}

template<typename T, typename Question>
T BackendPublicAccounts::ask(T fallback, Question question) const
{
    return askOnStateQueue(m_stateQueue, m_backend, fallback,
                           [&](Backend& backend) { return question(backend.publicPlatform()); });
}

quint16 BackendPublicAccounts::loginStatus(quint64 uid, const QString& pspid) const
{
    return ask(kNoSuchAccount, [&](PublicPlatform& platform) { return platform.loginStatus(uid, pspid); });
}

quint16 BackendPublicAccounts::subscribe(quint64 uid, const QString& pspid)
{
    return ask(kNoSuchAccount, [&](PublicPlatform& platform) { return platform.subscribe(uid, pspid); });
}

quint16 BackendPublicAccounts::unsubscribe(quint64 uid, const QString& pspid)
{
    return ask(kNoSuchAccount, [&](PublicPlatform& platform) { return platform.unsubscribe(uid, pspid); });
}

std::optional<QByteArray> BackendPublicAccounts::menuEventAnswer(const QString& pspid, const QString& eventKey) const
{
    const auto text = ask(std::optional<QString>(), [&](PublicPlatform& platform) { return platform.answerTo(pspid, eventKey); });
    if (!text)
        return std::nullopt;
    return PublicDocuments::text(quint32(platform::Clock::shared().nowMSecsSinceEpoch() / 1000), *text);
}

} // namespace devserver::detail
