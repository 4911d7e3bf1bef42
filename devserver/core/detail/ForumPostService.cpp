#include "devserver/core/detail/ForumPostService.h"

#include "devserver/core/detail/ForumRequest.h"
#include "devserver/core/detail/ForumWire.h"
#include "devserver/core/detail/JsonReader.h"
#include "devserver/core/detail/Replies.h"

#include <QJsonArray>

#include <algorithm>

namespace devserver::detail {

using namespace forum;
using loopback_http::HttpRequest;
using loopback_http::HttpResponse;

namespace {

const QStringList kPostCategories{QStringLiteral("text"),     QStringLiteral("audio"), QStringLiteral("music"),
                              QStringLiteral("video"),    QStringLiteral("schedule"), QStringLiteral("film"),
                              QStringLiteral("photo")};
const QStringList kPostFileTypes{QStringLiteral("image"), QStringLiteral("audio"), QStringLiteral("video")};
// The most answers embedded per record.

// Reads the members of a publish body: texts and numbers may be null (the client's way of
// saying "none"), anything else of the wrong type is a problem.
class PublishBodyReader {
public:
    explicit PublishBodyReader(const QJsonObject& body) : m_body(body) {}

    QString text(const QString& key)
    {
        const QJsonValue value = m_body.value(key);
        if (value.isString())
            return value.toString();
        if (!value.isNull() && !value.isUndefined())
            fail(key);
        return {};
    }
    std::optional<quint64> number(const QString& key)
    {
        const QJsonValue value = m_body.value(key);
        if (value.isNull() || value.isUndefined())
            return std::nullopt;
        const auto number = value.isDouble() ? JsonReader::toUnsigned(value) : std::nullopt;
        if (!number)
            fail(key);
        return number;
    }
    double real(const QString& key)
    {
        const QJsonValue value = m_body.value(key);
        if (value.isDouble())
            return value.toDouble();
        if (!value.isNull() && !value.isUndefined())
            fail(key);
        return 0;
    }
    QJsonArray array(const QString& key)
    {
        const QJsonValue value = m_body.value(key);
        if (value.isArray())
            return value.toArray();
        if (!value.isNull() && !value.isUndefined())
            fail(key);
        return {};
    }
    void fail(const QString& key)
    {
        if (m_problem.isEmpty())
            m_problem = QStringLiteral("%1 的类型不正确").arg(key);
    }
    bool ok() const { return m_problem.isEmpty(); }
    HttpResponse refusal() const { return errorReply(400, m_problem); }

private:
    QJsonObject m_body;
    QString m_problem;
};

std::optional<ForumFile> readPublishedFile(const QJsonValue& value)
{
    if (!value.isObject())
        return std::nullopt;
    PublishBodyReader reader(value.toObject());
    ForumFile file;
    file.fid = reader.number(QStringLiteral("fid")).value_or(0);
    const QString type = reader.text(QStringLiteral("type"));
    file.type = type.isEmpty() ? QStringLiteral("image") : type;
    file.group = reader.text(QStringLiteral("group"));
    file.name = reader.text(QStringLiteral("name"));
    file.source = reader.text(QStringLiteral("source"));
    file.desc = reader.text(QStringLiteral("desc"));
    file.size = reader.number(QStringLiteral("size")).value_or(0);
    file.ext = reader.text(QStringLiteral("ext"));
    file.createTime = qint64(reader.number(QStringLiteral("create_time")).value_or(0));
    file.length = reader.number(QStringLiteral("length")).value_or(0);
    file.width = reader.number(QStringLiteral("width")).value_or(0);
    file.height = reader.number(QStringLiteral("height")).value_or(0);
    file.grid = reader.number(QStringLiteral("grid")).value_or(1);
    if (!reader.ok() || !kPostFileTypes.contains(file.type))
        return std::nullopt;
    return file;
}

HttpResponse forumGoneReply(int kind)
{
    return isNewsKind(kind) ? forumBusinessError(forum_code::kNewsGone, QStringLiteral("新闻不存在"))
                            : forumBusinessError(forum_code::kPostGone, QStringLiteral("原帖不存在"));
}

// Items older than `maxTs` (all when absent), then a page of `size`.
std::vector<const ForumItem*> itemsOlderThan(const std::vector<const ForumItem*>& all, std::optional<quint64> maxTs,
                                        quint64 size)
{
    std::vector<const ForumItem*> page;
    for (const ForumItem* item : all) {
        if (maxTs && quint64(item->time) >= *maxTs)
            continue;
        if (quint64(page.size()) >= size)
            break;
        page.push_back(item);
    }
    return page;
}

} // namespace

void ForumPostService::addRoutes(ForumRoutes& routes)
{
    routes.add("POST", QStringLiteral("posts_post"), QStringLiteral("posts"),
               [this](const HttpRequest& request, Session& session) { return publishRoute(request, session); });
    routes.addPrefix("DELETE", QStringLiteral("posts_delete"), QStringLiteral("posts"),
                     [this](const HttpRequest& request, Session& session) { return deleteRoute(request, session); });
    routes.addPrefix("GET", QStringLiteral("posts_detail"), QStringLiteral("posts"),
                     [this](const HttpRequest& request, Session& session) { return detailRoute(request, session); });
    routes.addPrefix("GET", QStringLiteral("posts_list"), QStringLiteral("lists"),
                     [this](const HttpRequest& request, Session& session) { return listRoute(request, session); });
}

std::variant<ForumItem*, HttpResponse> ForumPostService::publish(quint64 uid, const QJsonObject& body)
{
    PublishBodyReader reader(body);
    const auto postType = reader.number(QStringLiteral("post_type"));
    const auto regionType = reader.number(QStringLiteral("region_type"));
    const auto regionId = reader.number(QStringLiteral("region_id"));
    ForumItem item;
    item.author = uid;
    item.atUids = reader.text(QStringLiteral("at_uids"));
    item.location = reader.text(QStringLiteral("location"));
    item.from = reader.text(QStringLiteral("from_string"));
    const bool comment = postType == quint64(kComment);
    if (comment) {
        item.article = reader.text(QStringLiteral("content"));
        item.birthplace = reader.text(QStringLiteral("birthplace"));
        item.toCommentId = reader.number(QStringLiteral("to_rid")).value_or(0);
    } else {
        item.article = reader.text(QStringLiteral("article"));
        item.title = reader.text(QStringLiteral("title"));
        item.city = reader.text(QStringLiteral("city"));
        item.latitude = reader.real(QStringLiteral("latitude"));
        item.longitude = reader.real(QStringLiteral("longitude"));
        const QString category = reader.text(QStringLiteral("category"));
        item.category = category.isEmpty() ? QStringLiteral("text") : category;
        if (!kPostCategories.contains(item.category))
            reader.fail(QStringLiteral("category"));
        for (const QJsonValue& value : reader.array(QStringLiteral("file"))) {
            const auto file = readPublishedFile(value);
            if (!file) {
                reader.fail(QStringLiteral("file"));
                break;
            }
            item.files.push_back(*file);
        }
    }
    if (!reader.ok())
        return reader.refusal();
    if (!postType || !regionType || !regionId)
        return errorReply(400, QStringLiteral("post_type、region_type 和 region_id 都不能为空"));
    item.kind = int(*postType);
    item.regionType = int(*regionType);
    item.regionId = *regionId;

    const bool valid = (item.kind == kPost && (item.regionType == kTeam || item.regionType == kCommunity))
                    || (item.kind == kFloor && item.regionType == kFloors)
                    || (item.kind == kComment && (item.regionType == kFloorComments || item.regionType == kNewsComments));
    if (!valid)
        return errorReply(400, QStringLiteral("post_type %1 不能发在 region_type %2").arg(item.kind).arg(item.regionType));
    if (item.article.trimmed().isEmpty() && item.files.empty())
        return forumBusinessError(forum_code::kEmptyContent, QStringLiteral("内容不能为空"));

    ForumItem* answered = nullptr;
    if (item.regionType == kTeam) {
        const ForumTeam* team = m_model.team(item.regionId);
        if (!team || team->status != kApproved)
            return forumBusinessError(forum_code::kScopeGone, QStringLiteral("群组不存在或尚未通过审核"));
    } else if (item.regionType == kCommunity) {
        if (!m_model.community(item.regionId))
            return forumBusinessError(forum_code::kScopeGone, QStringLiteral("社区不存在"));
    } else if (item.regionType == kFloors) {
        answered = m_model.findKind(item.regionId, kPost);
        if (!answered)
            return forumGoneReply(kPost);
    } else if (item.regionType == kFloorComments) {
        answered = m_model.findKind(item.regionId, kFloor);
        if (!answered)
            return forumGoneReply(kFloor);
    } else {
        answered = m_model.find(item.regionId);
        if (!answered || !isNewsKind(answered->kind))
            return forumGoneReply(kNews);
    }
    if (item.toCommentId != 0) {
        const ForumItem* toComment = m_model.findKind(item.toCommentId, kComment);
        if (!toComment || toComment->regionId != item.regionId || toComment->regionType != item.regionType)
            return forumGoneReply(kComment);
    }

    item.time = m_model.nextTime();
    if (item.kind == kFloor)
        item.floorNumber = ++answered->floorsMade;
    ForumItem& added = m_model.add(std::move(item));
    if (answered)
        m_model.touch(*answered, added.time);
    notify(added);
    return &added;
}

void ForumPostService::notify(const ForumItem& item)
{
    const ForumBoxEntry entry{item.time, item.id, item.author};
    if (item.kind == kFloor) {
        if (const ForumItem* post = m_model.find(item.regionId))
            m_model.addReply(post->author, entry);
    } else if (item.kind == kComment) {
        const ForumItem* to = item.toCommentId ? m_model.find(item.toCommentId) : nullptr;
        if (!to && item.regionType == kFloorComments)
            to = m_model.find(item.regionId);
        if (to)
            m_model.addReply(to->author, entry);
    }
    for (quint64 uid : m_model.mentioned(item.atUids))
        m_model.addMention(uid, entry);
}

std::variant<QJsonObject, HttpResponse> ForumPostService::remove(quint64 uid, int kind, quint64 id, bool asOwner)
{
    ForumItem* item = m_model.findKind(id, kind);
    if (!item)
        return forumGoneReply(kind);
    if (!asOwner && !m_model.mayRemove(*item, uid))
        return forumBusinessError(forum_code::kNotAllowed, QStringLiteral("没有删除的权限"));
    const QJsonObject record = ForumWire(m_model, uid).record(*item);
    m_model.remove(id);
    return record;
}

HttpResponse ForumPostService::publishRoute(const HttpRequest& request, const Session& session)
{
    const auto body = jsonObjectBody(request);
    if (!body)
        return notAnObjectReply();
    auto published = publish(session.uid, *body);
    if (auto* refusal = std::get_if<HttpResponse>(&published))
        return *refusal;
    return jsonReply(ForumWire(m_model, session.uid).record(*std::get<ForumItem*>(published)));
}

HttpResponse ForumPostService::deleteRoute(const HttpRequest& request, const Session& session)
{
    ForumPath path(request, ForumRoutes::prefix(QStringLiteral("posts_delete")));
    const int kind = int(path.oneOf(QStringLiteral("post_type"), {kPost, kFloor, kComment}));
    const quint64 id = path.number(QStringLiteral("post_id"));
    if (!path.ok())
        return path.refusal();
    auto removed = remove(session.uid, kind, id);
    if (auto* refusal = std::get_if<HttpResponse>(&removed))
        return *refusal;
    return jsonReply(std::get<QJsonObject>(removed));
}

HttpResponse ForumPostService::detailRoute(const HttpRequest& request, const Session& session)
{
    ForumPath path(request, ForumRoutes::prefix(QStringLiteral("posts_detail")));
    const int kind = int(path.oneOf(QStringLiteral("post_type"), {kPost, kFloor, kNews, kTopicItem, kGallery}));
    const quint64 id = path.number(QStringLiteral("post_id"));
    if (!path.ok())
        return path.refusal();
    ForumItem* item = m_model.findKind(id, kind);
    if (!item)
        return forumGoneReply(kind);
    ++item->glances;
    return jsonReply(ForumWire(m_model, session.uid).record(*item));
}

HttpResponse ForumPostService::listRoute(const HttpRequest& request, const Session& session)
{
    ForumPath path(request, ForumRoutes::prefix(QStringLiteral("posts_list")));
    const int regionType = int(path.oneOf(QStringLiteral("region_type"), {kNewsHome, kTeam, kCommunity, kTopic, kFloors,
                                                                            kFloorComments, kNewsComments}));
    const quint64 regionId = regionType == kNewsHome ? 0 : path.number(QStringLiteral("region_id"));
    quint64 answers = 0;
    std::optional<quint64> maxTs;
    std::optional<quint64> page;
    switch (regionType) {
    case kTeam:
    case kCommunity:
        path.oneOf(QStringLiteral("post_type"), {kPost});
        answers = std::min(path.number(QStringLiteral("replys")), ForumRoutes::kMostEmbedded);
        maxTs = path.optionalNumber(QStringLiteral("max_ts"));
        break;
    case kFloors:
        path.oneOf(QStringLiteral("post_type"), {kFloor});
        answers = std::min(path.number(QStringLiteral("replys")), ForumRoutes::kMostEmbedded);
        page = path.page();
        break;
    case kFloorComments:
    case kNewsComments:
        path.oneOf(QStringLiteral("post_type"), {kComment});
        if (path.has(QStringLiteral("page")) && path.has(QStringLiteral("max_ts")))
            path.fail(QStringLiteral("page 和 max_ts 只能有一个"));
        if (path.has(QStringLiteral("page")))
            page = path.page();
        maxTs = path.optionalNumber(QStringLiteral("max_ts"));
        break;
    default: // the news home and a topic
        maxTs = path.optionalNumber(QStringLiteral("max_ts"));
        break;
    }
    const quint64 size = path.size();
    if (!path.ok())
        return path.refusal();

    switch (regionType) {
    case kTeam: {
        const ForumTeam* team = m_model.team(regionId);
        if (!team || team->status != kApproved)
            return forumBusinessError(forum_code::kScopeGone, QStringLiteral("群组不存在或尚未通过审核"));
        break;
    }
    case kCommunity:
        if (!m_model.community(regionId))
            return forumBusinessError(forum_code::kScopeGone, QStringLiteral("社区不存在"));
        break;
    case kFloors:
        if (!m_model.findKind(regionId, kPost))
            return forumGoneReply(kPost);
        break;
    case kFloorComments:
        if (!m_model.findKind(regionId, kFloor))
            return forumGoneReply(kFloor);
        break;
    case kNewsComments: {
        const ForumItem* news = m_model.find(regionId);
        if (!news || !isNewsKind(news->kind))
            return forumGoneReply(kNews);
        break;
    }
    case kTopic:
        if (!m_model.findKind(regionId, kTopicItem))
            return forumGoneReply(kNews);
        break;
    default:
        break;
    }
    auto all = m_model.region(regionType, regionId);
    // A post's floors and a floor's comments read by page run oldest first, as the client pages
    // them by count and puts what it publishes at the end.
    if (page && (regionType == kFloors || regionType == kFloorComments))
        std::reverse(all.begin(), all.end());
    const auto chosen = page ? pageOf(all, *page, size) : itemsOlderThan(all, maxTs, size);
    return jsonReply(ForumWire(m_model, session.uid).timePage(chosen, all.size(), answers));
}

} // namespace devserver::detail
