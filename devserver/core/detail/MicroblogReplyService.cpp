#include "devserver/core/detail/MicroblogReplyService.h"

#include "devserver/core/detail/MicroblogRequest.h"
#include "devserver/core/detail/Replies.h"

namespace devserver::detail {

namespace {

using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

const QString kCommentsPrefix = QStringLiteral("/reply_api/replylist/");
const QString kCommentPrefix = QStringLiteral("/reply_api/reply/");
const QString kReplyPrefix = QStringLiteral("/reply_api/comment/");
const QString kPraisePrefix = QStringLiteral("/praise_api/praise/");
const QString kPraisersPrefix = QStringLiteral("/praise_api/praisors/");

} // namespace

void MicroblogReplyService::addRoutes(MicroblogRoutes& routes)
{
    routes.addPrefix("GET", kCommentsPrefix, [this](const HttpRequest& request, Session& session) { return comments(request, session); });
    routes.addPrefix("POST", kCommentPrefix, [this](const HttpRequest& request, Session& session) { return comment(request, session, false); });
    routes.addPrefix("POST", kReplyPrefix, [this](const HttpRequest& request, Session& session) { return comment(request, session, true); });
    routes.addPrefix("DELETE", kCommentPrefix, [this](const HttpRequest& request, Session& session) { return remove(request, session); });
    routes.addPrefix("POST", kPraisePrefix, [this](const HttpRequest& request, Session& session) { return praise(request, session, true); });
    routes.addPrefix("DELETE", kPraisePrefix, [this](const HttpRequest& request, Session& session) { return praise(request, session, false); });
    routes.addPrefix("GET", kPraisersPrefix, [this](const HttpRequest& request, Session&) { return praisers(request); });
}

HttpResponse MicroblogReplyService::comments(const HttpRequest& request, const Session& session)
{
    const auto asked = MicroblogTopicPage::read(request, kCommentsPrefix, m_model);
    if (const auto* refusal = std::get_if<HttpResponse>(&asked))
        return *refusal;
    const auto& [tid, paging] = std::get<MicroblogTopicPage>(asked);
    const auto all = m_model.commentsOf(tid);
    const QJsonArray page = newestPage(all, paging, [](const MicroblogComment* comment) { return comment->rid; },
                                       [&](const MicroblogComment* comment) {
                                           return MicroblogWire::entry(comment->rid, QStringLiteral("reply"), m_wire.comment(*comment, session.uid));
                                       });
    return jsonReply(QJsonObject{{QStringLiteral("replylist"), page}, {QStringLiteral("total"), qint64(all.size())}});
}

HttpResponse MicroblogReplyService::comment(const HttpRequest& request, const Session& session, bool toComment)
{
    ForumPath path(request, toComment ? kReplyPrefix : kCommentPrefix);
    const quint64 tid = path.number(QStringLiteral("tid"));
    const quint64 rid = toComment ? path.number(QStringLiteral("rid")) : 0;
    if (!path.ok())
        return path.refusal();
    MicroblogBody body(request);
    const QString content = body.userText(QStringLiteral("content"));
    const bool alsoForward = body.flag(QStringLiteral("relay"));
    body.flag(QStringLiteral("reflag"));
    body.flag(QStringLiteral("without_mention"));
    if (!body.ok())
        return body.refusal();
    const auto made = m_model.comment(session.uid, tid, rid, content, alsoForward, microblogNow());
    if (!made)
        return errorReply(made.failure.status, made.failure.message);
    return jsonReply(m_wire.comment(*m_model.comment(*made.value), session.uid));
}

HttpResponse MicroblogReplyService::remove(const HttpRequest& request, const Session& session)
{
    ForumPath path(request, kCommentPrefix);
    const quint64 tid = path.number(QStringLiteral("tid"));
    const quint64 rid = path.number(QStringLiteral("rid"));
    if (!path.ok())
        return path.refusal();
    if (const auto failure = m_model.deleteComment(session.uid, tid, rid))
        return errorReply(failure->status, failure->message);
    return jsonReply(QJsonObject{{QStringLiteral("msg"), QStringLiteral("删除成功")}});
}

HttpResponse MicroblogReplyService::praise(const HttpRequest& request, const Session& session, bool add)
{
    ForumPath path(request, kPraisePrefix);
    const quint64 tid = path.number(QStringLiteral("tid"));
    if (!path.ok())
        return path.refusal();
    const auto failure = add ? m_model.praise(session.uid, tid, microblogNow()) : m_model.withdrawPraise(session.uid, tid);
    if (failure)
        return errorReply(failure->status, failure->message);
    return jsonReply(QJsonObject{{QStringLiteral("msg"), add ? QStringLiteral("已赞") : QStringLiteral("已取消赞")}});
}

HttpResponse MicroblogReplyService::praisers(const HttpRequest& request)
{
    const auto asked = MicroblogTopicPage::read(request, kPraisersPrefix, m_model);
    if (const auto* refusal = std::get_if<HttpResponse>(&asked))
        return *refusal;
    const auto& [tid, paging] = std::get<MicroblogTopicPage>(asked);
    const auto& all = m_model.praisesOf(tid);
    const QJsonArray page = newestPage(all, paging, [](const MicroblogPraise& praise) { return praise.id; },
                                       [&](const MicroblogPraise& praise) {
                                           return MicroblogWire::entry(praise.id, QStringLiteral("user"), m_wire.user(praise.uid));
                                       });
    return jsonReply(QJsonObject{{QStringLiteral("praisors"), page}, {QStringLiteral("total"), qint64(all.size())}});
}

} // namespace devserver::detail
