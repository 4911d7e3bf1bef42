#pragma once

#include "loopback_http/HttpResponse.h"
#include "loopback_http/detail/HttpRequestParser.h"
#include "loopback_http/detail/HttpRouter.h"
#include "loopback_http/detail/RequestLog.h"

#include "platform/DispatchQueue.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>

namespace loopback_http::detail {

// What the server's public face and its connections on the queue thread share.
struct ServerState {
    using Refusal = std::function<HttpResponse(int status, const QByteArray& reason)>;
    // How long a peer may take over a request's head and body, and how many connections one
    // address may hold (see LoopbackHttpServer::Options); zero: no limit.
    struct PeerLimits {
        std::chrono::milliseconds headTimeout{0};
        std::chrono::milliseconds bodyTimeout{0};
        int maxConnectionsPerAddress = 0;
    };

    ServerState(HttpRequestParser::Limits parseLimits, PeerLimits limitsOfPeers, Refusal refusalOfServer,
                bool keepRequests, bool isSecure, std::weak_ptr<platform::DispatchQueue> serverQueue)
        : limits(std::move(parseLimits))
        , peerLimits(limitsOfPeers)
        , refusal(std::move(refusalOfServer))
        , log(keepRequests)
        , secure(isSecure)
        , queue(std::move(serverQueue))
    {
    }

    const HttpRequestParser::Limits limits;
    const PeerLimits peerLimits;
    const Refusal refusal; // may be empty
    HttpRouter router;
    RequestLog log;
    const bool secure;
    // The server's queue; weak, so that answers and timers in flight never keep it alive.
    const std::weak_ptr<platform::DispatchQueue> queue;
    std::atomic<quint64> acceptedConnections{0};
    std::atomic<int> openConnections{0};
};

} // namespace loopback_http::detail
