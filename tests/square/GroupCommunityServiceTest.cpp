// The community half of the group service at the stand-in backend: paging counters, the
// avatar-first create and edit, the avatar change notice, the shared member list, whole lists
// and refusals.
#include "SquareBackendEnvironment.h"

#include "square/cache/SquareCacheManager.h"
#include "square/core/LifeSquareContract.h"
#include "square/core/SquareNetRequest.h"
#include "square/service/group/GroupService.h"

#include "forum_sdk/core/ForumBussinesErrorInfo.h"
#include "foundation/dispatch/CountedDispatch.h"
#include "platform/NotificationCenter.h"

#include "testsupport/Wait.h"

#include <QImage>
#include <QJsonArray>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QJsonArray fakeCommunities(int count, quint64 firstId = 500)
{
    QJsonArray list;
    for (int i = 0; i < count; ++i)
        list.append(QJsonObject{{u"id"_s, qint64(firstId) + i}, {u"name"_s, u"社%1"_s.arg(i)}, {u"avatar"_s, u"k%1"_s.arg(i)}});
    return list;
}

UIImage smallAvatarPicture()
{
    QImage image(64, 64, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    return UIImage(image);
}

class GroupCommunityServiceTest : public SquareBackendEnvironment {
protected:
    void SetUp() override
    {
        SquareBackendEnvironment::SetUp();
        m_service = ZqBaseService::create<GroupService>();
    }
    void TearDown() override
    {
        m_service.reset();
        SquareBackendEnvironment::TearDown();
    }

    // Waits for one of the two blocks; answers the failure text, if any.
    template<typename Start>
    std::optional<QString> await(Start start)
    {
        bool done = false;
        std::optional<QString> failure;
        start([&] { done = true; }, [&](const QString& text) { failure = text; done = true; });
        EXPECT_TRUE(testsupport::waitUntil([&] { return done; }, testsupport::kBackendPatience));
        return failure;
    }

    std::shared_ptr<GroupService> m_service;
};

TEST(GroupServicePagesTest, PagesAfterTheFirst)
{
    struct Case {
        quint64 total;
        quint64 size;
        quint64 pages;
    } const cases[] = {{0, 10, 0}, {10, 10, 0}, {11, 10, 1}, {20, 10, 1}, {25, 10, 2}, {5, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        EXPECT_EQ(GroupService::getPageWithTotal(c.total, c.size), c.pages);
    }
    EXPECT_EQ(GroupService::getPageWithTotal(21), 2u);
}

TEST_F(GroupCommunityServiceTest, TagPagesCycleThroughTheLastPartialPage)
{
    struct Case {
        int total; // 0: the backend's own 25
        QList<quint64> asked;
    } const cases[] = {{24, {1, 2, 1}}, {11, {1, 1, 1}}, {0, {1, 2, 3, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        auto service = ZqBaseService::create<GroupService>();
        if (c.total != 0)
            script(u"/life/api/community/tags"_s, 200, QJsonObject{{u"total"_s, c.total}, {u"list"_s, QJsonArray{}}},
                   int(c.asked.size()));
        QList<quint64> asked;
        for (qsizetype i = 0; i < c.asked.size(); ++i) {
            EXPECT_FALSE(await([&](auto done, auto fail) {
                service->getCommunityTagList(12, GroupService::kWayMore, [&, done](const auto&) {
                    asked.append(service->tagPage - 1);
                    done();
                }, fail);
            }));
        }
        EXPECT_EQ(asked, c.asked);
    }
}

TEST_F(GroupCommunityServiceTest, HotPagesKeepTheGhostVersionAndAFullPageHasMore)
{
    bool more = false;
    for (qint64 way : {GroupService::kWayReload, GroupService::kWayMore, GroupService::kWayMore}) {
        EXPECT_FALSE(await([&](auto done, auto fail) {
            m_service->getHotCommunityListWithWayTpye(way, [&, done](const auto&, bool hasMore) { more = hasMore; done(); }, fail);
        }));
    }
    EXPECT_EQ(m_service->hotCommunityPage, 4u);
    const quint64 version = m_service->hotCommunityVersion;
    ASSERT_NE(version, 0u);
    script(u"/life/api/community/hots"_s, 200,
           QJsonObject{{u"total"_s, 20}, {u"list"_s, fakeCommunities(20)}, {u"ghost_v"_s, qint64(version)}});
    GroupService::Communities page;
    EXPECT_FALSE(await([&](auto done, auto fail) {
        m_service->getHotCommunityListWithWayTpye(GroupService::kWayReload, [&, done](const auto& list, bool hasMore) {
            page = list;
            more = hasMore;
            done();
        }, fail);
    }));
    EXPECT_EQ(m_service->hotCommunityPage, 2u) << "the reload asked page 1";
    EXPECT_EQ(m_service->hotCommunityVersion, version);
    EXPECT_TRUE(more) << "exactly 20 may have more";
    ASSERT_EQ(page.size(), 20);
    EXPECT_EQ(page.first()->avatar, SquareNetRequest::getCommunityAvatarWithFkey(u"k0"_s, 500));
}

TEST_F(GroupCommunityServiceTest, CreateAndEditSendTheAvatarFirst)
{
    // A failed upload sends no create.
    script(u"/life/api/community/request/avatars"_s, 500, QJsonObject{{u"error_code"_s, u"1040001"_s}, {u"err_msg"_s, u"坏"_s}});
    EditCommunityInfo create;
    create.name = u"新社团"_s;
    EXPECT_EQ(await([&](auto done, auto fail) { m_service->createCommunity(create, smallAvatarPicture(), done, fail); }),
              std::optional<QString>(GroupService::kUploadAvatarFailed));
    EXPECT_EQ(count(u"/life/api/community/request"_s), 0);

    // An edit without a picture sends the form alone.
    script(u"/life/api/communities/101"_s, 200, QJsonObject{{u"id"_s, 101}, {u"name"_s, u"改"_s}});
    EditCommunityInfo edit;
    edit.communityId = 101;
    edit.intro = u"新介绍"_s;
    EXPECT_FALSE(await([&](auto done, auto fail) { m_service->editCommunity(edit, std::nullopt, done, fail); }));
    EXPECT_EQ(count(u"/life/api/communities/101"_s), 1);
    EXPECT_EQ(count(u"/life/api/communities/101/avatar"_s), 0);
}

TEST_F(GroupCommunityServiceTest, AvatarChangeTellsTheNewAddress)
{
    std::optional<QVariantMap> told;
    platform::ObserverToken token = platform::NotificationCenter::defaultCenter().addObserver(
        LifeSquareContract::kCommunityAvatarChange,
        [&](const platform::Notification& note) { told = std::any_cast<QVariantMap>(note.object); });
    script(u"/life/api/communities/101/avatar"_s, 201, QJsonObject{{u"code"_s, 201}, {u"fkey"_s, u"new key"_s}});
    EXPECT_FALSE(await([&](auto done, auto fail) { m_service->changeCommunityAvatarWithCommunityId(101, smallAvatarPicture(), done, fail); }));
    ASSERT_TRUE(told);
    EXPECT_EQ(told->value(u"id"_s).toULongLong(), 101u);
    EXPECT_EQ(told->value(u"avatarString"_s).toString(), SquareNetRequest::getCommunityAvatarWithFkey(u"new key"_s, 101));

    told.reset();
    EXPECT_EQ(await([&](auto done, auto fail) { m_service->changeCommunityAvatarWithCommunityId(101, std::nullopt, done, fail); }),
              std::optional<QString>(GroupService::kUploadAvatarFailed));
    EXPECT_FALSE(told);
}

TEST_F(GroupCommunityServiceTest, MembersOfTwoCommunitiesInTurn)
{
    QList<std::shared_ptr<SquareUserInfo>> members;
    const auto load = [&](quint64 id, qint64 way) {
        EXPECT_FALSE(await([&](auto done, auto fail) {
            m_service->getCommunityMembersWithID(id, way, 2, [&, done](const auto& list) { members = list; done(); }, fail);
        }));
    };
    load(101, GroupService::kWayReload);
    load(101, GroupService::kWayMore);
    ASSERT_EQ(members.size(), 4);
    load(102, GroupService::kWayMore);
    EXPECT_EQ(members.size(), 2) << "another community starts over";
    load(102, GroupService::kWayReload);
    EXPECT_EQ(members.size(), 2) << "a reload asks page 1 again";
    EXPECT_EQ(SquareCacheManager::instance().communityMembersArray()->count(), 2);
}

TEST_F(GroupCommunityServiceTest, AWholeListFailingAtPageThreeGivesNothing)
{
    const QString joined = u"/life/api/users/200001/community/joined"_s;
    script(joined, 200, QJsonObject{{u"total"_s, 30}, {u"list"_s, fakeCommunities(10)}}, 2);
    control(u"/control/script"_s, {{u"path"_s, u"/life/api/users/200001/community/"_s}, {u"prefix"_s, true}, {u"times"_s, 1},
                                   {u"status"_s, 500}, {u"body"_s, QJsonObject{{u"msg"_s, u"down"_s}}}});
    std::optional<GroupService::Communities> list;
    std::optional<platform::Error> error;
    inBackground([&] { list = m_service->getMyJoinedCommunityList(&error); });
    EXPECT_FALSE(list);
    EXPECT_TRUE(error);
    EXPECT_EQ(count(joined), 3);

    // A short page ends the list before the total's page count.
    script(joined, 200, QJsonObject{{u"total"_s, 30}, {u"list"_s, fakeCommunities(4)}});
    error.reset();
    inBackground([&] { list = m_service->getMyJoinedCommunityList(&error); });
    ASSERT_TRUE(list);
    EXPECT_EQ(list->size(), 4);
    EXPECT_EQ(count(joined), 4);
}

TEST_F(GroupCommunityServiceTest, ARefusedApprovalHandsItsErrorOver)
{
    // The waiting request of 100005 in 120, decided twice: the second is refused.
    bool done = false;
    std::optional<platform::Error> error;
    m_service->approvalJoinCommunityWithId(120, 100005, false, u"名额已满"_s, [&] { done = true; },
                                           [&](const platform::Error& e) { error = e; done = true; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return done; }, testsupport::kBackendPatience));
    ASSERT_FALSE(error);
    done = false;
    m_service->approvalJoinCommunityWithId(120, 100005, true, QString(), [&] { done = true; },
                                           [&](const platform::Error& e) { error = e; done = true; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return done; }, testsupport::kBackendPatience));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, ForumNetErrorBusiness);
    EXPECT_EQ(error->userInfo.value(ForumNetErrorResponseKey).value<ForumBussinesErrorInfo>().code, u"1042081"_s);
}

} // namespace
