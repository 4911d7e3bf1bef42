#include "devserver/core/detail/ForumWire.h"

#include "devserver/core/detail/ForumRequest.h"

namespace devserver::detail {

using namespace forum;

namespace {

// Long texts go out as an excerpt in "content" with the whole in "article".
constexpr qsizetype kForumExcerptLength = 140;

QJsonValue wireNumber(quint64 value)
{
    return QJsonValue(qint64(value));
}

QString newsKindText(int kind)
{
    switch (kind) {
    case kNews:
        return QStringLiteral("news");
    case kTopicItem:
        return QStringLiteral("topic");
    case kGallery:
        return QStringLiteral("gallery");
    default:
        return {};
    }
}

} // namespace

QJsonObject ForumWire::user(quint64 uid) const
{
    const auto member = m_model.directory().findUid(uid);
    return QJsonObject{{QStringLiteral("uid"), wireNumber(uid)},
                       {QStringLiteral("sysavatar"), wireNumber(member ? member.person->sysAvatar : 0)},
                       {QStringLiteral("nickname"), member ? member.person->name : QString()}};
}

QJsonObject ForumWire::file(const ForumFile& file)
{
    return QJsonObject{{QStringLiteral("fid"), wireNumber(file.fid)},
                       {QStringLiteral("type"), file.type},
                       {QStringLiteral("group"), file.group},
                       {QStringLiteral("name"), file.name},
                       {QStringLiteral("source"), file.source},
                       {QStringLiteral("desc"), file.desc},
                       {QStringLiteral("size"), wireNumber(file.size)},
                       {QStringLiteral("ext"), file.ext},
                       {QStringLiteral("create_time"), file.createTime},
                       {QStringLiteral("length"), wireNumber(file.length)},
                       {QStringLiteral("width"), wireNumber(file.width)},
                       {QStringLiteral("height"), wireNumber(file.height)},
                       {QStringLiteral("grid"), wireNumber(file.grid)}};
}

int ForumWire::teamRole(const ForumTeam& team) const
{
    const auto role = team.roles.find(m_viewer);
    return role == team.roles.end() ? 0 : role->second;
}

QJsonObject ForumWire::scope(int regionType, quint64 regionId) const
{
    QJsonObject scope{{QStringLiteral("id"), wireNumber(regionId)}, {QStringLiteral("type"), regionType}};
    if (regionType == kTeam) {
        if (const ForumTeam* team = m_model.team(regionId)) {
            scope.insert(QStringLiteral("name"), team->name);
            scope.insert(QStringLiteral("avatar"), wireNumber(team->avatar));
            scope.insert(QStringLiteral("role"), teamRole(*team));
        }
    } else if (const ForumCommunity* community = m_model.community(regionId)) {
        scope.insert(QStringLiteral("name"), community->name);
        scope.insert(QStringLiteral("avatar"), 0);
        scope.insert(QStringLiteral("role"), m_model.scopeRole(kCommunity, regionId, m_viewer));
    }
    return scope;
}

QJsonObject ForumWire::post(const ForumItem& item, quint64 answers) const
{
    const ForumItem* root = item.kind == kFloor ? m_model.rootOf(item) : &item;
    QJsonArray files;
    for (const ForumFile& attached : item.files)
        files.append(file(attached));
    QJsonArray praisors;
    std::vector<std::pair<qint64, quint64>> praises;
    for (const auto& [uid, time] : item.praisers)
        praises.emplace_back(time, uid);
    std::sort(praises.rbegin(), praises.rend());
    for (size_t i = 0; i < praises.size() && i < 10; ++i)
        praisors.append(user(praises[i].second));
    const bool long_ = item.article.size() > kForumExcerptLength;
    QJsonObject post{
        {QStringLiteral("tid"), wireNumber(item.id)},
        {QStringLiteral("root_tid"), wireNumber(root ? root->id : item.id)},
        {QStringLiteral("unit_id"), wireNumber(m_model.directory().unit().id)},
        {QStringLiteral("content"), long_ ? item.article.left(kForumExcerptLength) : item.article},
        {QStringLiteral("article"), item.article},
        {QStringLiteral("title"), item.title},
        {QStringLiteral("category"), item.category},
        {QStringLiteral("more_content"), long_},
        {QStringLiteral("file_info"), files},
        {QStringLiteral("post_time"), item.time},
        {QStringLiteral("location"), item.location},
        {QStringLiteral("city"), item.city},
        {QStringLiteral("latitude"), item.latitude},
        {QStringLiteral("longitude"), item.longitude},
        {QStringLiteral("from_string"), item.from},
        {QStringLiteral("user_info"), user(item.author)},
        {QStringLiteral("at_uids"), item.atUids},
        {QStringLiteral("floor"), wireNumber(item.floorNumber)},
        {QStringLiteral("praises"), qint64(item.praisers.size())},
        {QStringLiteral("praised"), item.praisers.count(m_viewer) > 0},
        {QStringLiteral("replys"), wireNumber(m_model.liveAnswers(item))},
        {QStringLiteral("favorited"), item.favouriters.count(m_viewer) > 0},
        {QStringLiteral("heat"), item.heat},
        {QStringLiteral("glances"), wireNumber(item.glances)},
        {QStringLiteral("praisor"), praisors},
        {QStringLiteral("data"),
         QJsonObject{{QStringLiteral("star"), QJsonObject{{QStringLiteral("picked"), item.great},
                                                           {QStringLiteral("stamp"), 0},
                                                           {QStringLiteral("stamped"), false},
                                                           {QStringLiteral("tl_type"), QStringLiteral("forum")},
                                                           {QStringLiteral("label"), QJsonArray()},
                                                           {QStringLiteral("relate_id"), QString()}}}}},
    };
    if (root && root->kind == kPost)
        post.insert(QStringLiteral("scope"), scope(root->regionType, root->regionId));
    if (answers > 0) {
        QJsonArray embedded;
        const bool floors = item.kind == kPost;
        for (const ForumItem* answer : m_model.region(floors ? kFloors : kFloorComments, item.id)) {
            if (quint64(embedded.size()) >= answers)
                break;
            embedded.append(floors ? this->post(*answer, answers) : comment(*answer));
        }
        post.insert(floors ? QStringLiteral("post_info") : QStringLiteral("reply_info"), embedded);
    }
    return post;
}

QJsonObject ForumWire::comment(const ForumItem& item) const
{
    const ForumItem* answered = m_model.find(item.regionId);
    const ForumItem* toComment = item.toCommentId ? m_model.findKind(item.toCommentId, kComment) : nullptr;
    const quint64 toUser = toComment ? toComment->author : answered ? answered->author : 0;
    const bool onFloor = item.regionType == kFloorComments;
    QJsonObject comment{{QStringLiteral("rid"), wireNumber(item.id)},
                        {QStringLiteral("content"), item.article},
                        {QStringLiteral("post_time"), item.time},
                        {QStringLiteral("floor_id"), wireNumber(onFloor ? item.regionId : 0)},
                        {QStringLiteral("uid"), wireNumber(item.author)},
                        {QStringLiteral("oid"), wireNumber(item.regionId)},
                        {QStringLiteral("user"), user(item.author)},
                        {QStringLiteral("to_floor_id"), wireNumber(onFloor && answered ? answered->floorNumber : 0)},
                        {QStringLiteral("to_rid"), wireNumber(item.toCommentId)},
                        {QStringLiteral("at_uids"), item.atUids}};
    if (toUser != 0)
        comment.insert(QStringLiteral("to_user"), user(toUser));
    return comment;
}

QJsonObject ForumWire::news(const ForumItem& item) const
{
    QJsonArray files;
    for (const ForumFile& attached : item.files)
        files.append(file(attached));
    QJsonArray topics;
    for (quint64 topic : item.topics) {
        if (const ForumItem* found = m_model.findKind(topic, kTopicItem))
            topics.append(QJsonObject{{QStringLiteral("post_id"), wireNumber(topic)}, {QStringLiteral("title"), found->title}});
    }
    QJsonObject news{{QStringLiteral("post_id"), wireNumber(item.id)},
                     {QStringLiteral("user_info"), user(item.author)},
                     {QStringLiteral("post_type"), newsKindText(item.kind)},
                     {QStringLiteral("cont_type"), item.contentType},
                     {QStringLiteral("title"), item.title},
                     {QStringLiteral("source"), item.source},
                     {QStringLiteral("summary"), item.summary},
                     {QStringLiteral("content"), QString(item.article).replace(QStringLiteral("{base}"), m_model.baseUrl())},
                     {QStringLiteral("extra_id"), item.extraId},
                     {QStringLiteral("post_time"), item.time},
                     {QStringLiteral("relate_id"), item.relateId},
                     {QStringLiteral("file_info"), files},
                     {QStringLiteral("relate_topic"), topics},
                     {QStringLiteral("heat"), item.heat},
                     {QStringLiteral("praises"), qint64(item.praisers.size())},
                     {QStringLiteral("praised"), item.praisers.count(m_viewer) > 0},
                     {QStringLiteral("replys"), wireNumber(m_model.liveAnswers(item))},
                     {QStringLiteral("favorited"), item.favouriters.count(m_viewer) > 0}};
    if (item.cover)
        news.insert(QStringLiteral("cover_img"), file(*item.cover));
    return news;
}

QJsonObject ForumWire::record(const ForumItem& item, quint64 answers) const
{
    if (item.kind == kComment)
        return comment(item);
    if (isNewsKind(item.kind))
        return news(item);
    return post(item, answers);
}

QJsonObject ForumWire::teamInfo(const ForumTeam& team) const
{
    QJsonArray categories;
    for (quint64 id : team.categories)
        categories.append(wireNumber(id));
    QJsonArray tags;
    for (quint64 id : team.tags)
        tags.append(wireNumber(id));
    return QJsonObject{{QStringLiteral("id"), wireNumber(team.id)},
                       {QStringLiteral("name"), team.name},
                       {QStringLiteral("intro"), team.intro},
                       {QStringLiteral("avatar"), wireNumber(team.avatar)},
                       {QStringLiteral("membernum"), qint64(team.roles.size())},
                       {QStringLiteral("grade"), teamRole(team)},
                       {QStringLiteral("category"), categories},
                       {QStringLiteral("tags"), tags}};
}

QJsonObject ForumWire::teamDetail(const ForumTeam& team) const
{
    QJsonObject detail = teamInfo(team);
    QJsonArray categories;
    for (quint64 id : team.categories)
        if (const auto it = m_model.categories().find(id); it != m_model.categories().end())
            categories.append(category(it->second));
    QJsonArray tags;
    for (quint64 id : team.tags)
        if (const auto it = m_model.tags().find(id); it != m_model.tags().end())
            tags.append(tag(it->second));
    detail.insert(QStringLiteral("category"), categories);
    detail.insert(QStringLiteral("tags"), tags);
    return detail;
}

QJsonObject ForumWire::teamComplete(const ForumTeam& team) const
{
    QJsonObject complete = teamDetail(team);
    const QJsonArray categories = complete.value(QStringLiteral("category")).toArray();
    complete.insert(QStringLiteral("category"), categories.isEmpty() ? QJsonValue() : categories.first());
    complete.remove(QStringLiteral("grade"));
    complete.insert(QStringLiteral("status"), team.status);
    complete.insert(QStringLiteral("creator_uid"), wireNumber(team.creator));
    complete.insert(QStringLiteral("created_at"), team.createdAt);
    complete.insert(QStringLiteral("creator"), user(team.creator));
    return complete;
}

QJsonObject ForumWire::community(const ForumCommunity& community) const
{
    return QJsonObject{{QStringLiteral("id"), wireNumber(community.id)},
                       {QStringLiteral("name"), community.name},
                       {QStringLiteral("intro"), community.intro},
                       {QStringLiteral("avatar"), community.avatar},
                       {QStringLiteral("members_total"), qint64(community.roles.size())},
                       {QStringLiteral("role"), m_model.scopeRole(kCommunity, community.id, m_viewer)},
                       {QStringLiteral("im_gid"), wireNumber(community.imGid)}};
}

QJsonObject ForumWire::category(const ForumCategory& category)
{
    return QJsonObject{{QStringLiteral("id"), wireNumber(category.id)},
                       {QStringLiteral("name"), category.name},
                       {QStringLiteral("intro"), category.intro},
                       {QStringLiteral("avatar"), wireNumber(category.avatar)}};
}

QJsonObject ForumWire::tag(const ForumTag& tag)
{
    return QJsonObject{{QStringLiteral("id"), wireNumber(tag.id)}, {QStringLiteral("name"), tag.name}};
}

QJsonObject ForumWire::timePage(const std::vector<const ForumItem*>& page, quint64 total, quint64 answers) const
{
    QJsonArray data;
    qint64 newest = 0;
    qint64 oldest = 0;
    for (const ForumItem* item : page) {
        data.append(record(*item, answers));
        newest = newest == 0 ? item->time : std::max(newest, item->time);
        oldest = oldest == 0 ? item->time : std::min(oldest, item->time);
    }
    return QJsonObject{{QStringLiteral("total"), wireNumber(total)},
                       {QStringLiteral("count"), data.size()},
                       {QStringLiteral("max_ts"), newest},
                       {QStringLiteral("min_ts"), oldest},
                       {QStringLiteral("data"), data}};
}

QJsonObject ForumWire::teamInfoPage(const std::vector<const ForumTeam*>& all, quint64 page, quint64 size) const
{
    return forumListPage(forumPageJson(all, page, size, [this](const ForumTeam* team) { return teamInfo(*team); }), all.size());
}

} // namespace devserver::detail
