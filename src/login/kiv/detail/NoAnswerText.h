#pragma once

#include "foundation/network/HTTPRequestOperation.h"

#include <QString>

namespace login_detail {

// The text a login shows when its request got no HTTP answer at all. A transport error is not an
// HTTP status, so its code never goes through the status-code texts ("unknown"): the string
// table's text names the cause where it has one (no network, time-out, host or DNS not found,
// connection lost, a refused server certificate), and any other failure shows the text for a
// server that cannot be reached. Logs the request's host and path with the transport reason.
QString noAnswerText(const HTTPRequestOperation::Ptr& operation, const platform::Error& error);

} // namespace login_detail
