#include "SquareFixture.h"

#include "MultipartBody.h"

#include <QBuffer>
#include <QFile>
#include <QCryptographicHash>
#include <QImage>
#include <QJsonDocument>

#include <functional>

using namespace devserver_test;
using namespace devserver_test::forum_seed;
using namespace devserver_test::square_seed;

namespace {

const QString kApi = QStringLiteral("/life/api/");

QList<int> listSizes(const QList<QJsonObject>& pages)
{
    QList<int> sizes;
    for (const QJsonObject& page : pages)
        sizes.append(int(page.value(QStringLiteral("list")).toArray().size()));
    return sizes;
}

QByteArray jpegPicture(int side)
{
    QImage image(side, side, QImage::Format_RGB32);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            image.setPixel(x, y, qRgb((x * 7) % 256, (y * 13) % 256, ((x ^ y) * 5) % 256));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 95);
    return jpeg;
}

class SquareRestTest : public SquareTest {
protected:
    // One avatar block as the client sends it.
    HttpResult avatarBlock(const QString& sid, quint64 cid, const QString& ticket, const QByteArray& block, quint64 offset,
                           quint64 fileSize, bool last, const QString& md5)
    {
        MultipartBody body;
        body.field(QStringLiteral("ticket"), ticket)
            .field(QStringLiteral("md5"), last ? md5 : QString())
            .field(QStringLiteral("filesize"), QString::number(fileSize))
            .bytesField(QStringLiteral("photo"), block)
            .field(QStringLiteral("flag"), last ? QStringLiteral("0") : QStringLiteral("1"))
            .field(QStringLiteral("offset"), QString::number(offset))
            .file(QStringLiteral("photo"), QStringLiteral("md5_%1_160_160.jpg").arg(fileSize), "image/jpeg", block);
        const QString path = cid ? kApi + QStringLiteral("communities/%1/avatar").arg(cid) : kApi + QStringLiteral("community/request/avatars");
        return http().post(path, body.bytes(), body.contentType(), TestHttpClient::sessionCookie(sid));
    }

    QString login(const QString& number, quint64 uid) { return jobNumberLogin(number, QStringLiteral("tv%1").arg(uid)); }
};

} // namespace

TEST_F(SquareRestTest, TheWelcomeBannerLeadsTheIndexOfStudentsAlone)
{
    struct Case {
        const char* who;
        std::function<QString()> session;
        bool shown;
    } const cases[] = {
        {"a senior student", [this] { return login(kStudentNumber, kStudentUid); }, true},
        {"a junior of the intake", [this] { return login(QStringLiteral("2025110101"), 100031); }, true},
        {"a teacher", [this] { return jobNumberLogin(QStringLiteral("T2001"), QStringLiteral("tv200001")); }, false},
        {"a parent",
         [this] { return accountLogin(QStringLiteral("parent.zhangshihan"), QStringLiteral("tv300001")).json().value(QStringLiteral("wem_sid")).toString(); },
         false},
    };
    for (const Case& c : cases) {
        const QString sid = c.session();
        ASSERT_FALSE(sid.isEmpty()) << c.who;
        const QJsonArray banners = squareJson(QStringLiteral("/api/square/index"), sid).value(QStringLiteral("banner")).toArray();
        ASSERT_FALSE(banners.isEmpty()) << c.who;
        int welcomes = 0;
        for (const auto& value : banners)
            welcomes += value.toObject().value(QStringLiteral("type")).toString() == QLatin1String("welcome");
        EXPECT_EQ(welcomes, c.shown ? 1 : 0) << c.who;
        if (!c.shown)
            continue;
        const QJsonObject first = banners.first().toObject();
        EXPECT_EQ(first.value(QStringLiteral("type")).toString(), QStringLiteral("welcome")) << c.who;
        EXPECT_EQ(first.value(QStringLiteral("scope_id")).toInteger(), 0) << c.who;
        EXPECT_EQ(first.value(QStringLiteral("avatar")).toString(), QStringLiteral("WelcomeNewStudentBanner.png"));
        EXPECT_FALSE(first.value(QStringLiteral("name")).toString().isEmpty());
        // The team and community banners keep their number beside it.
        EXPECT_EQ(banners.size(), 5) << c.who;
    }
}

TEST_F(SquareRestTest, IndexCampaignAndTheListsPageAsSeeded)
{
    const QString sid = login(kStudentNumber, kStudentUid);
    const QJsonObject index = squareJson(QStringLiteral("/api/square/index"), sid);
    // Each team and community banner opens what it names: the detail routes answer its scope id.
    const ForumTestClient forum = forumAs(kStudentNumber, kStudentUid);
    QSet<QString> kinds;
    for (const auto& value : index.value(QStringLiteral("banner")).toArray()) {
        const QJsonObject banner = value.toObject();
        const QString kind = banner.value(QStringLiteral("type")).toString();
        const qint64 scope = banner.value(QStringLiteral("scope_id")).toInteger();
        kinds.insert(kind);
        SCOPED_TRACE(banner.value(QStringLiteral("name")).toString().toStdString());
        if (kind == QLatin1String("community")) {
            const HttpResult community = square("GET", kApi + QStringLiteral("communities/%1").arg(scope), sid);
            EXPECT_EQ(community.status, 200) << community.body.toStdString();
            EXPECT_EQ(community.json().value(QStringLiteral("id")).toInteger(), scope);
        } else if (kind == QLatin1String("team")) {
            // A banner is a picture: a team's banner names its picture's file.
            EXPECT_GT(banner.value(QStringLiteral("avatar")).toString().toLongLong(), 0);
            const QJsonArray found = forum.getJson(QStringLiteral("team_info?id=%1").arg(scope)).value(QStringLiteral("succ_list")).toArray();
            ASSERT_EQ(found.size(), 1);
            EXPECT_EQ(found.at(0).toObject().value(QStringLiteral("id")).toInteger(), scope);
        }
    }
    EXPECT_EQ(kinds, (QSet<QString>{QStringLiteral("welcome"), QStringLiteral("team"), QStringLiteral("community")}));
    EXPECT_FALSE(index.value(QStringLiteral("posts")).toArray().isEmpty());
    EXPECT_FALSE(index.value(QStringLiteral("teams")).toArray().isEmpty());
    for (const auto& value : index.value(QStringLiteral("communities")).toArray()) {
        const QJsonObject community = value.toObject();
        EXPECT_TRUE(community.contains(QStringLiteral("role")));
        EXPECT_GT(community.value(QStringLiteral("im_gid")).toInteger(), 0);
        EXPECT_LT(community.value(QStringLiteral("im_gid")).toInteger(), qint64(1) << 32);
    }
    EXPECT_FALSE(index.value(QStringLiteral("communities")).toArray().isEmpty());

    // The campaign: open, closed, switched to an empty body.
    const QString campaign = QStringLiteral("/pwlqs/advact/judgeOpenWOflowBag/1001");
    EXPECT_EQ(http().get(campaign).json().value(QStringLiteral("count")).toInt(), 1);
    control(QStringLiteral("/control/square"), {{QStringLiteral("campaign"), false}});
    EXPECT_EQ(http().get(campaign).json(), (QJsonObject{{QStringLiteral("count"), 0}}));
    control(QStringLiteral("/control/square"), {{QStringLiteral("campaignEmpty"), true}});
    const HttpResult empty = http().get(campaign);
    EXPECT_EQ(empty.status, 200);
    EXPECT_TRUE(empty.body.isEmpty());

    // Hot communities: three pages under the ghost version of the first.
    const QJsonObject first = squareJson(kApi + QStringLiteral("community/hots?page=1&size=20"), sid);
    const qint64 ghost = first.value(QStringLiteral("ghost_v")).toInteger();
    EXPECT_GT(ghost, 0);
    QList<QJsonObject> hotPages{first};
    for (int page = 2; page <= 3; ++page)
        hotPages.append(squareJson(kApi + QStringLiteral("community/hots?ghost_v=%1&page=%2&size=20").arg(ghost).arg(page), sid));
    EXPECT_EQ(listSizes(hotPages), (QList<int>{20, 20, 5}));
    for (const QJsonObject& page : hotPages) {
        EXPECT_EQ(page.value(QStringLiteral("ghost_v")).toInteger(), ghost);
        EXPECT_EQ(page.value(QStringLiteral("total")).toInt(), 45);
    }
    EXPECT_EQ(square("GET", kApi + QStringLiteral("community/hots?ghost_v=999&page=1&size=20"), sid).status, 404);

    // Tags in pages of 10; every category whatever the size.
    QList<QJsonObject> tagPages;
    for (int page = 1; page <= 3; ++page)
        tagPages.append(squareJson(kApi + QStringLiteral("community/tags?page=%1&size=10").arg(page), sid));
    EXPECT_EQ(listSizes(tagPages), (QList<int>{10, 10, 5}));
    const QJsonObject categories = squareJson(kApi + QStringLiteral("community/categories/page/1/size/1"), sid);
    EXPECT_EQ(categories.value(QStringLiteral("list")).toArray().size(), 6);
    EXPECT_EQ(categories.value(QStringLiteral("total")).toInt(), 6);

    // Hot words: 20, one above 999 hits.
    const QJsonArray words = square("POST", kApi + QStringLiteral("community/search_hot_words?page=1&size=50"), sid).json()
                                 .value(QStringLiteral("list")).toArray();
    EXPECT_EQ(words.size(), 20);
    EXPECT_TRUE(std::any_of(words.begin(), words.end(), [](const QJsonValue& w) { return w.toObject().value(QStringLiteral("hits")).toInteger() > 999; }));

    struct Case {
        QString path;
        int total;
    };
    const QList<Case> lists{
        {kApi + QStringLiteral("community/joined/page/1/size/10"), 12},
        {kApi + QStringLiteral("users/100001/community/joined?page=1&size=10"), 12},
        {kApi + QStringLiteral("users/100001/community/control?page=1&size=10"), 3},
        {kApi + QStringLiteral("community/recommend?page=1&size=50"), 33},
        {kApi + QStringLiteral("communities?filter=hotword&value=%1&page=1&size=10").arg(QString::fromLatin1(QByteArray("篮球").toPercentEncoding())), 1},
        {kApi + QStringLiteral("communities?filter=hotword&value=%1&page=1&size=10").arg(QString::fromLatin1(QByteArray("_").toPercentEncoding())), 1},
        {kApi + QStringLiteral("communities?filter=hotword&value=%1&page=1&size=10").arg(QString::fromLatin1(QByteArray("%").toPercentEncoding())), 1},
    };
    for (const Case& test : lists)
        EXPECT_EQ(squareJson(test.path, sid).value(QStringLiteral("total")).toInt(), test.total) << test.path.toStdString();
    const QJsonObject byCategory = squareJson(kApi + QStringLiteral("communities?filter=category&value=1&page=1&size=50"), sid);
    EXPECT_EQ(byCategory.value(QStringLiteral("words")).toArray(), QJsonArray{QStringLiteral("学术科技")});
    EXPECT_EQ(byCategory.value(QStringLiteral("total")).toInt(),
              squareJson(kApi + QStringLiteral("community/kinds/category/1/page/1/size/50"), sid).value(QStringLiteral("total")).toInt());
    QSet<QString> sources;
    for (const auto& value : squareJson(kApi + QStringLiteral("community/recommend?page=1&size=50"), sid).value(QStringLiteral("list")).toArray())
        sources.insert(value.toObject().value(QStringLiteral("source")).toObject().value(QStringLiteral("type")).toString());
    EXPECT_TRUE(sources.contains(QStringLiteral("user")) && sources.contains(QStringLiteral("tags"))
                && sources.contains(QStringLiteral("community")) && sources.size() == 4)
        << "three known reasons and one the client does not know";

    const QJsonObject detail = squareJson(kApi + QStringLiteral("communities/%1").arg(kStudentsOwnCommunity), sid);
    EXPECT_EQ(detail.value(QStringLiteral("role")).toInt(), 2);
    EXPECT_FALSE(detail.value(QStringLiteral("category")).toArray().isEmpty());
    EXPECT_EQ(detail.value(QStringLiteral("tags")).toArray().size(), 2);
    const HttpResult avatar = http().get(kApi + QStringLiteral("communities/%1/avatar/%2")
                                                    .arg(kStudentsOwnCommunity)
                                                    .arg(detail.value(QStringLiteral("avatar")).toString()));
    EXPECT_EQ(avatar.status, 200);
    EXPECT_EQ(avatar.header("Content-Type"), QByteArray("image/jpeg"));
    EXPECT_TRUE(avatar.body.startsWith("\xFF\xD8"));
    EXPECT_EQ(http().get(kApi + QStringLiteral("communities/%1/avatar/nothing").arg(kStudentsOwnCommunity)).status, 404);
}

TEST_F(SquareRestTest, RequestsWithoutACookieAreRefused)
{
    const QStringList paths{QStringLiteral("/api/square/index"), kApi + QStringLiteral("community/tags?page=1&size=10"),
                            kApi + QStringLiteral("community/hots?page=1&size=20"), kApi + QStringLiteral("communities/101"),
                            kApi + QStringLiteral("community/members/id/101/page/1/size/10")};
    for (const QString& path : paths) {
        const HttpResult result = http().get(path);
        EXPECT_EQ(result.status, 401) << path.toStdString();
        EXPECT_TRUE(result.hasMessage()) << path.toStdString();
    }
}

TEST_F(SquareRestTest, RefusalsCarryACodeAndCanBeSwitchedTo200)
{
    const QString sid = login(kStudentNumber, kStudentUid);
    struct Case {
        QByteArray method;
        QString path;
        QJsonObject body;
        int status;
        QString code;
    };
    const QList<Case> cases{
        {"POST", kApi + QStringLiteral("users/100001/communities/101/request"), {{QStringLiteral("verify_info"), QString(76, QLatin1Char('a'))}}, 400, QStringLiteral("1040001")},
        {"POST", kApi + QStringLiteral("users/100001/communities/101/request"), {{QStringLiteral("verify_info"), 5}}, 400, QStringLiteral("1040001")},
        {"PATCH", kApi + QStringLiteral("communities/101"), {{QStringLiteral("intro"), QStringLiteral("x")}}, 403, QStringLiteral("1040301")},
        {"PATCH", kApi + QStringLiteral("communities/101"), {{QStringLiteral("name"), 12}}, 400, QStringLiteral("1040001")},
        {"GET", kApi + QStringLiteral("communities/9999"), {}, 404, QStringLiteral("1040401")},
        {"GET", kApi + QStringLiteral("communities/abc"), {}, 400, QStringLiteral("1040001")},
        {"GET", kApi + QStringLiteral("community/hots?page=x&size=20"), {}, 400, QStringLiteral("1040001")},
        {"POST", kApi + QStringLiteral("community/request"), {{QStringLiteral("name"), QStringLiteral("篮球圈")}}, 409, QStringLiteral("1040901")},
        {"POST", kApi + QStringLiteral("community/request"), {{QStringLiteral("name"), QStringLiteral("新圈")}, {QStringLiteral("category"), QStringLiteral("1")}}, 400, QStringLiteral("1040001")},
        {"DELETE", kApi + QStringLiteral("users/100001/communities/102"), {}, 403, QStringLiteral("1040301")},
        {"DELETE", kApi + QStringLiteral("users/100002/communities/103"), {}, 403, QStringLiteral("1040301")},
        {"PATCH", kApi + QStringLiteral("community/request"), {{QStringLiteral("id"), 101}, {QStringLiteral("approval_action"), true}}, 403, QStringLiteral("1040301")},
    };
    for (bool switched : {false, true}) {
        control(QStringLiteral("/control/square"), {{QStringLiteral("refusalsAs200"), switched}});
        for (const Case& test : cases) {
            const HttpResult result = square(test.method, test.path, sid, test.body);
            EXPECT_EQ(result.status, switched ? 200 : test.status) << test.method.toStdString() << " " << test.path.toStdString();
            EXPECT_EQ(result.json().value(QStringLiteral("error_code")).toString(), test.code) << test.path.toStdString();
            EXPECT_FALSE(result.json().value(QStringLiteral("err_msg")).toString().isEmpty());
        }
    }
    control(QStringLiteral("/control/square"), {{QStringLiteral("refusalsAs200"), false}});
    EXPECT_EQ(square("POST", kApi + QStringLiteral("community/request"), sid, {{QStringLiteral("name"), QStringLiteral("篮球圈")}})
                  .json().value(QStringLiteral("err_msg")).toString(),
              QStringLiteral("校内团体名称已经存在"));
    // Nothing was lost on the way: the refused edits changed nothing.
    EXPECT_EQ(squareJson(kApi + QStringLiteral("communities/101"), sid).value(QStringLiteral("name")).toString(), QStringLiteral("篮球圈"));
}

TEST_F(SquareRestTest, ACommunityMadeWithAThreeBlockAvatarIsApprovedWithItsChatGroup)
{
    control(QStringLiteral("/control/square"), {{QStringLiteral("approvalDelayMs"), 0}});
    const QString sid = login(kStudentNumber, kStudentUid);
    const auto im = imClient(kStudentUid, sid);

    const QByteArray picture = jpegPicture(160);
    const QString md5 = QString::fromLatin1(QCryptographicHash::hash(picture, QCryptographicHash::Md5).toHex());
    const qsizetype third = picture.size() / 3 + 1;
    const QList<QByteArray> blocks{picture.first(third), picture.mid(third, third), picture.mid(2 * third)};
    const quint64 size = quint64(picture.size());

    HttpResult answer = avatarBlock(sid, 0, QString(), blocks[0], 0, size, false, QString());
    ASSERT_EQ(answer.status, 200) << answer.body.toStdString();
    EXPECT_EQ(answer.json().value(QStringLiteral("code")).toInt(), 200);
    EXPECT_EQ(answer.json().value(QStringLiteral("post_max_size")).toInteger(), 307200);
    QString ticket = answer.json().value(QStringLiteral("ticket")).toString();
    ASSERT_FALSE(ticket.isEmpty());

    // Wrong ticket, wrong offset: refused, the upload goes on.
    struct Bad {
        QString ticket;
        quint64 offset;
    };
    for (const Bad& bad : {Bad{QStringLiteral("t99999999"), quint64(third)}, Bad{ticket, quint64(third) + 1}}) {
        const HttpResult refused = avatarBlock(sid, 0, bad.ticket, blocks[1], bad.offset, size, false, QString());
        EXPECT_EQ(refused.status, 400);
        EXPECT_TRUE(refused.json().contains(QStringLiteral("error_code")));
    }
    // A body cut short is refused the same way.
    {
        MultipartBody cut;
        cut.field(QStringLiteral("ticket"), ticket).field(QStringLiteral("offset"), QString::number(third));
        const HttpResult truncated = http().post(kApi + QStringLiteral("community/request/avatars"), cut.bytes().chopped(20),
                                                 cut.contentType(), TestHttpClient::sessionCookie(sid));
        EXPECT_EQ(truncated.status, 400);
        EXPECT_TRUE(truncated.json().contains(QStringLiteral("error_code")));
    }
    answer = avatarBlock(sid, 0, ticket, blocks[1], quint64(third), size, false, QString());
    ASSERT_EQ(answer.status, 200) << answer.body.toStdString();
    ticket = answer.json().value(QStringLiteral("ticket")).toString();
    // An MD5 in capitals is no MD5 of ours: refused.
    const HttpResult badMd5 = avatarBlock(sid, 0, ticket, blocks[2], quint64(2 * third), size, true, md5.toUpper());
    EXPECT_EQ(badMd5.status, 400);
    EXPECT_TRUE(badMd5.json().contains(QStringLiteral("error_code")));
    answer = avatarBlock(sid, 0, ticket, blocks[2], quint64(2 * third), size, true, md5);
    ASSERT_EQ(answer.status, 201) << answer.body.toStdString();
    EXPECT_EQ(answer.json().value(QStringLiteral("code")).toInt(), 201);
    const QString fkey = answer.json().value(QStringLiteral("fkey")).toString();
    EXPECT_EQ(http().get(kApi + QStringLiteral("community/request/avatars/") + fkey).body, picture);

    const HttpResult created = square("POST", kApi + QStringLiteral("community/request"), sid,
                                      {{QStringLiteral("name"), QStringLiteral("新的社区")},
                                       {QStringLiteral("intro"), QStringLiteral("一起玩")},
                                       {QStringLiteral("avatar"), fkey},
                                       {QStringLiteral("category"), QJsonArray{2}},
                                       {QStringLiteral("tags"), QJsonArray{3, 4}}});
    ASSERT_EQ(created.status, 200) << created.body.toStdString();
    const qint64 cid = created.json().value(QStringLiteral("id")).toInteger();
    EXPECT_EQ(square("GET", kApi + QStringLiteral("communities/%1").arg(cid), sid).status, 404) << "pending";

    const QString admin = login(kAdministratorNumber, kAdministratorUid);
    ASSERT_EQ(square("PATCH", kApi + QStringLiteral("community/request"), admin,
                     {{QStringLiteral("id"), cid}, {QStringLiteral("approval_action"), true}, {QStringLiteral("approval_info"), QStringLiteral("通过")}})
                  .status,
              200);
    EXPECT_EQ(square("PATCH", kApi + QStringLiteral("community/request"), admin,
                     {{QStringLiteral("id"), cid}, {QStringLiteral("approval_action"), true}})
                  .json().value(QStringLiteral("error_code")).toString(),
              QStringLiteral("1042081"));

    const auto pushed = nextServerMessage(*im);
    ASSERT_TRUE(pushed);
    EXPECT_EQ(pushed->type, 101);
    EXPECT_EQ(pushed->sender, 0u);
    const auto message = AppMessageRead::xml(pushed->content);
    ASSERT_TRUE(message) << pushed->content.toStdString();
    EXPECT_EQ(message->appid, 11u);
    EXPECT_EQ(message->permcode, QStringLiteral("1113"));
    EXPECT_EQ(message->business, QStringLiteral("LIFE_COMMUNITY_CREATE_RESULT"));
    EXPECT_EQ(message->resultValue, QStringLiteral("1"));
    EXPECT_EQ(message->children.value(QStringLiteral("communityid")).toLongLong(), cid);
    const quint64 gid = message->children.value(QStringLiteral("im_gid")).toULongLong();
    ASSERT_GT(gid, 0u);
    EXPECT_LT(gid, quint64(1) << 32);

    EXPECT_EQ(groupLogin(*im, gid), 200);
    EXPECT_EQ(http().get(QStringLiteral("/group/info?gid=%1").arg(gid), TestHttpClient::sessionCookie(sid)).status, 200);
    const QJsonObject detail = squareJson(kApi + QStringLiteral("communities/%1").arg(cid), sid);
    EXPECT_EQ(detail.value(QStringLiteral("role")).toInt(), 2);
    EXPECT_EQ(quint64(detail.value(QStringLiteral("im_gid")).toInteger()), gid);
    EXPECT_EQ(http().get(kApi + QStringLiteral("communities/%1/avatar/%2").arg(cid).arg(fkey)).body, picture);

    // A refused one frees its name and says so.
    const HttpResult second = square("POST", kApi + QStringLiteral("community/request"), sid, {{QStringLiteral("name"), QStringLiteral("另一个社区")}});
    ASSERT_EQ(second.status, 200);
    control(QStringLiteral("/control/square/decide"), {{QStringLiteral("id"), second.json().value(QStringLiteral("id"))}, {QStringLiteral("approve"), false}});
    const auto refused = nextServerMessage(*im);
    ASSERT_TRUE(refused);
    const auto refusal = AppMessageRead::xml(refused->content);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->resultValue, QStringLiteral("0"));
    EXPECT_EQ(square("POST", kApi + QStringLiteral("community/request"), sid, {{QStringLiteral("name"), QStringLiteral("另一个社区")}}).status, 200);
}

TEST_F(SquareRestTest, AJoinRequestReachesTheCreatorAndManagersAndItsApprovalLetsTheMemberIn)
{
    const QString admin = login(kAdministratorNumber, kAdministratorUid);
    // The two seeded requests wait for 张子涵 as kept messages.
    const auto adminIm = imClient(kAdministratorUid, admin);
    const auto stored = adminIm->fetchOffline();
    ASSERT_TRUE(stored);
    int seededRequests = 0;
    for (const auto& item : *stored) {
        const auto pushed = bodies::readSrvMsg(item.body);
        if (!pushed)
            continue;
        const auto message = AppMessageRead::xml(pushed->content);
        seededRequests += message && message->business == QLatin1String("LIFE_COMMUNITY_APPROVE")
                          && message->children.value(QStringLiteral("communityid")).toULongLong() == kJoinCommunity;
    }
    EXPECT_EQ(seededRequests, 2);

    const QString applicant = login(kApplicantNumber, kApplicantUid);
    const auto applicantIm = imClient(kApplicantUid, applicant);
    const QJsonObject detail = squareJson(kApi + QStringLiteral("communities/%1").arg(kJoinCommunity), applicant);
    const quint64 gid = quint64(detail.value(QStringLiteral("im_gid")).toInteger());
    if (detail.value(QStringLiteral("role")).toInt() != 0) {
        ASSERT_EQ(square("DELETE", kApi + QStringLiteral("users/%1/communities/%2").arg(kApplicantUid).arg(kJoinCommunity), applicant).status, 200);
    }
    EXPECT_EQ(groupLogin(*applicantIm, gid), 403);

    const QString seventyFive = QString(75, QChar(0x4E00));
    EXPECT_EQ(square("POST", kApi + QStringLiteral("users/%1/communities/%2/request").arg(kApplicantUid).arg(kJoinCommunity), applicant,
                     {{QStringLiteral("verify_info"), QString(seventyFive + QLatin1Char('!'))}})
                  .status,
              400);
    ASSERT_EQ(square("POST", kApi + QStringLiteral("users/%1/communities/%2/request").arg(kApplicantUid).arg(kJoinCommunity), applicant,
                     {{QStringLiteral("verify_info"), seventyFive}})
                  .status,
              200);
    const auto asked = nextServerMessage(*adminIm);
    ASSERT_TRUE(asked);
    const auto request = AppMessageRead::xml(asked->content);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->business, QStringLiteral("LIFE_COMMUNITY_APPROVE"));
    EXPECT_EQ(request->children.value(QStringLiteral("verify_info")), seventyFive);
    EXPECT_EQ(request->children.value(QStringLiteral("uid")).toULongLong(), kApplicantUid);

    const QString path = kApi + QStringLiteral("communities/%1/request").arg(kJoinCommunity);
    const QJsonObject approve{{QStringLiteral("uid"), qint64(kApplicantUid)}, {QStringLiteral("approval_action"), true}};
    ASSERT_EQ(square("PATCH", path, admin, approve).status, 200);
    const HttpResult twice = square("PATCH", path, admin, approve);
    EXPECT_EQ(twice.json().value(QStringLiteral("error_code")).toString(), QStringLiteral("1042081"));

    const auto result = nextServerMessage(*applicantIm);
    ASSERT_TRUE(result);
    const auto applied = AppMessageRead::xml(result->content);
    ASSERT_TRUE(applied);
    EXPECT_EQ(applied->business, QStringLiteral("LIFE_COMMUNITY_APPLY_RESULT"));
    EXPECT_EQ(applied->resultValue, QStringLiteral("1"));
    EXPECT_EQ(applied->children.value(QStringLiteral("role")), QStringLiteral("3")) << "the approver's role";
    EXPECT_EQ(groupLogin(*applicantIm, gid), 200);
    EXPECT_EQ(squareJson(kApi + QStringLiteral("communities/%1").arg(kJoinCommunity), applicant).value(QStringLiteral("role")).toInt(), 1);

    // Quitting leaves the community and its group.
    ASSERT_EQ(square("DELETE", kApi + QStringLiteral("users/%1/communities/%2").arg(kApplicantUid).arg(kJoinCommunity), applicant).status, 200);
    EXPECT_EQ(squareJson(kApi + QStringLiteral("communities/%1").arg(kJoinCommunity), applicant).value(QStringLiteral("role")).toInt(), 0);
    const auto again = std::make_unique<ImTestClient>(kApplicantUid);
    ASSERT_TRUE(again->connectTo(server().imPort()));
    ASSERT_TRUE(again->logIn(applicant, "112|Linux|6.1|1.0|tovane"));
    EXPECT_EQ(groupLogin(*again, gid), 403);
}

TEST_F(SquareRestTest, EverySeededCommunitysMembersAreInItsChatGroup)
{
    const QString sid = login(kStudentNumber, kStudentUid);
    const auto im = imClient(kStudentUid, sid);
    int checked = 0;
    for (quint64 cid = 101; cid <= 145; ++cid) {
        const QJsonObject detail = squareJson(kApi + QStringLiteral("communities/%1").arg(cid), sid);
        const quint64 gid = quint64(detail.value(QStringLiteral("im_gid")).toInteger());
        ASSERT_GT(gid, 0u);
        ASSERT_LT(gid, quint64(1) << 32);
        const QJsonObject members = squareJson(kApi + QStringLiteral("community/members/id/%1/page/1/size/100").arg(cid), sid);
        const QJsonObject group = http().get(QStringLiteral("/group/members?gid=%1&start=0&size=200").arg(gid),
                                             TestHttpClient::sessionCookie(sid)).json();
        const bool member = detail.value(QStringLiteral("role")).toInt() != 0;
        EXPECT_EQ(groupLogin(*im, gid), member ? 200 : 403) << cid;
        if (member) {
            EXPECT_EQ(group.value(QStringLiteral("total")).toInt(), members.value(QStringLiteral("total")).toInt()) << cid;
        }
        ++checked;
    }
    EXPECT_EQ(checked, 45);
}

// Every member of every seeded community, logged in on the IM link as themselves, gets into
// the community's chat group.
TEST_F(SquareRestTest, EveryMemberOfEverySeededCommunityLogsIntoItsGroup)
{
    // Everyone the seed lets log in by job number (the built-in seed: passwords "tv" and the uid).
    QFile seedFile(QStringLiteral(":/devserver/seed/demo.json"));
    ASSERT_TRUE(seedFile.open(QIODevice::ReadOnly));
    std::map<quint64, std::unique_ptr<ImTestClient>> points;
    QString anySid;
    for (const auto& account : QJsonDocument::fromJson(seedFile.readAll()).object().value(QStringLiteral("accounts")).toArray()) {
        if (account.toObject().value(QStringLiteral("locked")).toBool())
            continue;
        for (const auto& value : account.toObject().value(QStringLiteral("identities")).toArray()) {
            const QJsonObject identity = value.toObject();
            const QString number = identity.value(identity.contains(QStringLiteral("workId")) ? QStringLiteral("workId") : QStringLiteral("studentId")).toString();
            const quint64 uid = quint64(identity.value(QStringLiteral("uid")).toInteger());
            if (number.isEmpty())
                continue;
            const QString sid = login(number, uid);
            ASSERT_FALSE(sid.isEmpty()) << number.toStdString();
            anySid = sid;
            points.emplace(uid, imClient(uid, sid));
        }
    }
    ASSERT_GE(points.size(), 30u);

    int loggedIn = 0;
    for (quint64 cid = 101; cid <= 145; ++cid) {
        const quint64 gid = quint64(squareJson(kApi + QStringLiteral("communities/%1").arg(cid), anySid).value(QStringLiteral("im_gid")).toInteger());
        const QJsonArray members =
            squareJson(kApi + QStringLiteral("community/members/id/%1/page/1/size/100").arg(cid), anySid).value(QStringLiteral("list")).toArray();
        ASSERT_FALSE(members.isEmpty()) << cid;
        for (const auto& member : members) {
            const quint64 uid = quint64(member.toObject().value(QStringLiteral("uid")).toInteger());
            const auto point = points.find(uid);
            if (point == points.end())
                continue; // no job number to log in with
            EXPECT_EQ(groupLogin(*point->second, gid), 200) << "community " << cid << ", uid " << uid;
            ++loggedIn;
        }
    }
    EXPECT_GT(loggedIn, 45);
}

TEST_F(SquareRestTest, ATeamDecidedInTheForumIsToldToItsCreator)
{
    const ForumTestClient student = forumAs(kStudentNumber, kStudentUid);
    const QString sid = login(kStudentNumber, kStudentUid);
    const auto im = imClient(kStudentUid, sid);
    forumControl(QStringLiteral("team"), {{QStringLiteral("approvalDelayMs"), 0}});
    const QJsonObject created = student.json("POST", QStringLiteral("team_create"),
                                             {{QStringLiteral("name"), QStringLiteral("新队伍X")},
                                              {QStringLiteral("category"), QJsonArray{1}},
                                              {QStringLiteral("intro"), QStringLiteral("x")}});
    const qint64 team = created.value(QStringLiteral("id")).toInteger();
    ASSERT_GT(team, 0);
    const ForumTestClient admin = forumAs(kAdministratorNumber, kAdministratorUid);
    admin.getJson(QStringLiteral("team_approval?id=%1&approval_action=1&approval_info=%2").arg(team).arg(QStringLiteral("ok")));
    const auto pushed = nextServerMessage(*im);
    ASSERT_TRUE(pushed);
    EXPECT_EQ(pushed->type, 100);
    const auto message = AppMessageRead::json(pushed->content);
    ASSERT_TRUE(message) << pushed->content.toStdString();
    EXPECT_EQ(message->appid, 45u);
    EXPECT_EQ(message->permcode, QStringLiteral("5061"));
    EXPECT_EQ(message->msgbody.value(QStringLiteral("id")).toInteger(), team);
    EXPECT_EQ(message->msgbody.value(QStringLiteral("approval_action")).toInt(), 1);
    EXPECT_EQ(message->msgbody.value(QStringLiteral("approval_info")).toString(), QStringLiteral("ok"));
}
