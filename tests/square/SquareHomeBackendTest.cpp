// The square index and the home service against the stand-in backend: the conversion of the
// reply, the campaign check in its four outcomes, and the failures (replies that are no index
// among them) that leave the stored copy.
#include "SquareBackendEnvironment.h"

#include "square/core/SquareNetRequest.h"
#include "square/db/SquareDao.h"
#include "square/service/SquareService.h"

#include "shell/image/ImageSaveNetRequest.h"

#include "testsupport/HostileReplies.h"
#include "testsupport/Wait.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString kIndex = u"/api/square/index"_s;
const QString kCampaign = u"/pwlqs/advact/judgeOpenWOflowBag/1001"_s;

QJsonObject fixtureReply()
{
    return QJsonDocument::fromJson(R"({
        "banner": [
            {"avatar": "teamkey", "type": "team", "scope_id": 11, "name": "球队"},
            {"avatar": "comkey", "type": "community", "scope_id": 12, "name": "社团"},
            {"avatar": "reqkey", "type": "community", "scope_id": 0, "name": "申请中"},
            {"avatar": "otherkey", "type": "activity", "scope_id": 13, "name": "活动"},
            {"type": "team", "scope_id": 14, "name": "无图"},
            {"avatar": "WelcomeNewStudentBanner.png", "type": "welcome", "scope_id": 0, "name": "迎新"}
        ],
        "communities": [
            {"id": 21, "name": "摄影社", "avatar": "c21", "members_total": 30, "role": 3, "im_gid": 900001},
            {"id": 22, "name": "无图社", "role": 1}
        ],
        "teams": [
            {"id": 31, "name": "羽毛球", "intro": "周三", "avatar": 7001, "membernum": 4, "grade": 2},
            {"id": 32, "name": "读书", "avatar": 0, "membernum": 5, "grade": 3},
            {"id": 33, "name": "跑步", "avatar": 7003, "membernum": 6, "grade": 1}
        ],
        "posts": [
            {"tid": 41, "content": "热帖", "praises": 2, "replys": 1, "heat": 9.5}
        ]
    })").object();
}

class SquareHomeBackendTest : public SquareBackendEnvironment {};

} // namespace

TEST_F(SquareHomeBackendTest, TheReplyIsConvertedOnceDeliveredWithTheCampaignBannerLastAndStored)
{
    script(kIndex, 200, fixtureReply());
    const Refresh home = refresh();
    ASSERT_FALSE(home.failure) << home.failure->toStdString();
    ASSERT_TRUE(home.info);
    const QString base = SquareNetRequest::baseURL().endsWith(u'/') ? SquareNetRequest::baseURL() : SquareNetRequest::baseURL() + u'/';

    const QStringList expectedBanners{
        ImageSaveNetRequest::thumbImageFullURLWithFileId(u"teamkey"_s, 480),
        base + u"life/api/communities/12/avatar/comkey"_s,
        base + u"life/api/community/request/avatars/reqkey"_s,
        ImageSaveNetRequest::thumbImageFullURLWithFileId(u"otherkey"_s, 480),
        QString(),
        // The welcome banner's picture is one of the application's own: its name stays.
        u"WelcomeNewStudentBanner.png"_s,
        SquareService::kDataBundleBannerImage,
    };
    ASSERT_EQ(home.info->banners.size(), expectedBanners.size());
    for (qsizetype i = 0; i < expectedBanners.size(); ++i)
        EXPECT_EQ(home.info->banners[i]->avatar, expectedBanners[i]) << i;
    EXPECT_TRUE(expectedBanners[0].endsWith(u"/show/file/fid/teamkey/size/480"_s));
    const auto& bundle = home.info->banners.last();
    EXPECT_EQ(bundle->scopeType, BannerInfo::ScopeTypeDataBundle);
    EXPECT_EQ(bundle->scopeId, 0u);
    EXPECT_EQ(bundle->name, u"“沃”在枫屿"_s);

    ASSERT_EQ(home.info->communities.size(), 2);
    EXPECT_EQ(home.info->communities[0]->avatar, base + u"life/api/communities/21/avatar/c21"_s);
    EXPECT_EQ(home.info->communities[0]->role, CommunityRoleManager);
    EXPECT_TRUE(home.info->communities[1]->avatar.isEmpty());

    struct Team {
        quint64 id;
        qint64 role;
        QString avatar;
    } const teams[] = {
        {31, TeamRoleManager, ImageSaveNetRequest::thumbImageFullURLWithFileId(u"7001"_s, 160)},
        {32, TeamRoleCreater, QString()},
        {33, TeamRoleNoFollow, ImageSaveNetRequest::thumbImageFullURLWithFileId(u"7003"_s, 160)},
    };
    ASSERT_EQ(home.info->teams.size(), 3);
    for (qsizetype i = 0; i < 3; ++i) {
        EXPECT_EQ(home.info->teams[i]->teamId, teams[i].id);
        EXPECT_EQ(home.info->teams[i]->role, teams[i].role) << teams[i].id;
        EXPECT_EQ(home.info->teams[i]->avatar, teams[i].avatar) << teams[i].id;
    }
    EXPECT_EQ(home.info->teams[0]->followTotal, 4u);
    EXPECT_EQ(home.info->teams[0]->intro, u"周三"_s);
    ASSERT_EQ(home.info->posts.size(), 1);
    EXPECT_EQ(home.info->posts[0]->heat, 9.5);
    EXPECT_EQ(home.info->posts[0]->post->postId, 41u);

    // The stored copy holds the same addresses, without the data-bundle banner.
    const auto stored = storedCopy();
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->banners.size(), expectedBanners.size() - 1);
    for (qsizetype i = 0; i + 1 < expectedBanners.size(); ++i)
        EXPECT_EQ(stored->banners[i]->avatar, expectedBanners[i]) << i;
    EXPECT_EQ(stored->communities[0]->avatar, home.info->communities[0]->avatar);
    EXPECT_EQ(stored->teams[0]->avatar, home.info->teams[0]->avatar);
}

TEST_F(SquareHomeBackendTest, EveryCampaignOutcomeDeliversAndStoresTheRecord)
{
    struct Case {
        const char* name;
        std::function<void()> arrange;
        bool bannerAdded;
    } const cases[] = {
        {"open", [] {}, true},
        {"closed", [this] { control(u"/control/square"_s, {{u"campaign"_s, false}}); }, false},
        {"failed", [this] { script(kCampaign, 500, QJsonObject{{u"msg"_s, u"down"_s}}); }, false},
        {"empty", [this] { control(u"/control/square"_s, {{u"campaign"_s, true}, {u"campaignEmpty"_s, true}}); }, false},
    };
    for (const Case& c : cases) {
        control(u"/control/square"_s, {{u"campaign"_s, true}, {u"campaignEmpty"_s, false}});
        c.arrange();
        script(kIndex, 200, QJsonObject{{u"communities"_s, QJsonArray{QJsonObject{{u"id"_s, 5}, {u"name"_s, QString::fromLatin1(c.name)}}}}});
        const Refresh home = refresh();
        ASSERT_TRUE(home.info) << c.name;
        const bool added = !home.info->banners.isEmpty()
                           && home.info->banners.last()->scopeType == BannerInfo::ScopeTypeDataBundle;
        EXPECT_EQ(added, c.bannerAdded) << c.name;
        EXPECT_EQ(home.info->banners.size(), c.bannerAdded ? 1 : 0) << "a reply without banners" << c.name;
        const auto stored = storedCopy();
        ASSERT_TRUE(stored && stored->communities.size() == 1) << c.name;
        EXPECT_EQ(stored->communities[0]->name, QString::fromLatin1(c.name)) << "stored whatever the campaign answered";
        EXPECT_TRUE(stored->banners.isEmpty()) << c.name;
    }
}

TEST_F(SquareHomeBackendTest, FailuresAnswerTheirTextAndLeaveTheStoredCopy)
{
    script(kIndex, 200, QJsonObject{{u"communities"_s, QJsonArray{QJsonObject{{u"id"_s, 5}, {u"name"_s, u"kept"_s}}}}});
    ASSERT_TRUE(refresh().info);

    struct Case {
        const char* name;
        int status;
        QJsonValue body;
        QString text;
    } const cases[] = {
        {"no object", 200, QJsonArray{1, 2}, u"数据解析异常"_s},
        {"refusal", 403, QJsonObject{{u"error_code"_s, u"1040301"_s}, {u"err_msg"_s, u"不允许"_s}}, u"不允许"_s},
        {"refusal as 200", 200, QJsonObject{{u"error_code"_s, u"1040301"_s}, {u"err_msg"_s, u"不允许"_s}}, u"不允许"_s},
    };
    for (const Case& c : cases) {
        script(kIndex, c.status, c.body);
        const int campaignsBefore = count(kCampaign);
        const Refresh home = refresh();
        EXPECT_FALSE(home.info) << c.name;
        ASSERT_TRUE(home.failure) << c.name;
        EXPECT_EQ(*home.failure, c.text) << c.name;
        EXPECT_EQ(count(kCampaign), campaignsBefore) << "no campaign check without a record: " << c.name;
        const auto stored = storedCopy();
        ASSERT_TRUE(stored && stored->communities.size() == 1) << c.name;
        EXPECT_EQ(stored->communities[0]->name, u"kept"_s) << c.name;
    }
}

TEST_F(SquareHomeBackendTest, AReplyThatIsNoIndexFailsAndLeavesTheStoredCopy)
{
    script(kIndex, 200, QJsonObject{{u"communities"_s, QJsonArray{QJsonObject{{u"id"_s, 5}, {u"name"_s, u"kept"_s}}}}});
    ASSERT_TRUE(refresh().info);
    // Each list alone, since one bad list is enough to fail the index.
    for (const QString& key : {u"banner"_s, u"posts"_s, u"communities"_s, u"teams"_s}) {
        for (const testsupport::HostileReply& reply : testsupport::hostileListReplies(testsupport::listUnder(key))) {
            SCOPED_TRACE(QString(key + u": "_s + reply.name).toStdString());
            testsupport::scriptHostileReply(server().controlUrl(), kIndex, reply);
            const Refresh home = refresh();
            testsupport::clearScript(server().controlUrl(), kIndex);
            EXPECT_FALSE(home.info);
            ASSERT_TRUE(home.failure);
            EXPECT_FALSE(home.failure->isEmpty()) << "the page has a text to tell";
            const auto stored = storedCopy();
            ASSERT_TRUE(stored && stored->communities.size() == 1);
            EXPECT_EQ(stored->communities[0]->name, u"kept"_s);
        }
    }
}

TEST_F(SquareHomeBackendTest, TheStoredCopyIsAnsweredAtOnceAndNothingWithoutOne)
{
    std::optional<std::shared_ptr<SquareInfo>> answer;
    auto service = ZqBaseService::create<SquareService>();
    service->getSquareInfoFromLocalWithSuccussBlock([&](const std::shared_ptr<SquareInfo>& info) { answer = info; },
                                                    [](const QString&) { ADD_FAILURE() << "never called"; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return answer.has_value(); }));
    EXPECT_FALSE(*answer);

    auto record = std::make_shared<SquareInfo>();
    record->teams << std::make_shared<TeamInfo>();
    record->teams[0]->name = u"stored"_s;
    ASSERT_TRUE(SquareDao::saveSquareInfo(record));
    answer.reset();
    service->getSquareInfoFromLocalWithSuccussBlock([&](const std::shared_ptr<SquareInfo>& info) { answer = info; }, {});
    ASSERT_TRUE(testsupport::waitUntil([&] { return answer.has_value(); }));
    ASSERT_TRUE(*answer && (*answer)->teams.size() == 1);
    EXPECT_EQ((*answer)->teams[0]->name, u"stored"_s);
}

TEST_F(SquareHomeBackendTest, AReleasedServiceCallsNothing)
{
    script(kIndex, 200, fixtureReply(), 1, 1500);
    bool called = false;
    auto service = ZqBaseService::create<SquareService>();
    service->getSquareInfoWithSuccussBlock([&](const std::shared_ptr<SquareInfo>&) { called = true; },
                                           [&](const QString&) { called = true; });
    service->getSquareInfoFromLocalWithSuccussBlock([&](const std::shared_ptr<SquareInfo>&) { called = true; }, {});
    service.reset();
    testsupport::spinFor(std::chrono::milliseconds(2500));
    EXPECT_FALSE(called);
    EXPECT_FALSE(storedCopy()) << "nothing stored";
}
