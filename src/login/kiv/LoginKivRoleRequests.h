#pragma once

#include "foundation/foundation_framework/HttpResult.h"

#include <QString>

#include <cstdint>
#include <memory>

// The user's identities on the office platform: the list of all of them and the switch of the
// session to another one, each a synchronous request with the current session cookies. They
// block the calling thread, which must not be the main thread. Stateless; any other thread.
class LoginKivRoleRequests {
public:
    // GET "https://<main host>/user/list?unitid=0": the identity list under "bind_users".
    static std::shared_ptr<HttpResult> netReqUserAllRoles();
    // POST "https://<main host>/passport/changeuser" {"uid", "unitid"}.
    static std::shared_ptr<HttpResult> netReqChangeToRoleUid(std::uint64_t uid, std::uint32_t unitId);

    // One request to an absolute URL, "POST" or "GET" (any other method sends nothing and
    // answers code 0), with the parameters as JSON text. Answers the HTTP status and the reply
    // text, or a local code with {"msg": ...}: 6 a URL that is not http(s), 998 no network,
    // 997 a failure without a reply.
    static std::shared_ptr<HttpResult> requestWithUrl(const QString& url, const QString& method, const QString& paras);
};
