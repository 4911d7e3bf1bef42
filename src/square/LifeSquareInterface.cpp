#include "square/LifeSquareInterface.h"

#include "square/cache/SquareCacheManager.h"
#include "square/controller/LifeSquareContainerViewController.h"
#include "square/core/SquareNetRequest.h"
#include "square/db/SquareDao.h"
#include "square/service/ForumSDKWrapperService.h"

#include "shell/core/InterfaceFactory.h"

#include "platform/Log.h"

void LifeSquareInterface::registerInterface(InterfaceFactory& registry)
{
    registry.registerDefaultCreator(InterfaceFactory::kLifeSquareInterface, [] { return std::make_shared<LifeSquareInterface>(); });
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

UIViewController* LifeSquareInterface::notBuilt(const char* factory)
{
    LOG_INFO("square screen of %@ is not built yet", QString::fromLatin1(factory));
    return nullptr;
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
    return notBuilt("createLifeSquareViewController");
}

UIViewController* LifeSquareInterface::createLifeSquareSubscriptionController()
{
    return notBuilt("createLifeSquareSubscriptionController");
}

UIViewController* LifeSquareInterface::createPostDetailViewControllerWithPostInfo(
    const std::shared_ptr<PostInfo>& post, const QList<std::shared_ptr<CommentWithRecentReply>>& comments)
{
    return createPostDetailViewControllerWithPostInfo(post, comments, false);
}

UIViewController* LifeSquareInterface::createPostDetailViewControllerWithPostInfo(
    const std::shared_ptr<PostInfo>&, const QList<std::shared_ptr<CommentWithRecentReply>>&, bool)
{
    return notBuilt("createPostDetailViewControllerWithPostInfo");
}

UIViewController* LifeSquareInterface::createPostReplyViewController(const std::shared_ptr<PostInfo>&,
                                                                     const std::shared_ptr<CommentInfo>&,
                                                                     const QList<std::shared_ptr<ReplyInfo>>&, qint64)
{
    return notBuilt("createPostReplyViewController");
}

UIViewController* LifeSquareInterface::createPostPraiseViewController(quint64, const QList<std::shared_ptr<PraiseInfo>>&)
{
    return notBuilt("createPostPraiseViewController");
}

UIViewController* LifeSquareInterface::createPostEditorViewController(quint64, bool)
{
    return notBuilt("createPostEditorViewController");
}

UIViewController* LifeSquareInterface::createMyMessageBoxViewControllerWithMessageBoxService(
    const std::shared_ptr<MessageBoxService>&)
{
    return notBuilt("createMyMessageBoxViewControllerWithMessageBoxService");
}

UIViewController* LifeSquareInterface::createMyTeamAndCommunityViewController()
{
    return notBuilt("createMyTeamAndCommunityViewController");
}

UIViewController* LifeSquareInterface::createHotPostViewController()
{
    return notBuilt("createHotPostViewController");
}

UIViewController* LifeSquareInterface::createHotTeamViewController()
{
    return notBuilt("createHotTeamViewController");
}

UIViewController* LifeSquareInterface::createHotCommunityViewController()
{
    return notBuilt("createHotCommunityViewController");
}

UIViewController* LifeSquareInterface::CreateJumpToCommunityHomeViewControllerWithCommunityID(quint64, const QString&)
{
    return notBuilt("CreateJumpToCommunityHomeViewControllerWithCommunityID");
}

UIViewController* LifeSquareInterface::CreateCommunityHomeViewControllerWithCommunityID(quint64, const QString&, bool)
{
    return notBuilt("CreateCommunityHomeViewControllerWithCommunityID");
}

UIViewController* LifeSquareInterface::createSideViewControllerWithCommunityID(quint64, const QString&)
{
    return notBuilt("createSideViewControllerWithCommunityID");
}

UIViewController* LifeSquareInterface::setCreateCommunityViewController()
{
    return notBuilt("setCreateCommunityViewController");
}

UIViewController* LifeSquareInterface::setCreateTeamViewController()
{
    return notBuilt("setCreateTeamViewController");
}

UIViewController* LifeSquareInterface::CreateTeamSideMenuViewControllerTeamID(quint64, const QString&)
{
    return notBuilt("CreateTeamSideMenuViewControllerTeamID");
}

UIViewController* LifeSquareInterface::CreateApplyToJionCommunityViewControllerWithCommunityInfo(
    const std::shared_ptr<CommunityInfo>&, bool)
{
    return notBuilt("CreateApplyToJionCommunityViewControllerWithCommunityInfo");
}

UIViewController* LifeSquareInterface::CreateCommunityDetailInfoViewControllerWithCommunityDetailInfo(
    const std::shared_ptr<CommunityDetailInfo>&, quint64)
{
    return notBuilt("CreateCommunityDetailInfoViewControllerWithCommunityDetailInfo");
}

UIViewController* LifeSquareInterface::CreateTeamDetailInfoViewControllerWithTeamDetailInfo(
    const std::shared_ptr<TeamDetailInfo>&, quint64)
{
    return notBuilt("CreateTeamDetailInfoViewControllerWithTeamDetailInfo");
}

UIViewController* LifeSquareInterface::CreateCommunityHomeMoreContentListViewControllerWithCommunityDetailInfo(
    const std::shared_ptr<CommunityDetailInfo>&)
{
    return notBuilt("CreateCommunityHomeMoreContentListViewControllerWithCommunityDetailInfo");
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
