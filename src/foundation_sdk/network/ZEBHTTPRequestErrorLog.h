#pragma once

#include "foundation_sdk/network/ZEBHTTPRequestOperation.h"

#include "platform/Error.h"

#include <optional>

// The SDK's failure log: for a failed request (or one that got no response) it offers the
// error to the handle pool and writes one error line: method, URL, request header fields and
// body, then the status, header fields and text of the response, or "response:not response"
// with the error's code and reason. Cookies, session ids, identity and secret headers show as
// "***". A request answered HTTP 401 also posts the unauthorised-request notification
// (object: the operation; user information: the URL under URLErrors::kFailingURLStringKey) from
// a global queue, so its observers run off the main thread. Writes synchronously.
void zeb_HTTPRequestErrorLog(const ZEBHTTPRequestOperation::Ptr& operation);

// True for a URL-loading error -999: the request was cancelled.
bool zeb_isRequestCancelledError(const std::optional<platform::Error>& error);
