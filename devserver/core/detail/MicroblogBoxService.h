#pragma once

#include "devserver/core/detail/Directory.h"
#include "devserver/core/detail/MicroblogModel.h"
#include "devserver/core/detail/MicroblogRoutes.h"
#include "devserver/core/detail/MicroblogWire.h"

namespace devserver::detail {

// The microblog's message box and reports (identity: MicroblogRoutes):
//
// - GET user_api/unread: {"t_at", "cmt_at", "cmt", "t_praised"};
// - GET /topic_api/mentionme/page_size/N[/id_max/I] (topics mentioning the asker),
//   /reply_api/mentionme/... (comments mentioning him), /reply_api/replyme/... (comments on
//   his topics and comments), /praise_api/tome/... (praises of his topics: {"topics": [{"id",
//   "topic", "user", "praise_time"}]}); newest first, and reading a first page (no "id_max")
//   zeroes that count. What was deleted since it was told is left out;
// - POST report_api/report {"type": "topic", "reply" or "user", "id", "reason", "content"}:
//   kept; 404 for an object that does not exist.
class MicroblogBoxService {
public:
    struct Report {
        quint64 reporter = 0;
        QString type;
        quint64 id = 0;
        QString reason;
        QString content;
    };

    MicroblogBoxService(const Directory& directory, MicroblogModel& model, const MicroblogWire& wire)
        : m_directory(directory), m_model(model), m_wire(wire)
    {
    }

    void addRoutes(MicroblogRoutes& routes);
    const std::vector<Report>& reports() const { return m_reports; }

private:
    loopback_http::HttpResponse unread(const Session& session) const;
    loopback_http::HttpResponse list(const loopback_http::HttpRequest& request, const Session& session, const QString& prefix,
                                     MicroblogBox::Kind kind);
    // The entry of a box list; an empty object for one whose object is gone.
    QJsonObject entry(const MicroblogBox::Entry& entry, MicroblogBox::Kind kind, quint64 asker) const;
    loopback_http::HttpResponse report(const loopback_http::HttpRequest& request, const Session& session);

    const Directory& m_directory; // not owned, outlives this
    MicroblogModel& m_model;      // not owned
    const MicroblogWire& m_wire;  // not owned
    std::vector<Report> m_reports;
};

} // namespace devserver::detail
