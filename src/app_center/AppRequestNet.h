#pragma once

#include "foundation/foundation_framework/RequestResult.h"

#include <cstdint>
#include <memory>

// The application platform's requests that run before any login.
class AppRequestNet {
public:
    // The newest release of the product: a GET of "https://<app host>/api/release" with
    // "appid", "product", "cver" and "type" = "json". The result's return code is the HTTP
    // status (0 without a response), its extension object the reply read as JSON (nothing when
    // there is none), and, when the status is not 200, its hint message the reply's "msg" or
    // the request error's text. Synchronous: call it from a background queue only.
    static std::shared_ptr<RequestResult> getAppUpdateInfo(std::uint32_t appId, const QString& product,
                                                           std::int64_t curVer);
};
