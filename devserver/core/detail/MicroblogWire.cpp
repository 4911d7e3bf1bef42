#include "devserver/core/detail/MicroblogWire.h"

#include "devserver/core/detail/RelationJson.h"

namespace devserver::detail {

namespace {

// How deep forwards of forwards and replies to replies are nested.
constexpr int kDeepestNesting = 3;
const QString kClientName = QStringLiteral("校园客户端");

QJsonObject notThere()
{
    return QJsonObject{{QStringLiteral("exists"), 0}};
}

} // namespace

QString MicroblogWire::nickname(quint64 uid) const
{
    return m_model.nickname(uid).value_or(RelationJson::nickname(m_directory, uid));
}

QJsonObject MicroblogWire::user(quint64 uid) const
{
    QJsonObject user = RelationJson::user(m_directory, uid);
    if (const auto own = m_model.nickname(uid))
        user.insert(QStringLiteral("nickname"), *own);
    return user;
}

QJsonObject MicroblogWire::entry(quint64 id, const QString& key, const QJsonObject& record)
{
    return QJsonObject{{QStringLiteral("id"), qint64(id)}, {key, QJsonValue(record)}};
}

QJsonObject MicroblogWire::picture(const MicroblogPicture& picture) const
{
    const QString original = QStringLiteral("%1/show/file/fid/%2").arg(m_baseUrl).arg(picture.fileId);
    return QJsonObject{{QStringLiteral("id"), qint64(picture.id)},
                       {QStringLiteral("image_width"), picture.width},
                       {QStringLiteral("image_height"), picture.height},
                       {QStringLiteral("image_thumb"), QString(original + QStringLiteral("/size/160"))},
                       {QStringLiteral("image_original"), original},
                       {QStringLiteral("image_ext"), picture.ext},
                       {QStringLiteral("image_type"), picture.type},
                       {QStringLiteral("image_web_url"), picture.webUrl}};
}

QJsonObject MicroblogWire::topic(const MicroblogTopic& topic, quint64 asker) const
{
    return this->topic(topic, asker, 0);
}

QJsonObject MicroblogWire::topic(const MicroblogTopic& topic, quint64 asker, int depth) const
{
    QJsonObject json{{QStringLiteral("tid"), qint64(topic.tid)},
                     {QStringLiteral("unit_id"), qint64(m_directory.unit().id)},
                     {QStringLiteral("group_id"), 0},
                     {QStringLiteral("content"), topic.content},
                     {QStringLiteral("location"), QString()},
                     {QStringLiteral("type"), topic.forward ? QStringLiteral("forward") : QStringLiteral("first")},
                     {QStringLiteral("category"), topic.category},
                     {QStringLiteral("extra_id"), topic.extraId},
                     {QStringLiteral("root_id"), qint64(topic.rootId)},
                     {QStringLiteral("post_time"), topic.postTime},
                     {QStringLiteral("from_string"), kClientName},
                     {QStringLiteral("replys"), m_model.commentCount(topic.tid)},
                     {QStringLiteral("forwards"), m_model.forwardCount(topic.tid)},
                     {QStringLiteral("glances"), qint64(topic.glances)},
                     {QStringLiteral("praises"), qint64(m_model.praisesOf(topic.tid).size())},
                     {QStringLiteral("praised"), m_model.hasPraised(asker, topic.tid) ? 1 : 0},
                     {QStringLiteral("user"), user(topic.uid)}};
    if (!topic.article.isEmpty())
        json.insert(QStringLiteral("article"), topic.article);
    if (!topic.pictures.isEmpty()) {
        QJsonArray pictures;
        for (quint64 id : topic.pictures)
            if (const MicroblogPicture* found = m_model.picture(id))
                pictures.append(picture(*found));
        json.insert(QStringLiteral("image"), pictures);
    }
    if (topic.category == QLatin1String("u_rank")) {
        QJsonArray ranked;
        for (quint64 uid : topic.rankingUsers)
            ranked.append(user(uid));
        json.insert(QStringLiteral("ranking_user"), ranked);
    }
    if (topic.forward) {
        const MicroblogTopic* root = m_model.topic(topic.rootId);
        json.insert(QStringLiteral("root_topic"),
                    root && depth < kDeepestNesting
                        ? QJsonObject{{QStringLiteral("exists"), 1}, {QStringLiteral("topic"), this->topic(*root, asker, depth + 1)}}
                        : notThere());
    }
    return json;
}

QJsonObject MicroblogWire::comment(const MicroblogComment& comment, quint64 asker) const
{
    return this->comment(comment, asker, 0);
}

QJsonObject MicroblogWire::comment(const MicroblogComment& comment, quint64 asker, int depth) const
{
    QJsonObject json{{QStringLiteral("rid"), qint64(comment.rid)},
                     {QStringLiteral("content"), comment.content},
                     {QStringLiteral("post_time"), comment.postTime},
                     {QStringLiteral("from_string"), kClientName},
                     {QStringLiteral("uid"), qint64(comment.uid)},
                     {QStringLiteral("user"), user(comment.uid)},
                     {QStringLiteral("to_tid"), qint64(comment.tid)},
                     {QStringLiteral("to_rid"), qint64(comment.toRid)}};
    const MicroblogTopic* topic = m_model.topic(comment.tid);
    json.insert(QStringLiteral("to_topic"),
                topic && depth == 0 ? QJsonObject{{QStringLiteral("exists"), 1}, {QStringLiteral("topic"), this->topic(*topic, asker)}}
                                    : notThere());
    const MicroblogComment* answered = comment.toRid == 0 ? nullptr : m_model.comment(comment.toRid);
    json.insert(QStringLiteral("to_reply"),
                answered && depth < kDeepestNesting
                    ? QJsonObject{{QStringLiteral("exists"), 1}, {QStringLiteral("reply"), this->comment(*answered, asker, depth + 1)}}
                    : notThere());
    return json;
}

QJsonObject MicroblogWire::counters(quint64 tid, quint64 asker) const
{
    const MicroblogTopic* topic = m_model.topic(tid);
    return QJsonObject{{QStringLiteral("tid"), qint64(tid)},
                       {QStringLiteral("exists"), topic ? 1 : 0},
                       {QStringLiteral("praised"), topic && m_model.hasPraised(asker, tid) ? 1 : 0},
                       {QStringLiteral("replys"), topic ? m_model.commentCount(tid) : 0},
                       {QStringLiteral("forwards"), topic ? m_model.forwardCount(tid) : 0},
                       {QStringLiteral("praises"), topic ? qint64(m_model.praisesOf(tid).size()) : 0},
                       {QStringLiteral("glances"), topic ? qint64(topic->glances) : 0}};
}

} // namespace devserver::detail
