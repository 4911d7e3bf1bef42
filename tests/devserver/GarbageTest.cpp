#include "DevServerFixture.h"

#include <QSet>

#include <algorithm>

using namespace devserver_test;

namespace {

// Endpoints that read nothing from the request, so garbage cannot make them fail.
const QSet<QString> kTakesNoInput{QStringLiteral("GET /passport/checkcode"),   QStringLiteral("POST /api/user/logout"),
                                  QStringLiteral("POST /passport/logout"),     QStringLiteral("GET /control/endpoints"),
                                  QStringLiteral("GET /control/counts"),       QStringLiteral("GET /control/captchas"),
                                  QStringLiteral("GET /control/reports"),     QStringLiteral("GET /control/im/connections"),
                                  QStringLiteral("GET /control/microblog/reports"),
                                  QStringLiteral("GET /api/org/unit"),         QStringLiteral("GET /group/deptgroups"),
                                  QStringLiteral("GET /group/classgroups"),    QStringLiteral("GET /discussion/list"),
                                  QStringLiteral("GET /control/im/alive-checks"),
                                  QStringLiteral("GET /mg/api/aid/notify_counter"),
                                  QStringLiteral("GET /mg/api/aid/posts_nums"),
                                  QStringLiteral("GET /api/square/index"),     QStringLiteral("GET /app/unitmenu"),
                                  QStringLiteral("GET /app/typemenu"),         QStringLiteral("GET /api/unit_menus"),
                                  QStringLiteral("POST /life/api/community/search_hot_words"),
                                  QStringLiteral("POST /ajax/sign/gettodaystatus"),
                                  QStringLiteral("GET /relation_api/recommend_s"), QStringLiteral("GET /relation_api/recommend"),
                                  QStringLiteral("GET /relation_api/friend_mining"), QStringLiteral("GET /friend/list"),
                                  QStringLiteral("POST /api/secretlove/myloverinfo"),
                                  QStringLiteral("POST /api/secretlove/lovemeinfo"),
                                  QStringLiteral("POST /api/secretlove/rankad"),
                                  QStringLiteral("GET /feedback/protocol"),   QStringLiteral("GET /control/registration"),
                                  QStringLiteral("GET /user_api/unread"),     QStringLiteral("POST /control/microblog/day"),
                                  QStringLiteral("GET /flowerc/flowernotice"), QStringLiteral("GET /flowerc/rankad"),
                                  QStringLiteral("GET /ajax/score/getitemlist"), QStringLiteral("GET /ajax/score/getactionlist"),
                                  QStringLiteral("GET /ajax/tasks"),           QStringLiteral("GET /ajax/tasks/finish"),
                                  QStringLiteral("GET /ajax/tasks/personal"),  QStringLiteral("GET /ajax/tasks/reward"),
                                  QStringLiteral("GET /morePoint/vote"),       QStringLiteral("GET /morePoint/activity"),
                                  QStringLiteral("GET /morePoint/returnBack"), QStringLiteral("GET /morePoint/receivePoint"),
                                  QStringLiteral("GET /ajax/birthday/birthuserlist"),
                                  QStringLiteral("GET /api/jackpot/list"),     QStringLiteral("GET /api/log/marquee"),
                                  QStringLiteral("GET /api/log/list"),         QStringLiteral("GET /api/prize/list"),
                                  QStringLiteral("GET /lottery/list")};

// Bodies that are no request at all: they must be refused with 400 wherever a body is read.
const QList<QByteArray> kGarbageBodies{QByteArray("\xff\xfe\x00\x01garbage", 11), "{\"account\": \"T20", "[1, 2, 3]"};
// A body that reads as JSON but holds nonsense: refused or accepted, never a crash.
const QByteArray kNonsenseObject = R"({"uid": {"x": []}, "ticket": 5, "blowfish": [], "cookie": null, "wem_sid": 7,
    "path": 1, "account": 9, "password": false, "status": "x", "next": 3, "body": null, "opcode": []})";
const QString kGarbageQuery = QStringLiteral("?uid=%FF%FE&uids=,,,&size=f&pos=-1&keyword=&start=x&unitid=zz&appid=&type=%00"
                                             "&ids=1,,2&subid=-3&orgver=x&startorgver=-1&startdeptver=q&startuserver=1e3"
                                             "&startclassver=z&startver=%20&classid=1;2&deptids=,&skeleton=2&page=-1&updatetime=x"
                                             "&updateTime=y&pagesize=q&uptime=x&imgid=%FF&itemtype=t");

class GarbageTest : public DevServerTest {
protected:
    // Every identity a header-checked endpoint may ask for, of one session: the forum's header
    // fields, the relation service's and the "PHPSESSID" cookie.
    static TestHttpClient::Headers identityHeaders(const QString& sid, quint64 uid)
    {
        TestHttpClient::Headers headers{{"SID", sid.toLatin1()}, {"TAGID", "1"},  {"CUID", QByteArray::number(uid)}, {"CLIENTTYPE", "iphone"},
                                        {"CLOUDID", "1"},       {"APPID", "1"}, {"APIKEY", "forum"},
                                        {"WEIBO-API-KEY", "local-weibo-key"}, {"WEIBO-API-SECRET", "local-weibo-secret"},
                                        {"CLOUD-ID", "1"}, {"WEM-SID", sid.toLatin1()}};
        return headers + TestHttpClient::sessionCookie(sid);
    }

    struct Site {
        QString name;
        TestHttpClient* client;
        QJsonArray endpoints;
    };

    // Checks one answer: never a server error or a dropped connection; a refusal says why, in
    // the product's language (Chinese, whatever member names and values it quotes).
    static void expectHandled(const HttpResult& result, const QString& what)
    {
        EXPECT_GT(result.status, 0) << what.toStdString() << ": no answer";
        EXPECT_LT(result.status, 500) << what.toStdString() << ": " << result.body.toStdString();
        if (result.status >= 400) {
            // The square's refusals say it as "err_msg".
            const QString message = result.hasMessage() ? result.json().value(QStringLiteral("msg")).toString()
                                                        : result.json().value(QStringLiteral("err_msg")).toString();
            EXPECT_FALSE(message.isEmpty()) << what.toStdString() << ": " << result.body.toStdString();
            const bool chinese = std::any_of(message.begin(), message.end(), [](QChar c) { return c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF; });
            EXPECT_TRUE(chinese) << what.toStdString() << ": " << message.toStdString();
        }
    }
};

} // namespace

TEST_F(GarbageTest, EveryEndpointAnswersGarbageWith400AndAMessage)
{
    const QJsonObject listing = controls().get(QStringLiteral("/control/endpoints")).json();
    std::vector<std::unique_ptr<TestHttpClient>> reportClients;
    std::vector<Site> sites{{QStringLiteral("main"), &http(), listing.value(QStringLiteral("main")).toArray()},
                            {QStringLiteral("control"), &controls(), listing.value(QStringLiteral("control")).toArray()}};
    const QJsonArray reports = listing.value(QStringLiteral("report")).toArray();
    ASSERT_EQ(reports.size(), 4);
    for (qsizetype i = 0; i < reports.size(); ++i) {
        reportClients.push_back(std::make_unique<TestHttpClient>(
            QUrl(QStringLiteral("http://127.0.0.1:%1").arg(server().reportPorts().at(i))), QSslConfiguration()));
        sites.push_back({QStringLiteral("report%1").arg(i + 1), reportClients.back().get(), reports.at(i).toArray()});
    }
    ASSERT_GE(sites.front().endpoints.size(), 20);

    int visited = 0;
    for (const Site& site : sites) {
        for (const auto& value : site.endpoints) {
            const QJsonObject endpoint = value.toObject();
            const QByteArray method = endpoint.value(QStringLiteral("method")).toString().toLatin1();
            const QString name = QString::fromLatin1(method) + QLatin1Char(' ') + endpoint.value(QStringLiteral("path")).toString();
            const QString path = endpoint.value(QStringLiteral("path")).toString()
                               + (endpoint.value(QStringLiteral("prefix")).toBool() ? QStringLiteral("abc%FF") : QString());
            const bool strict = !kTakesNoInput.contains(name);
            TestHttpClient::Headers headers;
            // The item service reads its asker from the query: garbage must still reach the handler.
            QString identityQuery;
            if (endpoint.value(QStringLiteral("identity")).toBool()) {
                const QString sid = jobNumberLogin(seed::kTeacherJobNumber, seed::kTeacherPassword);
                headers = identityHeaders(sid, seed::kTeacherUid);
                identityQuery = QStringLiteral("sid=%1&cuid=%2").arg(sid).arg(seed::kTeacherUid);
            }
            else if (endpoint.value(QStringLiteral("session")).toBool())
                headers = TestHttpClient::sessionCookie(jobNumberLogin(seed::kTeacherJobNumber, seed::kTeacherPassword));
            const QString what = site.name + QLatin1Char(' ') + name;

            if (method == "GET" || method == "HEAD") {
                const QString query = identityQuery.isEmpty() ? kGarbageQuery : kGarbageQuery + QLatin1Char('&') + identityQuery;
                const HttpResult result = site.client->send(method, path + query, {}, headers);
                if (method == "GET")
                    expectHandled(result, what);
                if (strict) {
                    EXPECT_EQ(result.status, 400) << what.toStdString() << ": " << result.body.toStdString();
                }
            } else {
                const QString bodyPath = identityQuery.isEmpty() ? path : path + QLatin1Char('?') + identityQuery;
                for (const QByteArray& contentType : {QByteArray("application/json"), QByteArray("application/x-www-form-urlencoded"),
                                                      QByteArray("multipart/form-data; boundary=xyz")}) {
                    TestHttpClient::Headers withType = headers;
                    withType.append({"Content-Type", contentType});
                    for (const QByteArray& body : kGarbageBodies) {
                        const HttpResult result = site.client->send(method, bodyPath, body, withType);
                        expectHandled(result, what);
                        if (strict) {
                            EXPECT_EQ(result.status, 400) << what.toStdString() << ": " << result.body.toStdString();
                        }
                    }
                    expectHandled(site.client->send(method, bodyPath, kNonsenseObject, withType), what);
                }
            }
            // Another method on the same path is refused with 405: one the site does not serve there.
            QByteArray other;
            for (const QByteArray& candidate : {QByteArray("DELETE"), QByteArray("PUT"), QByteArray("PATCH"), QByteArray("POST")}) {
                const bool served = std::any_of(site.endpoints.begin(), site.endpoints.end(), [&](const QJsonValue& e) {
                    return e.toObject().value(QStringLiteral("method")).toString().toLatin1() == candidate
                           && e.toObject().value(QStringLiteral("path")) == endpoint.value(QStringLiteral("path"));
                });
                if (candidate != method && !served) {
                    other = candidate;
                    break;
                }
            }
            const HttpResult otherMethod = site.client->send(other, path, "x", headers);
            EXPECT_EQ(otherMethod.status, 405) << what.toStdString();
            EXPECT_TRUE(otherMethod.hasMessage()) << what.toStdString();
            ++visited;
        }
    }
    EXPECT_GT(visited, 30);
    // The server is still there and still right.
    EXPECT_FALSE(jobNumberLogin(seed::kStudentNumber, seed::kStudentPassword).isEmpty());
}

TEST_F(GarbageTest, GroupShareRequestsNamingARealFileRefuseGarbageBodies)
{
    // The listing's visit above names no group, so it is refused before the body is read; here
    // the query names a group and a file the member may reach, and the body alone is wrong.
    const auto session = TestHttpClient::sessionCookie(jobNumberLogin(seed::kStudentNumber, seed::kStudentPassword));
    const QString query = QStringLiteral("?gid=500001&fid=700002&category=5");
    for (const char* path : {"/gshare/list", "/gshare/info", "/gshare/down", "/gshare/remove", "/gshare/rename",
                             "/gshare/upload", "/gshare/uploade"}) {
        const QString what = QString::fromLatin1(path);
        for (const QByteArray& contentType : {QByteArray("application/json"), QByteArray("application/x-www-form-urlencoded"),
                                              QByteArray("multipart/form-data; boundary=xyz")}) {
            TestHttpClient::Headers headers = session;
            headers.append({"Content-Type", contentType});
            for (const QByteArray& body : kGarbageBodies) {
                const HttpResult result = http().send("POST", what + query, body, headers);
                EXPECT_EQ(result.status, 400) << path << " " << contentType.toStdString() << ": " << result.body.toStdString();
                EXPECT_TRUE(result.hasMessage()) << path;
            }
            expectHandled(http().send("POST", what + query, kNonsenseObject, headers), what);
        }
    }
    // Nothing was removed or renamed on the way.
    const HttpResult list = http().send("POST", QStringLiteral("/gshare/list") + query, "{}", session);
    EXPECT_EQ(list.json().value(QStringLiteral("total")).toInt(), 9);
}

TEST_F(GarbageTest, PublicPlatformRefusesGarbageParametersOfALiveSid)
{
    // The platform's session travels in the query: with a live one, garbage in each path's own
    // parameters still answers 400 and a message.
    const QString sid = jobNumberLogin(seed::kTeacherJobNumber, seed::kTeacherPassword);
    ASSERT_FALSE(sid.isEmpty());
    const QStringList requests{
        QStringLiteral("/Vexou/psp/sublist?type=%00&status=x&size=-1&start=%FF"),
        QStringLiteral("/Vexou/psp/defaultlist?size=0&start=1e3"),
        QStringLiteral("/Vexou/psp/info?pspid=%FF%FE"),
        QStringLiteral("/Vexou/psp/search?name=%FF%FE&start=-1&size=x&type=9"),
        QStringLiteral("/Vexou/menu/get?pspid=1;2"),
        QStringLiteral("/Vexou/media/logo?pspid=3000001&size=%20"),
        QStringLiteral("/Vexou/media/psplogo?pspid=3000001&size=-40"),
        QStringLiteral("/Vexou/article?pspid=3000001&id=%00"),
    };
    for (const QString& request : requests) {
        const HttpResult result = http().get(request + QStringLiteral("&sid=") + sid);
        EXPECT_EQ(result.status, 400) << request.toStdString() << ": " << result.body.toStdString();
        EXPECT_TRUE(result.hasMessage()) << request.toStdString();
    }
}
