// The team half of the group service over the forum SDK at the stand-in backend (conversions,
// create and edit with and without a picture, the avatar notice, follow), and the combined
// loads of both halves.
#include "SquareBackendEnvironment.h"

#include "square/core/LifeSquareContract.h"
#include "square/service/ForumSDKWrapperService.h"
#include "square/service/group/GroupService.h"

#include "platform/NotificationCenter.h"
#include "shell/image/ImageSaveNetRequest.h"

#include "testsupport/Wait.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QRandomGenerator>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(GroupTeamRecordsTest, ConversionsOfForumTeams)
{
    ForumTeamInfo team;
    team.teamId = 9;
    team.name = u"羽毛球"_s;
    team.intro = u"周三\n晚上\r\n"_s;
    team.membernum = 12;
    struct Case {
        qint64 role;
        quint64 avatar;
        qint64 listRole;
        bool listHasAvatar;
    } const cases[] = {{5, 0, 0, false}, {3, 7001, 3, true}, {-1, 7001, 0, true}, {1, 0, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.role);
        team.role = c.role;
        team.avatar = c.avatar;
        const auto listed = GroupService::teamInfoFromForumTeam(team);
        EXPECT_EQ(listed->role, c.listRole);
        EXPECT_EQ(listed->avatar.isEmpty(), !c.listHasAvatar);
        EXPECT_EQ(listed->avatarId, c.avatar);
        EXPECT_EQ(listed->intro, team.intro) << "lists keep the intro";
        EXPECT_EQ(listed->followTotal, 12u);

        const auto found = TeamInfo::initWithForumTeam(team);
        EXPECT_EQ(found->intro, u"周三晚上\r"_s);
        EXPECT_EQ(found->role, c.listRole) << "an unknown role is no role here too";
        EXPECT_TRUE(found->avatar.endsWith(u"/show/file/fid/%1/size/160"_s.arg(c.avatar)));
    }
}

TEST(GroupTeamRecordsTest, FileIdOfAThumbnailAddress)
{
    struct Case {
        QString url;
        quint64 id;
    } const cases[] = {
        {u"https://h/show/file/fid/4711/size/160"_s, 4711},
        {u"https://h/fid/1/show/file/fid/22/size/160"_s, 22},
        {u"https://h/show/file/fid/x/size/160"_s, 0},
        {u"https://h/show/file/4711"_s, 0},
        {QString(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url.toStdString());
        EXPECT_EQ(GroupService::avatarFileIdOfURL(c.url), c.id);
    }
}

// A picture of noise (JPEG cannot shrink it) of the given side.
UIImage noisePicture(int side)
{
    QImage image(side, side, QImage::Format_RGB32);
    QRandomGenerator random(11);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<quint32*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = 0xff000000u | (random.generate() & 0xffffffu);
    }
    return UIImage(image);
}

class GroupTeamServiceTest : public SquareBackendEnvironment {
protected:
    void SetUp() override
    {
        SquareBackendEnvironment::SetUp();
        m_forum = std::make_shared<ForumSDKWrapperService>();
        m_forum->startForumSDKService();
        // New teams are approved by the next request that reaches the forum.
        control(u"/control/forum/team"_s, {{u"approvalDelayMs"_s, 1}});
        m_service = ZqBaseService::create<GroupService>();
    }
    void TearDown() override
    {
        m_service.reset();
        m_forum->stopForumSDK();
        SquareBackendEnvironment::TearDown();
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

    // The managed team of that name, once the backend has approved it.
    std::shared_ptr<TeamInfo> managedTeam(const QString& name)
    {
        std::shared_ptr<TeamInfo> found;
        EXPECT_TRUE(testsupport::waitUntil(
            [&] {
                std::optional<GroupService::Teams> teams;
                std::optional<platform::Error> error;
                inBackground([&] { teams = m_service->getMyManageAllTeamList(&error); });
                for (const auto& team : teams.value_or(GroupService::Teams()))
                    if (team->name == name)
                        found = team;
                return found != nullptr;
            },
            testsupport::kBackendPatience));
        return found;
    }

    std::shared_ptr<ForumSDKWrapperService> m_forum;
    std::shared_ptr<GroupService> m_service;
};

TEST_F(GroupTeamServiceTest, CreateWithoutPictureKeepsTheFileIdOfItsAddress)
{
    EditTeamInfo create;
    create.name = u"晨跑团"_s;
    create.intro = u"六点"_s;
    create.categoryIds = {QVariant::fromValue<qulonglong>(1)};
    create.avatar = u"https://x/show/file/fid/4711/size/160"_s;
    EXPECT_FALSE(await([&](auto done, auto fail) { m_service->createTeamWithInfo(create, std::nullopt, done, fail); }));
    const std::shared_ptr<TeamInfo> team = managedTeam(create.name);
    ASSERT_TRUE(team);
    EXPECT_EQ(team->avatarId, 4711u);

    // An edit whose address names no file id keeps the known one.
    EditTeamInfo edit;
    edit.teamId = team->teamId;
    edit.name = team->name;
    edit.intro = u"七点"_s;
    edit.avatar = u"not an address"_s;
    edit.avatarId = team->avatarId;
    bool told = false;
    platform::ObserverToken token = platform::NotificationCenter::defaultCenter().addObserver(
        LifeSquareContract::kTeamAvatarChange, [&](const platform::Notification&) { told = true; });
    EXPECT_FALSE(await([&](auto done, auto fail) { m_service->editTeamWithInfo(edit, std::nullopt, done, fail); }));
    EXPECT_FALSE(told) << "no new picture, no notice";
    std::shared_ptr<TeamDetailInfo> detail;
    EXPECT_FALSE(await([&](auto done, auto fail) {
        m_service->getTeamWithId(team->teamId, [&, done](const auto& d) { detail = d; done(); }, fail);
    }));
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->avatarId, 4711u);
    EXPECT_EQ(detail->intro, u"七点"_s);
}

TEST_F(GroupTeamServiceTest, EditWithPictureTellsTheNewAddressAfterSuccess)
{
    std::shared_ptr<TeamInfo> team;
    {
        EditTeamInfo create;
        create.name = u"读书角"_s;
        create.categoryIds = {QVariant::fromValue<qulonglong>(2)};
        EXPECT_FALSE(await([&](auto done, auto fail) { m_service->createTeamWithInfo(create, std::nullopt, done, fail); }));
        team = managedTeam(create.name);
        ASSERT_TRUE(team);
    }
    QStringList order;
    QVariantMap told;
    platform::ObserverToken token = platform::NotificationCenter::defaultCenter().addObserver(
        LifeSquareContract::kTeamAvatarChange, [&](const platform::Notification& note) {
            order.append(u"notice"_s);
            told = std::any_cast<QVariantMap>(note.object);
        });
    EditTeamInfo edit;
    edit.teamId = team->teamId;
    edit.name = team->name;
    EXPECT_FALSE(await([&](auto done, auto fail) {
        m_service->editTeamWithInfo(edit, noisePicture(200), [&, done] { order.append(u"success"_s); done(); }, fail);
    }));
    EXPECT_EQ(order, (QStringList{u"success"_s, u"notice"_s}));
    EXPECT_EQ(told.value(u"id"_s).toULongLong(), team->teamId);
    const quint64 fileId = GroupService::avatarFileIdOfURL(told.value(u"avatarString"_s).toString());
    EXPECT_NE(fileId, 0u);
    EXPECT_EQ(managedTeam(team->name)->avatarId, fileId);
}

TEST_F(GroupTeamServiceTest, CombinedLoads)
{
    struct Outcome {
        std::optional<GroupService::Communities> communities;
        std::optional<GroupService::Teams> teams;
        std::optional<QString> failure;
        int calls = 0;
    };
    const auto load = [&](bool managed) {
        Outcome outcome;
        const auto success = [&](const GroupService::Communities& c, const GroupService::Teams& t) {
            outcome.communities = c;
            outcome.teams = t;
            ++outcome.calls;
        };
        const auto failure = [&](const QString& text) {
            outcome.failure = text;
            ++outcome.calls;
        };
        if (managed)
            m_service->getMyManageAllGroupWithBlock(success, failure);
        else
            m_service->getAllGroupWithBlock(success, failure);
        EXPECT_TRUE(testsupport::waitUntil([&] { return outcome.calls > 0; }, testsupport::kBackendPatience));
        // Nothing else is told after the first answer.
        EXPECT_TRUE(testsupport::waitUntil([] { return pendingDispatchCount() == 0; }));
        EXPECT_EQ(outcome.calls, 1);
        return outcome;
    };

    const Outcome joined = load(false);
    ASSERT_TRUE(joined.communities && joined.teams);
    EXPECT_FALSE(joined.failure);

    const QString control = u"/life/api/users/200001/community/control"_s;
    script(control, 200, QJsonObject{{u"total"_s, 0}, {u"list"_s, QJsonArray{}}});
    script(u"/mg/api/aid/team_my"_s, 200, QJsonObject{{u"total"_s, 0}, {u"list"_s, QJsonArray{}}});
    const Outcome nothing = load(true);
    ASSERT_TRUE(nothing.communities && nothing.teams);
    EXPECT_TRUE(nothing.communities->isEmpty());
    EXPECT_TRUE(nothing.teams->isEmpty());

    script(control, 500, QJsonObject{{u"error_code"_s, u"1"_s}, {u"err_msg"_s, u"社团坏了"_s}});
    const Outcome communitiesFail = load(true);
    EXPECT_EQ(communitiesFail.failure, std::optional<QString>(u"社团坏了"_s));
    EXPECT_FALSE(communitiesFail.communities);

    script(u"/mg/api/aid/team_following"_s, 500, QJsonObject{{u"msg"_s, u"down"_s}});
    const Outcome teamsFail = load(false);
    EXPECT_TRUE(teamsFail.failure);
    EXPECT_FALSE(teamsFail.teams) << "a failed team list is not told as no teams";
}

} // namespace
