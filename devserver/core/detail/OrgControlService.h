#pragma once

#include "devserver/core/detail/Organisation.h"
#include "devserver/core/detail/ServiceRouter.h"

namespace devserver::detail {

// The test control of the directory services: POST "/control/org" with {"change": name, ...}
// applies one named change to the organisation (devserver/README.md lists the names and their
// members), forgets the change history, moves a version without a change, or puts a
// department under its own descendant. Answers 200 with the versions after it,
// {"org": {orgver, unitver, deptver, userver}, "class": {orgver, classver, userver},
// "time": the change log's newest update time}; 400 {"msg"} for a change that does not apply.
class OrgControlService {
public:
    explicit OrgControlService(Organisation& organisation) : m_organisation(organisation) {}

    void addRoutes(ServiceRouter& router);

private:
    loopback_http::HttpResponse change(const loopback_http::HttpRequest& request);
    QString apply(const QString& name, const QJsonObject& body);
    QString moveVersion(const QString& service, const QString& version);
    QJsonObject versions();

    Organisation& m_organisation; // not owned, outlives this
};

} // namespace devserver::detail
