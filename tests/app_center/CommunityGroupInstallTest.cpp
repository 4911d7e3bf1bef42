// What follows a community's group fetch: the group stored, message receipt switched on for it,
// and the changed list of ordinary groups announced as event 2630 with the stored list.
#include "AppStoreEnvironment.h"

#include "app_center/detail/CommunityGroupInstall.h"

#include "group/db/GroupInfoDao.h"

#include "foundation/event/UiNotification.h"
#include "platform/NotificationCenter.h"
#include "testsupport/Wait.h"
#include "user/core/CurUserInfo.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class CommunityGroupInstallTest : public AppStoreEnvironment {
protected:
    void SetUp() override
    {
        AppStoreEnvironment::SetUp();
        ASSERT_TRUE(setUpDatabases());
    }
};

TEST_F(CommunityGroupInstallTest, TheGroupIsStoredReceivedAndAnnounced)
{
    auto group = std::make_shared<GroupInfo>();
    group->dwGid = 2630001;
    group->dwType = 1; // an ordinary group
    group->strName = u"摄影社"_s;
    CurUserInfo::instance().setIsRecvGroupMsg(false, group->stringGid());

    QList<QList<GroupInfoPtr>> announced;
    const auto token = platform::NotificationCenter::defaultCenter().addObserver(
        u"2630"_s, [&announced](const platform::Notification& note) {
            if (const UiNotification* event = UiNotification::from(note)) {
                EXPECT_EQ(event->dwStatusCode(), 200);
                announced.append(event->exData().value<QList<GroupInfoPtr>>());
            }
        });

    app_center::installCommunityGroup(group);

    ASSERT_TRUE(GroupInfoDao::instance().getGroupInfoByStrGid(group->stringGid()));
    ASSERT_EQ(announced.size(), 1);
    ASSERT_EQ(announced.first().size(), 1);
    EXPECT_EQ(announced.first().first()->strName, u"摄影社"_s);
    EXPECT_TRUE(testsupport::waitUntil([&] { return CurUserInfo::instance().isRecvGroupMsg(group->stringGid()); }))
        << "receipt switched on, on the main queue";
}

} // namespace
