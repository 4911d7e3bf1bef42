// A new fan and the friend recommendations as 张磊 meets them against the stand-in backend: the
// application started the way its entry point starts it and 张磊 logged in on the login screen.
// A schoolmate follows him; the new-fan message arrives, the address book's fans row shows the
// schoolmate with the red dot, and my fans lists the schoolmate with "关注Ta"; following back
// through the sub-group chooser turns the row to "已关注". A recommendation message then opens
// the recommendations from the conversation list, and the row's unread count is cleared on the
// way back.
#include "ChatAppSteps.h"
#include "ConversationList.h"
#include "UIKitTestSupport.h"
#include "ZhangLeiAppTest.h"

#include "chat/controller/MessageContainerViewController.h"
#include "org/address_book/controller/AddrBookMainViewController.h"
#include "org/address_book/view/AddrBookUserAvatarCell.h"
#include "sns/controller/FriendRecommendViewController.h"
#include "sns/controller/MyFansCompleteViewController.h"
#include "sns/controller/SelectSubGroupViewController.h"
#include "sns/core/SNSInterfaceInstance.h"
#include "sns/service/FansCategoryService.h"
#include "sns/service/FansService.h"
#include "sns/view/fans/MyFansCell.h"

#include "ui_framework/view/CircleAvatarView.h"
#include "ui_framework/view/ZqCommonNavigationHeader.h"

#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"

#include <QJsonArray>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace new_fan_end_to_end {

// Neither his fan nor followed by him in the seed.
constexpr quint64 kNewFan = 100122;
constexpr int kFansRow = 2;

class NewFanFollowBackEndToEndTest : public ZhangLeiAppTest {
protected:
    static AddrBookUserAvatarCell* fansRow(AddrBookMainViewController* book)
    {
        book->categoryTableView()->layoutIfNeeded();
        return dynamic_cast<AddrBookUserAvatarCell*>(
            book->categoryTableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(kFansRow, 0)));
    }
    template<typename Screen>
    static Screen* waitForTop(UINavigationController* navigation)
    {
        Screen* screen = nullptr;
        const bool came = testsupport::waitUntil([&] {
            screen = dynamic_cast<Screen*>(navigation->topViewController());
            return screen && !screen->isMovingToParentViewController();
        }, kPatience);
        EXPECT_TRUE(came);
        return came ? screen : nullptr;
    }
    // Pages through my fans until the fan is listed; the row's index, or -1.
    static int pageUntilListed(MyFansCompleteViewController* fans, quint64 uid)
    {
        const auto row = [&] {
            for (int i = 0; i < fans->fansArray().size(); ++i)
                if (fans->fansArray().at(i)->_id == uid)
                    return i;
            return -1;
        };
        qsizetype asked = -1;
        const bool listed = testsupport::waitUntil([&] {
            if (row() >= 0)
                return true;
            // The next page once the last one came, until a page brings nobody new.
            if (!fans->service()->isLoading() && fans->fansArray().size() != asked) {
                asked = fans->fansArray().size();
                fans->loadMoreData();
            }
            return false;
        }, kPatience);
        EXPECT_TRUE(listed) << "the new fan is among my fans";
        return listed ? row() : -1;
    }
    static MyFansCell* fanCell(MyFansCompleteViewController* fans, int row)
    {
        UITableView* table = fans->contentTableView();
        const NSIndexPath path = NSIndexPath::indexPathForRow(row, 0);
        table->scrollToRowAtIndexPath(path, UITableViewScrollPosition::Middle, false);
        table->layoutIfNeeded();
        return dynamic_cast<MyFansCell*>(table->cellForRowAtIndexPath(path));
    }
    // The conversation list's row of the recommendation messages, or "".
    static QString recommendationRow()
    {
        for (const QString& row : shelltest::conversationRows())
            if (row.contains(u"1112"_s))
                return row;
        return QString();
    }

};

TEST_F(NewFanFollowBackEndToEndTest, ANewFanIsShownListedAndFollowedBackAndARecommendationOpensFromTheConversationList)
{
    MessageContainerViewController* container = logInToChatTab();
    ASSERT_TRUE(container);
    const auto sns = SNSInterfaceInstance::singleton();
    ASSERT_TRUE(sns);
    ASSERT_FALSE(sns->isFollowingIt(kNewFan));
    auto* book = dynamic_cast<AddrBookMainViewController*>(container->addrBookViewController());
    ASSERT_TRUE(book);
    ASSERT_TRUE(testsupport::waitUntil([&] { return book->categoryArr().size() == 4; }, kPatience));

    // The schoolmate follows 张磊: the new-fan message reaches the address book's fans row.
    control(u"/control/relations/act"_s,
            QJsonObject{{u"action"_s, u"follow"_s}, {u"target"_s, qint64(kZhangLei)}, {u"actors"_s, QJsonArray{qint64(kNewFan)}}});
    ASSERT_TRUE(testsupport::waitUntil([&] {
        const AddrBookFansInfoPtr last = FansCategoryService::getLastFans();
        AddrBookUserAvatarCell* row = fansRow(book);
        return last && last->uid == kNewFan && row && !row->userAvatar()->isHidden() && !row->redPointImageView()->isHidden()
               && !row->userName()->text().isEmpty();
    }, kPatience)) << "the fans row shows the new fan with the red dot";

    // The row opens my fans, which lists the schoolmate with a follow button.
    UINavigationController* navigation = container->navigationController();
    book->didSelectRowAtIndexPath(book->categoryTableView(), NSIndexPath::indexPathForRow(kFansRow, 0));
    auto* fans = waitForTop<MyFansCompleteViewController>(navigation);
    ASSERT_TRUE(fans);
    const int row = pageUntilListed(fans, kNewFan);
    ASSERT_GE(row, 0);
    MyFansCell* cell = fanCell(fans, row);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->attentionBtn()->titleForState(UIControlStateFlag::Normal), MyFansCell::kFollowTitle);
    EXPECT_TRUE(cell->attentionBtn()->isEnabled());

    // Following back through the chooser, into the group it offers first.
    // As the chooser's own end-to-end run, the buttons are driven through the screens.
    cell->onAttendFriend();
    auto* chooser = waitForTop<SelectSubGroupViewController>(navigation);
    ASSERT_TRUE(chooser);
    ASSERT_TRUE(testsupport::waitUntil([&] { return chooser->selectedGroup() != nullptr; }, kPatience)) << "the groups came";
    chooser->rightHeaderButtonClick(chooser->navigationHeader()->rightButton());
    ASSERT_TRUE(testsupport::waitUntil([&] { return navigation->topViewController() == fans; }, kPatience))
        << "the chooser went back after the follow";
    ASSERT_TRUE(testsupport::waitUntil([&] {
        MyFansCell* shown = fanCell(fans, row);
        return shown && shown->attentionBtn()->titleForState(UIControlStateFlag::Normal) == MyFansCell::kFollowedTitle;
    }, kPatience)) << "the row says the fan is followed";
    EXPECT_FALSE(fanCell(fans, row)->attentionBtn()->isEnabled());
    EXPECT_TRUE(sns->isFollowingIt(kNewFan));
    navigation->popToRootViewControllerAnimated(false);

    // A recommendation message: its row opens the recommendations and is read on the way back.
    control(u"/control/relations/recommend"_s, QJsonObject{{u"uid"_s, qint64(kZhangLei)}});
    ASSERT_TRUE(testsupport::waitUntil([] { return !recommendationRow().isEmpty() && !recommendationRow().endsWith(u":0"_s); },
                                       kPatience))
        << "the recommendations' row with unread messages: " << shelltest::conversationRows().join(u", ").toStdString();
    auto* recommend = chatapp::openConversation<FriendRecommendViewController>(recommendationRow(), kPatience);
    ASSERT_TRUE(recommend);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !recommend->firstLoading(); }, kPatience));
    EXPECT_FALSE(recommend->friendArray().isEmpty()) << "张磊's schoolmates are recommended";
    ASSERT_TRUE(testsupport::waitUntil([&] { return recommend->lastMsg() != nullptr; }, kPatience));
    ASSERT_TRUE(chatapp::goBack(recommend, kPatience));
    EXPECT_TRUE(testsupport::waitUntil([] { return recommendationRow().endsWith(u":0"_s); }, kPatience))
        << "the unread count is cleared: " << recommendationRow().toStdString();
}

} // namespace new_fan_end_to_end
