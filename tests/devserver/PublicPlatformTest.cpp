// The public platform's REST service on the 2,000-student university: the session in "sid",
// the lists, info, search, menus, logos and article pages, the switches of the content type and
// of the form of "pspid", and the controls that change an account.
#include "UniversityFixture.h"

#include <QElapsedTimer>
#include <QImage>

using namespace devserver_test;

namespace {

using namespace Qt::StringLiterals;

const QString kCompulsory = u"3000001"_s;
const QString kCard = u"3000002"_s;
const QString kWithdrawn = u"3000010"_s;
const QString kRadio = u"4294967307"_s; // an id above 32 bits

// What the demo teacher follows: the compulsory account and nine more (one deregistered).
const QStringList kTeacherFollows{u"3000001"_s, u"3000002"_s, u"3000003"_s, u"3000004"_s, u"3000005"_s,
                                  u"3000007"_s, u"3000008"_s, u"3000009"_s, u"3000010"_s, u"4294967307"_s};

class PublicPlatformTest : public UniversityTest {
protected:
    // A GET of the platform with the teacher's session in the query.
    HttpResult platform(const QString& path, const QString& query)
    {
        return http().get(path + u"?sid="_s + m_sid + (query.isEmpty() ? QString() : u"&"_s + query));
    }

    static QStringList idsOf(const HttpResult& result)
    {
        QStringList ids;
        for (const auto& value : result.json().value(u"psp"_s).toArray()) {
            const QJsonValue pspid = value.toObject().value(u"pspid"_s);
            ids.append(pspid.isString() ? pspid.toString() : QString::number(pspid.toInteger()));
        }
        return ids;
    }

    HttpResult setPlatform(const QJsonObject& body) { return controls().postJson(u"/control/psp/platform"_s, body); }
};

TEST_F(PublicPlatformTest, EveryPathTakesOnlyALiveSidAndAnswersUnderEachContentType)
{
    const QList<std::pair<QString, QString>> requests{
        {u"/Vexou/psp/sublist"_s, u"status=1&size=2147483647&start=0"_s},
        {u"/Vexou/psp/defaultlist"_s, u"size=2147483647&start=0"_s},
        {u"/Vexou/psp/info"_s, u"pspid=3000001"_s},
        {u"/Vexou/psp/search"_s, u"name=%E6%A0%A1%E5%9B%AD&start=0&size=20"_s},
        {u"/Vexou/menu/get"_s, u"pspid=3000001"_s},
        {u"/Vexou/media/logo"_s, u"pspid=3000001&size=100"_s},
        {u"/Vexou/article"_s, u"pspid=3000001&id=1"_s},
    };
    for (const auto& [path, query] : requests) {
        for (const QString& sid : {QString(), u"not-a-session"_s}) {
            const HttpResult refused = http().get(path + u"?"_s + query + (sid.isEmpty() ? QString() : u"&sid="_s + sid));
            EXPECT_EQ(refused.status, 401) << path.toStdString();
            EXPECT_TRUE(refused.hasMessage()) << path.toStdString();
        }
        // A session in a cookie is not the platform's way.
        EXPECT_EQ(http().get(path + u"?"_s + query, TestHttpClient::sessionCookie(m_sid)).status, 401) << path.toStdString();
    }

    for (const QString& contentType : {u"application/json"_s, u"text/json"_s, u"text/javascript"_s, u"text/plain"_s}) {
        ASSERT_EQ(setPlatform({{u"contentType"_s, contentType}}).status, 200);
        for (const auto& [path, query] : requests) {
            const HttpResult result = platform(path, query);
            ASSERT_EQ(result.status, 200) << path.toStdString() << " " << result.body.toStdString();
            const QByteArray type = result.header("Content-Type");
            if (path == u"/Vexou/article"_s) {
                EXPECT_TRUE(type.startsWith("text/html")) << type.toStdString();
                continue;
            }
            EXPECT_TRUE(type.startsWith(contentType.toLatin1())) << path.toStdString() << ": " << type.toStdString();
            EXPECT_FALSE(result.json().isEmpty()) << path.toStdString();
        }
        // Refusals are labelled the same way.
        EXPECT_TRUE(http().get(u"/Vexou/psp/info?pspid=1"_s).header("Content-Type").startsWith(contentType.toLatin1()));
    }
    // The logo images need no session.
    EXPECT_EQ(http().get(u"/Vexou/media/psplogo?pspid=3000001&size=100"_s).status, 200);
    // An expired session is refused too.
    control(u"/control/sessions/expire"_s, {{u"sid"_s, m_sid}});
    EXPECT_EQ(platform(u"/Vexou/psp/info"_s, u"pspid=3000001"_s).status, 401);
}

TEST_F(PublicPlatformTest, ListsFollowTheUserAndPage)
{
    const HttpResult followed = platform(u"/Vexou/psp/sublist"_s, u"status=1&size=2147483647&start=0"_s);
    ASSERT_EQ(followed.status, 200);
    EXPECT_EQ(idsOf(followed), kTeacherFollows);
    const QJsonObject first = followed.json().value(u"psp"_s).toArray().first().toObject();
    for (const QString& key : {u"name"_s, u"description"_s, u"status"_s, u"subcount"_s, u"subway"_s, u"type"_s,
                               u"regtype"_s, u"psp_status"_s, u"appmark"_s})
        EXPECT_TRUE(first.contains(key)) << key.toStdString();
    EXPECT_EQ(first.value(u"pspid"_s), QJsonValue(kCompulsory)) << "text by default";
    EXPECT_EQ(first.value(u"status"_s).toInt(), 1);
    EXPECT_EQ(first.value(u"subway"_s).toInt(), 2);

    const struct {
        const char* name;
        QString query;
        QStringList ids;
    } cases[] = {
        {"subscription accounts", u"type=2&status=1&size=100&start=0"_s,
         {u"3000004"_s, u"3000005"_s, u"3000007"_s, u"3000009"_s, u"3000010"_s, u"4294967307"_s}},
        {"a page", u"status=1&size=3&start=2"_s, {u"3000003"_s, u"3000004"_s, u"3000005"_s}},
        {"past the end", u"status=1&size=3&start=10"_s, {}},
        {"not followed", u"status=2&size=100&start=0"_s, {u"3000006"_s, u"3000012"_s}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(idsOf(platform(u"/Vexou/psp/sublist"_s, c.query)), c.ids) << c.name;

    const HttpResult compulsory = platform(u"/Vexou/psp/defaultlist"_s, u"size=2147483647&start=0"_s);
    EXPECT_EQ(idsOf(compulsory), QStringList{kCompulsory});
    const QJsonObject record = compulsory.json().value(u"psp"_s).toArray().first().toObject();
    EXPECT_EQ(record.value(u"sub_time"_s).toString(), u"20240901"_s);
    EXPECT_EQ(record.value(u"subway"_s).toInt(), 2);
    EXPECT_GT(record.value(u"subcount"_s).toInt(), university::kStudents + university::kStaff) << "everyone follows it";

    // The switch writes ids as numbers, 64-bit ones whole.
    ASSERT_EQ(setPlatform({{u"pspid"_s, u"number"_s}}).status, 200);
    const QJsonArray numbers = platform(u"/Vexou/psp/sublist"_s, u"status=1&size=100&start=0"_s).json().value(u"psp"_s).toArray();
    EXPECT_TRUE(numbers.first().toObject().value(u"pspid"_s).isDouble());
    EXPECT_EQ(numbers.last().toObject().value(u"pspid"_s).toInteger(), 4294967307LL);
}

TEST_F(PublicPlatformTest, InfoSearchMenuLogoAndArticles)
{
    const QJsonObject info = platform(u"/Vexou/psp/info"_s, u"pspid=3000001"_s).json();
    EXPECT_EQ(info.value(u"name"_s).toString(), u"屿南大学"_s);
    EXPECT_EQ(info.value(u"status"_s).toInt(), 1);
    EXPECT_EQ(info.value(u"auth"_s).toInt(), 1);
    EXPECT_TRUE(info.value(u"url"_s).toString().endsWith(u"/Vexou/media/psplogo?pspid=3000001&size=100"_s));
    EXPECT_EQ(platform(u"/Vexou/psp/info"_s, u"pspid="_s + kWithdrawn).json().value(u"status"_s).toInt(), 4);
    EXPECT_EQ(platform(u"/Vexou/psp/info"_s, u"pspid="_s + kRadio).json().value(u"pspid"_s).toString(), kRadio);

    const struct {
        const char* name;
        QString query;
        QStringList ids;
    } searches[] = {
        {"by name, deregistered ones left out", u"name=%E6%A0%A1%E5%9B%AD&start=0&size=20"_s, // 校园
         {u"3000002"_s, u"3000008"_s, u"4294967307"_s}},
        {"service accounts only", u"name=%E6%A0%A1%E5%9B%AD&start=0&size=20&type=1"_s, {u"3000002"_s, u"3000008"_s}},
        {"a page", u"name=%E6%A0%A1%E5%9B%AD&start=1&size=1"_s, {u"3000008"_s}},
        {"nothing found", u"name=xyz&start=0&size=20"_s, {}},
    };
    for (const auto& c : searches)
        EXPECT_EQ(idsOf(platform(u"/Vexou/psp/search"_s, c.query)), c.ids) << c.name;

    const QJsonArray buttons =
        platform(u"/Vexou/menu/get"_s, u"pspid=3000001"_s).json()[u"menu"_s][u"button"_s].toArray();
    ASSERT_EQ(buttons.size(), 4);
    const QJsonArray entries = buttons[1][u"sub_button"_s].toArray();
    ASSERT_EQ(entries.size(), 5);
    const QString mapUrl = entries[2][u"url"_s].toString();
    EXPECT_TRUE(mapUrl.startsWith(http().baseUrl().toString() + u"/Vexou/article?"_s)) << mapUrl.toStdString();
    EXPECT_TRUE(mapUrl.contains(u"sid={sid}"_s));
    EXPECT_EQ(buttons[0][u"key"_s].toString(), u"NEWS_TODAY"_s);
    EXPECT_TRUE(platform(u"/Vexou/menu/get"_s, u"pspid=3000004"_s).json()[u"menu"_s][u"button"_s].toArray().isEmpty());

    const QString logoUrl = platform(u"/Vexou/media/logo"_s, u"pspid=3000002&size=100"_s).json().value(u"url"_s).toString();
    for (const QString& placeholder : {u"{sid}"_s, u"{uid}"_s, u"{cid}"_s, u"v=1"_s})
        EXPECT_TRUE(logoUrl.contains(placeholder)) << logoUrl.toStdString();
    for (int size : {100, 40}) {
        const HttpResult logo = http().get(u"/Vexou/media/psplogo?pspid=3000002&size=%1"_s.arg(size));
        ASSERT_EQ(logo.status, 200);
        EXPECT_EQ(logo.header("Content-Type"), "image/png");
        EXPECT_EQ(QImage::fromData(logo.body, "PNG").width(), size);
    }

    const HttpResult page = platform(u"/Vexou/article"_s, u"pspid=3000001&id=3"_s);
    ASSERT_EQ(page.status, 200);
    EXPECT_TRUE(QString::fromUtf8(page.body).contains(u"期末考试安排 &amp; 注意事项"_s));
    EXPECT_TRUE(page.body.contains("&lt;准时&gt;"));

    const struct {
        const char* name;
        QString path;
        QString query;
        int status;
    } refusals[] = {
        {"an id that is no number", u"/Vexou/psp/info"_s, u"pspid=abc"_s, 400},
        {"no such account", u"/Vexou/psp/info"_s, u"pspid=42"_s, 404},
        {"a page size of 0", u"/Vexou/psp/sublist"_s, u"status=1&size=0&start=0"_s, 400},
        {"a search without a name", u"/Vexou/psp/search"_s, u"name=&start=0&size=20"_s, 400},
        {"a search of type 3", u"/Vexou/psp/search"_s, u"name=a&start=0&size=20&type=3"_s, 400},
        {"a logo URL without a size", u"/Vexou/media/logo"_s, u"pspid=3000001"_s, 400},
        {"a logo of another size", u"/Vexou/media/psplogo"_s, u"pspid=3000001&size=50"_s, 400},
        {"the logo of no account", u"/Vexou/media/psplogo"_s, u"pspid=42&size=40"_s, 404},
        {"no such article", u"/Vexou/article"_s, u"pspid=3000002&id=2"_s, 404},
        {"a menu of no account", u"/Vexou/menu/get"_s, u"pspid=42"_s, 404},
    };
    for (const auto& c : refusals) {
        const HttpResult result = platform(c.path, c.query);
        EXPECT_EQ(result.status, c.status) << c.name;
        EXPECT_TRUE(result.hasMessage()) << c.name;
    }
}

TEST_F(PublicPlatformTest, ControlsChangeWhatThePlatformAnswers)
{
    const QByteArray oldLogo = http().get(u"/Vexou/media/psplogo?pspid=3000002&size=40"_s).body;
    control(u"/control/psp/change"_s, {{u"pspid"_s, kCard}, {u"part"_s, u"data"_s}, {u"name"_s, u"一卡通服务"_s}});
    control(u"/control/psp/change"_s, {{u"pspid"_s, kCard}, {u"part"_s, u"logo"_s}});
    control(u"/control/psp/change"_s,
            {{u"pspid"_s, kCard},
             {u"part"_s, u"menu"_s},
             {u"menu"_s, QJsonArray{QJsonObject{{u"type"_s, u"click"_s}, {u"name"_s, u"余额"_s}, {u"key"_s, u"BALANCE"_s}}}}});
    EXPECT_EQ(platform(u"/Vexou/psp/info"_s, u"pspid=3000002"_s).json().value(u"name"_s).toString(), u"一卡通服务"_s);
    EXPECT_TRUE(platform(u"/Vexou/media/logo"_s, u"pspid=3000002&size=40"_s).json().value(u"url"_s).toString().contains(u"v=2"_s));
    EXPECT_NE(http().get(u"/Vexou/media/psplogo?pspid=3000002&size=40"_s).body, oldLogo);
    EXPECT_EQ(platform(u"/Vexou/menu/get"_s, u"pspid=3000002"_s).json()[u"menu"_s][u"button"_s].toArray().size(), 1);

    control(u"/control/psp/deregister"_s, {{u"pspid"_s, kCard}});
    EXPECT_EQ(platform(u"/Vexou/psp/info"_s, u"pspid=3000002"_s).json().value(u"status"_s).toInt(), 4);
    EXPECT_FALSE(idsOf(platform(u"/Vexou/psp/search"_s, u"name=%E4%B8%80%E5%8D%A1%E9%80%9A&start=0&size=20"_s)).contains(kCard));

    // Followed on another point, the list has it; the compulsory account cannot be left.
    control(u"/control/psp/subscription"_s, {{u"uid"_s, 200001}, {u"pspid"_s, u"3000012"_s}, {u"subscribed"_s, true}});
    EXPECT_TRUE(idsOf(platform(u"/Vexou/psp/sublist"_s, u"status=1&size=100&start=0"_s)).contains(u"3000012"_s));

    const struct {
        const char* name;
        QString path;
        QJsonObject body;
        int status;
    } refusals[] = {
        {"leave the compulsory account", u"/control/psp/subscription"_s,
         {{u"uid"_s, 200001}, {u"pspid"_s, kCompulsory}, {u"subscribed"_s, false}}, 409},
        {"follow a deregistered account", u"/control/psp/subscription"_s,
         {{u"uid"_s, 100002}, {u"pspid"_s, kWithdrawn}, {u"subscribed"_s, true}}, 409},
        {"follow no account", u"/control/psp/subscription"_s, {{u"uid"_s, 200001}, {u"pspid"_s, u"42"_s}, {u"subscribed"_s, true}}, 404},
        {"a push of type 6", u"/control/psp/push"_s, {{u"pspid"_s, kCompulsory}, {u"type"_s, 6}}, 400},
        {"a push from a deregistered account", u"/control/psp/push"_s, {{u"pspid"_s, kWithdrawn}, {u"type"_s, 1}}, 409},
        {"a push to someone who does not follow", u"/control/psp/push"_s,
         {{u"pspid"_s, u"3000012"_s}, {u"type"_s, 1}, {u"uid"_s, 100003}}, 409},
        {"a notification of part 5", u"/control/psp/push"_s, {{u"pspid"_s, kCompulsory}, {u"type"_s, 8}, {u"part"_s, 5}}, 400},
        {"more offline accounts than followed", u"/control/psp/offline"_s,
         {{u"uid"_s, 100006}, {u"accounts"_s, 5}, {u"count"_s, 1}}, 409},
        {"a menu of six buttons", u"/control/psp/change"_s,
         {{u"pspid"_s, kCompulsory}, {u"part"_s, u"menu"_s}, {u"menu"_s, QJsonArray{1, 2, 3, 4, 5, 6}}}, 400},
        {"a change of nothing known", u"/control/psp/change"_s, {{u"pspid"_s, kCompulsory}, {u"part"_s, u"colour"_s}}, 400},
        {"deregistered twice", u"/control/psp/deregister"_s, {{u"pspid"_s, kCard}}, 409},
        {"an unknown content type", u"/control/psp/platform"_s, {{u"contentType"_s, u"text/html"_s}}, 400},
        {"a latency of an hour", u"/control/psp/platform"_s, {{u"latencyMs"_s, 3600000}}, 400},
    };
    for (const auto& c : refusals) {
        const HttpResult result = controls().postJson(c.path, c.body);
        EXPECT_EQ(result.status, c.status) << c.name << ": " << result.body.toStdString();
        EXPECT_TRUE(result.hasMessage()) << c.name;
    }

    // A fixed latency holds every reply back at least that long.
    ASSERT_EQ(setPlatform({{u"latencyMs"_s, 300}}).json().value(u"latencyMs"_s).toInt(), 300);
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(platform(u"/Vexou/psp/info"_s, u"pspid=3000001"_s).status, 200);
    EXPECT_GE(timer.elapsed(), 300);
}

} // namespace
