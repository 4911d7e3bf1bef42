#pragma once

#include "foundation/network/BaseHTTPRequestOperationManager.h"

#include <memory>

namespace personal_home_net {

// A manager on the office platform's current-version "main" host ("https://" in front only of
// a host that names no scheme of its own) with the time-out in seconds.
std::shared_ptr<BaseHTTPRequestOperationManager> makeMainHostManager(double timeoutSeconds);

// The configured request time-out in seconds, else the serializer's own.
double configuredTimeout();

} // namespace personal_home_net
