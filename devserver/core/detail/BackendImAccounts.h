#pragma once

#include "devserver/im/ImAccounts.h"

#include "platform/DispatchQueue.h"

#include <memory>

namespace devserver::detail {

class Backend;

// The accounts the IM server checks against, answered by the backend on its state queue: the
// IM server's queue waits for that queue, never the other way round (the state queue reaches
// the IM server only through its controls, which do not wait). Once the backend is gone,
// every question answers no.
class BackendImAccounts final : public im::ImAccounts {
public:
    BackendImAccounts(platform::DispatchQueuePtr stateQueue, std::weak_ptr<Backend> backend)
        : m_stateQueue(std::move(stateQueue)), m_backend(std::move(backend))
    {
    }

    bool isSessionValid(const QString& sid, quint64 uid) const override;
    bool userExists(quint64 uid) const override;
    std::optional<QList<quint64>> groupMembers(const QString& gid, quint16 type) const override;
    std::optional<im::ImGroupRoster> groupRoster(const QString& gid, quint16 type) const override;
    quint16 changeGroup(const QString& gid, quint16 type, const im::ImGroupChange& change) override;

private:
    // Runs the question on the state queue with the backend, or answers `fallback`.
    template<typename T, typename Question>
    T ask(T fallback, Question question) const;

    const platform::DispatchQueuePtr m_stateQueue;
    const std::weak_ptr<Backend> m_backend;
};

} // namespace devserver::detail
