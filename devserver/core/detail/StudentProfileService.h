#pragma once

#include "devserver/core/detail/Directory.h"
#include "devserver/core/detail/ServiceRouter.h"

#include <functional>

namespace devserver::detail {

// The profile changes of the personal home page, with a session:
//
// - POST /api/student/modify {"uid": the session's, and any of "nativecode" (six digits),
//   "highschoolcode" (digits, or empty to clear), "province", "city"}: 403 for another uid;
//   "api/class/studentinfo" and "/user/info" show the change;
// - POST /api/user/signature_edit {"signature"} (JSON or form, at most 128 characters).
// A key it does not know or a mistyped value is 400 {"msg"} with nothing changed.
//
// Not thread-safe: it lives on the backend's state queue.
class StudentProfileService {
public:
    static constexpr qsizetype kLongestSignature = 128;

    void addRoutes(ServiceRouter& router);
    // Told after a change, so the directory's records move on.
    void onProfileChanged(std::function<void(const Person&)> changed) { m_changed = std::move(changed); }

private:
    loopback_http::HttpResponse modify(const loopback_http::HttpRequest& request, Session& session);
    loopback_http::HttpResponse editSignature(const loopback_http::HttpRequest& request, Session& session);
    void changed(Person& person);

    std::function<void(const Person&)> m_changed;
};

} // namespace devserver::detail
