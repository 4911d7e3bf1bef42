// One walk from the main tabs, in one login of 张磊 against the stand-in backend, that reaches by
// taps alone every screen the modules' screen factories and the shell make: a table with a row
// per factory, its screen and the taps from its tab, walked back with the back button after each.
// The factories are the ones the build lists from the modules' headers (ScreenFactories.h, made
// by cmake/ScanScreenFactories.cmake): a factory without a row, or a row naming none, fails the
// table's own test.
// Each screen reached must show its title and what the backend holds for it (DoorContents), so a
// door that opens the wrong screen of the right class fails.
// The doors that open on what others send (flowers, a join request, an announcement) are walked
// after the backend's controls have sent it. Rows with a reason instead of a path: the few screens
// no person can open from the tabs, and those whose door needs a web page (this program runs no
// web engine). A screen that covers its own back button is left with a swipe from the left edge.
#include "AppLogin.h"
#include "BackendTest.h"
#include "DoorContents.h"
#include "DoorPaths.h"
#include "Doors.h"
#include "TypedTextCheck.h"
#include "WalkSession.h"
#include "UIKitTestSupport.h"
#include "WalkSteps.h"
#include "ScreenFactories.h"

#include "testsupport/Wait.h"

#include "app_center/msgcell/AppMsgViewController.h"
#include "backpack/appmsg/SendFlowerMsgCell.h"
#include "backpack/flower/FlowerMessageView.h"
#include "backpack/flower/FlowersManageViewController.h"
#include "chat/controller/MessageContainerViewController.h"
#include "chat/controller/RecentViewController.h"
#include "chat/view/ChatContentView.h"
#include "chat/view/MessageNavgationbarView.h"
#include "message/GroupMsg.h"
#include "find_friend/controller/AddFriendMainViewController.h"
#include "group/controller/CreateGroupViewController.h"
#include "group/controller/FindGroupViewController.h"
#include "group/controller/GroupChatManageViewController.h"
#include "group/controller/GroupListCompleteViewController.h"
#include "group/controller/GroupListViewController.h"
#include "chat/controller/MessageViewController.h"
#include "news/controller/NewsDetailViewController.h"
#include "news/controller/NewsViewController.h"
#include "square/controller/LifeSquareContainerViewController.h"
#include "square/controller/LifeSquareSubscriptionViewController.h"
#include "square/controller/LifeSquareViewController.h"
#include "square/controller/MyGroupViewController.h"
#include "square/controller/MyMessageBoxViewController.h"
#include "square/view/LifeSqureNavgationbarView.h"
#include "ui_framework/view/CustomSegmentControl.h"
#include "weibo/controller/CircleWeiboViewController.h"
#include "weibo/controller/FriendCircleViewController.h"
#include "weibo/controller/PersonWeiboViewController.h"
#include "backpack/flower/ReceiveFlowerRankingViewController.h"
#include "backpack/flower/SendFlowerTaskViewController.h"
#include "backpack/gift/BackPackViewController.h"
#include "backpack/gift/GiftBoxViewController.h"
#include "backpack/ranking/RankingListHomeViewController.h"
#include "backpack/ranking/RankingListFiltrateController.h"
#include "org/controller/OrgTreeViewController.h"
#include "experience/HqCalendarMonth.h"
#include "experience/HqCalendarViewController.h"
#include "experience/controller/HqGetScoreViewController.h"
#include "experience/controller/HqMoreScoreViewController.h"
#include "experience/controller/HqSingnInViewController.h"
#include "experience/controller/TaskViewController.h"
#include "lottery/LotteryViewController.h"
#include "personal_home/controller/MineViewController.h"
#include "personal_home/controller/PersonHomeOwnEntries.h"
#include "personal_home/controller/PersonHomeViewController.h"
#include "personal_home/controller/YbQXVwPeopleSetAvatarBaseController.h"
#include "photowall/controller/YbQXVwCtrlModulePhotoWall.h"
#include "app_center/controller/AppListViewController.h"
#include "app_center/view/AppUnit.h"
#include "chat/controller/PersonChatManageViewController.h"
#include "experience/controller/FlauntViewController.h"
#include "experience/view/TaskHomeTopView.h"
#include "group/controller/CreateDiscussionViewController.h"
#include "news/controller/NewsAtlasViewController.h"
#include "news/controller/NewsCommentViewController.h"
#include "news/controller/NewsPraiseViewController.h"
#include "news/controller/NewsSpecialTopicDecorator.h"
#include "news/view/NewsDetailBottomToolView.h"
#include "news/view/NewsPraiseCell.h"
#include "square/controller/HotAndRecommentCommunityViewController.h"
#include "square/controller/HotPostAndTeamViewController.h"
#include "square/controller/TeamInfoViewController.h"
#include "square/controller/post_editor/PostEditorViewController.h"
#include "square/controller/CommunityHomeMoreContentListViewController.h"
#include "square/controller/CommunityInfoViewController.h"
#include "square/controller/CommunityJionApplicationViewController.h"
#include "square/controller/JumpToCommunityHomeViewController.h"
#include "square/controller/CommunityHomeViewController.h"
#include "square/controller/CreateCommunityViewController.h"
#include "square/controller/DrawerContainerViewController.h"
#include "square/controller/PostPraiseListViewController.h"
#include "square/controller/PostReplyViewController.h"
#include "square/controller/TeamCreateViewController.h"
#include "square/controller/post_detail/PostDetailViewController.h"
#include "sns/controller/FriendRecommendViewController.h"
#include "sns/controller/SelectSubGroupViewController.h"
#include "sns/controller/SubgroupManagerViewController.h"
#include "sns/view/FriendListSectionHeaderView.h"
#include "secondary/birthday_wishes/controller/ReceivedWishesViewController.h"
#include "secondary/birthday_wishes/view/BirthBannerViewInstance.h"
#include "sns/controller/relation/YbQXVwCtrlPeopleFans.h"
#include "sns/model/SNSPeople.h"
#include "personal_home/controller/PersonHomeRelations.h"
#include "personal_home/view/PersonHomeRelationBar.h"
#include "uikit/UIButton.h"
#include "uikit/UITableView.h"
#include "lottery/controller/LotteryHistoryViewController.h"
#include "photowall/controller/YbQXVwCtrlPeopleAlbum.h"
#include "secondary/birthday_wishes/controller/BirthdayWishesViewController.h"
#include "register/guide/controller/QNJoiningStartViewController.h"
#include "register/register_kiv/viewcontroller/AutoVerifyPersonIdentifyViewController.h"
#include "register/register_kiv/viewcontroller/BindMobileToZeltViewController.h"
#include "weibo/controller/ReportViewController.h"
#include "secondary/controller/MarketViewController.h"
#include "secondary/feedback/controller/YbVwCtrlUserFeedback.h"
#include "shell/MainTabViewController.h"
#include "shell/settings/GeneralSettingViewController.h"
#include "shell/settings/YbQXAboutViewController.h"
#include "shell/settings/YbQXVersionHistoryViewController.h"
#include "shell/settings/YbQXVwCtrlSettingView.h"
#include "sns/controller/relation/YbQXVwCtrlPeopleBlackList.h"
#include "sns/controller/relation/YbQXVwCtrlPeopleFans.h"
#include "sns/controller/relation/YbQXVwCtrlPeopleFollow.h"
#include "sns/controller/relation/YbQXVwCtrlPeopleSecretMgr.h"
#include "weibo/controller/YbQXWbTagMgrVwCtrl.h"
#include "weibo/controller/editor/WeiboEditorViewController.h"
#include "weibo/controller/detail/WeiboDetailViewController.h"
#include "weibo/view/WeiboBottomView.h"
#include "weibo/view/WeiboSectionHeaderView.h"
#include "weibo/controller/messagebox/MessageBoxViewController.h"
#include "weibo/controller/DraftsViewController.h"
#include "weibo/controller/ThemeViewController.h"
#include "find_friend/junior_and_senior/controller/FindMySeniorViewController.h"
#include "find_friend/junior_and_senior/controller/MyJuniorApplyListViewController.h"
#include "lottery/controller/LotterySinglePrizeViewController.h"
#include "org/address_book/controller/AddrBookMainViewController.h"
#include "org/controller/OrgListViewController.h"
#include "org/view/TreeLeafCell.h"
#include "org/view/UserCell.h"
#include "group/controller/DeptGroupMembersViewController.h"
#include "org/tree/TreeNode.h"
#include "sns/controller/FriendListViewController.h"
#include "sns/controller/relation/YbQXVwCtrlAdvisedFollow.h"
#include "find_friend/junior_and_senior/controller/MyJuniorBrotherAndSisterViewController.h"
#include "find_friend/junior_and_senior/controller/SeniorSignUpViewController.h"
#include "lottery/controller/LotteryAllPrizeViewController.h"
#include "lottery/controller/LotteryTopViewController.h"
#include "login/controller/SchoolLoginViewController.h"
#include "org/address_book/controller/AddrBookTransmitViewController.h"
#include "register/guide/older/YbQXVwGuideAttentionFriends.h"
#include "register/register_kiv/viewcontroller/WelcomeBootViewController.h"
#include "personal_home/controller/EditInfoViewController.h"
#include "secondary/controller/DealDetailViewController.h"
#include "secondary/controller/DealEditViewController.h"
#include "secondary/view/DealListTableView.h"
#include "secondary/view/SecondaryDealCell.h"
#include "secondary/view/SecondaryListView.h"
#include "weibo/view/WeiboBottomButton.h"
#include "square/controller/handler/LifeSquareBannerCellHandler.h"
#include "square/view/LifeSquareBannerCell.h"
#include "secondary/view/SecondaryHeaderView.h"
#include "uikit/UIImageView.h"

#include "uikit/UIActionSheet.h"
#include "uikit/UIAlertView.h"
#include "uikit/UIApplication.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITabBar.h"
#include "uikit/UIWindow.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <iostream>
#include <set>
#include <string>

#include <typeinfo>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using namespace doorwalk;

namespace door_walk_test {

constexpr quint64 kZhangLei = 100001;
constexpr quint64 kWangGang = 100002;
constexpr quint64 kTeacher = 200001;
constexpr qint64 kFlowerType = 20000;
// 张磊's newest fans, whom he does not follow back.
constexpr quint64 kFirstNewFan = 100117;
constexpr quint64 kLastNewFan = 100121;

constexpr quint64 kJunior = 100031;

#define SCREEN(T) #T, screen<T>()

// A row for a screen the product shows only before the main tabs (the login, its first-run
// steps, the guide).
Door beforeTheTabs(const char* factory, const char* screenName, ScreenFinder screen, const char* where)
{
    Door door{factory, screenName, std::move(screen), MainTabViewController::MeTab, {}, where};
    door.onlyBeforeTheTabs = true;
    return door;
}

// A row that another user walks.
Door walkedBy(const Walker& walker, Door door)
{
    door.walker = &walker;
    return door;
}

// A row for a screen its opener makes itself.
Door withoutFactory(Door door)
{
    door.withoutFactory = true;
    return door;
}

constexpr int kNews = MainTabViewController::NewsTab;
constexpr int kCircle = MainTabViewController::FriendCircleTab;
constexpr int kSquare = MainTabViewController::SquareTab;
constexpr int kChat = MainTabViewController::ChatTab;
constexpr int kMe = MainTabViewController::MeTab;

// The own page's row of that title.
Step pageRow(const QString& title)
{
    return tapOn<PersonHomeViewController>(u"the home page's row "_s + title, [title](PersonHomeViewController* page) -> UIView* {
        const QStringList titles = page->rowTitles();
        const auto at = std::find_if(titles.begin(), titles.end(), [&](const QString& shown) { return shown.startsWith(title); });
        if (at == titles.end())
            return nullptr;
        const qsizetype row = at - titles.begin();
        uikittest::scrollIntoSight(page->rows().at(row));
        return page->rows().at(row);
    });
}

Step ownEntry(const QString& what, std::function<UIView*(PersonHomeOwnEntries*)> entry)
{
    return tapOn<PersonHomeViewController>(what, [entry = std::move(entry)](PersonHomeViewController* page) -> UIView* {
        return page->ownEntries() ? entry(page->ownEntries()) : nullptr;
    });
}

Step ownEntryAt(int index)
{
    return ownEntry(u"the home page's entry %1"_s.arg(index), [index](PersonHomeOwnEntries* entries) -> UIView* {
        return entries->entries().value(index);
    });
}

Step taskRow()
{
    return tapOn<MineViewController>(u"the me tab's task row"_s, [](MineViewController* mine) -> UIView* {
        UITableView* table = mine->contentTableView();
        return table->numberOfRowsInSection(0) > 0 ? table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)) : nullptr;
    });
}

// The step, taken once the directory's refresh after the login (started a few seconds after
// going online) has stored the schoolmates and their profiles: a screen that reads them once, as
// it opens, would otherwise stay empty when a busy machine brings the walk to its door first.
Step onceSchoolmatesStored(Step step)
{
    step.what += u", once the schoolmates are stored"_s;
    step.door = [door = std::move(step.door), stored = false](UIViewController* front) mutable -> UIView* {
        stored = stored || !firstStoredSchoolmate().isEmpty();
        return stored ? door(front) : nullptr;
    };
    return step;
}

// A page of the chat tab's switch: 0 the conversations, 1 the address book.
Step chatPage(int page)
{
    return tapOn<MessageContainerViewController>(u"the chat tab's page %1"_s.arg(page), [page](MessageContainerViewController* c) -> UIView* {
        return c->titleBarView()->segmentControl()->segmentArray().value(page);
    }, true);
}

Step addFriend()
{
    return tapOn<MessageContainerViewController>(u"the chat tab's add button"_s, [](MessageContainerViewController* c) -> UIView* {
        return c->titleBarView()->addFriendButton();
    });
}

// The news list's first row of an item that passes the test; when the list's first load failed
// (it runs as the tabs come, before the forum session is up), the list's reload button first, as
// a person would.
Step newsItem(const QString& what, std::function<bool(const NewsInfo&)> wanted)
{
    const auto rowOf = [wanted](NewsViewController* news) -> int {
        const NewsInfoArrayPtr& list = news->newsArray();
        for (int row = 0; list && row < list->count(); ++row)
            if (const NewsInfoPtr item = list->objectAtIndex(row); item && wanted(*item))
                return row;
        return -1;
    };
    Step step{u"the news list's row of "_s + what,
              [rowOf](UIViewController* front) -> UIView* {
                  auto* news = dynamic_cast<NewsViewController*>(front);
                  if (!news || !news->isViewLoaded())
                      return nullptr;
                  return shownText(front, u"重新加载"_s) || rowOf(news) >= 0 ? news->contentTableView() : nullptr;
              },
              false, {}};
    step.act = [rowOf](UIViewController* front, UIView*) {
        auto* news = static_cast<NewsViewController*>(front);
        UITableView* table = news->contentTableView();
        if (rowOf(news) < 0)
            for (UIButton* button : uikittest::subviewsOfType<UIButton>(news->view()))
                if (button->currentTitle() == u"重新加载"_s && button->isVisible())
                    uikittest::tapView(button);
        UITableViewCell* cell = nullptr;
        const bool shown = testsupport::waitUntil([&] {
            const int row = rowOf(news);
            if (row < 0 || table->numberOfSections() < 1 || table->numberOfRowsInSection(0) <= row)
                return false;
            const NSIndexPath path = NSIndexPath::indexPathForRow(row, 0);
            table->scrollToRowAtIndexPath(path, UITableViewScrollPosition::Middle, false);
            table->layoutIfNeeded();
            cell = table->cellForRowAtIndexPath(path);
            return cell && reachable(cell);
        }, kPatience);
        EXPECT_TRUE(shown) << "the news row under " << hitChain(cell).toStdString();
        if (shown)
            uikittest::tapView(cell);
    };
    return step;
}

// A news list showing a topic's articles.
ScreenFinder topicList()
{
    return [](UIViewController* front) -> UIViewController* {
        auto* news = dynamic_cast<NewsViewController*>(front);
        return news && dynamic_cast<NewsSpecialTopicDecorator*>(news->decoratorController()) ? news : nullptr;
    };
}

Step commentButton()
{
    return tapOn<NewsDetailViewController>(u"the article's comment button"_s, [](NewsDetailViewController* page) -> UIView* {
        return page->toolView() ? page->toolView()->commentButton() : nullptr;
    });
}

Step myTeams()
{
    return tapOn<LifeSquareContainerViewController>(u"the square's team button"_s,
                                                    [](LifeSquareContainerViewController* c) -> UIView* { return c->titlebarView()->myTeamButton(); });
}

const QString kClassGroup = u"计科2101班级群"_s;

// The first view of type T on the front screen that a finger reaches, the last one when `newest`.
template<typename T>
T* reachableOfType(UIViewController* front, bool newest = false)
{
    QList<T*> views = front && front->isViewLoaded() ? uikittest::subviewsOfType<T>(front->view()) : QList<T*>();
    if (newest)
        std::reverse(views.begin(), views.end());
    for (T* view : views)
        if (reachable(view))
            return view;
    return nullptr;
}

// The thank button of the newest flower card in an application's messages.
Step flowerCardThanks()
{
    return tapOn<AppMsgViewController>(u"the newest flower card's thank button"_s, [](AppMsgViewController* messages) -> UIView* {
        SendFlowerMsgCell* card = reachableOfType<SendFlowerMsgCell>(messages, true);
        return card ? card->thankButton() : nullptr;
    });
}

// A friend group's header in the address book's friend list, held for its menu.
Step holdFriendGroupHeader()
{
    return longPressOn(u"a friend group's header"_s, [](UIViewController* front) -> UIView* {
        return reachableOfType<FriendListSectionHeaderView>(front);
    });
}

// The address book's list of public accounts.
std::vector<Step> publicAccountList()
{
    return {chatPage(1), tapText(u"公众号"_s)};
}

// The newest message's bubble in a chat, held for its menu.
Step holdNewestBubble()
{
    return longPressOn(u"the newest message's bubble"_s, [](UIViewController* front) -> UIView* {
        QList<ChatContentView*> rows = front && front->isViewLoaded() ? uikittest::subviewsOfType<ChatContentView>(front->view())
                                                                       : QList<ChatContentView*>();
        std::reverse(rows.begin(), rows.end());
        for (ChatContentView* row : rows)
            if (reachable(row->longPressView()))
                return row->longPressView();
        return nullptr;
    });
}

// The own page's flower message while it says that none is left.
Step emptyFlowerMessage()
{
    return ownEntry(u"the empty flower message"_s, [](PersonHomeOwnEntries* entries) -> UIView* {
        auto* message = dynamic_cast<FlowerMessageView*>(entries->flowerMessageView());
        return message && message->msgLabel() && message->msgLabel()->text() == u"还没有给送花的同学留言"_s ? message : nullptr;
    });
}

// The square's welcome banner, paged into sight as a finger's swipe leaves it, and its picture
// tapped.
Step welcomeBanner()
{
    const auto welcomeAt = [](LifeSquareBannerCell* strip) -> int {
        auto* handler = dynamic_cast<LifeSquareBannerCellHandler*>(strip->bannerDelegate());
        if (!handler)
            return -1;
        const auto& banners = handler->bannersArray();
        for (int at = 0; at < int(banners.size()); ++at)
            if (banners.at(at) && banners.at(at)->scopeType == BannerInfo::ScopeTypeWelcome)
                return at;
        return -1;
    };
    Step step{u"the square's welcome banner"_s,
              [welcomeAt](UIViewController* front) -> UIView* {
                  LifeSquareBannerCell* strip = reachableOfType<LifeSquareBannerCell>(front);
                  return strip && welcomeAt(strip) >= 0 ? strip : nullptr;
              },
              false, {}};
    step.act = [welcomeAt](UIViewController*, UIView* door) {
        auto* strip = static_cast<LifeSquareBannerCell*>(door);
        const int banner = welcomeAt(strip);
        const auto count = int(strip->bannerCount());
        // Pages 1 ... N are the strip's own; page N shows banner 0 again.
        const int page = count < 2 ? 0 : banner == 0 ? count : banner;
        if (count >= 2) {
            strip->setBannerScrollStop();
            strip->scrollView()->setContentOffset(QPointF(page * strip->scrollView()->bounds().width(), 0), false);
        }
        UIImageView* picture = strip->imageArray().value(page);
        const bool shown = picture && testsupport::waitUntil([&] { return reachable(picture); }, kPatience);
        EXPECT_TRUE(shown) << "the welcome banner's picture under " << hitChain(picture).toStdString();
        if (shown)
            uikittest::tapView(picture);
    };
    return step;
}

// The address book's friend list (the chat tab's second page).
FriendListViewController* addressBookFriends(MessageContainerViewController* chats)
{
    auto* book = dynamic_cast<AddrBookMainViewController*>(chats->addrBookViewController());
    return book ? book->friendListViewController() : nullptr;
}

// A friend list's first group opened by a tap on its header (the address book's, a picker's).
Step openFirstFriendGroup()
{
    return stay(Step{u"the first friend group's header"_s,
                     [](UIViewController* front) -> UIView* { return reachableOfType<FriendListSectionHeaderView>(front); }, false, {}});
}

// The first friend's row of an opened friend group.
Step firstFriendsRow()
{
    return Step{u"the first friend's row"_s, [](UIViewController* front) -> UIView* { return reachableOfType<UserCell>(front); }, false, {}};
}

// The address book's empty friend list's advised-follow button.
Step advisedFollowButton()
{
    return tapOn<MessageContainerViewController>(u"the empty friend list's advised-follow button"_s,
                                                 [](MessageContainerViewController* chats) -> UIView* {
        FriendListViewController* friends = addressBookFriends(chats);
        UIView* empty = friends && !friends->isLoading() ? friends->emptyFooterView() : nullptr;
        for (UIButton* button : empty ? uikittest::subviewsOfType<UIButton>(empty) : QList<UIButton*>())
            if (button->tag() == FriendListViewController::kAdvisedFollowButtonTag)
                return button;
        return nullptr;
    });
}

// The chat list's row of the juniors' applications to the tutor.
Step juniorsApplicationsRow()
{
    return tapOn<RecentViewController>(u"the row of the juniors' applications"_s, [](RecentViewController* list) -> UIView* {
        const RecentInfoPtr row = list->recentInfoFor(RecentInfo::AppRow, u"62_6202"_s);
        const qsizetype index = row ? list->recentMessages().indexOf(row) : -1;
        if (index < 0)
            return nullptr;
        const NSIndexPath path = NSIndexPath::indexPathForRow(int(index), list->tableView()->numberOfSections() - 1);
        list->tableView()->scrollToRowAtIndexPath(path, UITableViewScrollPosition::Middle, false);
        list->tableView()->layoutIfNeeded();
        return list->tableView()->cellForRowAtIndexPath(path);
    });
}

// The photo wall's ranking lists, from the application centre.
std::vector<Step> rankingHome()
{
    return {appCentre(), appTile(u"照片达人"_s),
            tapOn<YbQXVwCtrlModulePhotoWall>(u"the photo wall's ranking strip"_s, [](YbQXVwCtrlModulePhotoWall* wall) -> UIView* {
                for (UIButton* page : wall->rankingListView() ? uikittest::subviewsOfType<UIButton>(wall->rankingListView()) : QList<UIButton*>())
                    if (reachable(page))
                        return page;
                return nullptr;
            })};
}

// The class group's members, from its management screen.
std::vector<Step> classGroupMembers()
{
    return {chatPage(1), tapText(u"群组"_s), tapText(kClassGroup), tapHeaderRight(),
            Step{u"the management's members row"_s,
                 [](UIViewController* front) -> UIView* {
                     UIView* look = shownText(front, u"查看群成员"_s);
                     return look ? look : shownText(front, u"管理群成员"_s);
                 },
                 false, {}}};
}

// A tree list's first person other than 张磊 (its row, or the avatar on it): its departments
// opened, the first closed one at a time, until a person shows.
template<typename Tree>
Step treesFirstPerson(const QString& what, UITableView* (Tree::*tableOf)() const, bool avatar = false)
{
    const auto treeOf = [](UIViewController* front) {
        return static_cast<Tree*>(findHeld(front, [](UIViewController* c) { return dynamic_cast<Tree*>(c) != nullptr; }));
    };
    Step step{what,
              [treeOf, tableOf](UIViewController* front) -> UIView* {
                  Tree* tree = treeOf(front);
                  return tree && !tree->arrOrg().isEmpty() ? (tree->*tableOf)() : nullptr;
              },
              false, {}};
    step.act = [treeOf, tableOf, avatar, what](UIViewController* front, UIView*) {
        Tree* tree = treeOf(front);
        UITableView* table = (tree->*tableOf)();
        const auto cellAt = [table](qsizetype row) {
            const NSIndexPath path = NSIndexPath::indexPathForRow(int(row), 0);
            table->scrollToRowAtIndexPath(path, UITableViewScrollPosition::Middle, false);
            table->layoutIfNeeded();
            return table->cellForRowAtIndexPath(path);
        };
        UIView* person = nullptr;
        const bool shown = testsupport::waitUntil([&] {
            const QList<TreeNodePtr> rows = tree->arrOrg();
            for (qsizetype row = 0; row < rows.size(); ++row)
                if (rows.at(row)->bIsLeaf() && rows.at(row)->getUid() != kZhangLei) {
                    auto* leaf = dynamic_cast<TreeLeafCell*>(cellAt(row));
                    person = avatar && leaf ? static_cast<UIView*>(leaf->faceContentButton()) : leaf;
                    return person && reachable(person);
                }
            for (qsizetype row = 0; row < rows.size(); ++row)
                if (!rows.at(row)->bIsLeaf() && !rows.at(row)->bExpanded()) {
                    if (UITableViewCell* department = cellAt(row); department && reachable(department))
                        uikittest::tapView(department);
                    return false;
                }
            return false;
        }, kPatience);
        EXPECT_TRUE(shown) << what.toStdString() << " under " << hitChain(person).toStdString();
        if (shown)
            uikittest::tapView(person);
    };
    return step;
}

// The market's header button that publishes a deal.
Step marketPlus()
{
    return tapOn<MarketViewController>(u"the market's + button"_s, [](MarketViewController* market) -> UIView* {
        return market->header() ? market->header()->btnRight() : nullptr;
    });
}

// The market, his own deal in its list, then the detail's button that manages it and the 修改 there.
std::vector<Step> modifyOwnDeal()
{
    return {appCentre(), appTile(u"二手市场"_s), tapOn<MarketViewController>(u"his own deal in the market's list"_s, [](MarketViewController* market) -> UIView* {
                SecondaryListView* list = market->listView();
                const QList<DealItem> deals = list ? list->arrSecondaryList() : QList<DealItem>();
                for (qsizetype row = 0; row < deals.size(); ++row) {
                    if (deals.at(row).uid != kZhangLei)
                        continue;
                    const NSIndexPath path = NSIndexPath::indexPathForRow(int(row), 0);
                    list->dealTableView()->scrollToRowAtIndexPath(path, UITableViewScrollPosition::Middle, false);
                    list->dealTableView()->layoutIfNeeded();
                    auto* cell = dynamic_cast<SecondaryDealCell*>(list->dealTableView()->cellForRowAtIndexPath(path));
                    return cell ? cell->ctrlRight() : nullptr;
                }
                return nullptr;
            }),
            tapOn<DealDetailViewController>(u"the deal's manage button"_s, [](DealDetailViewController* detail) -> UIView* {
                return detail->header() ? detail->header()->btnRight() : nullptr;
            }, true),
            tapText(u"修改"_s)};
}

// The draw screen's strip of winners, which opens every grade's prizes.
Step winnersStrip()
{
    return tapOn<LotteryViewController>(u"the draw's strip of winners"_s, [](LotteryViewController* draw) -> UIView* {
        LotteryTopViewController* strip = draw->topViewController();
        return strip && strip->isViewLoaded() ? strip->view() : nullptr;
    });
}

// The forward of the newest message of 王刚's chat, to the receiver's picker.
std::vector<Step> forwardFromWangGang()
{
    return {chatPage(0), tapText(u"王刚"_s), holdNewestBubble(), pressMenuItem(u"转发"_s)};
}

std::vector<Door> doors()
{
    return {
        // The me tab. The sign-in comes first: until he has signed in, the floating sign-in
        // button stands over the tabs' roots.
        {"singnInViewController", SCREEN(HqSingnInViewController), kMe,
         {ownPage(), ownEntryAt(1), pressPanelButton(u"以后再抽"_s)}},
        {"createMineViewController", SCREEN(MineViewController), kMe, {}},
        {"createYbQXVwCtrlPeopleHome", SCREEN(PersonHomeViewController), kMe, {ownPage()}},
        withoutFactory({"EditInfoViewController (个性签名)", SCREEN(EditInfoViewController), kMe,
                        {ownPage(), tapOn<PersonHomeViewController>(u"the own page's signature"_s, [](PersonHomeViewController* page) -> UIView* {
                             uikittest::scrollIntoSight(page->signatureLabel());
                             return page->signatureLabel();
                         })}}),
        // It sets the avatar and goes back: it leads into no guide.
        withoutFactory({"YbQXVwPeopleSetAvatarBaseController", SCREEN(YbQXVwPeopleSetAvatarBaseController), kMe,
                        {ownPage(), tapOn<PersonHomeViewController>(u"the own page's avatar"_s, [](PersonHomeViewController* page) -> UIView* {
                             uikittest::scrollIntoSight(page->avatarView());
                             return page->avatarView();
                         })}}),
        {"moreScoreViewControllerWithAvatarImage", SCREEN(HqMoreScoreViewController), kMe,
         {ownPage(), ownEntry(u"the level"_s, [](PersonHomeOwnEntries* e) -> UIView* { return e->levelEntry(); })}},
        {"createFlowersManageViewController", SCREEN(FlowersManageViewController), kMe,
         {ownPage(), ownEntry(u"the flowers"_s, [](PersonHomeOwnEntries* e) -> UIView* { return e->flowersEntry(); })}},
        {"createFlowersManageViewControllerForSelecteOtherTab", SCREEN(FlowersManageViewController), kMe, {ownPage(), emptyFlowerMessage()}},
        {"createWeiBoEditorInPersonalHome", SCREEN(WeiboEditorViewController), kMe, {ownPage(), ownEntryAt(2)}},
        {"createWeiBoThemeSelectController", SCREEN(YbQXWbTagMgrVwCtrl), kMe, {ownPage(), ownEntryAt(3)}},
        {"topicPage", SCREEN(ThemeViewController), kMe, {ownPage(), ownEntryAt(3), tapRow(0, 0)}},
        {"createBackPackViewController", SCREEN(BackPackViewController), kMe,
         {tapOn<MineViewController>(u"the backpack entry"_s, [](MineViewController* m) -> UIView* { return m->backPackEntry(); })}},
        {"followListViewControllerWithUserID", SCREEN(YbQXVwCtrlPeopleFollow), kMe, {ownPage(), pageRow(u"关注"_s)}},
        {"fansListViewControllerWithUserID", SCREEN(YbQXVwCtrlPeopleFans), kMe, {ownPage(), pageRow(u"粉丝"_s)}},
        {"blackListViewControllerWithUserID", SCREEN(YbQXVwCtrlPeopleBlackList), kMe, {ownPage(), pageRow(u"黑名单"_s)}},
        {"secretLoveManagerViewController", SCREEN(YbQXVwCtrlPeopleSecretMgr), kMe, {ownPage(), pageRow(u"暗恋"_s)}},
        {"createPeopleAlbum", SCREEN(YbQXVwCtrlPeopleAlbum), kMe, {ownPage(), pageRow(u"个人相册"_s)}},
        {"createLotteryViewController", SCREEN(LotteryViewController), kMe, {ownPage(), pageRow(u"抽奖"_s)}},
        {"createAllPrizeViewController", SCREEN(LotteryAllPrizeViewController), kMe, {ownPage(), pageRow(u"抽奖"_s), winnersStrip()}},
        {"createSinglePrizeViewController", SCREEN(LotterySinglePrizeViewController), kMe,
         {ownPage(), pageRow(u"抽奖"_s), winnersStrip(), tapText(u"更多"_s)}},
        {"createLotteryHistoryViewController", SCREEN(LotteryHistoryViewController), kMe, {ownPage(), pageRow(u"中奖记录"_s)}},
        {"createFlowerReceiveRankViewControllerWithUid", SCREEN(ReceiveFlowerRankingViewController), kMe,
         {ownPage(), pageRow(u"关注"_s), tapText(u"王刚"_s),
          tapOn<PersonHomeViewController>(u"another's flowers"_s, [](PersonHomeViewController* page) -> UIView* {
              return page->ownEntries() && !page->isOwnPage() ? page->ownEntries()->flowersEntry() : nullptr;
          })}},
        {"createWeiboListOfUser", SCREEN(PersonWeiboViewController), kMe, {ownPage()}},
        {"personalWeiboViewControllerWithFrame", SCREEN(PersonWeiboViewController), kMe, {ownPage()}},
        {"createSettingsViewController", SCREEN(YbQXVwCtrlSettingView), kMe, {settings()}},
        withoutFactory({"GeneralSettingViewController", SCREEN(GeneralSettingViewController), kMe, {settings(), tapText(u"通用设置"_s)}}),
        withoutFactory({"YbQXAboutViewController", SCREEN(YbQXAboutViewController), kMe, {settings(), tapText(u"关于"_s)}}),
        withoutFactory({"YbQXVersionHistoryViewController", SCREEN(YbQXVersionHistoryViewController), kMe, {settings(), tapText(u"版本历史"_s)}}),
        {"viewControllerForCommonFeedbackWithWemUID", SCREEN(YbVwCtrlUserFeedback), kMe,
         {settings(), tapText(u"关于"_s), tapText(u"意见反馈"_s)}},
        {"createAppListController", SCREEN(AppListViewController), kMe, {appCentre()}},
        {"createSecondaryViewController", SCREEN(MarketViewController), kMe, {appCentre(), appTile(u"二手市场"_s)}},
        withoutFactory({"DealEditViewController", SCREEN(DealEditViewController), kMe, {appCentre(), appTile(u"二手市场"_s), marketPlus()},
                        nullptr, {pressPanelButton(u"确定"_s)}}),
        withoutFactory({"DealEditViewController (修改宝贝)", SCREEN(DealEditViewController), kMe,
                        modifyOwnDeal(), nullptr, {pressPanelButton(u"确定"_s)}}),
        {"photoWallViewControllerWithStyleType", SCREEN(YbQXVwCtrlModulePhotoWall), kMe, {appCentre(), appTile(u"照片达人"_s)}},
        {"createRankingListHomeWithRankType", SCREEN(RankingListHomeViewController), kMe, rankingHome()},
        walkedBy(kTeacherWalks, {"createOrgTreeViewControllerWithTreeNodeKey", SCREEN(OrgTreeViewController), kMe,
                                 then(rankingHome(), tapHeaderRight(),
                                      tapOn<RankingListFiltrateController>(u"the filter's unit"_s, [](RankingListFiltrateController* filter) -> UIView* {
                                          return filter->organizationView();
                                      }))}),
        {"createTaskViewController", SCREEN(TaskViewController), kMe, {taskRow()}},
        {"getScoreViewController", SCREEN(HqGetScoreViewController), kMe, {taskRow(), tapText(u"领取积分"_s)}},
        {"createBirthdayWishesViewController", SCREEN(BirthdayWishesViewController), kMe, {taskRow(), tapText(u"送上生日祝福"_s)}},
        {"createSendFlowerTaskViewController", SCREEN(SendFlowerTaskViewController), kMe,
         {taskRow(), onceSchoolmatesStored(tapText(u"每天送出三朵鲜花"_s))}},
        {"createWeiBoEditorWithShareImage", SCREEN(WeiboEditorViewController), kMe,
         {taskRow(),
          tapOn<TaskViewController>(u"the task home's show-off button"_s, [](TaskViewController* home) -> UIView* { return home->topView()->flauntButton(); }, true),
          tapOn<FlauntViewController>(u"the show-off card's microblog button"_s, [](FlauntViewController* card) -> UIView* { return card->sendToWeiboButton(); })},
         nullptr, {pressPanelButton(u"保存到草稿箱"_s)}}, // kept for the friend circle's drafts row

        // The friend circle.
        {"createWeiBoFriendCircle", SCREEN(FriendCircleViewController), kCircle, {}},
        {"detailPage", SCREEN(WeiboDetailViewController), kCircle, {anothersMicroblog()}},
        {"editor (评论)", SCREEN(WeiboEditorViewController), kCircle,
         {anothersMicroblog(), tapOn<WeiboDetailViewController>(u"the microblog's 评论 button"_s, [](WeiboDetailViewController* detail) -> UIView* {
              return detail->bottomButtonsView() ? detail->bottomButtonsView()->commentBtn() : nullptr;
          })}},
        {"messageBox", SCREEN(MessageBoxViewController), kCircle, {tapHeaderRight()}},
        // The draft is the shared picture's, kept as the task home's editor was left.
        {"draftsList", SCREEN(DraftsViewController), kCircle, {tapText(FriendCircleViewController::kDraftsTitle)}},
        {"createWeiboReportWithUserName", SCREEN(ReportViewController), kCircle,
         {anothersMicroblog(), stay(tapHeaderRight()), pressPanelButton(u"举报"_s, true)}},

        // The chat tab.
        withoutFactory({"MessageContainerViewController", SCREEN(MessageContainerViewController), kChat, {}}),
        {"makeRecentViewController", SCREEN(RecentViewController), kChat, {chatPage(0)}},
        {"createAddFriendMainViewController", SCREEN(AddFriendMainViewController), kChat, {addFriend()}},
        // Without a camera, 扫一扫 says so in an alert over the hub.
        {"createAddFriendMainViewController (扫一扫)", SCREEN(AddFriendMainViewController), kChat,
         {addFriend(), stay(tapText(u"扫一扫"_s)), pressPanelButton(u"确定"_s)}},
        {"createAddGroupViewController", SCREEN(FindGroupViewController), kChat, {addFriend(), tapText(u"查找群"_s)}},
        {"createCreateGroupViewController", SCREEN(CreateGroupViewController), kChat, {addFriend(), tapText(u"创建群"_s)}},
        {"createGroupListCompleteViewController", SCREEN(GroupListCompleteViewController), kChat, {chatPage(1), tapText(u"群组"_s)}},
        {"createGroupChatController", SCREEN(MessageViewController), kChat, {chatPage(1), tapText(u"群组"_s), tapText(kClassGroup)}},
        {"createGroupManageViewController", SCREEN(GroupChatManageViewController), kChat,
         {chatPage(1), tapText(u"群组"_s), tapText(kClassGroup), tapHeaderRight()}},
        {"personChatScreen", SCREEN(MessageViewController), kChat,
         then(classGroupMembers(), treesFirstPerson(u"another member's row"_s, &DeptGroupMembersViewController::memberTableView))},
        {"personHomeScreen", SCREEN(PersonHomeViewController), kChat,
         then(classGroupMembers(), treesFirstPerson(u"another member's avatar"_s, &DeptGroupMembersViewController::memberTableView, true))},
        {"createGroupHistoryController", SCREEN(MessageViewController), kChat,
         {chatPage(1), tapText(u"群组"_s), tapText(kClassGroup), tapHeaderRight(), tapText(u"聊天记录"_s)}},
        {"createCreateDiscussionVCWithSelectedUserCollention", SCREEN(CreateDiscussionViewController), kChat,
         {chatPage(1), tapText(u"群组"_s), stay(tapHeaderRight()), tapText(u"创建讨论组"_s)}},
        {"createPublicMessageController", SCREEN(MessageViewController), kChat, then(publicAccountList(), tapText(u"教务处"_s))},
        {"createChatController", SCREEN(MessageViewController), kChat, {chatPage(0), tapText(u"王刚"_s)}},
        {"createPersonChatManageViewController", SCREEN(PersonChatManageViewController), kChat,
         {chatPage(0), tapText(u"王刚"_s), tapHeaderRight()}},
        {"createChatHistoryController", SCREEN(MessageViewController), kChat,
         {chatPage(0), tapText(u"王刚"_s), tapHeaderRight(), tapText(u"聊天记录"_s)}},
        // The rows of what others did after the login (othersAct).
        {"createGiftBoxViewControllerForIM", SCREEN(GiftBoxViewController), kChat, {chatPage(0), tapText(u"礼物"_s)}},
        {"makeJuniorRequestsScreen", SCREEN(MyJuniorApplyListViewController), kChat, {chatPage(0), juniorsApplicationsRow()}},
        {"createAppMsgControllerWithAppId", SCREEN(AppMsgViewController), kChat, {chatPage(0), tapText(u"教务通知"_s)}},
        {"createFriendRecommendViewController", SCREEN(FriendRecommendViewController), kChat, {chatPage(0), tapText(u"好友推荐"_s)}},
        {"createFlowerThanksChatController", SCREEN(MessageViewController), kChat, {chatPage(0), tapText(u"鲜花"_s), flowerCardThanks()}},
        {"createSystemMessageController", SCREEN(MessageViewController), kChat, {chatPage(0), tapText(u"系统消息"_s)}},
        {"createSystemAnnouncementController", SCREEN(MessageViewController), kChat, {chatPage(0), tapText(u"单位公告"_s)}},
        {"orgPersonScreen", SCREEN(MessageViewController), kChat, {chatPage(1), tapText(u"学校"_s), treesFirstPerson(u"the organisation's first person"_s, &OrgListViewController::orgTableView)}},
        {"orgPersonChatScreen", SCREEN(MessageViewController), kChat, {chatPage(1), openFirstFriendGroup(), firstFriendsRow()}},
        {"orgPersonHomeScreen", SCREEN(PersonHomeViewController), kChat,
         {chatPage(1), openFirstFriendGroup(), Step{u"the first friend's avatar"_s, [](UIViewController* front) -> UIView* {
              UserCell* row = reachableOfType<UserCell>(front);
              return row ? row->btnFaceContent() : nullptr;
          }, false, {}}}},
        walkedBy(kWangGangWalks, withoutFactory({"YbQXVwCtrlAdvisedFollow", SCREEN(YbQXVwCtrlAdvisedFollow), kChat,
                                                 {chatPage(1), advisedFollowButton()}})),
        {"createGroupManagerViewController", SCREEN(SubgroupManagerViewController), kChat,
         {chatPage(1), holdFriendGroupHeader(), pressMenuItem(u"分组管理"_s)}},
        {"createGroupListViewControllerWithFrame", SCREEN(GroupListViewController), kChat,
         then(forwardFromWangGang(), stay(tapText(u"群组"_s)))},
        {"createAddrBookTransmitViewController", SCREEN(AddrBookTransmitViewController), kChat, forwardFromWangGang()},
        // Sent on the alert's word: the new chat takes the place of 王刚's.
        {"createChatControllerForwarding", SCREEN(MessageViewController), kChat,
         then(forwardFromWangGang(), openFirstFriendGroup(), stay(firstFriendsRow()), pressPanelButton(u"发送"_s, true))},
        {"createGroupChatControllerForwarding", SCREEN(MessageViewController), kChat,
         then(forwardFromWangGang(), stay(tapText(u"群组"_s)), stay(tapText(kClassGroup)), pressPanelButton(u"发送"_s, true))},
        {"photoWallViewControllerWithStyleType (chat tab)", SCREEN(YbQXVwCtrlModulePhotoWall), kChat,
         {tapOn<MessageContainerViewController>(u"the chat tab's photo wall button"_s,
                                                [](MessageContainerViewController* c) -> UIView* { return c->titleBarView()->photoWallButton(); })}},

        // The square.
        {"createLifeSquareContainerViewController", SCREEN(LifeSquareContainerViewController), kSquare, {}},
        {"createLifeSquareViewController", SCREEN(LifeSquareViewController), kSquare, {squarePage(0)}},
        // 张磊 coaches juniors: the freshman welcome opens them, and his avatar there his sign-up.
        {"createWelcomeNewJumpViewControllerWithCompleteBlock", SCREEN(MyJuniorBrotherAndSisterViewController), kSquare,
         {squarePage(0), welcomeBanner()}},
        walkedBy(kJuniorWalks, {"makeFindMySeniorScreen", SCREEN(FindMySeniorViewController), kSquare, {squarePage(0), welcomeBanner()}}),
        {"makeSeniorSignUpScreen", SCREEN(SeniorSignUpViewController), kSquare,
         {squarePage(0), welcomeBanner(),
          tapOn<MyJuniorBrotherAndSisterViewController>(u"his avatar on his juniors' list"_s,
                                                        [](MyJuniorBrotherAndSisterViewController* juniors) -> UIView* {
                                                            return juniors->avatarView();
                                                        })}},
        {"createPostDetailViewControllerWithPostInfo", SCREEN(PostDetailViewController), kSquare,
         {squarePage(0), moreOf(u"热门帖子"_s), tapRow(0, 0)}},
        {"createPostPraiseViewController", SCREEN(PostPraiseListViewController), kSquare,
         {squarePage(0), moreOf(u"热门帖子"_s), tapRow(0, 0), tapText(u"林一鸣赞过"_s)}},
        {"createPostReplyViewController", SCREEN(PostReplyViewController), kSquare,
         {squarePage(0), moreOf(u"热门帖子"_s), tapRow(0, 0), tapText(u"第1楼"_s)}},
        {"CreateTeamSideMenuViewControllerTeamID", SCREEN(DrawerContainerViewController), kSquare,
         {squarePage(0), moreOf(u"热门小组"_s), tapText(u"足球社"_s)}},
        // The embedded home covers the header and its back button.
        {"CreateJumpToCommunityHomeViewControllerWithCommunityID", SCREEN(JumpToCommunityHomeViewController), kSquare,
         {squarePage(0), moreOf(u"热门团体"_s), tapText(u"篮球圈"_s)}, nullptr, {}, true},
        {"CreateCommunityHomeViewControllerWithCommunityID", SCREEN(CommunityHomeViewController), kSquare,
         {squarePage(0), moreOf(u"热门团体"_s), tapText(u"篮球圈"_s)}, nullptr, {}, true},
        {"CreateApplyToJionCommunityViewControllerWithCommunityInfo", SCREEN(CommunityJionApplicationViewController), kSquare,
         {squarePage(0), moreOf(u"热门团体"_s), tapText(u"篮球圈"_s), tapText(u"申请加入"_s)}, nullptr, {}, true},
        {"CreateCommunityHomeMoreContentListViewControllerWithCommunityDetailInfo", SCREEN(CommunityHomeMoreContentListViewController), kSquare,
         {squarePage(0), moreOf(u"热门团体"_s), tapText(u"篮球圈"_s), tapText(u"更多内容"_s)}, nullptr, {}, true},
        {"CreateCommunityDetailInfoViewControllerWithCommunityDetailInfo", SCREEN(CommunityInfoViewController), kSquare,
         {squarePage(0), moreOf(u"热门团体"_s), tapText(u"篮球圈"_s), tapText(u"聊聊篮球圈"_s)}, nullptr, {}, true},
        {"createPostEditorViewController", SCREEN(PostEditorViewController), kSquare,
         {squarePage(0), moreOf(u"热门小组"_s), tapText(u"足球社"_s), tapHeaderBesideRight()}},
        {"CreateTeamDetailInfoViewControllerWithTeamDetailInfo", SCREEN(TeamInfoViewController), kSquare,
         {squarePage(0), moreOf(u"热门小组"_s), tapText(u"足球社"_s), stay(tapHeaderRight()), tapText(u"小组资料"_s)}},
        {"setCreateTeamViewController", SCREEN(TeamCreateViewController), kSquare,
         {myTeams(), stay(tapHeaderRight()), pressPanelButton(u"创建小组"_s, true)}},
        {"setCreateCommunityViewController", SCREEN(CreateCommunityViewController), kSquare,
         {myTeams(), stay(tapHeaderRight()), pressPanelButton(u"创建团体"_s, true)}},
        {"createHotPostViewController", SCREEN(HotPostAndTeamViewController), kSquare, {squarePage(0), moreOf(u"热门帖子"_s)}},
        {"createHotTeamViewController", SCREEN(HotPostAndTeamViewController), kSquare, {squarePage(0), moreOf(u"热门小组"_s)}},
        {"createHotCommunityViewController", SCREEN(HotAndRecommentCommunityViewController), kSquare, {squarePage(0), moreOf(u"热门团体"_s)}},
        {"createLifeSquareSubscriptionController", SCREEN(LifeSquareSubscriptionViewController), kSquare, {squarePage(1)}},
        {"createMyTeamAndCommunityViewController", SCREEN(MyGroupViewController), kSquare, {myTeams()}},
        {"createSideViewControllerWithCommunityID", SCREEN(DrawerContainerViewController), kSquare, {myTeams(), tapText(u"围棋圈"_s)}},
        {"createMyMessageBoxViewControllerWithMessageBoxService", SCREEN(MyMessageBoxViewController), kSquare,
         {tapOn<LifeSquareContainerViewController>(u"the square's message box button"_s,
                                                   [](LifeSquareContainerViewController* c) -> UIView* { return c->titlebarView()->messageBoxButton(); })}},

        // The news.
        {"createAtlasViewControllerWithNewsId", SCREEN(NewsAtlasViewController), kNews,
         {newsItem(u"a picture set"_s, [](const NewsInfo& item) { return item.type == NewsInfo::TypePictureSet && item.topicId.isEmpty(); })}},
        {"createSpecialTopicNewsViewControllerWithTopicId", "NewsViewController (a topic's)", topicList(), kNews,
         {newsItem(u"a topic's article"_s, [](const NewsInfo& item) { return !item.topicId.isEmpty(); })}},
        {"createNewsDetailViewControllerWithNewsInfoArray", SCREEN(NewsDetailViewController), kNews,
         {newsItem(u"a topic's article"_s, [](const NewsInfo& item) { return !item.topicId.isEmpty(); }), tapRow(0, 0)}},
        // After the rows above, whose first step reloads the list when its first load failed.
        {"createNewsViewController", SCREEN(NewsViewController), kNews, {}},
        // The article's tool bar shows once its web page has loaded and been measured; this
        // program runs no web engine (tests/news_web does, and opens both from the article).
        {"createNewsCommentViewController", SCREEN(NewsCommentViewController), kNews, {}, "the article page's web engine"},
        {"createNewsPraiseViewController", SCREEN(NewsPraiseViewController), kNews, {}, "the article page's web engine"},
        {"createAtlasViewControllerWithAlbumID", SCREEN(NewsAtlasViewController), kNews, {}, "the school home page's web engine"},

        {"createReceivedWishesViewController", SCREEN(ReceivedWishesViewController), kMe,
         {ownPage(), tapOn<PersonHomeViewController>(u"the birthday banner's wishes"_s, [](PersonHomeViewController* page) -> UIView* {
              const QList<BirthBannerViewInstance*> banners = uikittest::subviewsOfType<BirthBannerViewInstance>(page->view());
              UIButton* wishes = banners.isEmpty() ? nullptr : banners.first()->mBtnReceivedWishes();
              return wishes && !wishes->isHidden() ? wishes : nullptr;
          })}},
        {"createSelectSubGroupViewControllerWithUid", SCREEN(SelectSubGroupViewController), kMe,
         {ownPage(), pageRow(u"粉丝"_s),
          tapOn<YbQXVwCtrlPeopleFans>(u"a fan he does not follow"_s, [](YbQXVwCtrlPeopleFans* fans) -> UIView* {
              for (qsizetype i = 0; i < fans->arrFans().size(); ++i) {
                  const quint64 uid = fans->arrFans().at(i)->_id;
                  if (uid < kFirstNewFan || uid > kLastNewFan)
                      continue;
                  const NSIndexPath path = NSIndexPath::indexPathForRow(int(i), 0);
                  fans->tableView()->scrollToRowAtIndexPath(path, UITableViewScrollPosition::None, false);
                  return fans->tableView()->cellForRowAtIndexPath(path);
              }
              return nullptr;
          }),
          tapOn<PersonHomeViewController>(u"the fan's follow button"_s, [](PersonHomeViewController* page) -> UIView* {
              const auto& state = page->relations()->state();
              return page->relationBar() && state.hasSummary && !state.following ? page->relationBar()->followButton() : nullptr;
          })}},

        // The screens the walk does not reach: no caller, a web page, or doors not walked yet;
        // and those shown only before the tabs.
        {"createYbQXVwCtrlPeopleHomeWithUserID", SCREEN(PersonHomeViewController), kMe, {}, "no caller: its unit-less twin serves every door"},
        {"specialDayLotteryViewControllerWithItemType", SCREEN(LotteryViewController), kMe, {}, "no caller through the interface"},
        {"createSingleViewControllerWithFartherController", SCREEN(LotteryViewController), kMe, {}, "no caller"},
        {"createAppSettingControllerWithAppInfo", SCREEN(UIViewController), kMe, {}, "no caller"},
        {"makeMySeniorsScreen", SCREEN(UIViewController), kSquare, {},
         "no caller: only the welcome's next-screen operation of a junior makes it, and nothing asks that"},
        {"createRecentViewController", SCREEN(RecentViewController), kChat, {},
         "the conversation list's folder of public accounts (not walked yet)"},
        {"weiXinWebViewControllerWithURL", SCREEN(UIViewController), kMe, {},
         "web pages: this program runs no web engine (tests/shell_browser opens them)"},
        {"webViewOnlyControllerWithURL", SCREEN(UIViewController), kMe, {},
         "web pages: this program runs no web engine (tests/shell_browser opens them)"},
        beforeTheTabs("createGuidingViewController", SCREEN(QNJoiningStartViewController), "the first-run guide, before the tabs"),
        beforeTheTabs("createGuidingViewControllerWithFinishGuide", SCREEN(QNJoiningStartViewController), "the first-run guide, before the tabs"),
        // The guide's own avatar step leads to it; the home pages' avatar screen leads into no guide.
        beforeTheTabs("createGuideAttentionFriends", SCREEN(YbQXVwGuideAttentionFriends),
                      "the first-run guide's follow-friends wall, after its avatar step, before the tabs"),
        beforeTheTabs("viewControllerForWelcomeWithGoVerify", SCREEN(WelcomeBootViewController),
                      "the first start's welcome pages, before the login"),
        beforeTheTabs("frontViewControllerForLogin", SCREEN(SchoolLoginViewController), "the login screen, before the tabs"),
        beforeTheTabs("frontViewControllerForWelcome", SCREEN(SchoolLoginViewController), "the login screen of the first start, before the tabs"),
        beforeTheTabs("viewControllerForAutoVerifyPersonIdentifyWithGoBack", SCREEN(AutoVerifyPersonIdentifyViewController),
                      "the login's identity step, before the tabs"),
        beforeTheTabs("bindPhoneViewControllerWithWemUid", SCREEN(BindMobileToZeltViewController), "the login's binding step, before the tabs"),
    };
}

// Factories a row's door passes through on its way to the row's screen: the hook through which a
// module opens another's screen and the maker behind it, or a page the row's screen builds as it
// loads. Each names the row whose door walks it.
const std::vector<std::pair<const char*, const char*>> kWalkedThrough = {
    {"createFollowList", "followListViewControllerWithUserID"},
    {"createFansList", "fansListViewControllerWithUserID"},
    {"createBlackList", "blackListViewControllerWithUserID"},
    {"createSecretLoves", "secretLoveManagerViewController"},
    {"editor", "createWeiBoEditorInPersonalHome"},
    {"sharedPictureEditor", "createWeiBoEditorWithShareImage"},
    {"tagManager", "createWeiBoThemeSelectController"},
    {"makeEntryScreen", "createWelcomeNewJumpViewControllerWithCompleteBlock"},
    {"makeMyJuniorsScreen", "createWelcomeNewJumpViewControllerWithCompleteBlock"},
    {"create", "makeJuniorRequestsScreen"}, // the own message screens of applications
    {"groupChatScreen", "createGroupChatController"},
    {"createOrgListViewControllerWithFrame", "createAddrBookTransmitViewController"},
    {"createOrgListForSelectViewControllerWithFrame", "createCreateDiscussionVCWithSelectedUserCollention"},
};

// The factory a row names: its name up to a second door's note (" (扫一扫)").
std::string factoryOf(const Door& door)
{
    const std::string name = door.factory;
    return name.substr(0, name.find(" ("));
}

// What keeps the table and the factories apart: a factory with no row (and walked through none),
// a row or a passage naming a factory the modules no longer declare.
std::vector<std::string> tableProblems(const std::vector<Door>& table)
{
    std::set<std::string> declared;
    for (const ScreenFactory& factory : kScreenFactories)
        declared.insert(factory.name);
    std::set<std::string> rows;
    std::vector<std::string> problems;
    for (const Door& door : table) {
        if (door.withoutFactory)
            continue;
        rows.insert(factoryOf(door));
        if (!declared.count(factoryOf(door)))
            problems.push_back(std::string("the row ") + door.factory + " names no factory the modules declare");
    }
    std::set<std::string> walked = rows;
    for (const auto& [factory, row] : kWalkedThrough) {
        walked.insert(factory);
        if (!declared.count(factory))
            problems.push_back(std::string("the passage through ") + factory + " names no factory the modules declare");
        if (!rows.count(row))
            problems.push_back(std::string("the passage through ") + factory + " names no row " + row);
    }
    for (const ScreenFactory& factory : kScreenFactories)
        if (!walked.count(factory.name))
            problems.push_back(std::string(factory.name) + " (" + factory.header + ") has no row: give it a path from the tabs or a reason");
    return problems;
}

std::vector<Door> doorsOnlyBeforeTheTabs()
{
    std::vector<Door> early;
    for (Door& door : doors())
        if (door.onlyBeforeTheTabs)
            early.push_back(std::move(door));
    return early;
}

class DoorWalkEndToEndTest : public WalkSessionTest {
protected:
    // The rows of a user other than 张磊, in his login.
    void walkRowsOf(const Walker& walker)
    {
        for (const Door& door : doors())
            if (door.walker == &walker && !door.noDoor) {
                ASSERT_TRUE(showTab(door.tab)) << "tab " << door.tab << " before " << door.factory;
                bool stillInFront = true;
                if (walkIn(door)) {
                    expectContents(door);
                    stillInFront = checkTypedText(door);
                }
                walkBack(stillInFront ? door : withoutLeaving(door));
            }
        printEditors();
    }

    UIViewController* front() const { return frontScreen(m_tabs); }
    UINavigationController* tabStack(int tab) const
    {
        return dynamic_cast<UINavigationController*>(m_tabs->viewControllers().value(tab));
    }
    UIViewController* tabRoot(int tab) const
    {
        UINavigationController* stack = tabStack(tab);
        return stack && !stack->viewControllers().isEmpty() ? stack->viewControllers().first() : nullptr;
    }

    bool showTab(int tab) { return doorwalk::showTab(m_tabs, tab); }

    // Taps along the door's path; answers whether its screen came in front.
    // From the step given on, the screen in front then being the one that step started from.
    bool walkIn(const Door& door, std::size_t fromStep = 0)
    {
        if (const std::optional<std::string> failure =
                walkPath(m_tabs, door.path, [&] { expectNoScreenOfBeforeTheTabs(door); }, fromStep, &m_stepFronts)) {
            ADD_FAILURE() << door.factory << ": " << *failure;
            return false;
        }
        UIViewController* shown = nullptr;
        if (!testsupport::waitUntil([&] { return (shown = door.screen(front())) && uikittest::takesTouches(shown->view()); },
                                    kPatience)) {
            ADD_FAILURE() << door.factory << ": " << door.screenName << " is not in front; " << nameOf(front()) << " is: "
                          << shownTexts(front()).toStdString();
            return false;
        }
        return true;
    }

    // The screens the product shows only before the tabs never come in front after them.
    void expectNoScreenOfBeforeTheTabs(const Door& during)
    {
        for (const Door& early : m_beforeTheTabs)
            EXPECT_FALSE(early.screen(front())) << during.factory << " brought " << early.screenName << " (" << early.noDoor
                                                << ") in front after the tabs";
    }

    // What the screen in front shows once the door opened it: its title and what the backend
    // holds for it. A row the walk reaches brings its content check.
    void expectContents(const Door& door)
    {
        const auto entry = doorContents().find(door.factory);
        if (entry == doorContents().end()) {
            ADD_FAILURE() << door.factory << ": no content check (DoorContents.cpp); the screen's title is \""
                          << headerTitle(front()).toStdString() << "\": " << shownTexts(front()).toStdString();
            return;
        }
        const Contents& contents = entry->second;
        if (!testsupport::waitUntil([&] { return shows(front(), contents); }, kPatience))
            ADD_FAILURE() << door.factory << ": not the title \"" << contents.title.value_or(u"(any)"_s).toStdString() << "\" with "
                          << contents.shows.what.toStdString() << "; the header shows \"" << headerTitle(front()).toStdString()
                          << "\" on " << nameOf(front()) << ": " << shownTexts(front()).toStdString();
    }

    // The back button, screen by screen, to the tab's root; a screen without one is a failure,
    // and the walk then clears the tab by itself to go on.
    void walkBack(const Door& door)
    {
        UIViewController* root = tabRoot(door.tab);
        for (int hop = 0; hop < 12 && front() != root; ++hop) {
            UIViewController* leaving = front();
            if (door.swipeBack && testsupport::waitUntil([&] { return uikittest::takesTouches(leaving->view()); }, kPatience)
                && !(backButton(leaving) && reachable(backButton(leaving)))) {
                uikittest::drag(QPointF(2, 300), QPointF(300, 300), 20);
                if (!testsupport::waitUntil([&] { return front() != leaving; }, kPatience))
                    ADD_FAILURE() << door.factory << ": the edge swipe leaves " << nameOf(leaving) << " in front";
                continue;
            }
            UIView* back = nullptr;
            if (!testsupport::waitUntil([&] { return (back = backButton(leaving)) && reachable(back); }, kPatience)) {
                ADD_FAILURE() << door.factory << ": no back button on " << nameOf(leaving) << ": " << shownTexts(leaving).toStdString();
                break;
            }
            uikittest::tapView(back);
            if (hop == 0)
                for (const Step& answer : door.leave) {
                    UIView* button = nullptr;
                    if (!testsupport::waitUntil([&] { return (button = answer.door(leaving)) && reachable(button); }, kPatience))
                        ADD_FAILURE() << door.factory << ": leaving, no " << answer.what.toStdString();
                    else
                        uikittest::tapView(button);
                }
            if (!testsupport::waitUntil([&] { return front() != leaving; }, kPatience)) {
                ADD_FAILURE() << door.factory << ": the back button leaves " << nameOf(leaving) << " in front";
                break;
            }
        }
        if (front() == root)
            return;
        // Cleared without a finger, so the next row starts from its tab.
        tabStack(door.tab)->popToRootViewControllerAnimated(false);
        EXPECT_TRUE(testsupport::waitUntil([&] { return front() == root; }, kPatience)) << door.factory;
    }

    // The typed-text table's row of the screen the door opened: typed into, Escape, and the text
    // still there (TypedTextCheck.h). A screen showing no input is no editor and has no row.
    // Answers whether the screen is still in front for the walk back.
    bool checkTypedText(const Door& door)
    {
        // The same door again: the taps from the screen the walk in passed and is back on now
        // (the row or button of the same target), else the whole way from the tab.
        const auto reopen = [this, &door] {
            for (std::size_t at = m_stepFronts.size(); at-- > 0;)
                if (m_stepFronts[at] && m_stepFronts[at] == front()) {
                    // From the first of the taps on this screen (a sheet's button needs the tap that showed it).
                    while (at > 0 && m_stepFronts[at - 1] == m_stepFronts[at])
                        --at;
                    return walkIn(door, at);
                }
            walkBack(withoutLeaving(door));
            return showTab(door.tab) && walkIn(door);
        };
        const std::optional<TypedTextRow> row = checkTypedTextKept(door.factory, {[this] { return front(); }, reopen});
        if (row)
            m_editors << QString::fromUtf8(door.factory) + u": "_s + describe(row->keeping);
        return !row || !row->left;
    }
    // The door without the answers its screen's leaving asks for: for a walk back that starts
    // below the screen, which has gone already.
    static Door withoutLeaving(Door door)
    {
        door.leave.clear();
        return door;
    }
    void printEditors() const
    {
        for (const QString& editor : m_editors)
            std::cout << "[ typed text ] " << editor.toStdString() << std::endl;
    }

    // What others do before the walk, for the doors that open on their messages: 王刚 gives 张磊
    // flowers and writes in their class group (whose chat and history show it), a fan asks to
    // join the discussion 张磊 runs, the school posts an announcement, a junior applies to him as
    // her tutor; and 张磊 takes away the message he left for givers, whose empty place is a door
    // of its own.
    void othersAct()
    {
        control(u"/control/items/grant"_s, {{u"uid"_s, qint64(kWangGang)}, {u"itemtype"_s, kFlowerType}, {u"amount"_s, 3}});
        control(u"/control/flowers/send"_s, {{u"uid"_s, qint64(kWangGang)}, {u"tuid"_s, qint64(kZhangLei)}, {u"amount"_s, 3}});
        control(u"/control/im/join-request"_s, {{u"uid"_s, qint64(kFirstNewFan)}, {u"gid"_s, u"600001"_s}, {u"groupType"_s, 2}});
        // Shown to everyone: its one condition holds whatever the value.
        const QJsonObject everyone{{u"name"_s, u"seat"_s}, {u"value"_s, QJsonArray()}, {u"op"_s, 0}};
        const QJsonObject announcement{
            {u"condition"_s, QJsonArray({everyone})},
            {u"content"_s, QString(u"寒假放假通知"_s + GroupMsg::kHeadLineSeparator + u"<p>一月十五日起放寒假。</p>"_s)}};
        const QString headline = QString::fromUtf8(QJsonDocument(announcement).toJson(QJsonDocument::Compact));
        control(u"/control/im/post"_s, {{u"gid"_s, u"1001-u"_s}, {u"groupType"_s, 20}, {u"msgType"_s, 2}, {u"sender"_s, qint64(kTeacher)},
                                        {u"text"_s, headline}});
        control(u"/control/im/post"_s, {{u"gid"_s, u"500001"_s}, {u"groupType"_s, 10}, {u"sender"_s, qint64(kWangGang)},
                                        {u"text"_s, u"明天的班会改到下午三点"_s}});
        control(u"/control/flowers/message"_s, {{u"uid"_s, qint64(kZhangLei)}, {u"mtype"_s, 1}, {u"text"_s, QString()}});
        control(u"/control/welcome/apply"_s, {{u"juniors"_s, QJsonArray{qint64(kJunior)}}, {u"senior"_s, qint64(kZhangLei)}});
    }

    QStringList m_editors; // the typed-text table's rows: each editor reached and how it kept the text
    std::vector<QPointer<UIViewController>> m_stepFronts; // the screen each step of the last walk in started from
    const std::vector<Door> m_beforeTheTabs = doorsOnlyBeforeTheTabs();
};

TEST(DoorWalkTableTest, EveryScreenFactoryHasARowAndEveryRowAFactory)
{
    for (const std::string& problem : tableProblems(doors()))
        ADD_FAILURE() << problem;
}

TEST_F(DoorWalkEndToEndTest, EveryScreenOfTheModulesHasADoorFromTheMainTabs)
{
    ASSERT_TRUE(logIn(kZhangLeiWalks));
    othersAct();

    QStringList reached;
    QStringList withoutDoor;
    std::vector<std::pair<qint64, const char*>> slowest; // the rows that took longest, for the log
    // Walked tab by tab, as the table lists them.
    for (const Door& door : doors()) {
        if (door.noDoor) {
            withoutDoor << QString::fromUtf8(door.factory);
            continue;
        }
        if (door.walker != &kZhangLeiWalks)
            continue;
        ASSERT_TRUE(showTab(door.tab)) << "tab " << door.tab << " before " << door.factory;
        QElapsedTimer took;
        took.start();
        if (walkIn(door)) {
            reached << QString::fromUtf8(door.factory);
            expectContents(door);
        }
        walkBack(door);
        slowest.emplace_back(took.elapsed(), door.factory);
    }
    // A content check whose row is gone or has no path would never run.
    const std::vector<Door> table = doors();
    for (const auto& [factory, contents] : doorContents())
        EXPECT_TRUE(std::any_of(table.begin(), table.end(), [&](const Door& door) { return door.factory == factory && !door.noDoor; }))
            << factory << ": a content check without a walked row";
    std::sort(slowest.rbegin(), slowest.rend());
    for (std::size_t i = 0; i < std::min<std::size_t>(slowest.size(), 8); ++i)
        std::cout << "[ door walk ] " << slowest[i].second << ": " << slowest[i].first << " ms" << std::endl;
    std::cout << "[ door walk ] reached " << reached.size() << " screens; without a door: "
              << withoutDoor.join(u", "_s).toStdString() << std::endl;
}

// The typed-text table over 张磊's doors, in a login of its own beside his long walk: each screen
// the walk reaches that shows a text input is typed into and left by Escape, and keeps the text
// (TypedTextCheck.h). What the screens show is the long walk's to check.
TEST_F(DoorWalkEndToEndTest, EveryEditorBehindTheDoorsKeepsWhatWasTypedOverEscape)
{
    ASSERT_TRUE(logIn(kZhangLeiWalks));
    othersAct();
    for (const Door& door : doors())
        if (door.walker == &kZhangLeiWalks && !door.noDoor) {
            ASSERT_TRUE(showTab(door.tab)) << "tab " << door.tab << " before " << door.factory;
            const bool stillInFront = !walkIn(door) || checkTypedText(door);
            walkBack(stillInFront ? door : withoutLeaving(door));
        }
    printEditors();
}

// 王刚 has filed no friend: the address book's empty friend list opens the advised follow.
TEST_F(DoorWalkEndToEndTest, AFriendlessUsersDoorsFromTheMainTabs)
{
    ASSERT_TRUE(logIn(kWangGangWalks));
    walkRowsOf(kWangGangWalks);
}

// 林小雨, a junior of this year's intake, has been through the first-run guide.
TEST_F(DoorWalkEndToEndTest, AJuniorsDoorsFromTheMainTabs)
{
    control(u"/control/users/%1"_s.arg(kJunior), QJsonObject{{u"guided"_s, true}});
    ASSERT_TRUE(logIn(kJuniorWalks));
    walkRowsOf(kJuniorWalks);
}

TEST_F(DoorWalkEndToEndTest, ATeachersDoorsFromTheMainTabs)
{
    ASSERT_TRUE(logIn(kTeacherWalks));
    walkRowsOf(kTeacherWalks);
}

} // namespace door_walk_test
