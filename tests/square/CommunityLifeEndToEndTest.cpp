// Community and team life end to end at the stand-in backend, with two users: the teacher (A)
// creates a community with an avatar of three blocks and a team with a picture; the student (B)
// applies, is approved, finds the community among his own and quits, then follows and
// unfollows the team.
#include "SquareBackendEnvironment.h"

#include "square/net/CommunityRequests.h"
#include "square/service/ForumSDKWrapperService.h"
#include "square/service/ServiceSendImageManager.h"
#include "square/service/group/GroupService.h"

#include "forum_sdk/core/ForumBussinesErrorInfo.h"
#include "user/core/CurUserInfo.h"

#include "testbackend/StandInBackend.h"
#include "testsupport/Wait.h"

#include <QBuffer>
#include <QImage>
#include <QRandomGenerator>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

constexpr quint64 kLifeStudentUid = 100001;

QImage lifeNoise(int side)
{
    QImage image(side, side, QImage::Format_RGB32);
    QRandomGenerator random(23);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<quint32*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = 0xff000000u | (random.generate() & 0xffffffu);
    }
    return image;
}

class CommunityLifeEndToEndTest : public SquareBackendEnvironment {
protected:
    void SetUp() override
    {
        SquareBackendEnvironment::SetUp();
        m_studentSid = testsupport::loginSession(server(), u"2021110101@1001"_s, u"tv100001"_s);
        ASSERT_FALSE(m_studentSid.isEmpty());
        control(u"/control/forum/team"_s, {{u"approvalDelayMs"_s, 1}});
        actAs(testsupport::kSeedTeacherUid, m_sid);
    }
    void TearDown() override
    {
        m_service.reset();
        if (m_forum)
            m_forum->stopForumSDK();
        SquareBackendEnvironment::TearDown();
    }

    // Makes the user current, with a forum session and a service of his own.
    void actAs(quint64 uid, const QString& sid)
    {
        if (m_forum)
            m_forum->stopForumSDK();
        CurUserInfo::instance().setQwUid(uid);
        CurUserInfo::instance().setStrSid(sid);
        m_forum = std::make_shared<ForumSDKWrapperService>();
        m_forum->startForumSDKService();
        m_service = ZqBaseService::create<GroupService>();
    }

    template<typename Start>
    std::optional<QString> await(Start start)
    {
        bool done = false;
        std::optional<QString> failure;
        start([&] { done = true; }, [&](const QString& text) { failure = text; done = true; });
        EXPECT_TRUE(testsupport::waitUntil([&] { return done; }, testsupport::kBackendPatience));
        return failure;
    }

    QString m_studentSid;
    std::shared_ptr<ForumSDKWrapperService> m_forum;
    std::shared_ptr<GroupService> m_service;
};

TEST_F(CommunityLifeEndToEndTest, TwoUsersLiveInACommunityAndATeam)
{
    // JPEG bytes of noise whose upload takes three blocks.
    QByteArray uploaded;
    int side = 560;
    for (; side <= 760 && !(uploaded.size() > 614400 && uploaded.size() <= 921600); side += 8) {
        uploaded.clear();
        QBuffer buffer(&uploaded);
        buffer.open(QIODevice::WriteOnly);
        lifeNoise(side).save(&buffer, "JPEG", 100);
    }
    ASSERT_GT(uploaded.size(), 614400);
    ASSERT_LE(uploaded.size(), 921600);

    // A: the avatar, then the community request, approved.
    std::optional<QString> key;
    std::optional<platform::Error> uploadError;
    inBackground([&] {
        key = ServiceSendImageManager::sendCommunityAvatarData(uploaded, QSizeF(side, side), 0, &uploadError);
    });
    ASSERT_TRUE(key);
    EditCommunityInfo form;
    form.name = u"端到端社"_s;
    form.intro = u"两人同行"_s;
    form.avatar = *key;
    form.categoryIds = QList<quint64>{1};
    std::shared_ptr<CommunityInfo> created;
    bool done = false;
    square_net::netReqCreatCommunityWithEditCommunityInfo(form, [&](const auto& c) { created = c; done = true; },
                                                         [&](const platform::Error&) { done = true; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return done; }, testsupport::kBackendPatience));
    ASSERT_TRUE(created);
    const quint64 id = created->communityId;
    EXPECT_FALSE(await([&](auto ok, auto fail) { m_service->patchCreateCommunityWithCommunityId(id, ok, fail); }));

    std::optional<QByteArray> fetched;
    square_net::netGetCommunityAvatarResultWithFkey(*key, id, {}, [&](const QByteArray& bytes) { fetched = bytes; },
                                                    [&](const platform::Error&) { fetched = QByteArray(); });
    ASSERT_TRUE(testsupport::waitUntil([&] { return fetched.has_value(); }, testsupport::kBackendPatience));
    EXPECT_EQ(*fetched, uploaded);

    // B applies with a reason; A approves once, the second time is refused as decided.
    actAs(kLifeStudentUid, m_studentSid);
    EXPECT_FALSE(await([&](auto ok, auto fail) { m_service->joinCommunityWithId(id, u"我想加入"_s, ok, fail); }));
    actAs(testsupport::kSeedTeacherUid, m_sid);
    EXPECT_FALSE(await([&](auto ok, auto fail) {
        m_service->approvalJoinCommunityWithId(id, kLifeStudentUid, true, QString(), ok,
                                               [fail](const platform::Error& e) { fail(e.localizedDescription()); });
    }));
    std::optional<platform::Error> again;
    done = false;
    m_service->approvalJoinCommunityWithId(id, kLifeStudentUid, true, QString(), [&] { done = true; },
                                           [&](const platform::Error& e) { again = e; done = true; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return done; }, testsupport::kBackendPatience));
    ASSERT_TRUE(again);
    EXPECT_EQ(again->userInfo.value(ForumNetErrorResponseKey).value<ForumBussinesErrorInfo>().code, u"1042081"_s);

    // B finds it among his own, then quits.
    actAs(kLifeStudentUid, m_studentSid);
    std::optional<GroupService::Communities> mine;
    std::optional<platform::Error> error;
    inBackground([&] { mine = m_service->getMyJoinedCommunityList(&error); });
    ASSERT_TRUE(mine);
    EXPECT_TRUE(std::any_of(mine->begin(), mine->end(), [&](const auto& c) { return c->communityId == id; }));
    EXPECT_FALSE(await([&](auto ok, auto fail) { m_service->quitCommunityWithId(id, ok, fail); }));

    // A: a team with a picture through the image service.
    actAs(testsupport::kSeedTeacherUid, m_sid);
    EditTeamInfo team;
    team.name = u"端到端队"_s;
    team.categoryIds = {QVariant::fromValue<qulonglong>(3)};
    EXPECT_FALSE(await([&](auto ok, auto fail) { m_service->createTeamWithInfo(team, UIImage(lifeNoise(120)), ok, fail); }));
    std::shared_ptr<TeamInfo> createdTeam;
    ASSERT_TRUE(testsupport::waitUntil(
        [&] {
            std::optional<GroupService::Teams> teams;
            inBackground([&] { teams = m_service->getMyManageAllTeamList(&error); });
            for (const auto& t : teams.value_or(GroupService::Teams()))
                if (t->name == team.name)
                    createdTeam = t;
            return createdTeam != nullptr;
        },
        testsupport::kBackendPatience));
    EXPECT_NE(createdTeam->avatarId, 0u);

    // B follows and unfollows.
    actAs(kLifeStudentUid, m_studentSid);
    const auto followed = [&] {
        std::optional<GroupService::Teams> teams;
        inBackground([&] { teams = m_service->getMyFollowAllTeamList(&error); });
        EXPECT_TRUE(teams);
        const GroupService::Teams list = teams.value_or(GroupService::Teams());
        return std::any_of(list.begin(), list.end(), [&](const auto& t) { return t->teamId == createdTeam->teamId; });
    };
    EXPECT_FALSE(await([&](auto ok, auto fail) { m_service->followTeamWithId(createdTeam->teamId, ok, fail); }));
    EXPECT_TRUE(followed());
    EXPECT_FALSE(await([&](auto ok, auto fail) { m_service->cancelFollowTeamWithId(createdTeam->teamId, ok, fail); }));
    EXPECT_FALSE(followed());
}

} // namespace
