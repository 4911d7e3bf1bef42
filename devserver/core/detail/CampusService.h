#pragma once

#include "devserver/core/detail/Directory.h"
#include "devserver/core/detail/ServiceRouter.h"

namespace devserver::detail {

// What the login flow asks right after a login, both with a session:
//
// - GET "/api/class/studentinfo?uid=": a student's record, whose "wizard" says whether the
//   first-run guide is done; 404 for a uid that is no student;
// - GET "/zqsoap/getsecphone/<wem uid>" (also "/zqskiv/..."): 200 {"secphone": the masked number} when the pass
//   account has a bound security mobile, 204 when it has none, 404 for an unknown account.
class CampusService {
public:
    explicit CampusService(Directory& directory) : m_directory(directory) {}

    void addRoutes(ServiceRouter& router);

private:
    loopback_http::HttpResponse studentInfo(const loopback_http::HttpRequest& request);
    loopback_http::HttpResponse securityPhone(const loopback_http::HttpRequest& request, const QString& prefix);

    Directory& m_directory; // not owned, outlives this
};

} // namespace devserver::detail
