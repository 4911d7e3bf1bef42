#pragma once

#include "devserver/im/ImPublicAccounts.h"

#include "platform/DispatchQueue.h"

#include <memory>

namespace devserver::detail {

class Backend;

// The public-service accounts the IM server asks about, answered by the backend's public
// platform on its state queue (the IM server's queue waits for that queue, never the other way
// round, as with BackendImAccounts). Once the backend is gone, every account is unknown (404).
class BackendPublicAccounts final : public im::ImPublicAccounts {
public:
    BackendPublicAccounts(platform::DispatchQueuePtr stateQueue, std::weak_ptr<Backend> backend)
        : m_stateQueue(std::move(stateQueue)), m_backend(std::move(backend))
    {
    }

    quint16 loginStatus(quint64 uid, const QString& pspid) const override;
    quint16 subscribe(quint64 uid, const QString& pspid) override;
    quint16 unsubscribe(quint64 uid, const QString& pspid) override;
    std::optional<QByteArray> menuEventAnswer(const QString& pspid, const QString& eventKey) const override;

private:
    // Runs the question on the state queue with the backend, or answers `fallback`.
    template<typename T, typename Question>
    T ask(T fallback, Question question) const;

    const platform::DispatchQueuePtr m_stateQueue;
    const std::weak_ptr<Backend> m_backend;
};

} // namespace devserver::detail
