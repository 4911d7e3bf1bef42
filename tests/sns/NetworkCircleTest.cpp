// The network circle against a scripted relation service: a failed first request shows the
// empty state under its toast, rows carry the nickname and the number of shared follows (0
// too), a failed refresh keeps the rows, and the follow button and the avatar open the chooser
// and the home page; PNGs of the list and of its empty state.
#include "FriendListsTest.h"
#include "ShownToasts.h"

#include "sns/controller/NetworkCircleViewController.h"
#include "sns/controller/SelectSubGroupViewController.h"

#include "weibo/core/YbQXEntpWeiboV2User.h"

#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QVariant entry(quint64 uid, const QString& nickname, qint64 number)
{
    auto user = std::make_shared<YbQXEntpWeiboV2User>();
    user->uid = uid;
    user->nickname = nickname;
    return QVariantMap{{u"user"_s, QVariant::fromValue(user)}, {u"number"_s, number}};
}

class NetworkCircleTest : public FriendListsTest {
protected:
    NetworkCircleViewController* open()
    {
        circle = ZqBaseViewController::create<NetworkCircleViewController>();
        push(circle);
        return circle;
    }
    FriendRecommendCell* row(int r) const
    {
        return dynamic_cast<FriendRecommendCell*>(circle->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(r, 0)));
    }

    NetworkCircleViewController* circle = nullptr; // owned by the navigation stack
};

TEST_F(NetworkCircleTest, AFailedFirstRequestShowsTheEmptyStateUnderItsToast)
{
    open();
    EXPECT_EQ(friends->circleRequests, 1);
    EXPECT_EQ(shownToasts(), QStringList{u"网络不给力，请稍后再试"_s});
    EXPECT_EQ(circle->emptyDataView()->alpha(), 1);
    EXPECT_EQ(circle->tableView()->alpha(), 0);
    uikittest::saveGalleryImage(u"sns_network_circle_empty.png"_s);
}

TEST_F(NetworkCircleTest, RowsCountSharedFollowsAndAFailedRefreshKeepsThem)
{
    friends->circle = QVariantList{entry(100002, u"王芳"_s, 3), entry(100003, u"李雷"_s, 0)};
    open();
    ASSERT_EQ(circle->tableView()->numberOfRowsInSection(0), 2);
    EXPECT_EQ(circle->tableView()->alpha(), 1);
    EXPECT_EQ(row(0)->nameLabel()->text(), u"王芳"_s);
    EXPECT_EQ(row(0)->memoLabel()->text(), u"3个共同关注的人"_s);
    EXPECT_EQ(row(1)->memoLabel()->text(), u"0个共同关注的人"_s);
    EXPECT_EQ(row(1)->uid(), 100003u);
    EXPECT_TRUE(shownToasts().isEmpty());
    uikittest::saveGalleryImage(u"sns_network_circle.png"_s);

    friends->circle.reset();
    friends->circleError = u"服务器忙"_s;
    uikittest::tapView(circle->navigationHeader()->rightButton());
    settle();
    EXPECT_EQ(friends->circleRequests, 2);
    EXPECT_TRUE(shownToasts().contains(u"服务器忙"_s));
    EXPECT_EQ(circle->tableView()->numberOfRowsInSection(0), 2) << "the rows it had";
    EXPECT_EQ(circle->tableView()->alpha(), 1);
}

TEST_F(NetworkCircleTest, TheFollowButtonOpensTheChooserAndTheAvatarTheHomePage)
{
    friends->circle = QVariantList{entry(100002, u"王芳"_s, 3)};
    open();
    uikittest::tapView(row(0)->followButton());
    settle();
    auto* chooser = dynamic_cast<SelectSubGroupViewController*>(navigation->topViewController());
    ASSERT_TRUE(chooser);
    EXPECT_EQ(chooser->uid(), 100002u);
    navigation->popViewControllerAnimated(false);
    settle();
    uikittest::tapView(row(0)->avatarImageView());
    settle();
    EXPECT_EQ(topTitle(), u"home 100002 ''"_s);
}

} // namespace
