#include "devserver/core/detail/ForumBoxService.h"

#include "devserver/core/detail/ForumRequest.h"
#include "devserver/core/detail/ForumWire.h"
#include "devserver/core/detail/Replies.h"

#include <QJsonArray>

namespace devserver::detail {

using namespace forum;
using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

namespace {

QJsonObject boxPage(const QJsonArray& list, quint64 total)
{
    return forumCountedPage(QStringLiteral("list"), list, total);
}

} // namespace

void ForumBoxService::addRoutes(ForumRoutes& routes)
{
    const QString boxes = QStringLiteral("boxes");
    routes.add("GET", QStringLiteral("notify_counter"), boxes, [this](const HttpRequest&, Session& session) { return counter(session); });
    routes.addPrefix("GET", QStringLiteral("notify_comment"), boxes,
                     [this](const HttpRequest& request, Session& session) { return replies(request, session); });
    routes.addPrefix("GET", QStringLiteral("notify_praise"), boxes,
                     [this](const HttpRequest& request, Session& session) { return praises(request, session); });
    routes.addPrefix("GET", QStringLiteral("notify_at"), boxes,
                     [this](const HttpRequest& request, Session& session) { return mentions(request, session); });
}

std::vector<ForumBoxEntry> ForumBoxService::live(const std::vector<ForumBoxEntry>& entries)
{
    std::vector<ForumBoxEntry> found;
    for (auto it = entries.crbegin(); it != entries.crend(); ++it)
        if (m_model.find(it->item))
            found.push_back(*it);
    return found;
}

HttpResponse ForumBoxService::counter(const Session& session)
{
    const ForumBoxes& box = m_model.boxes(session.uid);
    return jsonReply(QJsonObject{{QStringLiteral("mention"), qint64(box.unreadMentions)},
                                 {QStringLiteral("praise"), qint64(box.unreadPraises)},
                                 {QStringLiteral("reply"), qint64(box.unreadReplies)},
                                 {QStringLiteral("latest_u"), box.latest}});
}

HttpResponse ForumBoxService::pagedBox(const HttpRequest& request, const Session& session, const QString& route,
                                       std::vector<ForumBoxEntry> ForumBoxes::*entries, quint64 ForumBoxes::*unread,
                                       const std::function<QJsonObject(const ForumBoxEntry&, const ForumWire&)>& record)
{
    ForumPath path(request, ForumRoutes::prefix(route));
    const quint64 page = path.page();
    const quint64 size = path.size();
    if (!path.ok())
        return path.refusal();
    ForumBoxes& box = m_model.boxes(session.uid);
    if (page == 1)
        box.*unread = 0;
    const auto all = live(box.*entries);
    const ForumWire wire(m_model, session.uid);
    return jsonReply(
        boxPage(forumPageJson(all, page, size, [&](const ForumBoxEntry& entry) { return record(entry, wire); }), all.size()));
}

HttpResponse ForumBoxService::replies(const HttpRequest& request, const Session& session)
{
    return pagedBox(request, session, QStringLiteral("notify_comment"), &ForumBoxes::replies, &ForumBoxes::unreadReplies,
                    [this](const ForumBoxEntry& entry, const ForumWire& wire) {
                        const ForumItem* item = m_model.find(entry.item);
                        QJsonObject record{{QStringLiteral("user_info"), wire.user(entry.from)}};
                        const ForumItem* answered = m_model.find(item->regionId);
                        if (item->kind == kFloor) {
                            record.insert(QStringLiteral("post_info"), wire.post(*item));
                        } else {
                            record.insert(QStringLiteral("reply_info"), wire.comment(*item));
                            if (item->toCommentId)
                                answered = m_model.find(item->toCommentId);
                        }
                        if (answered)
                            record.insert(QStringLiteral("to_post_info"),
                                          answered->kind == kComment ? wire.comment(*answered) : wire.record(*answered));
                        return record;
                    });
}

HttpResponse ForumBoxService::praises(const HttpRequest& request, const Session& session)
{
    ForumPath path(request, ForumRoutes::prefix(QStringLiteral("notify_praise")));
    const auto maxTs = path.optionalNumber(QStringLiteral("max_ts"));
    const quint64 size = path.size();
    if (!path.ok())
        return path.refusal();
    ForumBoxes& box = m_model.boxes(session.uid);
    if (!maxTs)
        box.unreadPraises = 0;
    const auto all = live(box.praises);
    const ForumWire wire(m_model, session.uid);
    QJsonArray list;
    qint64 newest = 0;
    qint64 oldest = 0;
    for (const ForumBoxEntry& entry : all) {
        if (maxTs && quint64(entry.time) >= *maxTs)
            continue;
        if (quint64(list.size()) >= size)
            break;
        const ForumItem* item = m_model.find(entry.item);
        QJsonObject record{{QStringLiteral("user_info"), wire.user(entry.from)},
                           {QStringLiteral("from_string"), QString()},
                           {QStringLiteral("post_time"), entry.time}};
        if (item->kind == kComment) {
            record.insert(QStringLiteral("reply_info"), wire.comment(*item));
            if (const ForumItem* answered = m_model.find(item->regionId))
                record.insert(QStringLiteral("post_info"), wire.record(*answered));
        } else {
            record.insert(QStringLiteral("post_info"), wire.record(*item));
        }
        list.append(record);
        newest = newest == 0 ? entry.time : std::max(newest, entry.time);
        oldest = oldest == 0 ? entry.time : std::min(oldest, entry.time);
    }
    QJsonObject reply = boxPage(list, all.size());
    reply.insert(QStringLiteral("max_ts"), newest);
    reply.insert(QStringLiteral("min_ts"), oldest);
    return jsonReply(reply);
}

HttpResponse ForumBoxService::mentions(const HttpRequest& request, const Session& session)
{
    return pagedBox(request, session, QStringLiteral("notify_at"), &ForumBoxes::mentions, &ForumBoxes::unreadMentions,
                    [this](const ForumBoxEntry& entry, const ForumWire& wire) {
                        const ForumItem* item = m_model.find(entry.item);
                        const ForumItem* root = m_model.rootOf(*item);
                        QJsonObject record{
                            {QStringLiteral("type"), item->kind == kComment ? QStringLiteral("r") : QStringLiteral("t")},
                            {QStringLiteral("post_id"), qint64(root ? root->id : item->id)},
                            {QStringLiteral("user_info"), wire.user(entry.from)}};
                        if (item->kind == kComment) {
                            record.insert(QStringLiteral("reply_info"), wire.comment(*item));
                            if (const ForumItem* answered = m_model.find(item->regionId))
                                record.insert(QStringLiteral("post_info"), wire.record(*answered));
                        } else {
                            record.insert(QStringLiteral("post_info"), wire.post(*item));
                        }
                        if (root && root->kind == kPost)
                            record.insert(QStringLiteral("scope"), wire.scope(root->regionType, root->regionId));
                        return record;
                    });
}

} // namespace devserver::detail
