#pragma once

#include "devserver/core/detail/Organisation.h"
#include "devserver/core/detail/ServiceRouter.h"

#include <variant>

namespace devserver::detail {

// The older organisation requests of the office platform's "main" host, all GET with a
// session: the unit and its sub-units ("/user/unitlist", "/unit/info" with at most 10 ids),
// departments ("/unit/depts") and their members ("/unit/deptusers", pages by "pos"), what
// changed or went since an update time ("/unit/deptupdate", "/unit/deptdel",
// "/unit/deptuserupdate", "/unit/deptuserdel"; 415 before the change log's horizon), and the
// classes with their students, guardians and teachers ("/unit/classes",
// "/unit/classmembers" and "/unit/guardian" paged by "start", "/class/classcourse").
//
// A session reads its own unit and the units nested under it (which hold no people); any
// other unit is 403. Paged lists carry "total". Bad parameters answer 400 {"msg"}.
class OldOrgService {
public:
    static constexpr int kMostUnitIds = 10;
    static constexpr int kMostPerPage = 200;

    explicit OldOrgService(Organisation& organisation) : m_organisation(organisation) {}

    void addRoutes(ServiceRouter& router);

private:
    using Request = loopback_http::HttpRequest;
    using Response = loopback_http::HttpResponse;

    Response unitList(const Request& request);
    Response unitInfo(const Request& request);
    Response departments(const Request& request);
    Response departmentUpdates(const Request& request, bool removals);
    Response members(const Request& request);
    Response memberUpdates(const Request& request, bool removals);
    Response classes(const Request& request);
    Response classMembers(const Request& request, bool guardians);
    Response courses(const Request& request);

    // 403 for a unit the session may not read; nothing when it may.
    std::optional<Response> refuseForeign(quint64 unitId) const;
    // The update list's common parameters: the unit ("subid", else the session's) and the
    // update time; a refusal (400, 403 or 415) when they do not hold.
    struct UpdateQuery {
        qint64 since = 0;
        quint64 position = 0;
        int size = 0;
        bool ownUnit = true;
    };
    std::variant<UpdateQuery, Response> updateQuery(const Request& request) const;

    // Which optional person fields a list carries ("isgender", "istel", "ismob", "isemail").
    struct PersonFields {
        bool gender = true;
        bool telephone = true;
        bool mobile = true;
        bool email = true;
    };

    QJsonObject departmentJson(const Organisation::DepartmentState& state, const QHash<quint32, int>& counts) const;
    static QJsonObject memberJson(const Organisation::StaffState& staff, const PersonFields& fields);
    static QJsonObject mateJson(const Organisation::StudentState& student, const PersonFields& fields);

    Organisation& m_organisation; // not owned, outlives this
};

} // namespace devserver::detail
