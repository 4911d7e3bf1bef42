#pragma once

#include "DevServerFixture.h"

#include <QJsonArray>
#include <QJsonObject>

namespace devserver_test {

// Seeded members of the microblog the tests name (devserver/README.md, "The microblog").
namespace microblog_seed {
constexpr quint64 kStudent = seed::kStudentUid;           // 张磊: 45 topics in his timeline, 12 his own
constexpr quint64 kFan = 100002;                          // 王刚 follows the student
inline const QString kFanNumber = QStringLiteral("2021110102");
inline const QString kFanPassword = QStringLiteral("tv100002");
constexpr quint64 kStranger = 100031;                     // 林小雨 neither follows nor is followed by him
inline const QString kStrangerNumber = QStringLiteral("2025110101");
inline const QString kStrangerPassword = QStringLiteral("tv100031");
constexpr quint64 kClassmate = 100003;                    // 李晓彤, followed by the student
} // namespace microblog_seed

// A backend with the demo microblog and the microblog client's requests: its four identity
// header fields, user text percent-encoded as the client sends it.
class MicroblogTest : public DevServerTest {
protected:
    void SetUp() override;

    static TestHttpClient::Headers microblogHeaders(const QString& sid);
    // The client's escaping of what a user typed.
    static QString escaped(const QString& text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); }

    HttpResult get(const QString& sid, const QString& path) { return http().get(path, microblogHeaders(sid)); }
    HttpResult post(const QString& sid, const QString& path, const QJsonObject& body = {})
    {
        return http().postJson(path, body, microblogHeaders(sid));
    }
    HttpResult remove(const QString& sid, const QString& path) { return http().send("DELETE", path, {}, microblogHeaders(sid)); }

    // A topic's id from a topic, a comment's from a comment.
    static quint64 tidOf(const QJsonObject& topic) { return quint64(topic.value(QStringLiteral("tid")).toInteger()); }
    // The records of a list reply ("topics" entries' "topic", "replylist" entries' "reply"...).
    static QList<QJsonObject> records(const HttpResult& result, const QString& list, const QString& record);
    // Every entry of a list, page by page of 20 by "id_max" until an empty page; the page sizes
    // in `pageSizes`. Fails the test on a repeated id or one not older than the last.
    QList<QJsonObject> everyPage(const QString& sid, const QString& path, const QString& list, const QString& record,
                                 QList<qsizetype>* pageSizes = nullptr);

    // {"t_at", "cmt_at", "cmt", "t_praised"}.
    QJsonObject unread(const QString& sid) { return get(sid, QStringLiteral("/user_api/unread")).json(); }
    // A new topic of the user; its tid (0 when refused).
    quint64 postTopic(const QString& sid, const QString& text);
    // An uploaded picture's id for a post's "extra_id".
    QString upload(const QString& sid, const QByteArray& picture);

    QString m_student;
    QString m_fan;
    QString m_stranger;
};

} // namespace devserver_test
