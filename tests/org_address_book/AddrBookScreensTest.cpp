#include "AddrBookEnvironment.h"

#include "org/address_book/AddressBookInterface.h"
#include "org/address_book/controller/AddrBookTransmitViewController.h"
#include "org/address_book/controller/AddrBookViewController.h"
#include "org/address_book/view/AddrBookHeaderView.h"

#include "ui_framework/hud/HUDPanelView.h"
#include "ui_framework/hud/ProgressHUDEx.h"
#include "ui_framework/view/CustomSegmentControl.h"
#include "ui_framework/view/DropDownList.h"

#include "group/controller/GroupListViewController.h"
#include "sns/controller/FriendListViewController.h"

#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

QString hudText()
{
    HUDPanelView* hud = ProgressHUDEx::findHud();
    return hud && hud->isShowing() ? hud->labelText() : QString();
}

// The marker's x under segment `index` of a bar split in `count`.
qreal markerX(CustomSegmentControl* bar, qint64 index, int count)
{
    const qreal segment = bar->bounds().width() / count;
    return (segment - 6) / 2 + double(index) * segment;
}

class RecordingHeaderHost : public AddrBookHeaderViewDelegate {
public:
    void onAddrBookHeadButtonClicked(qint64 index) override { reported.push_back(index); }
    std::vector<qint64> reported;
};

} // namespace

class AddrBookScreensTest : public AddrBookEnvironment {
protected:
    void SetUp() override
    {
        AddrBookEnvironment::SetUp();
        setRedDotSeen(false);
    }

    static void setRedDotSeen(bool seen)
    {
        platform::UserDefaults::standardUserDefaults().setBool(seen, AddrBookViewController::kFirstComeInPublicListPage);
    }

    template<typename Screen>
    Screen* show(Screen* screen)
    {
        navigation->pushViewController(screen, false);
        QCoreApplication::processEvents();
        EXPECT_TRUE(waitFor([screen] { return screen->isViewLoaded() && screen->currentViewController(); }));
        return screen;
    }
    // A finger on a segment of the bar.
    static void tapSegment(CustomSegmentControl* bar, int index)
    {
        uikittest::tapView(bar->segmentArray().at(index));
        QCoreApplication::processEvents();
    }
};

TEST_F(AddrBookScreensTest, OpensOnThePageOfItsTypeWithItsSegmentAndMarker)
{
    struct Case {
        qint64 type;
        const char* page;
        QString gallery;
    };
    const QList<Case> cases{{0, "friends", u"addrbook_friends.png"_s},
                            {1, "organisation", u"addrbook_organisation.png"_s},
                            {2, "groups", u"addrbook_groups.png"_s},
                            {3, "accounts", u"addrbook_public_accounts.png"_s}};
    for (const Case& c : cases) {
        AddrBookViewController* screen = show(AddrBookViewController::initWithType(c.type));
        const QList<UIViewController*> pages{screen->friendListViewController(), screen->orgListViewController(),
                                             screen->groupListViewController(), screen->pspListViewController()};
        for (UIViewController* page : pages)
            ASSERT_TRUE(page) << c.page;
        EXPECT_EQ(screen->currentViewController(), pages.at(c.type)) << c.page;
        EXPECT_EQ(screen->contentView()->subviews(), (QList<UIView*>{pages.at(c.type)->view()})) << c.page;
        EXPECT_EQ(screen->tabBarView()->selectIndex(), c.type) << c.page;
        EXPECT_DOUBLE_EQ(screen->selectImageView()->frame().x(), markerX(screen->tabBarView(), c.type, 4)) << c.page;
        EXPECT_EQ(screen->tabBarView()->titleArray(),
                  (QStringList{u"好友"_s, u"学校"_s, u"群组"_s, u"公众号"_s}));
        uikittest::saveGalleryImage(c.gallery);
        navigation->popViewControllerAnimated(false);
        ASSERT_TRUE(waitFor([&] { return navigation->topViewController() == host; }));
    }
}

TEST_F(AddrBookScreensTest, ATypeOutsideThePagesLeavesTheContentEmpty)
{
    auto* screen = AddrBookViewController::initWithType(4);
    navigation->pushViewController(screen, false);
    QCoreApplication::processEvents();
    EXPECT_FALSE(screen->currentViewController());
    EXPECT_TRUE(screen->contentView()->subviews().isEmpty());
    // With no page shown, the bar switches nothing either.
    screen->changeToIndex(1);
    EXPECT_FALSE(screen->currentViewController());
}

TEST_F(AddrBookScreensTest, SegmentsSwitchPagesAndTheSelectedOneDoesNothing)
{
    AddrBookViewController* screen = show(AddrBookViewController::initWithType(0));
    tapSegment(screen->tabBarView(), 2);
    EXPECT_EQ(screen->selectType(), 2);
    EXPECT_EQ(screen->currentViewController(), screen->groupListViewController());
    EXPECT_EQ(screen->contentView()->subviews(), (QList<UIView*>{screen->groupListViewController()->view()}));
    EXPECT_DOUBLE_EQ(screen->selectImageView()->frame().x(), markerX(screen->tabBarView(), 2, 4));

    const QRectF marker = screen->selectImageView()->frame();
    tapSegment(screen->tabBarView(), 2);
    EXPECT_EQ(screen->currentViewController(), screen->groupListViewController());
    EXPECT_EQ(screen->selectImageView()->frame(), marker);
    EXPECT_EQ(screen->selectType(), 2);
}

TEST_F(AddrBookScreensTest, TheRedDotStaysUntilTheAccountsAreChosenFromAnotherSegmentAndNeverReturns)
{
    AddrBookViewController* screen = show(AddrBookViewController::initWithType(3));
    ASSERT_TRUE(screen->firstComeImageView());
    EXPECT_EQ(screen->firstComeImageView()->frame().right(), screen->tabBarView()->frame().right());
    EXPECT_EQ(screen->firstComeImageView()->frame().top(), screen->tabBarView()->frame().top());

    // Opening on the accounts, and tapping their segment again, keep the dot.
    tapSegment(screen->tabBarView(), 3);
    EXPECT_TRUE(screen->firstComeImageView());
    tapSegment(screen->tabBarView(), 1);
    EXPECT_TRUE(screen->firstComeImageView());

    tapSegment(screen->tabBarView(), 3);
    EXPECT_FALSE(screen->firstComeImageView());
    EXPECT_TRUE(platform::UserDefaults::standardUserDefaults().boolForKey(AddrBookViewController::kFirstComeInPublicListPage));

    navigation->popViewControllerAnimated(false);
    ASSERT_TRUE(waitFor([&] { return navigation->topViewController() == host; }));
    AddrBookViewController* again = show(AddrBookViewController::initWithType(0));
    EXPECT_FALSE(again->firstComeImageView());
}

TEST_F(AddrBookScreensTest, TheAddMenuMapsTitlesToTagsAndRunsTheirActions)
{
    const QList<std::pair<QString, AddrBookViewController::MenuTag>> tags{
        {u"添加好友"_s, AddrBookViewController::AddFriend},     {u"添加公众号"_s, AddrBookViewController::AddPublicAccount},
        {u"查找添加群"_s, AddrBookViewController::FindGroup},   {u"创建群"_s, AddrBookViewController::CreateGroup},
        {u"查找群"_s, AddrBookViewController::NoAction},       {QString(), AddrBookViewController::NoAction}};
    for (const auto& [title, tag] : tags)
        EXPECT_EQ(AddrBookViewController::funcStr2Tag(title), tag) << title.toStdString();

    AddrBookViewController* screen = show(AddrBookViewController::initWithType(0));
    struct Case {
        int row;
        QString opens; // the title of the screen pushed; empty: none
    };
    const QList<Case> cases{{0, QString()}, {1, u"create group"_s}, {2, u"find group"_s}};
    for (const Case& c : cases) {
        screen->rightHeaderButtonClick(nullptr);
        EXPECT_EQ(screen->arrFunc(), (QStringList{u"添加好友"_s, u"创建群"_s, u"查找添加群"_s, u"添加公众号"_s}));
        auto lists = uikittest::subviewsOfType<DropDownList>(screen->view());
        ASSERT_EQ(lists.size(), 1);
        DropDownList* menu = lists.first();
        menu->setNeedsLayout();
        menu->layoutIfNeeded();
        tapRow(menu->tableView(), c.row);
        QCoreApplication::processEvents();
        EXPECT_TRUE(waitFor([&] { return uikittest::subviewsOfType<DropDownList>(screen->view()).isEmpty(); }))
            << "the menu closes after a choice";
        if (c.opens.isEmpty()) {
            EXPECT_EQ(navigation->topViewController(), screen);
            EXPECT_EQ(hudText(), u"暂未开放，敬请期待"_s);
            clock->advance(std::chrono::milliseconds(1100));
            EXPECT_TRUE(waitFor([] { return hudText().isEmpty(); })) << "hidden after a second";
        } else {
            ASSERT_TRUE(waitFor([&] { return navigation->topViewController()->title() == c.opens; })) << c.opens.toStdString();
            navigation->popViewControllerAnimated(false);
            ASSERT_TRUE(waitFor([&] { return navigation->topViewController() == screen; }));
        }
    }
}

TEST_F(AddrBookScreensTest, ThePhotoWallButtonAsksForTheSchoolmatesWaterfall)
{
    AddrBookViewController* screen = show(AddrBookViewController::initWithType(0));
    uikittest::tapView(screen->navigationHeader()->buttonBesideRight());
    ASSERT_TRUE(waitFor([&] { return navigation->topViewController()->title() == u"photo wall"_s; }));
    EXPECT_EQ(photoWall->asked, (QList<std::pair<int, int>>{{0, 1}}));
}

TEST_F(AddrBookScreensTest, TheHeaderViewSelectsItsTypeAndReportsChosenSegments)
{
    EXPECT_EQ(AddrBookHeaderView::getDefaultAddrHeaderTitles(), (QStringList{u"好友"_s, u"学校"_s, u"群组"_s}));
    RecordingHeaderHost headerHost;
    std::unique_ptr<AddrBookHeaderView> header(
        AddrBookHeaderView::initWithItems(AddrBookHeaderView::getDefaultAddrHeaderTitles(), &headerHost, 2));
    EXPECT_EQ(header->selectedSegmentIndex(), 2);
    EXPECT_TRUE(headerHost.reported.empty()) << "the starting segment is not reported";

    header->setAddrBookHeadButtonSelected(1);
    EXPECT_EQ(header->selectedSegmentIndex(), 1);
    EXPECT_EQ(headerHost.reported, (std::vector<qint64>{1}));

    header->setDelegate(nullptr);
    header->setAddrBookHeadButtonSelected(0);
    EXPECT_EQ(header->selectedSegmentIndex(), 0);
    EXPECT_EQ(headerHost.reported, (std::vector<qint64>{1})) << "no delegate, no report";
}

class AddrBookTransmitTest : public AddrBookScreensTest {
protected:
    AddrBookTransmitViewController* showPicker()
    {
        const auto addressBook = std::make_shared<AddressBookInterface>();
        AddrBookTransmitViewController* picker = addressBook->createAddrBookTransmitViewController();
        picker->setAddrBookTransmitUserCompleteBlock([this](quint64 uid) { users.push_back(uid); });
        picker->setAddrBookTransmitGroupCompleteBlock([this](const GroupInfoPtr& group) { chosenGroups.push_back(group); });
        return show(picker);
    }

    std::vector<quint64> users;
    std::vector<GroupInfoPtr> chosenGroups;
};

TEST_F(AddrBookTransmitTest, OpensOnTheFriendsPageWithThreePages)
{
    AddrBookTransmitViewController* picker = showPicker();
    EXPECT_EQ(picker->selectType(), 0);
    EXPECT_EQ(picker->currentViewController(), picker->friendListViewController());
    EXPECT_EQ(picker->tabBarView()->selectIndex(), 0);
    EXPECT_DOUBLE_EQ(picker->selectImageView()->frame().x(), markerX(picker->tabBarView(), 0, 3));
    EXPECT_EQ(picker->tabBarView()->titleArray(), AddrBookHeaderView::getDefaultAddrHeaderTitles());
    EXPECT_EQ(picker->navigationHeader()->centerTitleLabel()->text(), u"选择联系人"_s);

    tapSegment(picker->tabBarView(), 1);
    EXPECT_EQ(picker->currentViewController(), picker->orgListViewController());
    EXPECT_EQ(picker->addrBookPanel()->subviews(), (QList<UIView*>{picker->orgListViewController()->view()}));
    ASSERT_TRUE(waitFor([&] { return picker->orgListViewController()->orgTableView()->numberOfRowsInSection(0) > 0; }));
    uikittest::saveGalleryImage(u"addrbook_transmit_organisation.png"_s);
}

TEST_F(AddrBookTransmitTest, EveryPageHandsItsPeopleAndGroupsToThePicker)
{
    AddrBookTransmitViewController* picker = showPicker();
    auto* friends = dynamic_cast<FriendListViewController*>(picker->friendListViewController());
    ASSERT_TRUE(friends);
    EXPECT_EQ(friends->delegate(), picker);
    EXPECT_EQ(picker->orgListViewController()->delegate(), picker);
    EXPECT_EQ(groups->listHost, picker);
    // The address book itself hands its pages no host.
    AddrBookViewController* addrBook = show(AddrBookViewController::initWithType(0));
    EXPECT_FALSE(dynamic_cast<FriendListViewController*>(addrBook->friendListViewController())->delegate());
    EXPECT_FALSE(addrBook->orgListViewController()->delegate());
    EXPECT_FALSE(groups->listHost);
}

TEST_F(AddrBookTransmitTest, ChoosingOneselfIsRefusedForASecondAndReportsNothing)
{
    AddrBookTransmitViewController* picker = showPicker();
    tapSegment(picker->tabBarView(), 1);
    OrgListViewControllerDelegate* orgHost = picker->orgListViewController()->delegate();
    ASSERT_TRUE(orgHost);
    ASSERT_TRUE(orgHost->answersDidSelectedLeafWithUid());

    orgHost->orgListViewDidSelectedLeafWithUid(kMe);
    EXPECT_EQ(hudText(), u"不能转发给自己"_s);
    EXPECT_TRUE(users.empty());
    clock->advance(std::chrono::milliseconds(1100));
    EXPECT_TRUE(waitFor([] { return hudText().isEmpty(); }));
    EXPECT_EQ(navigation->topViewController(), picker) << "the picker stays for another choice";

    // Another person from each kind of list is reported, in turn.
    orgHost->orgListViewDidSelectedLeafWithUid(203);
    picker->friendListViewControllerDidSelectedRow(301);
    picker->followListViewControllerDidSelectedRow(kMe);
    picker->followListViewControllerDidSelectedRow(202);
    EXPECT_EQ(users, (std::vector<quint64>{203, 301, 202}));
    EXPECT_TRUE(chosenGroups.empty());
}

TEST_F(AddrBookTransmitTest, AGroupFromTheGroupPageOrItsSearchIsReportedThroughTheGroupBlock)
{
    AddrBookTransmitViewController* picker = showPicker();
    tapSegment(picker->tabBarView(), 2);
    auto* page = dynamic_cast<GroupListViewController*>(picker->currentViewController());
    ASSERT_TRUE(page);
    EXPECT_EQ(page, picker->groupListViewController());
    EXPECT_EQ(page->delegate(), picker);

    // A row of the page itself.
    ASSERT_TRUE(page->delegate()->answersDidSelectedRowWithGroupInfo());
    page->delegate()->groupListViewDidSelectedRowWithGroupInfo(groups->groups().at(0));
    // A hit of the page's own search.
    page->filterContentForSearchText(u"学生"_s);
    ASSERT_TRUE(waitFor([&] { return page->searchGroupArray().size() == 1; }));
    UITableView* results = page->searchGroupController()->searchResultsTableView();
    page->didSelectRowAtIndexPath(results, NSIndexPath::indexPathForRow(0, 0));

    ASSERT_EQ(chosenGroups.size(), 2u);
    EXPECT_EQ(chosenGroups[0], groups->groups().at(0));
    EXPECT_EQ(chosenGroups[1]->strName, u"学生会"_s);
    EXPECT_TRUE(users.empty());
    EXPECT_EQ(navigation->topViewController(), picker) << "the picker stays";
}
