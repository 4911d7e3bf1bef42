#include "loopback_http/HttpResponder.h"

#include <atomic>

namespace loopback_http {

struct HttpResponder::State {
    explicit State(Delivery deliveryFunction) : delivery(std::move(deliveryFunction)) {}

    ~State()
    {
        if (!answered.exchange(true))
            delivery(HttpResponse::text(QStringLiteral("The handler dropped the request unanswered."), 500));
    }

    State(const State&) = delete;
    State& operator=(const State&) = delete;

    const Delivery delivery;
    std::atomic<bool> answered{false};
};

HttpResponder::HttpResponder(Delivery delivery) : m_state(std::make_shared<State>(std::move(delivery))) {}

bool HttpResponder::respond(HttpResponse response) const
{
    if (m_state->answered.exchange(true))
        return false;
    m_state->delivery(std::move(response));
    return true;
}

bool HttpResponder::isAnswered() const
{
    return m_state->answered.load();
}

} // namespace loopback_http
