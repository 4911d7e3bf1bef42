// A community's home for non-members and its whole post list at the stand-in backend: the
// sections as the loads arrive, the posts section by the number of hot posts, the join bar, the
// notifications, and the list's paging, scope and floating button.
#include "CommunityHomeTestSupport.h"
#include "PostServiceEnvironment.h"

#include "square/controller/CommunityHomeMoreContentListViewController.h"
#include "square/controller/CommunityHomeViewController.h"
#include "square/controller/handler/CommunityHomeCellHandler.h"
#include "square/core/LifeSquareContract.h"
#include "square/view/CommunityContentTableViewCell.h"
#include "square/view/CommunityInfoTableViewCell.h"
#include "square/view/HotEmptyCell.h"

#include "ui_framework/pull_refresh/UIScrollView_PullToRefresh.h"
#include "ui_framework/pull_refresh/ZqRefreshLoadMoreContentView.h"

#include "shell/core/InterfaceFactory.h"
#include "user/core/UserInterface.h"

#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIWindow.h"

#include "uikittest/UIKitTestSupport.h"
#include "testsupport/FakeServices.h"

#include "platform/NotificationCenter.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <any>
#include <memory>

using namespace Qt::StringLiterals;
using namespace community_test;

namespace {

constexpr quint64 kHomeCommunity = 101;
const QString kHomeDetailPath = u"/life/api/communities/101"_s;
const QString kHomeHotPath = u"/mg/api/aid/posts_community_hot/id/101/page/1/size/5"_s;

class CommunityHomeScreenTest : public PostServiceEnvironment {
protected:
    void SetUp() override
    {
        // Registered before the environment first asks for the square, so the screens' pushes
        // reach the recording one rather than a default interface made earlier.
        InterfaceFactory::factory().registerCreator(InterfaceFactory::kLifeSquareInterface, [square = square] { return square; });
        PostServiceEnvironment::SetUp();
        UserInterface::registerInterface(InterfaceFactory::factory());
        window = std::make_unique<UIWindow>();
        window->makeKeyAndVisible();
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        window->setRootViewController(nullptr);
        window.reset();
        PostServiceEnvironment::TearDown();
    }

    // The home as the square makes it, shown in a navigation controller.
    CommunityHomeViewController* showHome(bool invited = false)
    {
        auto* home = dynamic_cast<CommunityHomeViewController*>(
            square->CreateCommunityHomeViewControllerWithCommunityID(kHomeCommunity, u"数学圈"_s, invited));
        navigation = new UINavigationController(home);
        window->setRootViewController(navigation);
        return home;
    }
    // Waits until the table itself shows the sections, not only the controller: the detail
    // arrives before the posts, and the controller counts its card before the table reloads.
    void awaitHome(CommunityHomeViewController* home, int sections)
    {
        EXPECT_TRUE(testsupport::waitUntil([&] { return home->contentTableView()->numberOfSections() == sections; },
                                           testsupport::kBackendPatience));
    }
    CommunityHomeMoreContentListViewController* showList(quint64 communityId)
    {
        auto detail = std::make_shared<CommunityDetailInfo>();
        detail->communityId = communityId;
        detail->name = u"圈 %1"_s.arg(communityId);
        auto* list = dynamic_cast<CommunityHomeMoreContentListViewController*>(
            square->CreateCommunityHomeMoreContentListViewControllerWithCommunityDetailInfo(detail));
        navigation = new UINavigationController(list);
        window->setRootViewController(navigation);
        return list;
    }
    static void awaitRefresh(CommunityHomeMoreContentListViewController* list)
    {
        ASSERT_TRUE(testsupport::waitUntil([&] { return !zq_refreshControl(list->contentTableView())->isRefreshing(); },
                                           testsupport::kBackendPatience));
    }
    static qint64 loadMoreFlag(CommunityHomeMoreContentListViewController* list)
    {
        auto* footer = dynamic_cast<ZqRefreshLoadMoreContentView*>(zq_loadMoreControl(list->contentTableView())->containView());
        return footer ? footer->loadMoreFlag() : -1;
    }
    template<typename Cell>
    static Cell* cellAt(UITableView* table, int row, int section)
    {
        table->layoutIfNeeded();
        return dynamic_cast<Cell*>(table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, section)));
    }
    static void post(const QString& name, std::any object)
    {
        platform::NotificationCenter::defaultCenter().post(name, std::move(object));
    }

    testsupport::FakeServices m_services;
    std::shared_ptr<CommunityRecordingSquare> square = std::make_shared<CommunityRecordingSquare>();
    std::unique_ptr<UIWindow> window;
    UINavigationController* navigation = nullptr; // owned by the window
};

TEST_F(CommunityHomeScreenTest, SectionsFollowTheDetailAndThePosts)
{
    struct Case {
        const char* what;
        bool online;
        int detailStatus;
        int postsStatus;
        int sections;
        bool cardOpensInfo;
    };
    for (const Case& c : {Case{"offline", false, 200, 200, 0, false}, Case{"detail refused", true, 500, 200, 0, false},
                          Case{"posts refused", true, 200, 500, 1, false}, Case{"both loaded", true, 200, 200, 2, true}}) {
        SCOPED_TRACE(c.what);
        square->calls.clear();
        m_services.reachability->setStatus(c.online ? platform::NetworkStatus::ReachableViaWiFi
                                                    : platform::NetworkStatus::NotReachable);
        // Only the requests that go out are scripted, so no script is left for the next case.
        if (c.online)
            script(kHomeDetailPath, c.detailStatus,
                   c.detailStatus == 200 ? communityDetailReply(kHomeCommunity, 0)
                                         : QJsonObject{{u"error_code"_s, u"1"_s}, {u"err_msg"_s, u"坏"_s}});
        if (c.online && c.detailStatus == 200)
            script(kHomeHotPath, c.postsStatus, c.postsStatus == 200 ? communityHotPage(0) : QJsonObject{{u"msg"_s, u"down"_s}});
        const int detailAsked = count(kHomeDetailPath);
        const int postsAsked = count(kHomeHotPath);
        CommunityHomeViewController* home = showHome();
        if (c.online) {
            ASSERT_TRUE(testsupport::waitUntil([&] { return count(kHomeDetailPath) > detailAsked; }, testsupport::kBackendPatience));
        }
        if (c.online && c.detailStatus == 200) {
            ASSERT_TRUE(testsupport::waitUntil([&] { return count(kHomeHotPath) > postsAsked; }, testsupport::kBackendPatience));
        }
        awaitHome(home, c.sections);
        QCoreApplication::processEvents();
        EXPECT_EQ(home->numberOfSectionsInTableView(home->contentTableView()), c.sections);
        if (c.sections > 0) {
            auto* card = cellAt<CommunityInfoTableViewCell>(home->contentTableView(), 0, 0);
            ASSERT_NE(card, nullptr);
            EXPECT_EQ(card->communityNameLabel()->text(), u"数学圈"_s);
            EXPECT_EQ(card->communityCharactorLabel()->text(), u"聊聊数学圈"_s);
            home->didSelectRowAtIndexPath(home->contentTableView(), NSIndexPath::indexPathForRow(0, 0));
            EXPECT_EQ(square->calls, c.cardOpensInfo ? QStringList{u"info 101"_s} : QStringList{});
        }
        window->setRootViewController(nullptr);
    }
}

TEST_F(CommunityHomeScreenTest, ThePostsSectionShowsAtMostFiveWithTheMoreFooterFromFive)
{
    struct Case {
        int posts;
        int rows;
        double rowHeight;
        double titleHeight;
        double footerHeight;
    };
    for (const Case& c : {Case{0, 1, 300, 0, 0}, Case{3, 3, 40, 40, 0}, Case{5, 5, 40, 40, 40}, Case{8, 5, 40, 40, 40}}) {
        SCOPED_TRACE(c.posts);
        square->calls.clear();
        script(kHomeHotPath, 200, communityHotPage(c.posts));
        CommunityHomeViewController* home = showHome();
        awaitHome(home, 2);
        UITableView* table = home->contentTableView();
        EXPECT_EQ(home->numberOfRowsInSection(table, 1), c.rows);
        EXPECT_EQ(home->heightForRowAtIndexPath(table, NSIndexPath::indexPathForRow(0, 1)), c.rowHeight);
        EXPECT_EQ(home->heightForHeaderInSection(table, 1), c.titleHeight);
        EXPECT_EQ(home->heightForFooterInSection(table, 1), c.footerHeight);
        // A footer asked for outside the table is the asker's.
        EXPECT_EQ(std::unique_ptr<UIView>(home->viewForFooterInSection(table, 1)) != nullptr, c.footerHeight > 0);
        if (c.posts == 0) {
            auto* empty = cellAt<HotEmptyCell>(table, 0, 1);
            ASSERT_NE(empty, nullptr);
            EXPECT_EQ(empty->topLabel()->text(), u"偌大的校园,这里竟然长草了!"_s);
            EXPECT_EQ(empty->createButton()->titleForState(UIControlStateFlag::Normal), u"发表第一篇帖子"_s);
            EXPECT_FALSE(uikittest::saveGalleryImage(u"square_community_home_empty.png"_s).isNull());
            empty->onClickCreateButton();
            EXPECT_EQ(square->calls, QStringList{u"editor 101 1"_s});
        } else {
            auto* row = cellAt<CommunityContentTableViewCell>(table, 0, 1);
            ASSERT_NE(row, nullptr);
            EXPECT_FALSE(row->isMemberCountMode());
            home->didSelectRowAtIndexPath(table, NSIndexPath::indexPathForRow(0, 1));
            EXPECT_EQ(square->calls, QStringList{u"post 880001 comments 0"_s});
        }
        window->setRootViewController(nullptr);
    }
}

TEST_F(CommunityHomeScreenTest, TheMoreFooterPushesTheCommunitysWholeList)
{
    script(kHomeHotPath, 200, communityHotPage(5));
    CommunityHomeViewController* home = showHome();
    awaitHome(home, 2);
    UITableView* table = home->contentTableView();
    // The title remembers the community the footer opens.
    ASSERT_NE(home->viewForHeaderInSection(table, 1), nullptr);
    const std::unique_ptr<UIView> footer(home->viewForFooterInSection(table, 1));
    ASSERT_NE(footer, nullptr);
    UIButton* more = nullptr;
    for (UIView* child : footer->subviews())
        more = more ? more : dynamic_cast<UIButton*>(child);
    ASSERT_NE(more, nullptr);
    more->sendActionsForControlEvents(UIControlEvent::TouchUpInside);
    auto* list = dynamic_cast<CommunityHomeMoreContentListViewController*>(navigation->topViewController());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->communityDetailInfo()->communityId, kHomeCommunity);
}

TEST_F(CommunityHomeScreenTest, TheJoinBarOffersApplyOrAcceptAndRefuse)
{
    struct Case {
        bool invited;
        const char* tapped;
        QString asked;
    };
    for (const Case& c : {Case{false, "apply", u"apply 101 1"_s}, Case{true, "accept", u"apply 101 1"_s},
                          Case{true, "refuse", u"apply 101 0"_s}}) {
        SCOPED_TRACE(c.tapped);
        square->calls.clear();
        CommunityHomeViewController* home = showHome(c.invited);
        awaitHome(home, 2);
        UITableView* table = home->contentTableView();
        // On screen, as the user meets it: the card drawn with the community the bar applies to.
        table->layoutIfNeeded();
        EXPECT_EQ(home->heightForFooterInSection(table, 0), 45);
        UIView* bar = home->viewForFooterInSection(table, 0);
        ASSERT_NE(bar, nullptr);
        auto* handler = dynamic_cast<CommunityHomeCellHandler*>(home->cellHandler());
        ASSERT_NE(handler, nullptr);
        EXPECT_EQ(handler->applyToJionOnHeaderButton()->isHidden(), c.invited);
        EXPECT_EQ(handler->acceptOnHeaderButton()->isHidden(), !c.invited);
        EXPECT_EQ(handler->refuseOnHeaderButton()->isHidden(), !c.invited);
        if (c.invited) {
            EXPECT_EQ(handler->acceptOnHeaderButton()->frame().width(), 132);
        }
        UIButton* button = QByteArray(c.tapped) == "apply"    ? handler->applyToJionOnHeaderButton()
                           : QByteArray(c.tapped) == "accept" ? handler->acceptOnHeaderButton()
                                                              : handler->refuseOnHeaderButton();
        button->sendActionsForControlEvents(UIControlEvent::TouchUpInside);
        EXPECT_EQ(square->calls, QStringList{c.asked});
        delete bar;
        window->setRootViewController(nullptr);
    }
}

TEST_F(CommunityHomeScreenTest, ReloadPostRedrawsTheCommunityOrAShownRowOnly)
{
    script(kHomeHotPath, 200, communityHotPage(8));
    CommunityHomeViewController* home = showHome();
    awaitHome(home, 2);
    UITableView* table = home->contentTableView();
    const auto posts = home->scopePostArray();
    ASSERT_EQ(posts->count(), 8);
    struct Case {
        const char* what;
        quint64 id;
        int changedRow;
        bool redrawn;
    };
    for (const Case& c : {Case{"a shown post", 880002, 1, true}, Case{"a post past the fifth row", 880007, 1, false},
                          Case{"an unknown id", 999, 2, false}, Case{"the community", kHomeCommunity, 3, true}}) {
        SCOPED_TRACE(c.what);
        const auto shown = cellAt<CommunityContentTableViewCell>(table, c.changedRow, 1)->contentCountLabel()->text();
        posts->objectAtIndex(c.changedRow)->post->commentNum = 700 + c.changedRow;
        post(PostService::kReloadPostNotification, std::any(c.id));
        const QString now = cellAt<CommunityContentTableViewCell>(table, c.changedRow, 1)->contentCountLabel()->text();
        EXPECT_EQ(now, c.redrawn ? QString::number(700 + c.changedRow) : shown);
        posts->objectAtIndex(c.changedRow)->post->commentNum = 0;
        table->reloadData();
    }
    posts->objectAtIndex(4)->post->commentNum = 9;
    post(PostService::kDeletePostNotification, std::any(quint64(880001)));
    EXPECT_EQ(cellAt<CommunityContentTableViewCell>(table, 4, 1)->contentCountLabel()->text(), u"9"_s);
}

TEST_F(CommunityHomeScreenTest, ChangesOfAnotherCommunityAreIgnored)
{
    CommunityHomeViewController* home = showHome();
    // Before the detail came there is no row to reload.
    post(LifeSquareContract::kCommunityAvatarChange,
         QVariantMap{{u"id"_s, QVariant::fromValue<qulonglong>(kHomeCommunity)}, {u"avatarString"_s, u"http://a/1.png"_s}});
    awaitHome(home, 2);
    const auto detail = home->communityDetailInfo();
    struct Case {
        const char* what;
        QString name;
        QString key;
        QVariant value;
    };
    const QVariant tags = QVariant::fromValue(QList<std::shared_ptr<TagInfo>>{std::make_shared<TagInfo>()});
    for (const Case& c : {Case{"intro", LifeSquareContract::kCommunityIntroChange, u"intro"_s, u"新简介"_s},
                          Case{"avatar", LifeSquareContract::kCommunityAvatarChange, u"avatarString"_s, u"http://a/2.png"_s},
                          Case{"tags", LifeSquareContract::kCommunityTagsChange, u"tags"_s, tags}}) {
        SCOPED_TRACE(c.what);
        const QString intro = detail->intro;
        const QString avatar = detail->avatar;
        post(c.name, QVariantMap{{u"id"_s, QVariant::fromValue<qulonglong>(kHomeCommunity + 1)}, {c.key, c.value}});
        EXPECT_EQ(detail->intro, intro);
        EXPECT_EQ(detail->avatar, avatar);
        EXPECT_FALSE(detail->tags && detail->tags->size() == 1);
        post(c.name, QVariantMap{{u"id"_s, QVariant::fromValue<qulonglong>(kHomeCommunity)}, {c.key, c.value}});
    }
    EXPECT_EQ(detail->intro, u"新简介"_s);
    EXPECT_EQ(detail->avatar, u"http://a/2.png"_s);
    ASSERT_TRUE(detail->tags);
    EXPECT_EQ(detail->tags->size(), 1);
    EXPECT_EQ(cellAt<CommunityInfoTableViewCell>(home->contentTableView(), 0, 0)->communityCharactorLabel()->text(), u"新简介"_s);
}

TEST_F(CommunityHomeScreenTest, TheListPagesUntilAnEmptyPageAndARefreshRearmsIt)
{
    const QString first = kForum + u"posts_list/region_type/16/region_id/301/post_type/2/replys/2/size/10"_s;
    script(first, 200, communityListPage(10, 770001), 3);
    const qint64 oldest = 1'700'000'900'000 - 9;
    script(kForum + u"posts_list/region_type/16/region_id/301/post_type/2/replys/2/max_ts/%1/size/10"_s.arg(oldest), 200,
           communityListPage(0, 0));
    CommunityHomeMoreContentListViewController* list = showList(301);
    UITableView* table = list->contentTableView();
    ASSERT_TRUE(testsupport::waitUntil([&] { return list->numberOfRowsInSection(table, 0) == 10; }, testsupport::kBackendPatience));
    EXPECT_EQ(list->scopePostArray(), cache().communityPostArrayForId(301));

    zq_beginLoadMore(table);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !zq_loadMoreControl(table)->isRefreshing(); }, testsupport::kBackendPatience));
    EXPECT_EQ(list->numberOfRowsInSection(table, 0), 10);
    EXPECT_EQ(loadMoreFlag(list), ZqRefreshLoadMoreContentView::LoadMoreNoMoreData);

    list->onclickSupensionButton();
    awaitRefresh(list);
    EXPECT_EQ(loadMoreFlag(list), ZqRefreshLoadMoreContentView::LoadMoreAvailable);
    EXPECT_EQ(count(first), 2);
}

TEST_F(CommunityHomeScreenTest, ASecondCommunityShowsNoneOfTheFirstsPosts)
{
    // A QString, not the concatenation's builder, which would outlive the text it points into.
    const auto firstPath = [](quint64 id) -> QString {
        return kForum + u"posts_list/region_type/16/region_id/%1/post_type/2/replys/2/size/10"_s.arg(id);
    };
    script(firstPath(301), 200, communityListPage(3, 770001));
    script(firstPath(302), 200, communityListPage(0, 0));
    CommunityHomeMoreContentListViewController* first = showList(301);
    ASSERT_TRUE(testsupport::waitUntil([&] { return first->scopePostArray()->count() == 3; }, testsupport::kBackendPatience));
    auto* second = dynamic_cast<CommunityHomeMoreContentListViewController*>(
        square->CreateCommunityHomeMoreContentListViewControllerWithCommunityDetailInfo(
            std::make_shared<CommunityDetailInfo>([] {
                CommunityDetailInfo detail;
                detail.communityId = 302;
                return detail;
            }())));
    navigation->pushViewController(second, false);
    ASSERT_TRUE(testsupport::waitUntil([&] { return count(firstPath(302)) == 1; }, testsupport::kBackendPatience));
    QCoreApplication::processEvents();
    UITableView* table = second->contentTableView();
    EXPECT_EQ(second->scopePostArray()->count(), 0);
    EXPECT_NE(cellAt<HotEmptyCell>(table, 0, 0), nullptr) << "the empty row, not the first community's posts";
    EXPECT_EQ(first->scopePostArray()->count(), 3) << "the list under it keeps its rows";
}

TEST_F(CommunityHomeScreenTest, TheFloatingButtonHidesWhileACommentPanelShows)
{
    CommunityHomeMoreContentListViewController* list = showList(kHomeCommunity);
    ASSERT_NE(list->supsensionButton(), nullptr);
    EXPECT_FALSE(list->supsensionButton()->isHidden());
    list->showFirstCommentInputViewWithPostId(880001);
    EXPECT_TRUE(list->supsensionButton()->isHidden());
    list->hideFirstCommentInputView();
    EXPECT_FALSE(list->supsensionButton()->isHidden());
}

TEST(CommunityContentRowTest, TheNameChoosesTheMode)
{
    struct Case {
        QString name;
        bool memberMode;
        QString count;
    };
    auto post = std::make_shared<PostInfo>();
    post->setArticle(u"成员数量"_s);
    for (const Case& c : {Case{u"成员数量"_s, true, u"12人"_s}, Case{u"一篇帖子"_s, false, u"12"_s}}) {
        SCOPED_TRACE(c.name.toStdString());
        auto* cell = ZqBaseTableViewCell::create<CommunityContentTableViewCell>(UITableViewCellStyle::Default,
                                                                                CommunityContentTableViewCell::kReuseIdentifier);
        cell->drawContentWithName(c.name, u"12"_s, post);
        EXPECT_EQ(cell->isMemberCountMode(), c.memberMode);
        EXPECT_EQ(cell->countLabel()->isHidden(), !c.memberMode);
        EXPECT_EQ((c.memberMode ? cell->countLabel() : cell->contentCountLabel())->text(), c.count);
        EXPECT_EQ(cell->lineImageView()->isHidden(), c.memberMode);
        EXPECT_EQ(cell->documentView()->frame().isEmpty(), c.memberMode);
        delete cell;
    }
}

} // namespace
