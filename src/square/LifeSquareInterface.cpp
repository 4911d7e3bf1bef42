#include "square/LifeSquareInterface.h"

#include "square/cache/SquareCacheManager.h"
#include "square/controller/CreateCommunityViewController.h"
#include "square/controller/TeamCreateViewController.h"
#include "square/controller/CommunityHomeMoreContentListViewController.h"
#include "square/controller/CommunityHomeViewController.h"
#include "square/controller/CommunityInfoAfterJionViewController.h"
#include "square/controller/CommunityInfoViewController.h"
#include "square/controller/CommunityJionApplicationViewController.h"
#include "square/controller/CommunityRightSideViewController.h"
#include "square/controller/DrawerContainerViewController.h"
#include "square/controller/HotAndRecommentCommunityViewController.h"
#include "square/controller/HotPostAndTeamViewController.h"
#include "square/controller/JumpToCommunityHomeViewController.h"
#include "square/controller/LifeSquareContainerViewController.h"
#include "square/controller/LifeSquareSubscriptionViewController.h"
#include "square/controller/LifeSquareViewController.h"
#include "square/controller/MyGroupViewController.h"
#include "square/controller/MyMessageBoxViewController.h"
#include "square/controller/TeamHomeWithAttentionViewController.h"
#include "square/controller/TeamInfoViewController.h"
#include "square/controller/TeamRightSideViewController.h"
#include "square/controller/handler/CommunityAndTeamMemberInfoCellHandler.h"
#include "square/controller/handler/CommunityChatGotoCellHandler.h"
#include "square/controller/handler/CommunityContentCellHandler.h"
#include "square/controller/handler/CommunityHomeCellHandler.h"
#include "square/controller/handler/CommunityInfoCellHandler.h"
#include "square/controller/handler/CommunityPostCellHandler.h"
#include "square/controller/handler/LifeSquareBannerCellHandler.h"
#include "square/controller/handler/LifeSquareHotCommunityCellHandler.h"
#include "square/controller/handler/LifeSquareHotPostCellHandler.h"
#include "square/controller/handler/LifeSquareHotTeamCellHandler.h"
#include "square/controller/PostReplyViewController.h"
#include "square/controller/PostPraiseListViewController.h"
#include "square/controller/handler/PostPraiseListCellHandler.h"
#include "square/controller/post_detail/PostDetailChain.h"
#include "square/controller/post_detail/PostDetailViewController.h"
#include "square/controller/post_editor/PostEditorViewController.h"
#include "square/core/SquareNetRequest.h"
#include "square/db/SquareDao.h"
#include "square/service/ForumSDKWrapperService.h"
#include "square/controller/appmsg/SquareAppMsgChains.h"

#include "shell/core/InterfaceFactory.h"


void LifeSquareInterface::registerInterface(InterfaceFactory& registry)
{
    registry.registerDefaultCreator(InterfaceFactory::kLifeSquareInterface, [] { return std::make_shared<LifeSquareInterface>(); });
    // The application centre's message screens draw the square's notices through these chains.
    square_app_msg::installSquareAppMsgChains();
}

LifeSquareInterface::LifeSquareInterface() = default;
LifeSquareInterface::~LifeSquareInterface() = default;

void LifeSquareInterface::handleNotifyDidLogin()
{
    SquareCacheManager::instance().initAllObjects();
    m_forumSdkWrapperService = std::make_shared<ForumSDKWrapperService>();
    m_forumSdkWrapperService->startForumSDKService();
}

void LifeSquareInterface::handleNotifyDidLogout()
{
    SquareCacheManager::instance().clearAllObjects();
    SquareNetRequest::instance()->destoryNetManager();
    if (m_forumSdkWrapperService)
        m_forumSdkWrapperService->stopForumSDK();
}

bool LifeSquareInterface::databaseUpdate(std::int64_t oldVersion)
{
    return SquareDao::databaseUpdateDao(oldVersion);
}

UIViewController* LifeSquareInterface::createLifeSquareContainerViewController()
{
    return ZqBaseViewController::create<LifeSquareContainerViewController>();
}

void LifeSquareInterface::lifeSquareContainerViewControllerRefleshView(UIViewController* controller)
{
    if (auto* container = dynamic_cast<LifeSquareContainerViewController*>(controller))
        container->refreshView();
}

UIViewController* LifeSquareInterface::createLifeSquareViewController()
{
    auto* home = ZqBaseViewController::create<LifeSquareViewController>();
    auto teams = std::make_unique<LifeSquareHotTeamCellHandler>(home, nullptr);
    auto communities = std::make_unique<LifeSquareHotCommunityCellHandler>(home, std::move(teams));
    auto posts = std::make_unique<LifeSquareHotPostCellHandler>(home, std::move(communities));
    home->setCellHandler(std::make_unique<LifeSquareBannerCellHandler>(home, std::move(posts)));
    return home;
}

UIViewController* LifeSquareInterface::createLifeSquareSubscriptionController()
{
    auto* page = ZqBaseViewController::create<LifeSquareSubscriptionViewController>();
    auto handler = std::make_unique<LifeSquareSubscribeCellHandler>(page, nullptr);
    handler->setPostService(page->postService());
    page->setCellHandler(std::move(handler));
    return page;
}

UIViewController* LifeSquareInterface::createPostDetailViewControllerWithPostInfo(
    const std::shared_ptr<PostInfo>& post, const QList<std::shared_ptr<CommentWithRecentReply>>& comments)
{
    return createPostDetailViewControllerWithPostInfo(post, comments, false);
}

UIViewController* LifeSquareInterface::createPostDetailViewControllerWithPostInfo(
    const std::shared_ptr<PostInfo>& post, const QList<std::shared_ptr<CommentWithRecentReply>>&, bool isScrollToComment)
{
    // The comments are not passed on: the screen loads its own first page. No post, no screen.
    if (!post)
        return nullptr;
    return post_detail_chain::createPostDetailViewController(post->postId, isScrollToComment);
}

UIViewController* LifeSquareInterface::createPostReplyViewController(const std::shared_ptr<PostInfo>& post,
                                                                     const std::shared_ptr<CommentInfo>& commentInfo,
                                                                     const QList<std::shared_ptr<ReplyInfo>>& replyArray,
                                                                     qint64 floorNumber)
{
    return post_detail_chain::createPostReplyViewController(post, commentInfo, replyArray, floorNumber);
}

UIViewController* LifeSquareInterface::createPostPraiseViewController(quint64 postId,
                                                                     const QList<std::shared_ptr<PraiseInfo>>& praiseArray)
{
    auto* screen = ZqBaseViewController::create<PostPraiseListViewController>();
    screen->setPostID(postId);
    screen->setPraiseArray(praiseArray);
    screen->setCellHandler(std::make_unique<PostPraiseListCellHandler>(screen, nullptr));
    return screen;
}

UIViewController* LifeSquareInterface::createPostEditorViewController(quint64 scopeId, bool isTeamOrCommunity)
{
    auto* screen = ZqBaseViewController::create<PostEditorViewController>();
    screen->setScopeID(scopeId);
    screen->setIsTeamOrCommunity(isTeamOrCommunity);
    screen->setHidesBottomBarWhenPushed(true);
    return screen;
}

UIViewController* LifeSquareInterface::createMyMessageBoxViewControllerWithMessageBoxService(
    const std::shared_ptr<MessageBoxService>& service)
{
    if (!service)
        return nullptr;
    auto* screen = ZqBaseViewController::create<MyMessageBoxViewController>(service);
    screen->setHidesBottomBarWhenPushed(true);
    return screen;
}

UIViewController* LifeSquareInterface::createMyTeamAndCommunityViewController()
{
    auto* screen = ZqBaseViewController::create<MyGroupViewController>();
    screen->setHidesBottomBarWhenPushed(true);
    return screen;
}

UIViewController* LifeSquareInterface::createHotPostViewController()
{
    auto* screen = HotPostAndTeamViewController::initWithShowIndex(HotPostAndTeamPages::kHotPostsPage);
    screen->setHidesBottomBarWhenPushed(true);
    return screen;
}

UIViewController* LifeSquareInterface::createHotTeamViewController()
{
    auto* screen = HotPostAndTeamViewController::initWithShowIndex(HotPostAndTeamPages::kHotTeamsPage);
    screen->setHidesBottomBarWhenPushed(true);
    return screen;
}

UIViewController* LifeSquareInterface::createHotCommunityViewController()
{
    auto* screen = ZqBaseViewController::create<HotAndRecommentCommunityViewController>();
    screen->setHidesBottomBarWhenPushed(true);
    return screen;
}

UIViewController* LifeSquareInterface::CreateJumpToCommunityHomeViewControllerWithCommunityID(quint64 communityId,
                                                                                            const QString& communityName)
{
    return ZqBaseViewController::create<JumpToCommunityHomeViewController>(communityId, communityName);
}

UIViewController* LifeSquareInterface::CreateCommunityHomeViewControllerWithCommunityID(quint64 communityId,
                                                                                       const QString& communityName,
                                                                                       bool isInVited)
{
    auto* home = CommunityHomeViewController::initWithCommunityID(communityId, communityName);
    home->setIsInvited(isInVited);
    auto content = std::make_unique<CommunityContentCellHandler>(home, nullptr);
    home->setCellHandler(std::make_unique<CommunityHomeCellHandler>(home, std::move(content)));
    return home;
}

UIViewController* LifeSquareInterface::createSideViewControllerWithCommunityID(quint64 communityId,
                                                                              const QString& communityName)
{
    auto* home = CommunityInfoAfterJionViewController::initWithCommunityID(communityId, communityName);
    auto posts = std::make_unique<CommunityPostCellHandler>(home, nullptr);
    auto chat = std::make_unique<CommunityChatGotoCellHandler>(home, std::move(posts));
    home->setCellHandler(std::make_unique<CommunityInfoCellHandler>(home, std::move(chat)));
    auto* side = ZqBaseViewController::create<CommunityRightSideViewController>();
    side->setCommunityID(communityId);
    side->setCellHandler(std::make_unique<CommunityAndTeamMemberInfoCellHandler>(side, nullptr));
    side->setQuitDelegate(home);
    side->setCommunityName(communityName);
    return new DrawerContainerViewController(home, side);
}

UIViewController* LifeSquareInterface::setCreateCommunityViewController()
{
    return ZqBaseViewController::create<CreateCommunityViewController>();
}

UIViewController* LifeSquareInterface::setCreateTeamViewController()
{
    return ZqBaseViewController::create<TeamCreateViewController>();
}

UIViewController* LifeSquareInterface::CreateTeamSideMenuViewControllerTeamID(quint64 teamId, const QString& teamName)
{
    auto* home = TeamHomeWithAttentionViewController::initWithTeamID(teamId, teamName);
    auto posts = std::make_unique<CommunityPostCellHandler>(home, nullptr);
    home->setCellHandler(std::make_unique<CommunityInfoCellHandler>(home, std::move(posts)));
    auto* side = ZqBaseViewController::create<TeamRightSideViewController>();
    side->setTeamID(teamId);
    side->setCellHandler(std::make_unique<CommunityAndTeamMemberInfoCellHandler>(side, nullptr));
    side->setTeamName(teamName);
    side->setCancelDelegate(home);
    return new DrawerContainerViewController(home, side);
}

UIViewController* LifeSquareInterface::CreateApplyToJionCommunityViewControllerWithCommunityInfo(
    const std::shared_ptr<CommunityInfo>& communityInfo, bool isApplyToJion)
{
    auto* form = ZqBaseViewController::create<CommunityJionApplicationViewController>();
    form->setCommunityInfo(communityInfo);
    form->setIsApplyToJion(isApplyToJion);
    return form;
}

UIViewController* LifeSquareInterface::CreateCommunityDetailInfoViewControllerWithCommunityDetailInfo(
    const std::shared_ptr<CommunityDetailInfo>& detail, quint64 communityId)
{
    return CommunityInfoViewController::createWithCommunityDetailInfo(detail, communityId);
}

UIViewController* LifeSquareInterface::CreateTeamDetailInfoViewControllerWithTeamDetailInfo(
    const std::shared_ptr<TeamDetailInfo>& detail, quint64 teamId)
{
    return TeamInfoViewController::createWithTeamDetailInfo(detail, teamId);
}

UIViewController* LifeSquareInterface::CreateCommunityHomeMoreContentListViewControllerWithCommunityDetailInfo(
    const std::shared_ptr<CommunityDetailInfo>& detail)
{
    return CommunityHomeMoreContentListViewController::create(detail);
}

void LifeSquareInterface::addObserver(const QString& name, const void* observer, Selector selector)
{
    m_observers[{name, observer}] = platform::NotificationCenter::defaultCenter().addObserver(name, std::move(selector));
}

void LifeSquareInterface::removeObserver(const QString& name, const void* observer)
{
    m_observers.erase({name, observer});
}

void LifeSquareInterface::communityTagsChangesAddObserver(const void* observer, Selector selector)
{
    addObserver(kCommunityTagsChange, observer, std::move(selector));
}

void LifeSquareInterface::communityTagsChangesRemoveObserver(const void* observer)
{
    removeObserver(kCommunityTagsChange, observer);
}

void LifeSquareInterface::communityIntroChangesAddObserver(const void* observer, Selector selector)
{
    addObserver(kCommunityIntroChange, observer, std::move(selector));
}

void LifeSquareInterface::communityIntroChangesRemoveObserver(const void* observer)
{
    removeObserver(kCommunityIntroChange, observer);
}

void LifeSquareInterface::communityAvatarChangesAddObserver(const void* observer, Selector selector)
{
    addObserver(kCommunityAvatarChange, observer, std::move(selector));
}

void LifeSquareInterface::communityAvatarChangesRemoveObserver(const void* observer)
{
    removeObserver(kCommunityAvatarChange, observer);
}

void LifeSquareInterface::teamIntroChangesAddObserver(const void* observer, Selector selector)
{
    addObserver(kTeamIntroChange, observer, std::move(selector));
}

void LifeSquareInterface::teamIntroChangesRemoveObserver(const void* observer)
{
    removeObserver(kTeamIntroChange, observer);
}

void LifeSquareInterface::teamAvatarChangesAddObserver(const void* observer, Selector selector)
{
    addObserver(kTeamAvatarChange, observer, std::move(selector));
}

void LifeSquareInterface::teamAvatarChangesRemoveObserver(const void* observer)
{
    removeObserver(kTeamAvatarChange, observer);
}
