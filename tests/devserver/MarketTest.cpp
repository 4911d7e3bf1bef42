#include "DevServerFixture.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QUrl>

using namespace devserver_test;

namespace {

constexpr quint64 kSeller = seed::kStudentUid; // 张磊: one deal on sale, one done, one withdrawn
constexpr quint64 kOtherUid = 100002;          // 王刚
const QString kOtherNumber = QStringLiteral("2021110102");
const QString kOtherPassword = QStringLiteral("tv100002");

QByteArray jpegPicture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkYellow);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 85);
    return bytes;
}

QList<double> createdTimes(const QJsonArray& deals)
{
    QList<double> times;
    for (const QJsonValue& deal : deals)
        times.append(deal.toObject().value(QStringLiteral("created_at")).toDouble());
    return times;
}

class MarketTest : public DevServerTest {
protected:
    void SetUp() override
    {
        DevServerTest::SetUp();
        if (HasFatalFailure())
            return;
        m_sid = jobNumberLogin(seed::kStudentNumber, seed::kStudentPassword);
        m_otherSid = jobNumberLogin(kOtherNumber, kOtherPassword);
        ASSERT_FALSE(m_sid.isEmpty());
        ASSERT_FALSE(m_otherSid.isEmpty());
    }

    static QString sidQuery(const QString& sid) { return QStringLiteral("sid=") + QString::fromLatin1(QUrl::toPercentEncoding(sid)); }

    // A list as the market screen asks it, with all ten parameters.
    HttpResult list(const QString& sid, double uptime, quint64 uid = 0, int status = 0)
    {
        return http().get(QStringLiteral("/deal/lists?%1&unitid=%2&pagesize=10&uptime=%3&downtime=0&longitude=0&latitude=0&scope=0&uid=%4&status=%5")
                              .arg(sidQuery(sid))
                              .arg(seed::kUnitId)
                              .arg(uptime, 0, 'f', 3)
                              .arg(uid)
                              .arg(status),
                          TestHttpClient::sessionCookie(sid));
    }
    HttpResult post(const QString& sid, const QString& path, const QJsonObject& body)
    {
        return http().postJson(path + QLatin1Char('?') + sidQuery(sid), body);
    }
    HttpResult upload(const QString& sid, const QByteArray& bytes, qint64 filesize)
    {
        return http().post(QStringLiteral("/photo/upload/?%1&w=280&h=373&filename=deal.jpg&filesize=%2").arg(sidQuery(sid)).arg(filesize),
                           bytes, "application/octet-stream");
    }
    // A deal of the user's with a new photo; its id.
    QString createDeal(const QString& sid, quint64 uid, const QString& title)
    {
        const QByteArray jpeg = jpegPicture(280, 373);
        const HttpResult uploaded = upload(sid, jpeg, jpeg.size());
        EXPECT_EQ(uploaded.status, 200) << uploaded.body.toStdString();
        const HttpResult created = post(sid, QStringLiteral("/deal/create"), dealBody(uid, title, uploaded.json().value(QStringLiteral("imgid"))));
        EXPECT_EQ(created.status, 200) << created.body.toStdString();
        return created.json().value(QStringLiteral("deal_id")).toString();
    }
    static QJsonObject dealBody(quint64 uid, const QString& title, const QJsonValue& imgid)
    {
        return {{QStringLiteral("uid"), qint64(uid)},
                {QStringLiteral("unitid"), qint64(seed::kUnitId)},
                {QStringLiteral("title"), title},
                {QStringLiteral("description"), QStringLiteral("九成新")},
                {QStringLiteral("price"), QStringLiteral("35")},
                {QStringLiteral("sync"), 0},
                {QStringLiteral("image"), QJsonArray{QJsonObject{{QStringLiteral("imgid"), imgid},
                                                                 {QStringLiteral("width"), 280},
                                                                 {QStringLiteral("height"), 373}}}},
                {QStringLiteral("location"), QJsonObject{{QStringLiteral("longitude"), QStringLiteral("0.0")},
                                                         {QStringLiteral("latitude"), QStringLiteral("0.0")}}}};
    }
    QJsonObject detail(const QString& dealId) { return http().get(QStringLiteral("/deal/item/%1?%2").arg(dealId, sidQuery(m_sid))).json(); }

    QString m_sid;
    QString m_otherSid;
};

} // namespace

TEST_F(MarketTest, TheUnitsDealsOnSalePageNewestFirstByUptime)
{
    QList<int> pages;
    QList<double> seen;
    double uptime = 0;
    for (int page = 0; page < 5; ++page) {
        const HttpResult answer = list(m_sid, uptime);
        ASSERT_EQ(answer.status, 200) << answer.body.toStdString();
        const QJsonArray data = answer.json().value(QStringLiteral("data")).toArray();
        pages.append(int(data.size()));
        for (const QJsonValue& deal : data)
            EXPECT_EQ(deal.toObject().value(QStringLiteral("status")).toInt(), 0);
        seen += createdTimes(data);
        if (data.isEmpty())
            break;
        uptime = data.last().toObject().value(QStringLiteral("created_at")).toDouble();
    }
    EXPECT_EQ(pages, (QList<int>{10, 10, 5, 0}));
    for (qsizetype i = 1; i < seen.size(); ++i)
        EXPECT_LT(seen.at(i), seen.at(i - 1)) << "strictly older at " << i;
    EXPECT_NE(seen.first(), std::floor(seen.first())) << "created_at carries a fraction of a second";
}

TEST_F(MarketTest, EveryCallNeedsALiveSidAndTheListsTheCookieToo)
{
    const QString lists = QStringLiteral("/deal/lists?%1&pagesize=10&uptime=0&uid=0&status=0");
    const struct {
        const char* what;
        QString path;
        TestHttpClient::Headers headers;
    } cases[] = {
        {"list without cookie", lists.arg(sidQuery(m_sid)), {}},
        {"list with another user's cookie", lists.arg(sidQuery(m_sid)), TestHttpClient::sessionCookie(m_otherSid)},
        {"list without sid", lists.arg(QStringLiteral("x=1")), TestHttpClient::sessionCookie(m_sid)},
        {"summary without cookie", QStringLiteral("/deal/personal?%1&pagesize=10&uptime=0&downtime=0").arg(sidQuery(m_sid)), {}},
        {"detail with an unknown sid", QStringLiteral("/deal/item/1?sid=nobody"), {}},
    };
    for (const auto& test : cases) {
        const HttpResult answer = http().get(test.path, test.headers);
        EXPECT_EQ(answer.status, 401) << test.what;
        EXPECT_TRUE(answer.hasMessage()) << test.what;
    }
    EXPECT_EQ(post(QStringLiteral("nobody"), QStringLiteral("/deal/create"), dealBody(kSeller, QStringLiteral("x"), 1)).status, 401);
}

TEST_F(MarketTest, TheOwnListHoldsEveryStatusAndTheSummaryCountsThem)
{
    const HttpResult own = list(m_sid, 0, kSeller, 255);
    ASSERT_EQ(own.status, 200) << own.body.toStdString();
    QList<int> statuses;
    for (const QJsonValue& deal : own.json().value(QStringLiteral("data")).toArray()) {
        EXPECT_EQ(deal.toObject().value(QStringLiteral("uid")).toInteger(), qint64(kSeller));
        statuses.append(deal.toObject().value(QStringLiteral("status")).toInt());
    }
    std::sort(statuses.begin(), statuses.end());
    EXPECT_EQ(statuses, (QList<int>{0, 1, 2}));
    EXPECT_EQ(list(m_sid, 0, kOtherUid, 255).status, 403) << "another's deals in every status";
    EXPECT_EQ(list(m_sid, 0, 0, 7).status, 400);

    const HttpResult summary =
        http().get(QStringLiteral("/deal/personal?%1&pagesize=10&uptime=0&downtime=0").arg(sidQuery(m_sid)), TestHttpClient::sessionCookie(m_sid));
    ASSERT_EQ(summary.status, 200) << summary.body.toStdString();
    EXPECT_EQ(summary.json().value(QStringLiteral("total")).toInt(), 3);
    EXPECT_EQ(summary.json().value(QStringLiteral("success")).toInt(), 1);
    EXPECT_EQ(summary.json().value(QStringLiteral("data")).toArray().size(), 3);
}

TEST_F(MarketTest, DetailsCarryTheSeedsOddValuesAndUnknownDealsAre404)
{
    bool textPrice = false;
    bool withoutPhoto = false;
    bool markupTitle = false;
    double uptime = 0;
    for (int page = 0; page < 3; ++page) {
        const QJsonArray data = list(m_sid, uptime).json().value(QStringLiteral("data")).toArray();
        for (const QJsonValue& value : data) {
            const QJsonObject deal = detail(value.toObject().value(QStringLiteral("deal_id")).toString());
            EXPECT_EQ(deal, value.toObject()) << "the detail is the listed deal";
            textPrice |= deal.value(QStringLiteral("price")) == QJsonValue(QStringLiteral("12.5"));
            const QJsonArray image = deal.value(QStringLiteral("image")).toArray();
            withoutPhoto |= image.isEmpty();
            if (!image.isEmpty()) {
                EXPECT_TRUE(image.first().toObject().value(QStringLiteral("url")).toString().contains(
                    QStringLiteral("/photo/get/?imgid=%1").arg(image.first().toObject().value(QStringLiteral("id")).toInteger())));
            }
            const QString title = deal.value(QStringLiteral("title")).toString();
            markupTitle |= title.contains(u'<') && title.contains(u'&') && title.contains(u'"');
        }
        uptime = data.last().toObject().value(QStringLiteral("created_at")).toDouble();
    }
    EXPECT_TRUE(textPrice);
    EXPECT_TRUE(withoutPhoto);
    EXPECT_TRUE(markupTitle);

    for (const char* unknown : {"/deal/item/99999", "/deal/update/99999", "/deal/done/99999"}) {
        const HttpResult answer = QByteArray(unknown).startsWith("/deal/item")
                                      ? http().get(QString::fromLatin1(unknown) + QLatin1Char('?') + sidQuery(m_sid))
                                      : post(m_sid, QString::fromLatin1(unknown), {{QStringLiteral("status"), QByteArray(unknown).startsWith("/deal/done") ? 1 : 0}});
        EXPECT_EQ(answer.status, 404) << unknown;
        EXPECT_TRUE(answer.hasMessage()) << unknown;
    }
}

TEST_F(MarketTest, AnUploadedPhotoMakesADealListedFirst)
{
    const QByteArray jpeg = jpegPicture(280, 373);
    QByteArray big(3 * 1024 * 1024, 'x');
    big.replace(0, 3, "\xff\xd8\xff");
    const QByteArray png = pngPicture(280, 373);
    const struct {
        const char* what;
        QByteArray body;
        qint64 filesize;
        int status;
    } refusals[] = {
        {"filesize other than the body's", jpeg, jpeg.size() + 1, 400},
        {"a PNG", png, png.size(), 415},
        {"3 MB", big, big.size(), 413},
    };
    for (const auto& test : refusals) {
        const HttpResult answer = upload(m_sid, test.body, test.filesize);
        EXPECT_EQ(answer.status, test.status) << test.what;
        EXPECT_TRUE(answer.hasMessage()) << test.what;
    }

    const HttpResult uploaded = upload(m_sid, jpeg, jpeg.size());
    ASSERT_EQ(uploaded.status, 200) << uploaded.body.toStdString();
    const QJsonValue imgid = uploaded.json().value(QStringLiteral("imgid"));
    ASSERT_GT(imgid.toInteger(), 0);

    // Refused creates change nothing.
    QJsonObject untitled = dealBody(kSeller, QStringLiteral("  "), imgid);
    const struct {
        const char* what;
        QString sid;
        QJsonObject body;
        int status;
    } bad[] = {
        {"no title", m_sid, untitled, 400},
        {"an unknown photo", m_sid, dealBody(kSeller, QStringLiteral("台灯"), 99999), 400},
        {"another's photo", m_otherSid, dealBody(kOtherUid, QStringLiteral("台灯"), imgid), 403},
        {"as another user", m_sid, dealBody(kOtherUid, QStringLiteral("台灯"), imgid), 403},
    };
    for (const auto& test : bad)
        EXPECT_EQ(post(test.sid, QStringLiteral("/deal/create"), test.body).status, test.status) << test.what;

    const HttpResult created = post(m_sid, QStringLiteral("/deal/create"), dealBody(kSeller, QStringLiteral("新台灯"), imgid));
    ASSERT_EQ(created.status, 200) << created.body.toStdString();
    const QString dealId = created.json().value(QStringLiteral("deal_id")).toString();
    const QJsonObject first = list(m_sid, 0).json().value(QStringLiteral("data")).toArray().first().toObject();
    EXPECT_EQ(first.value(QStringLiteral("deal_id")).toString(), dealId);
    EXPECT_EQ(first.value(QStringLiteral("price")), QJsonValue(QStringLiteral("35")));
    EXPECT_EQ(first.value(QStringLiteral("image")).toArray().first().toObject().value(QStringLiteral("id")), imgid);

    // The photo comes back as it went, with the sid or without; a dead sid is refused.
    const QString photo = QStringLiteral("/photo/get/?imgid=%1").arg(imgid.toInteger());
    EXPECT_EQ(http().get(photo + QLatin1Char('&') + sidQuery(m_sid)).body, jpeg);
    EXPECT_EQ(http().get(photo).body, jpeg);
    EXPECT_EQ(http().get(QStringLiteral("/photo/get/?imgid=99999")).status, 404);
    control(QStringLiteral("/control/sessions/expire"), {{QStringLiteral("sid"), m_otherSid}});
    EXPECT_EQ(http().get(photo + QLatin1Char('&') + sidQuery(m_otherSid)).status, 401);
}

TEST_F(MarketTest, SeededPhotosAreDrawnJpegs)
{
    const QJsonArray data = list(m_sid, 0).json().value(QStringLiteral("data")).toArray();
    const QString url = data.first().toObject().value(QStringLiteral("image")).toArray().first().toObject().value(QStringLiteral("url")).toString();
    const HttpResult photo = http().get(QUrl(url).path() + QLatin1Char('?') + QUrl(url).query());
    ASSERT_EQ(photo.status, 200);
    EXPECT_EQ(photo.header("Content-Type"), "image/jpeg");
    const QImage image = QImage::fromData(photo.body, "JPEG");
    EXPECT_EQ(image.size(), QSize(280, 373));
}

TEST_F(MarketTest, OnlyTheSellerChangesOrClosesADealOnSale)
{
    const QString dealId = createDeal(m_sid, kSeller, QStringLiteral("篮球"));
    const QString update = QStringLiteral("/deal/update/") + dealId;
    const QString done = QStringLiteral("/deal/done/") + dealId;
    const QJsonObject change{{QStringLiteral("deal_id"), dealId}, {QStringLiteral("title"), QStringLiteral("篮球（降价）")},
                             {QStringLiteral("price"), QStringLiteral("20")}, {QStringLiteral("description"), QStringLiteral("只用过两次")},
                             {QStringLiteral("status"), 0}};
    EXPECT_EQ(post(m_otherSid, update, change).status, 403);
    EXPECT_EQ(post(m_otherSid, done, {{QStringLiteral("status"), 1}}).status, 403);
    EXPECT_EQ(post(m_sid, done, {{QStringLiteral("status"), 3}}).status, 400);
    EXPECT_EQ(post(m_sid, update, QJsonObject{{QStringLiteral("price"), QStringLiteral("cheap")}}).status, 400);

    ASSERT_EQ(post(m_sid, update, change).status, 200);
    const QJsonObject changed = detail(dealId);
    EXPECT_EQ(changed.value(QStringLiteral("title")).toString(), QStringLiteral("篮球（降价）"));
    EXPECT_EQ(changed.value(QStringLiteral("price")), QJsonValue(QStringLiteral("20")));
    EXPECT_EQ(changed.value(QStringLiteral("image")).toArray().size(), 1) << "the photo stays";

    const HttpResult closed = post(m_sid, done, {{QStringLiteral("deal_id"), dealId}, {QStringLiteral("status"), 1}, {QStringLiteral("remark"), QString()}});
    ASSERT_EQ(closed.status, 200) << closed.body.toStdString();
    EXPECT_EQ(detail(dealId).value(QStringLiteral("status")).toInt(), 1);
    EXPECT_EQ(post(m_sid, done, {{QStringLiteral("status"), 2}}).status, 409);
    EXPECT_EQ(post(m_sid, update, change).status, 409);
    EXPECT_NE(list(m_sid, 0).json().value(QStringLiteral("data")).toArray().first().toObject().value(QStringLiteral("deal_id")).toString(), dealId)
        << "a closed deal leaves the list on sale";
}

TEST_F(MarketTest, ControlsPostAsAnotherUserAndScriptTheRoutes)
{
    const HttpResult posted = controls().postJson(QStringLiteral("/control/market/deal"),
                                                  {{QStringLiteral("uid"), qint64(kOtherUid)}, {QStringLiteral("title"), QStringLiteral("自行车锁")},
                                                   {QStringLiteral("price"), 8}});
    ASSERT_EQ(posted.status, 200) << posted.body.toStdString();
    const QJsonObject first = list(m_sid, 0).json().value(QStringLiteral("data")).toArray().first().toObject();
    EXPECT_EQ(first.value(QStringLiteral("uid")).toInteger(), qint64(kOtherUid));
    EXPECT_EQ(first.value(QStringLiteral("title")).toString(), QStringLiteral("自行车锁"));
    EXPECT_EQ(first.value(QStringLiteral("image")).toArray().size(), 1) << "a drawn photo";

    expectControlRefusals({
        {QStringLiteral("/control/market/deal"), {{QStringLiteral("uid"), 1}, {QStringLiteral("title"), QStringLiteral("x")}, {QStringLiteral("price"), 1}}},
        {QStringLiteral("/control/market/deal"), {{QStringLiteral("uid"), qint64(kOtherUid)}, {QStringLiteral("price"), 1}}},
        {QStringLiteral("/control/market"), {{QStringLiteral("latencyMs"), -1}}},
    });
    control(QStringLiteral("/control/market"), {{QStringLiteral("latencyMs"), 30}});
    EXPECT_EQ(list(m_sid, 0).status, 200);
    control(QStringLiteral("/control/market"), {{QStringLiteral("latencyMs"), 0}});

    for (const QString& prefix : {QStringLiteral("/deal/"), QStringLiteral("/photo/")}) {
        for (const ScriptedReply& test : scriptedReplies(409, {{QStringLiteral("msg"), QStringLiteral("忙")}}, {{QStringLiteral("data"), QJsonArray()}})) {
            scriptPrefix(prefix, test);
            const HttpResult scripted = prefix == QStringLiteral("/deal/") ? list(m_sid, 0) : http().get(QStringLiteral("/photo/get/?imgid=1"));
            EXPECT_EQ(scripted.status, test.status) << test.what;
            EXPECT_TRUE(scripted.body.contains(test.contains)) << test.what;
            unscriptPrefix(prefix);
        }
    }
    EXPECT_EQ(list(m_sid, 0).json().value(QStringLiteral("data")).toArray().size(), 10) << "the routes answer themselves again";
}
