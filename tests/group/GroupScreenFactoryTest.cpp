// The group screens' factory and the groups page with its add menu: each factory answers a new
// screen of its kind, and the menu's rows push the screens the factory makes.
#include "GroupScreenEnvironment.h"

#include "group/controller/CreateDiscussionViewController.h"
#include "group/controller/CreateGroupViewController.h"
#include "group/controller/FindGroupViewController.h"
#include "group/controller/GroupChatManageViewController.h"
#include "group/controller/GroupListCompleteViewController.h"
#include "group/controller/GroupListViewController.h"
#include "group/core/GroupInterface.h"

#include "org/core/SelectedUserCollention.h"

#include "ui_framework/view/DropDownList.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "uikittest/UIKitTestSupport.h"

#include "uikit/UIButton.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"
#include "uikit/UITableViewCell.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace group_screen_factory_test {

using namespace Qt::StringLiterals;

class GroupScreenFactoryTest : public GroupScreenEnvironment {
protected:
    std::shared_ptr<GroupInterface> groups() const { return GroupInterface::singleton(); }

    GroupListCompleteViewController* openPage()
    {
        auto* page = ZqBaseViewController::create<GroupListCompleteViewController>();
        push(page);
        return page;
    }
    DropDownList* openMenu(GroupListCompleteViewController* page)
    {
        uikittest::tapView(page->navigationHeader()->rightButton());
        settle();
        return page->dropDownList();
    }
};

TEST_F(GroupScreenFactoryTest, EachFactoryAnswersANewScreenOfItsKind)
{
    ASSERT_TRUE(groups());
    addGroup(7301, 2, u"读书会"_s);
    const QRectF frame(0, 64, 320, 504);
    struct Case {
        const char* name;
        std::function<UIViewController*()> make;
        std::function<bool(UIViewController*)> isItsKind;
    };
    const QList<Case> cases = {
        {"settings, not editing",
         [&] { return groups()->createGroupManageViewController(u"7301"_s, 1, false, 0); },
         [](UIViewController* screen) {
             auto* settings = dynamic_cast<GroupChatManageViewController*>(screen);
             return settings && !settings->isEditStatus() && settings->strGid() == u"7301"_s;
         }},
        {"settings, editing",
         [&] { return groups()->createGroupManageViewController(u"7301"_s, 1, false, 1); },
         [](UIViewController* screen) {
             auto* settings = dynamic_cast<GroupChatManageViewController*>(screen);
             return settings && settings->isEditStatus();
         }},
        {"group list", [&] { return groups()->createGroupListViewControllerWithFrame(frame); },
         [&](UIViewController* screen) {
             return dynamic_cast<GroupListViewController*>(screen) && screen->view()->frame() == frame;
         }},
        {"find group", [&] { return groups()->createAddGroupViewController(); },
         [](UIViewController* screen) { return dynamic_cast<FindGroupViewController*>(screen) != nullptr; }},
        {"create group", [&] { return groups()->createCreateGroupViewController(); },
         [](UIViewController* screen) { return dynamic_cast<CreateGroupViewController*>(screen) != nullptr; }},
        {"create discussion, no selection",
         [&] { return groups()->createCreateDiscussionVCWithSelectedUserCollention(nullptr); },
         [](UIViewController* screen) {
             auto* create = dynamic_cast<CreateDiscussionViewController*>(screen);
             return create && !create->selUserCollection();
         }},
    };
    for (const Case& c : cases) {
        std::unique_ptr<UIViewController> first(c.make());
        std::unique_ptr<UIViewController> second(c.make());
        ASSERT_TRUE(first) << c.name;
        EXPECT_TRUE(c.isItsKind(first.get())) << c.name;
        EXPECT_NE(first.get(), second.get()) << c.name;
        first.reset();
        second.reset();
        settle();
    }
}

TEST_F(GroupScreenFactoryTest, ThePageEmbedsTheGroupListUnderItsHeader)
{
    GroupListCompleteViewController* page = openPage();
    GroupListViewController* list = page->groupListViewController();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->parentViewController(), page);
    EXPECT_DOUBLE_EQ(list->view()->frame().top(), gNavigationHeaderHeight);
    EXPECT_DOUBLE_EQ(list->view()->frame().bottom(), page->view()->bounds().height());
    EXPECT_FALSE(page->navigationHeader()->rightButton()->imageForState(UIControlStateFlag::Normal).isNull());
}

TEST_F(GroupScreenFactoryTest, TheAddMenuPushesItsThreeScreens)
{
    struct Case {
        int row;
        std::function<bool(UIViewController*)> isItsKind;
    };
    const Case cases[] = {
        {0, [](UIViewController* screen) { return dynamic_cast<CreateGroupViewController*>(screen) != nullptr; }},
        {1, [](UIViewController* screen) { return dynamic_cast<FindGroupViewController*>(screen) != nullptr; }},
        {2,
         [](UIViewController* screen) {
             auto* create = dynamic_cast<CreateDiscussionViewController*>(screen);
             return create && create->selectUserCollectionView() &&
                    create->selectUserCollectionView()->collention()->count() == 0;
         }},
    };
    GroupListCompleteViewController* page = openPage();
    for (const Case& c : cases) {
        DropDownList* menu = openMenu(page);
        ASSERT_TRUE(menu) << c.row;
        EXPECT_EQ(menu->arrTitle(), (QStringList{u"创建群"_s, u"查找群"_s, u"创建讨论组"_s}));
        EXPECT_EQ(menu->arrImage(), GroupListCompleteViewController::getDropListImage());
        if (c.row == 0) {
            EXPECT_FALSE(uikittest::saveGalleryImage(u"group_list_page_add_menu.png"_s).isNull());
        }
        UITableViewCell* row = cellAt(menu->tableView(), NSIndexPath::indexPathForRow(c.row, 0));
        ASSERT_TRUE(row) << c.row;
        uikittest::tapView(row);
        settle();
        EXPECT_FALSE(page->dropDownList()) << c.row;
        EXPECT_TRUE(c.isItsKind(topScreen())) << c.row;
        navigation->popViewControllerAnimated(false);
        settle();
        EXPECT_EQ(topScreen(), page);
    }
}

TEST_F(GroupScreenFactoryTest, ATapBesideTheMenuClosesItAndPushesNothing)
{
    GroupListCompleteViewController* page = openPage();
    ASSERT_TRUE(openMenu(page));
    uikittest::tap(QPointF(20, 540));
    settle();
    EXPECT_FALSE(page->dropDownList());
    EXPECT_EQ(topScreen(), page);
    // A title no row of the menu has does nothing.
    page->didSelectRowAtIndexPath(nullptr, NSIndexPath::indexPathForRow(5, 0));
    settle();
    EXPECT_EQ(topScreen(), page);
}

} // namespace group_screen_factory_test
