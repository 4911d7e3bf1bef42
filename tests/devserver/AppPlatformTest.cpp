#include "SquareFixture.h"

#include "platform/PropertyList.h"

#include <QElapsedTimer>
#include <QImage>
#include <QJsonDocument>

using namespace devserver_test;
using namespace devserver_test::forum_seed;

namespace {

class AppPlatformTest : public SquareTest {
protected:
    void SetUp() override
    {
        SquareTest::SetUp();
        m_sid = jobNumberLogin(kStudentNumber, QStringLiteral("tv%1").arg(kStudentUid));
        ASSERT_FALSE(m_sid.isEmpty());
    }
    HttpResult get(const QString& path) { return http().get(path, TestHttpClient::sessionCookie(m_sid)); }

    QString m_sid;
};

} // namespace

TEST_F(AppPlatformTest, MenusTypesAndTheHiddenAndUnknownKinds)
{
    const HttpResult menu = get(QStringLiteral("/app/unitmenu?type=3g&cfg=1"));
    ASSERT_EQ(menu.status, 200);
    const QJsonArray apps = menu.jsonArray();
    EXPECT_EQ(apps.size(), 14);
    QHash<QString, int> perType;
    int hidden = 0;
    int separate = 0;
    int builtIn = 0;
    for (const auto& value : apps) {
        const QJsonObject app = value.toObject();
        ++perType[app.value(QStringLiteral("menutype")).toString()];
        hidden += app.value(QStringLiteral("display")).toInt() < 0;
        const QString cfg = app.value(QStringLiteral("cfg")).toString();
        if (!cfg.isEmpty()) {
            const QJsonObject package = QJsonDocument::fromJson(cfg.toUtf8()).object().value(QStringLiteral("40")).toObject();
            EXPECT_FALSE(package.value(QStringLiteral("packet_name")).toString().isEmpty());
            EXPECT_FALSE(package.value(QStringLiteral("product_code")).toString().isEmpty());
            ++separate;
        }
        builtIn += app.value(QStringLiteral("url")).toString().startsWith(QLatin1String("pkg=self&func="));
    }
    EXPECT_EQ(perType.value(QStringLiteral("1")), 5);
    EXPECT_EQ(perType.size(), 4) << "three menu types and one the type menu does not list";
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(separate, 2);
    EXPECT_EQ(builtIn, 2);
    const QString urls = QString::fromUtf8(menu.body);
    for (const char* placeholder : {"{SID}", "{sid}", "#wem_account#", "&amp;", "{UID}", "{BUSSID}"})
        EXPECT_TRUE(urls.contains(QLatin1String(placeholder))) << placeholder;

    const QJsonArray types = get(QStringLiteral("/app/typemenu")).jsonArray();
    EXPECT_EQ(types.size(), 3);
    EXPECT_EQ(http().get(QStringLiteral("/app/unitmenu?type=3g&cfg=1")).status, 401);
}

TEST_F(AppPlatformTest, InfoKnowsEveryMessagedApplicationAndFallsBackToNothing)
{
    struct Case {
        quint32 appid;
        QString code;
        bool known;
    };
    const QList<Case> cases{{11, QStringLiteral("1113"), true},   {45, QStringLiteral("5061"), true},
                            {45, QStringLiteral("5060"), true},   {60, QStringLiteral("6001"), true},
                            {61, QStringLiteral("6101"), true},   {9123, QStringLiteral("9191"), true},
                            {9112, QStringLiteral("2102"), true}, {9301, QStringLiteral("9301"), true},
                            {62, QStringLiteral("6202"), true},   {21, QStringLiteral("2101"), true},
                            {45, QStringLiteral("9999"), false},
                            {77, QStringLiteral("7701"), false}};
    for (const Case& test : cases) {
        const HttpResult reply = get(QStringLiteral("/app/info?appid=%1&code=%2&cfg=1").arg(test.appid).arg(test.code));
        ASSERT_EQ(reply.status, 200);
        const QJsonArray menus = reply.json().value(QStringLiteral("menus")).toArray();
        ASSERT_EQ(menus.size(), test.known ? 1 : 0) << test.appid << "/" << test.code.toStdString();
        if (test.known) {
            EXPECT_FALSE(menus.first().toObject().value(QStringLiteral("menuname")).toString().isEmpty());
            EXPECT_FALSE(menus.first().toObject().value(QStringLiteral("url")).toString().isEmpty());
        }
    }
    // The campus card's cards open its business page, with the session still to fill in; the
    // other messaged applications have none.
    const auto infoOf = [&](const QString& query) {
        return get(QStringLiteral("/app/info?%1&cfg=1").arg(query)).json().value(QStringLiteral("menus")).toArray().first().toObject();
    };
    EXPECT_EQ(infoOf(QStringLiteral("appid=60&code=6001")).value(QStringLiteral("bussurl")).toString(),
              http().baseUrl().toString(QUrl::StripTrailingSlash) + QStringLiteral("/webapp/60?sid={SID}"));
    EXPECT_EQ(infoOf(QStringLiteral("appid=61&code=6101")).value(QStringLiteral("bussurl")).toString(), QString());
    const QJsonObject library = get(QStringLiteral("/app/info?appid=25&code=2501&cfg=1")).json().value(QStringLiteral("menus")).toArray().first().toObject();
    EXPECT_FALSE(library.contains(QStringLiteral("url_3g")));
    EXPECT_EQ(get(QStringLiteral("/app/info?appid=x&code=1")).status, 400);
}

TEST_F(AppPlatformTest, IconsVersionsAndTheReleaseRecord)
{
    struct Icon {
        QString path;
        int status;
        int side;
    };
    const QList<Icon> icons{{QStringLiteral("/app/menuicon?appid=21&size=f64"), 200, 64},
                            {QStringLiteral("/app/menuicon?appid=21&size=f32&code=2101"), 200, 32},
                            {QStringLiteral("/app/menuicon?appid=0&size=f64&unit_id=1001"), 200, 64},
                            {QStringLiteral("/app/menuicon?appid=0&size=f64"), 400, 0},
                            {QStringLiteral("/app/menuicon?appid=21&size=f48"), 400, 0},
                            {QStringLiteral("/app/menuicon?appid=21&size=f64&code=nope"), 404, 0},
                            {QStringLiteral("/app/typeicon?code=2&size=f64"), 200, 64}};
    for (const Icon& icon : icons) {
        const HttpResult reply = http().get(icon.path);
        EXPECT_EQ(reply.status, icon.status) << icon.path.toStdString();
        if (icon.status == 200) {
            const QImage image = QImage::fromData(reply.body, "PNG");
            EXPECT_EQ(image.width(), icon.side) << icon.path.toStdString();
        }
    }
    const HttpResult version = get(QStringLiteral("/app/ver?appid=34&product=tovanebus&type=xml"));
    ASSERT_EQ(version.status, 200);
    const QString manifestUrl = version.json().value(QStringLiteral("url")).toString();
    EXPECT_TRUE(manifestUrl.contains(QLatin1String("type=plist")));
    // The separate application's own manifest: its bundle, version and name, not this client's.
    const HttpResult manifest = http().get(manifestUrl.mid(http().baseUrl().toString(QUrl::StripTrailingSlash).size()));
    ASSERT_EQ(manifest.status, 200);
    const auto read = platform::PropertyList::fromData(manifest.body);
    ASSERT_TRUE(read);
    const QVariantMap item = read.value().toMap().value(QStringLiteral("items")).toList().value(0).toMap();
    const QVariantMap metadata = item.value(QStringLiteral("metadata")).toMap();
    EXPECT_EQ(metadata.value(QStringLiteral("bundle-identifier")).toString(), QStringLiteral("com.tovane.bus"));
    EXPECT_EQ(metadata.value(QStringLiteral("bundle-version")).toString(), QStringLiteral("2.1.0"));
    EXPECT_EQ(metadata.value(QStringLiteral("title")).toString(), QStringLiteral("校车"));
    EXPECT_TRUE(item.value(QStringLiteral("assets")).toList().value(0).toMap().value(QStringLiteral("url")).toString().endsWith(
        QLatin1String("/download/tovanebus.ipa")));
    EXPECT_EQ(get(QStringLiteral("/app/ver?appid=21&product=none&type=xml")).status, 404);
    const QJsonObject release = http().get(QStringLiteral("/api/release?appid=34&product=tovanebus&type=json")).json();
    EXPECT_EQ(release.value(QStringLiteral("vername")).toString(), QStringLiteral("2.1.0"));
    const QString storePage = release.value(QStringLiteral("url_itunes")).toString();
    EXPECT_TRUE(storePage.startsWith(QLatin1String("https://"))) << storePage.toStdString();
    EXPECT_EQ(get(storePage.mid(http().baseUrl().toString(QUrl::StripTrailingSlash).size())).status, 200);
    EXPECT_FALSE(release.value(QStringLiteral("msg")).toString().isEmpty());
}

TEST_F(AppPlatformTest, TheHomePageEntryItsSwitchAndTheAlbum)
{
    for (int display : {0, 1}) {
        control(QStringLiteral("/control/platform"), {{QStringLiteral("display"), display}});
        const QJsonObject menus = get(QStringLiteral("/api/unit_menus")).json();
        const QJsonObject first = menus.value(QStringLiteral("data")).toArray().first().toObject();
        EXPECT_EQ(first.value(QStringLiteral("display")).toInt(), display);
        EXPECT_TRUE(first.value(QStringLiteral("url")).toString().endsWith(QLatin1String("/schoolhome")));
    }
    const HttpResult page = http().get(QStringLiteral("/schoolhome?unitid=1001&uid=100001&sid=") + m_sid);
    ASSERT_EQ(page.status, 200);
    EXPECT_TRUE(page.body.contains("onAlbumOpen"));
    EXPECT_TRUE(page.body.contains("onWebViewClose"));
    EXPECT_EQ(http().get(QStringLiteral("/schoolhome?unitid=1001&uid=100001&sid=nope")).status, 401);

    QList<int> sizes;
    QString fileUrl;
    for (int start = 0; start <= 60; start += 20) {
        const HttpResult reply = http().get(
            QStringLiteral("/photo?id=7001&start=%1&count=20&thumb=2&sid=%2&app=album&appcode=album&apitype=u&unitid=1001").arg(start).arg(m_sid));
        if (reply.status == 204) {
            sizes.append(0);
            break;
        }
        ASSERT_EQ(reply.status, 200);
        EXPECT_EQ(reply.json().value(QStringLiteral("total")).toInt(), 45);
        const QJsonObject data = reply.json().value(QStringLiteral("data")).toObject();
        sizes.append(int(data.size()));
        const QJsonObject firstPicture = data.value(QStringLiteral("0")).toObject();
        for (const char* key : {"pic_id", "file_url", "pic_desc", "pic_title", "user_name", "create_time", "nav_cnt", "album_name"})
            EXPECT_TRUE(firstPicture.contains(QLatin1String(key))) << key;
        fileUrl = firstPicture.value(QStringLiteral("file_url")).toString();
    }
    EXPECT_EQ(sizes, (QList<int>{20, 20, 5, 0}));
    EXPECT_EQ(http().get(QStringLiteral("/photo?id=7002&start=0&count=20&sid=") + m_sid).status, 204);
    const HttpResult picture = http().get(QUrl(fileUrl).path() + QLatin1Char('?') + QUrl(fileUrl).query());
    EXPECT_EQ(picture.status, 200);
    EXPECT_EQ(picture.header("Content-Type"), QByteArray("image/jpeg"));
    EXPECT_EQ(http().get(QStringLiteral("/album/picture?id=8001&sid=nope")).status, 401);
}

TEST_F(AppPlatformTest, TheApplicationRoutesLatencySwitch)
{
    struct Refusal {
        const char* name;
        QJsonObject body;
    };
    const QList<Refusal> refusals{
        {"a latency of an hour", {{QStringLiteral("latencyMs"), 3600000}}},
        {"a negative latency", {{QStringLiteral("latencyMs"), -5}}},
        {"a latency that is no number", {{QStringLiteral("latencyMs"), QStringLiteral("soon")}}},
        {"a display of a half", {{QStringLiteral("display"), 0.5}, {QStringLiteral("latencyMs"), 20}}},
    };
    for (const Refusal& c : refusals) {
        const HttpResult result = controls().postJson(QStringLiteral("/control/platform"), c.body);
        EXPECT_EQ(result.status, 400) << c.name;
    }
    // A refused switch changed nothing.
    const QJsonObject unchanged = controls().postJson(QStringLiteral("/control/platform"), QJsonObject{}).json();
    EXPECT_EQ(unchanged.value(QStringLiteral("latencyMs")).toInt(), 0);
    EXPECT_EQ(unchanged.value(QStringLiteral("display")).toInt(), 0);

    const QJsonObject answer =
        controls().postJson(QStringLiteral("/control/platform"), {{QStringLiteral("latencyMs"), 300}}).json();
    EXPECT_EQ(answer.value(QStringLiteral("latencyMs")).toInt(), 300);
    EXPECT_EQ(answer.value(QStringLiteral("display")).toInt(), 0) << "the other switch kept";
    for (const QString& path : {QStringLiteral("/app/typemenu"), QStringLiteral("/app/msgcounturl?appid=21&code=2101")}) {
        QElapsedTimer timer;
        timer.start();
        EXPECT_EQ(get(path).status, 200) << path.toStdString();
        EXPECT_GE(timer.elapsed(), 300) << path.toStdString();
    }

    EXPECT_EQ(controls()
                  .postJson(QStringLiteral("/control/platform"), {{QStringLiteral("latencyMs"), 0}})
                  .json()
                  .value(QStringLiteral("latencyMs"))
                  .toInt(-1),
              0);
}
