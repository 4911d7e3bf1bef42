#include "devserver/core/detail/MicroblogBoxService.h"

#include "devserver/core/detail/MicroblogRequest.h"
#include "devserver/core/detail/Replies.h"

namespace devserver::detail {

namespace {

using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

const QString kTopicMentionsPrefix = QStringLiteral("/topic_api/mentionme/");
const QString kCommentMentionsPrefix = QStringLiteral("/reply_api/mentionme/");
const QString kBoxCommentsPrefix = QStringLiteral("/reply_api/replyme/");
const QString kPraisesPrefix = QStringLiteral("/praise_api/tome/");

} // namespace

void MicroblogBoxService::addRoutes(MicroblogRoutes& routes)
{
    routes.add("GET", QStringLiteral("/user_api/unread"), [this](const HttpRequest&, Session& session) { return unread(session); });
    const std::pair<QString, MicroblogBox::Kind> lists[] = {{kTopicMentionsPrefix, MicroblogBox::TopicMentions},
                                                            {kCommentMentionsPrefix, MicroblogBox::CommentMentions},
                                                            {kBoxCommentsPrefix, MicroblogBox::Comments},
                                                            {kPraisesPrefix, MicroblogBox::Praises}};
    for (const auto& [prefix, kind] : lists) {
        routes.addPrefix("GET", prefix, [this, prefix = prefix, kind = kind](const HttpRequest& request, Session& session) {
            return list(request, session, prefix, kind);
        });
    }
    routes.add("POST", QStringLiteral("/report_api/report"), [this](const HttpRequest& request, Session& session) { return report(request, session); });
}

HttpResponse MicroblogBoxService::unread(const Session& session) const
{
    const MicroblogBox& box = m_model.box(session.uid);
    return jsonReply(QJsonObject{{QStringLiteral("t_at"), box.unread[MicroblogBox::TopicMentions]},
                                 {QStringLiteral("cmt_at"), box.unread[MicroblogBox::CommentMentions]},
                                 {QStringLiteral("cmt"), box.unread[MicroblogBox::Comments]},
                                 {QStringLiteral("t_praised"), box.unread[MicroblogBox::Praises]}});
}

QJsonObject MicroblogBoxService::entry(const MicroblogBox::Entry& entry, MicroblogBox::Kind kind, quint64 asker) const
{
    switch (kind) {
    case MicroblogBox::TopicMentions:
        if (const MicroblogTopic* topic = m_model.topic(entry.target))
            return MicroblogWire::entry(entry.id, QStringLiteral("topic"), m_wire.topic(*topic, asker));
        break;
    case MicroblogBox::CommentMentions:
    case MicroblogBox::Comments:
        if (const MicroblogComment* comment = m_model.comment(entry.target))
            return MicroblogWire::entry(entry.id, QStringLiteral("reply"), m_wire.comment(*comment, asker));
        break;
    case MicroblogBox::Praises: {
        const MicroblogPraise* praise = m_model.praiseEntry(entry.target);
        const MicroblogTopic* topic = praise ? m_model.topic(praise->tid) : nullptr;
        if (topic) {
            QJsonObject json = MicroblogWire::entry(entry.id, QStringLiteral("topic"), m_wire.topic(*topic, asker));
            json.insert(QStringLiteral("user"), m_wire.user(praise->uid));
            json.insert(QStringLiteral("praise_time"), praise->time);
            return json;
        }
        break;
    }
    case MicroblogBox::KindCount:
        break;
    }
    return {};
}

HttpResponse MicroblogBoxService::list(const HttpRequest& request, const Session& session, const QString& prefix,
                                       MicroblogBox::Kind kind)
{
    ForumPath path(request, prefix);
    const MicroblogPaging paging = MicroblogPaging::read(path);
    if (!path.ok())
        return path.refusal();
    QJsonArray page;
    const std::vector<MicroblogBox::Entry>& entries = m_model.box(session.uid).entries[kind];
    for (auto it = entries.rbegin(); it != entries.rend() && quint64(page.size()) < paging.size; ++it) {
        if (!paging.takes(it->id))
            continue;
        const QJsonObject json = entry(*it, kind, session.uid);
        if (!json.isEmpty())
            page.append(json);
    }
    if (paging.firstPage())
        m_model.markRead(session.uid, kind);
    const bool replies = kind == MicroblogBox::CommentMentions || kind == MicroblogBox::Comments;
    return jsonReply(QJsonObject{{replies ? QStringLiteral("replylist") : QStringLiteral("topics"), page}});
}

HttpResponse MicroblogBoxService::report(const HttpRequest& request, const Session& session)
{
    MicroblogBody body(request);
    Report report{session.uid, body.optionalText(QStringLiteral("type")), body.id(QStringLiteral("id")),
                  body.userText(QStringLiteral("reason")), body.userText(QStringLiteral("content"))};
    if (!body.ok())
        return body.refusal();
    const bool exists = report.type == QLatin1String("topic") ? m_model.topic(report.id) != nullptr
                      : report.type == QLatin1String("reply") ? m_model.comment(report.id) != nullptr
                      : report.type == QLatin1String("user")  ? bool(m_directory.findUid(report.id))
                                                              : false;
    if (report.type != QLatin1String("topic") && report.type != QLatin1String("reply") && report.type != QLatin1String("user"))
        return errorReply(400, QStringLiteral("type 只能是 topic、reply 或 user"));
    if (!exists)
        return errorReply(404, QStringLiteral("举报的对象不存在"));
    m_reports.push_back(std::move(report));
    return jsonReply(QJsonObject{{QStringLiteral("msg"), QStringLiteral("举报成功")}});
}

} // namespace devserver::detail
