#include "devserver/core/detail/MicroblogModel.h"

#include <QRegularExpression>

#include <algorithm>

namespace devserver::detail {

namespace {

constexpr int kCoinsPerSignIn = 5;
constexpr int kStartingCoins = 100;

const QString kTopicGone = QStringLiteral("tid指定的微博不存在");

MicroblogModel::Failure refusedWith(int status, const QString& message)
{
    return MicroblogModel::Failure{status, message};
}

} // namespace

std::optional<QString> MicroblogModel::nickname(quint64 uid) const
{
    const auto found = m_nicknames.constFind(uid);
    return found == m_nicknames.cend() ? std::nullopt : std::optional<QString>(*found);
}

quint64 MicroblogModel::addPicture(MicroblogPicture picture)
{
    picture.id = ++m_lastPictureId;
    m_pictures.insert(picture.id, picture);
    return picture.id;
}

const MicroblogPicture* MicroblogModel::picture(quint64 id) const
{
    const auto found = m_pictures.constFind(id);
    return found == m_pictures.cend() ? nullptr : &*found;
}

QList<quint64> MicroblogModel::mentionsIn(const QString& text)
{
    static const QRegularExpression kMention(QStringLiteral("<M (\\d{1,20})>"));
    QList<quint64> uids;
    for (auto it = kMention.globalMatch(text); it.hasNext();) {
        bool ok = false;
        const quint64 uid = it.next().captured(1).toULongLong(&ok);
        if (ok && !uids.contains(uid))
            uids.append(uid);
    }
    return uids;
}

void MicroblogModel::tell(quint64 receiver, quint64 actor, MicroblogBox::Kind kind, quint64 target)
{
    if (receiver == 0 || receiver == actor)
        return;
    MicroblogBox& box = boxOf(receiver);
    box.entries[kind].push_back({nextId(), target});
    ++box.unread[kind];
}

void MicroblogModel::tellMentions(quint64 actor, const QString& text, MicroblogBox::Kind kind, quint64 target)
{
    for (quint64 uid : mentionsIn(text))
        tell(uid, actor, kind, target);
}

MicroblogTopic* MicroblogModel::liveTopic(quint64 tid)
{
    const auto found = m_topicIndex.constFind(tid);
    if (found == m_topicIndex.cend())
        return nullptr;
    MicroblogTopic& topic = m_topics.at(std::size_t(*found));
    return topic.deleted ? nullptr : &topic;
}

MicroblogModel::Outcome<quint64> MicroblogModel::post(quint64 uid, const QString& content, const QList<quint64>& pictures,
                                                      qint64 time, const QString& extraId)
{
    if (content.trimmed().isEmpty())
        return {std::nullopt, refusedWith(400, QStringLiteral("内容不能为空"))};
    for (quint64 id : pictures) {
        const MicroblogPicture* known = picture(id);
        if (!known || known->owner != uid)
            return {std::nullopt, refusedWith(400, QStringLiteral("图片 %1 不存在").arg(id))};
    }
    MicroblogTopic topic;
    topic.tid = nextId();
    topic.uid = uid;
    topic.content = content;
    topic.pictures = pictures;
    topic.category = pictures.isEmpty() ? QStringLiteral("text") : QStringLiteral("image");
    topic.extraId = extraId;
    topic.postTime = time;
    m_topicIndex.insert(topic.tid, qsizetype(m_topics.size()));
    m_topics.push_back(topic);
    tellMentions(uid, content, MicroblogBox::TopicMentions, topic.tid);
    return {topic.tid, {}};
}

MicroblogModel::Outcome<quint64> MicroblogModel::forward(quint64 uid, quint64 root, const QString& content, bool alsoComment,
                                                         qint64 time)
{
    const MicroblogTopic* original = anyTopic(root);
    if (!original)
        return {std::nullopt, refusedWith(404, kTopicGone)};
    if (original->deleted)
        return {std::nullopt, refusedWith(400, QStringLiteral("对不起,由于原始微博已删除,不能转发"))};
    MicroblogTopic topic;
    topic.tid = nextId();
    topic.uid = uid;
    topic.content = content;
    topic.forward = true;
    topic.rootId = root;
    topic.postTime = time;
    m_topicIndex.insert(topic.tid, qsizetype(m_topics.size()));
    m_topics.push_back(topic);
    m_forwardsByTopic[root].append(topic.tid);
    tellMentions(uid, content, MicroblogBox::TopicMentions, topic.tid);
    if (alsoComment && !content.trimmed().isEmpty())
        comment(uid, root, 0, content, false, time);
    return {topic.tid, {}};
}

MicroblogModel::Outcome<quint64> MicroblogModel::comment(quint64 uid, quint64 tid, quint64 toRid, const QString& content,
                                                         bool alsoForward, qint64 time)
{
    const MicroblogTopic* topic = anyTopic(tid);
    if (!topic)
        return {std::nullopt, refusedWith(404, kTopicGone)};
    if (topic->deleted)
        return {std::nullopt, refusedWith(400, QStringLiteral("对不起,由于原始微博已删除,不能评论"))};
    if (content.trimmed().isEmpty())
        return {std::nullopt, refusedWith(400, QStringLiteral("内容不能为空"))};
    const MicroblogComment* answered = toRid == 0 ? nullptr : comment(toRid);
    if (toRid != 0 && (!answered || answered->tid != tid))
        return {std::nullopt, refusedWith(404, QStringLiteral("rid指定的评论不存在"))};
    MicroblogComment made{nextId(), tid, uid, toRid, content, time, false};
    const quint64 topicAuthor = topic->uid;
    const quint64 commentAuthor = answered ? answered->uid : 0;
    m_commentIndex.insert(made.rid, qsizetype(m_comments.size()));
    m_comments.push_back(made);
    m_commentsByTopic[tid].append(made.rid);
    tell(topicAuthor, uid, MicroblogBox::Comments, made.rid);
    if (commentAuthor != topicAuthor)
        tell(commentAuthor, uid, MicroblogBox::Comments, made.rid);
    tellMentions(uid, content, MicroblogBox::CommentMentions, made.rid);
    if (alsoForward)
        forward(uid, tid, content, false, time);
    return {made.rid, {}};
}

std::optional<MicroblogModel::Failure> MicroblogModel::deleteTopic(quint64 asker, quint64 tid)
{
    MicroblogTopic* topic = liveTopic(tid);
    if (!topic)
        return refusedWith(404, kTopicGone);
    if (topic->uid != asker)
        return refusedWith(403, QStringLiteral("只能删除自己的微博"));
    topic->deleted = true;
    return std::nullopt;
}

std::optional<MicroblogModel::Failure> MicroblogModel::deleteComment(quint64 asker, quint64 tid, quint64 rid)
{
    const MicroblogTopic* topic = this->topic(tid);
    if (!topic)
        return refusedWith(404, kTopicGone);
    const auto found = m_commentIndex.constFind(rid);
    if (found == m_commentIndex.cend() || m_comments.at(std::size_t(*found)).deleted
        || m_comments.at(std::size_t(*found)).tid != tid)
        return refusedWith(404, QStringLiteral("rid指定的评论不存在"));
    MicroblogComment& comment = m_comments.at(std::size_t(*found));
    if (comment.uid != asker && topic->uid != asker)
        return refusedWith(403, QStringLiteral("只能删除自己的评论或自己微博的评论"));
    comment.deleted = true;
    return std::nullopt;
}

std::optional<MicroblogModel::Failure> MicroblogModel::praise(quint64 uid, quint64 tid, qint64 time)
{
    const MicroblogTopic* topic = this->topic(tid);
    if (!topic)
        return refusedWith(404, kTopicGone);
    if (hasPraised(uid, tid))
        return refusedWith(409, QStringLiteral("已经赞过了"));
    const MicroblogPraise made{nextId(), tid, uid, time};
    m_praises[tid].push_back(made);
    m_praiseIndex.insert(made.id, made);
    tell(topic->uid, uid, MicroblogBox::Praises, made.id);
    return std::nullopt;
}

std::optional<MicroblogModel::Failure> MicroblogModel::withdrawPraise(quint64 uid, quint64 tid)
{
    if (!topic(tid))
        return refusedWith(404, kTopicGone);
    std::vector<MicroblogPraise>& praises = m_praises[tid];
    const auto found = std::find_if(praises.begin(), praises.end(), [uid](const MicroblogPraise& praise) { return praise.uid == uid; });
    if (found == praises.end())
        return refusedWith(404, QStringLiteral("还没有赞过"));
    // The record stays in m_praiseIndex: the box that told of it keeps telling.
    praises.erase(found);
    return std::nullopt;
}

void MicroblogModel::addGlances(quint64 tid, quint64 count)
{
    if (MicroblogTopic* topic = liveTopic(tid))
        topic->glances += count;
}

void MicroblogModel::setGlances(quint64 tid, quint64 glances)
{
    if (MicroblogTopic* topic = liveTopic(tid))
        topic->glances = glances;
}

void MicroblogModel::setRankingUsers(quint64 tid, QList<quint64> users)
{
    if (MicroblogTopic* topic = liveTopic(tid)) {
        topic->category = QStringLiteral("u_rank");
        topic->rankingUsers = std::move(users);
    }
}

void MicroblogModel::setArticle(quint64 tid, const QString& article)
{
    if (MicroblogTopic* topic = liveTopic(tid))
        topic->article = article;
}

const MicroblogTopic* MicroblogModel::anyTopic(quint64 tid) const
{
    const auto found = m_topicIndex.constFind(tid);
    return found == m_topicIndex.cend() ? nullptr : &m_topics.at(std::size_t(*found));
}

const MicroblogTopic* MicroblogModel::topic(quint64 tid) const
{
    const MicroblogTopic* topic = anyTopic(tid);
    return topic && !topic->deleted ? topic : nullptr;
}

const MicroblogComment* MicroblogModel::comment(quint64 rid) const
{
    const auto found = m_commentIndex.constFind(rid);
    if (found == m_commentIndex.cend())
        return nullptr;
    const MicroblogComment& comment = m_comments.at(std::size_t(*found));
    return comment.deleted || !topic(comment.tid) ? nullptr : &comment;
}

const MicroblogPraise* MicroblogModel::praiseEntry(quint64 id) const
{
    const auto found = m_praiseIndex.constFind(id);
    return found == m_praiseIndex.cend() ? nullptr : &*found;
}

std::vector<const MicroblogTopic*> MicroblogModel::topics() const
{
    std::vector<const MicroblogTopic*> live;
    live.reserve(m_topics.size());
    for (const MicroblogTopic& topic : m_topics)
        if (!topic.deleted)
            live.push_back(&topic);
    return live;
}

std::vector<const MicroblogComment*> MicroblogModel::commentsOf(quint64 tid) const
{
    std::vector<const MicroblogComment*> live;
    for (quint64 rid : m_commentsByTopic.value(tid))
        if (const MicroblogComment* found = comment(rid))
            live.push_back(found);
    return live;
}

std::vector<const MicroblogTopic*> MicroblogModel::forwardsOf(quint64 tid) const
{
    std::vector<const MicroblogTopic*> live;
    for (quint64 forward : m_forwardsByTopic.value(tid))
        if (const MicroblogTopic* found = topic(forward))
            live.push_back(found);
    return live;
}

const std::vector<MicroblogPraise>& MicroblogModel::praisesOf(quint64 tid) const
{
    static const std::vector<MicroblogPraise> kNone;
    const auto found = m_praises.constFind(tid);
    return found == m_praises.cend() ? kNone : *found;
}

bool MicroblogModel::hasPraised(quint64 uid, quint64 tid) const
{
    const auto& praises = praisesOf(tid);
    return std::any_of(praises.begin(), praises.end(), [uid](const MicroblogPraise& praise) { return praise.uid == uid; });
}

const MicroblogBox& MicroblogModel::box(quint64 uid) const
{
    static const MicroblogBox kEmpty;
    const auto found = m_boxes.constFind(uid);
    return found == m_boxes.cend() ? kEmpty : *found;
}

void MicroblogModel::markRead(quint64 uid, MicroblogBox::Kind kind)
{
    const auto found = m_boxes.find(uid);
    if (found != m_boxes.end())
        found->unread[kind] = 0;
}

std::optional<MicroblogModel::SignIn> MicroblogModel::signIn(quint64 uid, QDate day)
{
    if (m_lastSignIn.value(uid) == day)
        return std::nullopt;
    m_lastSignIn.insert(uid, day);
    const int balance = m_coins.value(uid, kStartingCoins) + kCoinsPerSignIn;
    m_coins.insert(uid, balance);
    return SignIn{kCoinsPerSignIn, balance};
}

} // namespace devserver::detail
