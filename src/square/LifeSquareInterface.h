#pragma once

#include "square/core/LifeSquareContract.h"

#include "shell/core/BaseInterface.h"

#include "platform/NotificationCenter.h"

#include <map>
#include <memory>
#include <utility>

class InterfaceFactory;
class ForumSDKWrapperService;

// The life square's module interface object, the one implementation of its contract
// (LifeSquareContract). At login it starts the forum SDK for the user; at logout it clears the
// square's caches, drops its request manager and stops the forum SDK. It forwards the schema
// upgrade of the square's tables and registers observers of community and team changes. Its
// factories build a new screen of the square at each call, with its settings and its cell-handler
// chain; they answer none only without the record or service the screen needs (no post, no
// comment, no message-box service). Main thread, but databaseUpdate (the databases' set-up
// thread).
class LifeSquareInterface : public BaseInterface, public LifeSquareContract {
public:
    // Registers the creator of this interface, unless one is registered already.
    static void registerInterface(InterfaceFactory& registry);

    LifeSquareInterface();
    ~LifeSquareInterface() override;

    void handleNotifyDidLogin() override;
    void handleNotifyDidLogout() override;
    bool databaseUpdate(std::int64_t oldVersion) override;

    // The wrapper of the last login: null before the first, stopped (and kept) after a logout.
    std::shared_ptr<ForumSDKWrapperService> forumSdkWrapperService() const { return m_forumSdkWrapperService; }

    UIViewController* createLifeSquareContainerViewController() override;
    void lifeSquareContainerViewControllerRefleshView(UIViewController* controller) override;
    UIViewController* createLifeSquareViewController() override;
    UIViewController* createLifeSquareSubscriptionController() override;
    UIViewController* createPostDetailViewControllerWithPostInfo(
        const std::shared_ptr<PostInfo>& post, const QList<std::shared_ptr<CommentWithRecentReply>>& comments) override;
    UIViewController* createPostDetailViewControllerWithPostInfo(
        const std::shared_ptr<PostInfo>& post, const QList<std::shared_ptr<CommentWithRecentReply>>& comments,
        bool isScrollToComment) override;
    UIViewController* createPostReplyViewController(const std::shared_ptr<PostInfo>& post,
                                                    const std::shared_ptr<CommentInfo>& commentInfo,
                                                    const QList<std::shared_ptr<ReplyInfo>>& replyArray,
                                                    qint64 floorNumber) override;
    UIViewController* createPostPraiseViewController(quint64 postId,
                                                     const QList<std::shared_ptr<PraiseInfo>>& praiseArray) override;
    UIViewController* createPostEditorViewController(quint64 scopeId, bool isTeamOrCommunity) override;
    UIViewController* createMyMessageBoxViewControllerWithMessageBoxService(
        const std::shared_ptr<MessageBoxService>& service) override;
    UIViewController* createMyTeamAndCommunityViewController() override;
    UIViewController* createHotPostViewController() override;
    UIViewController* createHotTeamViewController() override;
    UIViewController* createHotCommunityViewController() override;
    UIViewController* CreateJumpToCommunityHomeViewControllerWithCommunityID(quint64 communityId,
                                                                             const QString& communityName) override;
    UIViewController* CreateCommunityHomeViewControllerWithCommunityID(quint64 communityId, const QString& communityName,
                                                                       bool isInVited) override;
    UIViewController* createSideViewControllerWithCommunityID(quint64 communityId, const QString& communityName) override;
    UIViewController* setCreateCommunityViewController() override;
    UIViewController* setCreateTeamViewController() override;
    UIViewController* CreateTeamSideMenuViewControllerTeamID(quint64 teamId, const QString& teamName) override;
    UIViewController* CreateApplyToJionCommunityViewControllerWithCommunityInfo(
        const std::shared_ptr<CommunityInfo>& communityInfo, bool isApplyToJion) override;
    UIViewController* CreateCommunityDetailInfoViewControllerWithCommunityDetailInfo(
        const std::shared_ptr<CommunityDetailInfo>& detail, quint64 communityId) override;
    UIViewController* CreateTeamDetailInfoViewControllerWithTeamDetailInfo(const std::shared_ptr<TeamDetailInfo>& detail,
                                                                           quint64 teamId) override;
    UIViewController* CreateCommunityHomeMoreContentListViewControllerWithCommunityDetailInfo(
        const std::shared_ptr<CommunityDetailInfo>& detail) override;

    void communityTagsChangesAddObserver(const void* observer, Selector selector) override;
    void communityTagsChangesRemoveObserver(const void* observer) override;
    void communityIntroChangesAddObserver(const void* observer, Selector selector) override;
    void communityIntroChangesRemoveObserver(const void* observer) override;
    void communityAvatarChangesAddObserver(const void* observer, Selector selector) override;
    void communityAvatarChangesRemoveObserver(const void* observer) override;
    void teamIntroChangesAddObserver(const void* observer, Selector selector) override;
    void teamIntroChangesRemoveObserver(const void* observer) override;
    void teamAvatarChangesAddObserver(const void* observer, Selector selector) override;
    void teamAvatarChangesRemoveObserver(const void* observer) override;

private:
    void addObserver(const QString& name, const void* observer, Selector selector);
    void removeObserver(const QString& name, const void* observer);

    std::shared_ptr<ForumSDKWrapperService> m_forumSdkWrapperService; // owned
    // One observation per name and observer; declared last so it goes first.
    std::map<std::pair<QString, const void*>, platform::ObserverToken> m_observers;
};
