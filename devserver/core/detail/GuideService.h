#pragma once

#include "devserver/core/detail/Directory.h"
#include "devserver/core/detail/RelationModel.h"
#include "devserver/core/detail/ServiceRouter.h"

#include <QUrl>

namespace devserver::detail {

// The first-run guide's requests, each with the "Cookie" session:
//
// - POST /api/guide/getpic {"type", "unit_id"}: {"url", "time"}, the guide's picture (GET
//   /api/guide/picture?type=, a drawn PNG);
// - POST /api/guide/setinfo {"areacode" (number), "highschoolcode", "top", "showcount"}, each
//   optional: stores the codes given on the asker's student identity and answers up to "top"
//   (20 when absent) people of the asker's high school (relationship 2), then of the region
//   (1), never the asker: {"data": [{"relationship", "name", "uid"}], "info": {"areacode",
//   "highschoolcode", "classmatenum", "townsmennum"}};
// - GET /api/student/search?gender&nativecode&grade&college&highschool&size&page: students
//   meeting every condition given, pages from 1: {"data": [{"uid", "name", "gender",
//   "nativecode", "grade", "classname", "isfollow"}], "total"};
// - POST /friend/friendapply {"fid": [ids], "flag": "auto"}: files the ids into the asker's
//   friend group 0 at once (404 an unknown uid);
// - POST /ajax/score/initwizard: {"code": 200, "msg"}; the guide is done.
//
// Not thread-safe: it lives on the backend's state queue.
class GuideService {
public:
    static constexpr qint64 kPictureTime = 1756684800; // 2025-09-01, when the picture last changed

    GuideService(Directory& directory, const RelationModel& relations) : m_directory(directory), m_relations(relations) {}

    void addRoutes(ServiceRouter& router);
    void setBaseUrl(const QUrl& baseUrl) { m_baseUrl = baseUrl; }

private:
    loopback_http::HttpResponse picture(const loopback_http::HttpRequest& request);
    loopback_http::HttpResponse pictureFile(const loopback_http::HttpRequest& request);
    loopback_http::HttpResponse setInfo(const loopback_http::HttpRequest& request, Session& session);
    loopback_http::HttpResponse search(const loopback_http::HttpRequest& request, Session& session);
    loopback_http::HttpResponse initWizard(const loopback_http::HttpRequest& request, Session& session);

    Directory& m_directory;   // not owned, outlives this
    const RelationModel& m_relations; // not owned
    QUrl m_baseUrl;
};

} // namespace devserver::detail
