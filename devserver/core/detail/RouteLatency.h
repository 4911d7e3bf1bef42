#pragma once

#include "loopback_http/HttpRequest.h"
#include "loopback_http/HttpResponse.h"

namespace devserver::detail {

// A control that sets one route group's latency: the body {"latencyMs": 0 to 60000} goes into
// `latencyMs` and is answered back; anything else is refused 400 {"msg"} and changes nothing.
loopback_http::HttpResponse setRouteLatency(const loopback_http::HttpRequest& request, qint64& latencyMs);

} // namespace devserver::detail
