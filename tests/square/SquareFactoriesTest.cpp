// The square interface object's screen factories as a whole: for each, the screen it makes, what
// it sets on it, the cell-handler chain it installs, whether the tab bar hides under it and that
// every call makes a new screen; both joined homes in their drawer containers with their menus;
// and the container's refresh.
#include "square/LifeSquareInterface.h"
#include "square/controller/CommunityHomeMoreContentListViewController.h"
#include "square/controller/CommunityHomeViewController.h"
#include "square/controller/CommunityInfoAfterJionViewController.h"
#include "square/controller/CommunityInfoViewController.h"
#include "square/controller/CommunityJionApplicationViewController.h"
#include "square/controller/CommunityRightSideViewController.h"
#include "square/controller/CreateCommunityViewController.h"
#include "square/controller/DrawerContainerViewController.h"
#include "square/controller/HotAndRecommentCommunityViewController.h"
#include "square/controller/HotPostAndTeamViewController.h"
#include "square/controller/JumpToCommunityHomeViewController.h"
#include "square/controller/LifeSquareContainerViewController.h"
#include "square/controller/LifeSquareSubscriptionViewController.h"
#include "square/controller/LifeSquareViewController.h"
#include "square/controller/MyGroupViewController.h"
#include "square/controller/MyMessageBoxViewController.h"
#include "square/controller/PostPraiseListViewController.h"
#include "square/controller/PostReplyViewController.h"
#include "square/controller/TeamCreateViewController.h"
#include "square/controller/TeamHomeWithAttentionViewController.h"
#include "square/controller/TeamInfoViewController.h"
#include "square/controller/TeamRightSideViewController.h"
#include "square/controller/handler/CommunityAndTeamMemberCountCellHandler.h"
#include "square/controller/handler/CommunityAndTeamMemberInfoCellHandler.h"
#include "square/controller/handler/CommunityChatGotoCellHandler.h"
#include "square/controller/handler/CommunityContentCellHandler.h"
#include "square/controller/handler/CommunityDetailInfoCellHandler.h"
#include "square/controller/handler/CommunityHomeCellHandler.h"
#include "square/controller/handler/CommunityInfoCellHandler.h"
#include "square/controller/handler/CommunityPostCellHandler.h"
#include "square/controller/handler/LifeSquareBannerCellHandler.h"
#include "square/controller/handler/LifeSquareHotCommunityCellHandler.h"
#include "square/controller/handler/LifeSquareHotPostCellHandler.h"
#include "square/controller/handler/LifeSquareHotTeamCellHandler.h"
#include "square/controller/handler/LifeSquareSubscribeCellHandler.h"
#include "square/controller/handler/PostPraiseListCellHandler.h"
#include "square/controller/handler/TeamDetailInfoCellHandler.h"
#include "square/controller/post_detail/PostCommentCellHandler.h"
#include "square/controller/post_detail/PostDetailContentCellHandler.h"
#include "square/controller/post_detail/PostDetailViewController.h"
#include "square/controller/post_detail/PostPraiseCellHandler.h"
#include "square/controller/post_detail/PostReplyCellHandler.h"
#include "square/controller/post_detail/PostTopicFromCellHandler.h"
#include "square/controller/post_editor/PostEditorViewController.h"
#include "square/core/PraiseInfo.h"
#include "square/model/CommunityRecords.h"
#include "square/model/PostInfo.h"
#include "square/model/ReplyInfo.h"
#include "square/model/TeamRecords.h"
#include "square/service/MessageBoxService.h"

#include "ui_framework/controller/ZqBaseTableViewController.h"

#include "uikittest/UIKitTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr quint64 kPostId = 4242;
constexpr quint64 kScopeId = 77;
constexpr quint64 kFactoryCommunityId = 501;
constexpr quint64 kTeamId = 602;
const QString kCommunityName = u"篮球社"_s;
const QString kTeamName = u"摄影小组"_s;

// What the factories are given, kept so a row can check the very objects arrived.
struct Arguments {
    std::shared_ptr<PostInfo> post = std::make_shared<PostInfo>();
    std::shared_ptr<CommentInfo> comment = std::make_shared<CommentInfo>();
    QList<std::shared_ptr<ReplyInfo>> replies{std::make_shared<ReplyInfo>(), std::make_shared<ReplyInfo>()};
    QList<std::shared_ptr<PraiseInfo>> praises{std::make_shared<PraiseInfo>(), std::make_shared<PraiseInfo>(),
                                               std::make_shared<PraiseInfo>()};
    std::shared_ptr<MessageBoxService> boxes = ZqBaseService::create<MessageBoxService>();
    std::shared_ptr<CommunityInfo> community = std::make_shared<CommunityInfo>();
    std::shared_ptr<CommunityDetailInfo> communityDetail = std::make_shared<CommunityDetailInfo>();
    std::shared_ptr<TeamDetailInfo> teamDetail = std::make_shared<TeamDetailInfo>();

    Arguments()
    {
        post->postId = kPostId;
        community->communityId = kFactoryCommunityId;
        community->name = kCommunityName;
        communityDetail->communityId = kFactoryCommunityId;
        communityDetail->name = kCommunityName;
        teamDetail->name = kTeamName;
    }
};

// The classes of a screen's chain, first asked to last; every link must belong to that screen.
std::vector<std::type_index> chainOf(UIViewController* screen)
{
    std::vector<std::type_index> chain;
    auto* table = dynamic_cast<ZqBaseTableViewController*>(screen);
    for (ZqBaseCellHandler* handler = table ? table->cellHandler() : nullptr; handler; handler = handler->nextHandler()) {
        chain.emplace_back(typeid(*handler));
        EXPECT_EQ(handler->controller(), screen) << chain.back().name() << " made for another screen";
    }
    return chain;
}

template<typename Handler>
Handler* linkOf(UIViewController* screen)
{
    auto* table = dynamic_cast<ZqBaseTableViewController*>(screen);
    for (ZqBaseCellHandler* handler = table ? table->cellHandler() : nullptr; handler; handler = handler->nextHandler())
        if (auto* link = dynamic_cast<Handler*>(handler))
            return link;
    return nullptr;
}

std::string namesOf(const std::vector<std::type_index>& chain)
{
    std::string names;
    for (const auto& link : chain)
        names += std::string(link.name()) + " ";
    return names;
}

struct FactoryCase {
    const char* factory;
    std::function<UIViewController*(LifeSquareContract&, const Arguments&)> make;
    std::type_index makes;
    bool hidesTabBar;
    std::vector<std::type_index> chain;
    // What the factory set on the screen, given what it was asked with.
    std::function<void(UIViewController*, const Arguments&)> settings;
};

template<typename T>
T* screenAs(UIViewController* screen)
{
    auto* typed = dynamic_cast<T*>(screen);
    EXPECT_TRUE(typed);
    return typed;
}

std::vector<FactoryCase> factoryCases()
{
    using A = const Arguments&;
    using L = LifeSquareContract&;
    const auto none = [](UIViewController*, A) {};
    const auto postDetail = [](UIViewController* screen, A, bool scrolls) {
        auto* detail = screenAs<PostDetailViewController>(screen);
        EXPECT_EQ(detail->postID(), kPostId);
        EXPECT_EQ(detail->isScrollToComment(), scrolls);
        EXPECT_EQ(linkOf<PostPraiseCellHandler>(screen)->postID(), kPostId);
        ASSERT_TRUE(detail->postService());
        EXPECT_EQ(linkOf<PostDetailContentCellHandler>(screen)->postService(), detail->postService());
    };
    return {
        {"createLifeSquareContainerViewController", [](L s, A) { return s.createLifeSquareContainerViewController(); },
         typeid(LifeSquareContainerViewController), false, {}, none},
        {"createLifeSquareViewController", [](L s, A) { return s.createLifeSquareViewController(); },
         typeid(LifeSquareViewController), false,
         {typeid(LifeSquareBannerCellHandler), typeid(LifeSquareHotPostCellHandler), typeid(LifeSquareHotCommunityCellHandler),
          typeid(LifeSquareHotTeamCellHandler)},
         none},
        {"createLifeSquareSubscriptionController", [](L s, A) { return s.createLifeSquareSubscriptionController(); },
         typeid(LifeSquareSubscriptionViewController), false, {typeid(LifeSquareSubscribeCellHandler)},
         [](UIViewController* screen, A) {
             auto* page = screenAs<LifeSquareSubscriptionViewController>(screen);
             ASSERT_TRUE(page->postService());
             EXPECT_EQ(linkOf<LifeSquareSubscribeCellHandler>(screen)->postService(), page->postService());
         }},
        {"createPostDetailViewControllerWithPostInfo:comments:",
         [](L s, A a) { return s.createPostDetailViewControllerWithPostInfo(a.post, {}); },
         typeid(PostDetailViewController), false,
         {typeid(PostTopicFromCellHandler), typeid(PostPraiseCellHandler), typeid(PostCommentCellHandler),
          typeid(PostDetailContentCellHandler)},
         [postDetail](UIViewController* screen, A a) { postDetail(screen, a, false); }},
        {"createPostDetailViewControllerWithPostInfo:comments:isScrollToComment:",
         [](L s, A a) { return s.createPostDetailViewControllerWithPostInfo(a.post, {}, true); },
         typeid(PostDetailViewController), false,
         {typeid(PostTopicFromCellHandler), typeid(PostPraiseCellHandler), typeid(PostCommentCellHandler),
          typeid(PostDetailContentCellHandler)},
         [postDetail](UIViewController* screen, A a) { postDetail(screen, a, true); }},
        {"createPostReplyViewController:commentInfo:replyArray:floorNumber:",
         [](L s, A a) { return s.createPostReplyViewController(a.post, a.comment, a.replies, 7); },
         typeid(PostReplyViewController), false, {typeid(PostReplyCellHandler), typeid(PostCommentCellHandler)},
         [](UIViewController* screen, A a) {
             auto* reply = screenAs<PostReplyViewController>(screen);
             EXPECT_EQ(reply->postInfo(), a.post);
             EXPECT_EQ(reply->commentInfo(), a.comment);
             EXPECT_EQ(reply->replyInfoArray(), a.replies);
             EXPECT_EQ(reply->floorNumber(), 7);
         }},
        {"createPostPraiseViewController:praiseArray:",
         [](L s, A a) { return s.createPostPraiseViewController(kPostId, a.praises); }, typeid(PostPraiseListViewController),
         false, {typeid(PostPraiseListCellHandler)},
         [](UIViewController* screen, A a) {
             auto* praises = screenAs<PostPraiseListViewController>(screen);
             EXPECT_EQ(praises->postID(), kPostId);
             ASSERT_TRUE(praises->praiseArray());
             ASSERT_EQ(praises->praiseArray()->count(), a.praises.size());
             for (qsizetype i = 0; i < a.praises.size(); ++i)
                 EXPECT_EQ(praises->praiseArray()->objectAtIndex(i), a.praises.at(i)) << "the very records given";
         }},
        {"createPostEditorViewController:isTeamOrCommunity:",
         [](L s, A) { return s.createPostEditorViewController(kScopeId, true); }, typeid(PostEditorViewController), true, {},
         [](UIViewController* screen, A) {
             auto* editor = screenAs<PostEditorViewController>(screen);
             EXPECT_EQ(editor->scopeID(), kScopeId);
             EXPECT_TRUE(editor->isTeamOrCommunity());
         }},
        {"createMyMessageBoxViewControllerWithMessageBoxService:",
         [](L s, A a) { return s.createMyMessageBoxViewControllerWithMessageBoxService(a.boxes); },
         typeid(MyMessageBoxViewController), true, {},
         [](UIViewController* screen, A a) { EXPECT_EQ(screenAs<MyMessageBoxViewController>(screen)->messageBoxservice(), a.boxes); }},
        {"createMyTeamAndCommunityViewController", [](L s, A) { return s.createMyTeamAndCommunityViewController(); },
         typeid(MyGroupViewController), true, {}, none},
        {"createHotPostViewController", [](L s, A) { return s.createHotPostViewController(); },
         typeid(HotPostAndTeamViewController), true, {},
         [](UIViewController* screen, A) { EXPECT_EQ(screenAs<HotPostAndTeamViewController>(screen)->currentSelectedIndex(), 0); }},
        {"createHotTeamViewController", [](L s, A) { return s.createHotTeamViewController(); },
         typeid(HotPostAndTeamViewController), true, {},
         [](UIViewController* screen, A) { EXPECT_EQ(screenAs<HotPostAndTeamViewController>(screen)->currentSelectedIndex(), 1); }},
        {"createHotCommunityViewController", [](L s, A) { return s.createHotCommunityViewController(); },
         typeid(HotAndRecommentCommunityViewController), true, {}, none},
        {"CreateJumpToCommunityHomeViewControllerWithCommunityID:communityName:",
         [](L s, A) { return s.CreateJumpToCommunityHomeViewControllerWithCommunityID(kFactoryCommunityId, kCommunityName); },
         typeid(JumpToCommunityHomeViewController), false, {},
         [](UIViewController* screen, A) {
             auto* jump = screenAs<JumpToCommunityHomeViewController>(screen);
             EXPECT_EQ(jump->communityID(), kFactoryCommunityId);
             EXPECT_EQ(jump->communityName(), kCommunityName);
         }},
        {"CreateCommunityHomeViewControllerWithCommunityID:communityName:isInVited:",
         [](L s, A) { return s.CreateCommunityHomeViewControllerWithCommunityID(kFactoryCommunityId, kCommunityName, true); },
         typeid(CommunityHomeViewController), false, {typeid(CommunityHomeCellHandler), typeid(CommunityContentCellHandler)},
         [](UIViewController* screen, A) {
             auto* home = screenAs<CommunityHomeViewController>(screen);
             EXPECT_EQ(home->communityID(), kFactoryCommunityId);
             EXPECT_EQ(home->communityName(), kCommunityName);
             EXPECT_TRUE(home->isInvited());
         }},
        {"createSideViewControllerWithCommunityID:communityName:",
         [](L s, A) { return s.createSideViewControllerWithCommunityID(kFactoryCommunityId, kCommunityName); },
         typeid(DrawerContainerViewController), false, {}, none},
        {"setCreateCommunityViewController", [](L s, A) { return s.setCreateCommunityViewController(); },
         typeid(CreateCommunityViewController), false, {}, none},
        {"setCreateTeamViewController", [](L s, A) { return s.setCreateTeamViewController(); },
         typeid(TeamCreateViewController), false, {}, none},
        {"CreateTeamSideMenuViewControllerTeamID:teamName:",
         [](L s, A) { return s.CreateTeamSideMenuViewControllerTeamID(kTeamId, kTeamName); },
         typeid(DrawerContainerViewController), false, {}, none},
        {"CreateApplyToJionCommunityViewControllerWithCommunityInfo:isApplyToJion:",
         [](L s, A a) { return s.CreateApplyToJionCommunityViewControllerWithCommunityInfo(a.community, false); },
         typeid(CommunityJionApplicationViewController), false, {},
         [](UIViewController* screen, A a) {
             auto* form = screenAs<CommunityJionApplicationViewController>(screen);
             EXPECT_EQ(form->communityInfo(), a.community);
             EXPECT_FALSE(form->isApplyToJion());
         }},
        {"CreateCommunityDetailInfoViewControllerWithCommunityDetailInfo:communityID:",
         [](L s, A a) { return s.CreateCommunityDetailInfoViewControllerWithCommunityDetailInfo(a.communityDetail, kFactoryCommunityId); },
         typeid(CommunityInfoViewController), false,
         {typeid(CommunityDetailInfoCellHandler), typeid(CommunityAndTeamMemberCountCellHandler)},
         [](UIViewController* screen, A a) {
             auto* info = screenAs<CommunityInfoViewController>(screen);
             EXPECT_EQ(info->communityId(), kFactoryCommunityId);
             EXPECT_EQ(info->communityDetailInfo(), a.communityDetail);
         }},
        {"CreateTeamDetailInfoViewControllerWithTeamDetailInfo:teamID:",
         [](L s, A a) { return s.CreateTeamDetailInfoViewControllerWithTeamDetailInfo(a.teamDetail, kTeamId); },
         typeid(TeamInfoViewController), false,
         {typeid(TeamDetailInfoCellHandler), typeid(CommunityAndTeamMemberCountCellHandler)},
         [](UIViewController* screen, A a) {
             auto* info = screenAs<TeamInfoViewController>(screen);
             EXPECT_EQ(info->teamID(), kTeamId);
             EXPECT_EQ(info->teamInfo(), a.teamDetail);
         }},
        {"CreateCommunityHomeMoreContentListViewControllerWithCommunityDetailInfo:",
         [](L s, A a) { return s.CreateCommunityHomeMoreContentListViewControllerWithCommunityDetailInfo(a.communityDetail); },
         typeid(CommunityHomeMoreContentListViewController), false, {typeid(CommunityPostCellHandler)},
         [](UIViewController* screen, A a) {
             auto* list = screenAs<CommunityHomeMoreContentListViewController>(screen);
             EXPECT_EQ(list->communityDetailInfo(), a.communityDetail);
             // The post cards praise and comment through the list's own service.
             EXPECT_TRUE(list->postService());
         }},
    };
}

class SquareFactoriesTest : public uikittest::UIKitTest {
protected:
    LifeSquareInterface square;
    Arguments arguments;
};

TEST_F(SquareFactoriesTest, EachFactoryMakesANewScreenOfItsClassWithItsSettingsAndChain)
{
    const std::vector<FactoryCase> cases = factoryCases();
    ASSERT_EQ(cases.size(), 23u) << "every factory of the contract has its row";
    for (const FactoryCase& row : cases) {
        SCOPED_TRACE(row.factory);
        std::unique_ptr<UIViewController> first(row.make(square, arguments));
        std::unique_ptr<UIViewController> second(row.make(square, arguments));
        ASSERT_TRUE(first);
        ASSERT_TRUE(second);
        EXPECT_NE(first.get(), second.get()) << "a new screen each call";
        const UIViewController& screen = *first;
        EXPECT_EQ(std::type_index(typeid(screen)), row.makes) << typeid(screen).name();
        EXPECT_EQ(first->hidesBottomBarWhenPushed(), row.hidesTabBar);
        const auto chain = chainOf(first.get());
        EXPECT_EQ(chain, row.chain) << namesOf(chain);
        row.settings(first.get(), arguments);
    }
}

// The drawer container of each joined home: the home in the centre with its chain, the menu at
// the right pointing back at the home for leaving.
TEST_F(SquareFactoriesTest, BothJoinedHomesComeInADrawerWithTheirMenuAtTheRight)
{
    struct DrawerCase {
        const char* factory;
        std::function<UIViewController*()> make;
        std::type_index centre;
        std::vector<std::type_index> centreChain;
        std::type_index menu;
        // The ids and names of both, and the menu's delegate.
        std::function<void(UIViewController* centre, UIViewController* menu)> settings;
    };
    const std::vector<DrawerCase> cases{
        {"createSideViewControllerWithCommunityID:communityName:",
         [&] { return square.createSideViewControllerWithCommunityID(kFactoryCommunityId, kCommunityName); },
         typeid(CommunityInfoAfterJionViewController),
         {typeid(CommunityInfoCellHandler), typeid(CommunityChatGotoCellHandler), typeid(CommunityPostCellHandler)},
         typeid(CommunityRightSideViewController),
         [](UIViewController* centre, UIViewController* menu) {
             auto* home = screenAs<CommunityInfoAfterJionViewController>(centre);
             auto* side = screenAs<CommunityRightSideViewController>(menu);
             EXPECT_EQ(home->communityID(), kFactoryCommunityId);
             EXPECT_EQ(home->communityName(), kCommunityName);
             EXPECT_EQ(side->communityID(), kFactoryCommunityId);
             EXPECT_EQ(side->communityName(), kCommunityName);
             EXPECT_EQ(side->quitDelegate(), static_cast<CommunityQuitDelegate*>(home));
         }},
        {"CreateTeamSideMenuViewControllerTeamID:teamName:",
         [&] { return square.CreateTeamSideMenuViewControllerTeamID(kTeamId, kTeamName); },
         typeid(TeamHomeWithAttentionViewController),
         {typeid(CommunityInfoCellHandler), typeid(CommunityPostCellHandler)}, typeid(TeamRightSideViewController),
         [](UIViewController* centre, UIViewController* menu) {
             auto* home = screenAs<TeamHomeWithAttentionViewController>(centre);
             auto* side = screenAs<TeamRightSideViewController>(menu);
             EXPECT_EQ(home->teamID(), kTeamId);
             EXPECT_EQ(home->teamName(), kTeamName);
             EXPECT_EQ(side->teamID(), kTeamId);
             EXPECT_EQ(side->teamName(), kTeamName);
             EXPECT_EQ(side->cancelDelegate(), static_cast<TeamCancelFollowDelegate*>(home));
         }},
    };
    for (const DrawerCase& row : cases) {
        SCOPED_TRACE(row.factory);
        std::unique_ptr<UIViewController> made(row.make());
        auto* drawer = dynamic_cast<DrawerContainerViewController*>(made.get());
        ASSERT_TRUE(drawer);
        UIViewController* centre = drawer->centerViewController();
        UIViewController* menu = drawer->rightDrawerViewController();
        ASSERT_TRUE(centre);
        ASSERT_TRUE(menu);
        EXPECT_EQ(centre->parentViewController(), drawer);
        EXPECT_EQ(menu->parentViewController(), drawer);
        EXPECT_EQ(std::type_index(typeid(*centre)), row.centre);
        EXPECT_EQ(std::type_index(typeid(*menu)), row.menu);
        const auto centreChain = chainOf(centre);
        EXPECT_EQ(centreChain, row.centreChain) << namesOf(centreChain);
        const auto menuChain = chainOf(menu);
        EXPECT_EQ(menuChain, std::vector<std::type_index>{typeid(CommunityAndTeamMemberInfoCellHandler)}) << namesOf(menuChain);
        row.settings(centre, menu);
        // The post cards of both homes praise and comment through the home's own service.
        EXPECT_TRUE(screenAs<PostBaseViewController>(centre)->postService());
        EXPECT_TRUE(drawer->isClosed()) << "the menu starts hidden";
    }
}

// A container that counts the refreshes it is sent.
class CountingContainer : public LifeSquareContainerViewController {
public:
    void refreshView() override { ++refreshes; }
    int refreshes = 0;
};

// Only the container is refreshed; anything else, or nothing, is left alone. (What the
// container's own refresh fetches is checked against the backend with the square tab.)
TEST_F(SquareFactoriesTest, TheRefreshReachesTheContainerOnly)
{
    auto* container = ZqBaseViewController::create<CountingContainer>();
    std::unique_ptr<UIViewController> owned(container);
    std::unique_ptr<UIViewController> home(square.createLifeSquareViewController());
    std::unique_ptr<UIViewController> plain(new UIViewController);
    const std::vector<std::pair<UIViewController*, int>> cases{{container, 1}, {home.get(), 0}, {plain.get(), 0}, {nullptr, 0}};
    for (const auto& [argument, refreshes] : cases) {
        container->refreshes = 0;
        square.lifeSquareContainerViewControllerRefleshView(argument);
        EXPECT_EQ(container->refreshes, refreshes);
    }
}

} // namespace
