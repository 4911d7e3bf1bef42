#pragma once

#include "loopback_http/HttpHandler.h"

#include <memory>
#include <mutex>
#include <vector>

// A handler that never answers: it keeps every responder (a dropped one would answer 500)
// until the handler and all its copies are gone.
inline loopback_http::HttpHandler stallingHandler()
{
    struct Held {
        std::mutex mutex;
        std::vector<loopback_http::HttpResponder> responders;
    };
    auto held = std::make_shared<Held>();
    return [held](const loopback_http::HttpRequest&, loopback_http::HttpResponder responder) {
        std::lock_guard lock(held->mutex);
        held->responders.push_back(std::move(responder));
    };
}
