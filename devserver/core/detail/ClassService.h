#pragma once

#include "devserver/core/detail/Organisation.h"
#include "devserver/core/detail/ServiceRouter.h"

#include <QHash>

namespace devserver::detail {

// The class service of the platform's "portal" host, all GET with a session, always about the
// session's unit:
//
// - "/api/class/snapshotver?skeleton=0|1": {orgver, classver, userver} and with skeleton=1
//   the grades (entry years) with their classes and every student's uid;
// - "/api/class/infos?classid=" (grades and classes), "/api/class/studentlist?uid=" (at most
//   500 uids): records by id;
// - "/api/class/sync?startorgver=", "/api/class/syncclass?startclassver=",
//   "/api/class/syncstudent?startver=" (with "size", at most 100): JSON lists of change
//   records, class records and student records after a version, oldest first;
// - "/api/student/recommended?page=&size=": {data: students of the session's grade, its own
//   class first, each with "rfid" (the uid) and "flag" (1 from the same home town, else 2)},
//   pages from 1; 403 {"msg"} for a session that is no student;
// - "/api/student/papers?uid=&size=fN": the student's passport photo, a PNG N pixels square,
//   drawn like the avatars.
//
// Unknown ids are left out of the lists. Bad parameters answer 400 {"msg"}.
class ClassService {
public:
    static constexpr int kMostStudentIds = 500;
    static constexpr int kMostClassIds = 2000;
    static constexpr int kMostPerFeedPage = 100;
    static constexpr int kRecommendedPerPage = 20;
    static constexpr int kLargestPhoto = 1024;

    explicit ClassService(Organisation& organisation) : m_organisation(organisation) {}

    void addRoutes(ServiceRouter& router);

private:
    using Request = loopback_http::HttpRequest;
    using Response = loopback_http::HttpResponse;

    Response snapshot(const Request& request) const;
    Response classInfos(const Request& request) const;
    Response studentList(const Request& request) const;
    Response classFeed(const Request& request) const;
    Response classInfoFeed(const Request& request) const;
    Response studentFeed(const Request& request) const;
    Response recommended(const Request& request, const Session& session) const;
    Response passportPhoto(const Request& request);

    QJsonObject classJson(const Organisation::ClassState& state) const;
    QJsonObject gradeJson(int grade) const;
    static QJsonObject studentJson(const Organisation::StudentState& student);

    Organisation& m_organisation; // not owned, outlives this
    QHash<QString, QByteArray> m_photos; // drawn so far, by uid and size
};

} // namespace devserver::detail
