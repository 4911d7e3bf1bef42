#pragma once

#include "loopback_http/HttpResponse.h"

#include <functional>
#include <memory>

namespace loopback_http {

// The way an asynchronous handler answers its request later. Copies share one answer: the
// first respond() wins and later ones are ignored. respond() may be called from any thread,
// also after the client went away or the server stopped (the answer is then dropped).
//
// A request whose every responder copy is destroyed unanswered is answered 500, so a
// forgotten branch in a handler shows up as an error instead of a client waiting forever.
class HttpResponder {
public:
    using Delivery = std::function<void(HttpResponse)>;

    // `delivery` takes the answer to the connection; it runs on the thread that answers (or
    // drops the last copy), at most once. The server makes responders; a test may make one
    // to call an asynchronous handler directly.
    explicit HttpResponder(Delivery delivery);

    // Answers the request; returns false when it had already been answered.
    bool respond(HttpResponse response) const;
    bool isAnswered() const;

private:
    struct State;
    std::shared_ptr<State> m_state;
};

} // namespace loopback_http
