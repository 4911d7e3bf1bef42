#pragma once

#include "devserver/core/detail/Organisation.h"
#include "devserver/core/detail/ServiceRouter.h"

namespace devserver::detail {

// The version-based organisation service of the platform's "portal" host, all GET with a
// session, always about the session's unit:
//
// - "/api/org/unit": the unit's record;
// - "/api/org/snapshotver?skeleton=0|1": {orgver, unitver, deptver, userver} and with
//   skeleton=1 the department tree with the uids placed in each department;
// - "/api/org/deptinfos?deptids=&columns=", "/api/org/stafflist?uid=&columns=" (at most 500
//   uids): department and staff records by id;
// - "/api/org/sync?startorgver=", "/api/org/syncdept?startdeptver=", "/api/org/syncuser?
//   startuserver=" (with "size", at most 100): JSON lists of the change records, department
//   records and staff records after a version, oldest first; a client continues from the
//   last record's version and stops at a short page.
//
// Unknown ids are left out of the answers. Bad parameters answer 400 {"msg"}.
class PortalOrgService {
public:
    static constexpr int kMostStaffIds = 500;
    static constexpr int kMostDepartmentIds = 2000;
    static constexpr int kMostPerFeedPage = 100;

    explicit PortalOrgService(Organisation& organisation) : m_organisation(organisation) {}

    void addRoutes(ServiceRouter& router);

private:
    using Request = loopback_http::HttpRequest;
    using Response = loopback_http::HttpResponse;

    Response unit() const;
    Response snapshot(const Request& request) const;
    Response departmentInfos(const Request& request) const;
    Response staffList(const Request& request) const;
    Response orgFeed(const Request& request) const;
    Response departmentFeed(const Request& request) const;
    Response staffFeed(const Request& request) const;

    QJsonObject skeleton() const;
    static QJsonObject departmentJson(const Department& department, const QStringList& columns);
    static QJsonObject staffJson(const Organisation::StaffState& staff, const QStringList& columns);

    Organisation& m_organisation; // not owned, outlives this
};

} // namespace devserver::detail
