#pragma once

#include "DevServerFixture.h"

#include <QJsonArray>
#include <QJsonObject>

namespace devserver_test {

// Seeded members of the forum the tests name (devserver/README.md, "The forum").
namespace forum_seed {
constexpr quint64 kStudentUid = 100001; // 张磊
inline const QString kStudentNumber = QStringLiteral("2021110101");
constexpr quint64 kWangGangUid = 100002; // 王刚
inline const QString kWangGangNumber = QStringLiteral("2021110102");
constexpr quint64 kLiXiaotongUid = 100003;
inline const QString kLiXiaotongNumber = QStringLiteral("2021110103");
constexpr quint64 kAdministratorUid = 200001; // 张子涵
inline const QString kAdministratorNumber = QStringLiteral("T2001");
constexpr quint64 kBigTeam = 1;
constexpr quint64 kPendingTeam = 41;
constexpr quint64 kBigCommunity = 101;
constexpr quint64 kFloorPost = 10063;
} // namespace forum_seed

// A forum client of the tests' own: the seven identity header fields of one session, and
// paths under "/mg/api/aid/".
class ForumTestClient {
public:
    ForumTestClient(TestHttpClient& http, QString sid, quint64 uid) : m_http(&http), m_sid(std::move(sid)), m_uid(uid) {}

    quint64 uid() const { return m_uid; }
    // The seven fields; `replace` changes or (with an empty value) leaves out one of them.
    TestHttpClient::Headers headers(const QByteArray& replace = {}, const QByteArray& value = {}) const;

    HttpResult get(const QString& path) const;
    HttpResult post(const QString& path, const QJsonObject& body) const;
    HttpResult put(const QString& path, const QJsonObject& body) const;
    HttpResult del(const QString& path) const;
    // A 200 reply's object; the test fails on anything else.
    QJsonObject json(const QByteArray& method, const QString& path, const QJsonObject& body = {}) const;
    QJsonObject getJson(const QString& path) const { return json("GET", path); }

    // The client's keyword escaping: only ASCII letters, digits, "-", "." and "_" stay.
    static QString escape(const QString& keyword);

private:
    TestHttpClient* m_http;
    QString m_sid;
    quint64 m_uid;
};

class ForumTest : public DevServerTest {
protected:
    // Logs the user in with the demo password ("tv" and the uid).
    ForumTestClient forumAs(const QString& jobNumber, quint64 uid);
    void forumControl(const QString& path, const QJsonObject& body) { control(QStringLiteral("/control/forum/") + path, body); }

    // Every id of a page's list under `key`, by `idKey` (posts' "tid" by default).
    static QList<quint64> ids(const QJsonObject& page, const QString& key = QStringLiteral("data"),
                              const QString& idKey = QStringLiteral("tid"));
    // Follows a list by "max_ts" ("min_ts" of the page before) to its empty end; the page sizes.
    QList<int> pageSizesByTime(const ForumTestClient& client, const QString& pathBeforeSize, qint64 size,
                               const QString& key = QStringLiteral("data"));
};

} // namespace devserver_test
