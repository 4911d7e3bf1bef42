#pragma once

#include "platform/NotificationCenter.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class UIViewController;
class MessageBoxService;
struct PostInfo;
struct CommentInfo;
struct CommentWithRecentReply;
struct ReplyInfo;
struct PraiseInfo;
struct CommunityInfo;
struct CommunityDetailInfo;
struct TeamDetailInfo;

// Screens the square hands out. Each operation returns a new screen, fully wired and not yet
// shown (the caller pushes or presents it and owns it), or none while that screen is not built;
// a caller does nothing on none. Main thread.
class LifeSquareVCGenerator {
public:
    virtual ~LifeSquareVCGenerator() = default;

    virtual UIViewController* createLifeSquareContainerViewController() = 0;
    // Refreshes the page on screen when `controller` is the square container; nothing otherwise.
    virtual void lifeSquareContainerViewControllerRefleshView(UIViewController* controller) = 0;
    virtual UIViewController* createLifeSquareViewController() = 0;
    virtual UIViewController* createLifeSquareSubscriptionController() = 0;
    // Not scrolled to the comments.
    virtual UIViewController* createPostDetailViewControllerWithPostInfo(
        const std::shared_ptr<PostInfo>& post, const QList<std::shared_ptr<CommentWithRecentReply>>& comments) = 0;
    virtual UIViewController* createPostDetailViewControllerWithPostInfo(
        const std::shared_ptr<PostInfo>& post, const QList<std::shared_ptr<CommentWithRecentReply>>& comments,
        bool isScrollToComment) = 0;
    virtual UIViewController* createPostReplyViewController(const std::shared_ptr<PostInfo>& post,
                                                            const std::shared_ptr<CommentInfo>& commentInfo,
                                                            const QList<std::shared_ptr<ReplyInfo>>& replyArray,
                                                            qint64 floorNumber) = 0;
    virtual UIViewController* createPostPraiseViewController(quint64 postId,
                                                             const QList<std::shared_ptr<PraiseInfo>>& praiseArray) = 0;
    virtual UIViewController* createPostEditorViewController(quint64 scopeId, bool isTeamOrCommunity) = 0;
    virtual UIViewController* createMyMessageBoxViewControllerWithMessageBoxService(
        const std::shared_ptr<MessageBoxService>& service) = 0;
    virtual UIViewController* createMyTeamAndCommunityViewController() = 0;
    virtual UIViewController* createHotPostViewController() = 0;
    virtual UIViewController* createHotTeamViewController() = 0;
    virtual UIViewController* createHotCommunityViewController() = 0;
    virtual UIViewController* CreateJumpToCommunityHomeViewControllerWithCommunityID(quint64 communityId,
                                                                                     const QString& communityName) = 0;
    virtual UIViewController* CreateCommunityHomeViewControllerWithCommunityID(quint64 communityId,
                                                                               const QString& communityName,
                                                                               bool isInVited) = 0;
    virtual UIViewController* createSideViewControllerWithCommunityID(quint64 communityId, const QString& communityName) = 0;
    virtual UIViewController* setCreateCommunityViewController() = 0;
    virtual UIViewController* setCreateTeamViewController() = 0;
    virtual UIViewController* CreateTeamSideMenuViewControllerTeamID(quint64 teamId, const QString& teamName) = 0;
    virtual UIViewController* CreateApplyToJionCommunityViewControllerWithCommunityInfo(
        const std::shared_ptr<CommunityInfo>& communityInfo, bool isApplyToJion) = 0;
    virtual UIViewController* CreateCommunityDetailInfoViewControllerWithCommunityDetailInfo(
        const std::shared_ptr<CommunityDetailInfo>& detail, quint64 communityId) = 0;
    virtual UIViewController* CreateTeamDetailInfoViewControllerWithTeamDetailInfo(
        const std::shared_ptr<TeamDetailInfo>& detail, quint64 teamId) = 0;
    virtual UIViewController* CreateCommunityHomeMoreContentListViewControllerWithCommunityDetailInfo(
        const std::shared_ptr<CommunityDetailInfo>& detail) = 0;
};

// The schema upgrade of the square's tables.
class LifeSquareFunctionInteface {
public:
    virtual ~LifeSquareFunctionInteface() = default;
    // True when the square's tables were brought to the running schema from `oldVersion`.
    virtual bool databaseUpdate(std::int64_t oldVersion) = 0;
};

// Registration for community and team changes. Each add observes one notification name on the
// default centre, with no sender filter, for `observer` (an identity only: it must remove itself
// before it goes); the notification, object included, is passed to `selector` as posted. Each
// remove drops that observer for that name only. Main thread.
class LifeSquareObserverInterface {
public:
    using Selector = platform::NotificationCenter::Handler;

    static inline const QString kCommunityTagsChange = QStringLiteral("CommunityTagsChange");
    static inline const QString kCommunityIntroChange = QStringLiteral("CommunityIntroChange");
    static inline const QString kCommunityAvatarChange = QStringLiteral("CommunityAvatarChange");
    static inline const QString kTeamIntroChange = QStringLiteral("TeamIntroChange");
    static inline const QString kTeamAvatarChange = QStringLiteral("TeamAvatarChange");
    // After leaving a community or unfollowing a team; the object is its id (quint64).
    static inline const QString kQuitCommunity = QStringLiteral("QuitCommunity");
    static inline const QString kQuitTeam = QStringLiteral("QuitTeam");

    virtual ~LifeSquareObserverInterface() = default;
    virtual void communityTagsChangesAddObserver(const void* observer, Selector selector) = 0;
    virtual void communityTagsChangesRemoveObserver(const void* observer) = 0;
    virtual void communityIntroChangesAddObserver(const void* observer, Selector selector) = 0;
    virtual void communityIntroChangesRemoveObserver(const void* observer) = 0;
    virtual void communityAvatarChangesAddObserver(const void* observer, Selector selector) = 0;
    virtual void communityAvatarChangesRemoveObserver(const void* observer) = 0;
    virtual void teamIntroChangesAddObserver(const void* observer, Selector selector) = 0;
    virtual void teamIntroChangesRemoveObserver(const void* observer) = 0;
    virtual void teamAvatarChangesAddObserver(const void* observer, Selector selector) = 0;
    virtual void teamAvatarChangesRemoveObserver(const void* observer) = 0;
};

// The square's module contract: what other modules and the square's own screens reach the square
// through. The square's interface object (LifeSquareInterface, the registry's
// "lifeSquareInterface") is its one implementation.
class LifeSquareContract : public LifeSquareVCGenerator,
                           public LifeSquareFunctionInteface,
                           public LifeSquareObserverInterface {
public:
    // The registry's square interface as the contract; null when none is registered.
    static std::shared_ptr<LifeSquareContract> lifeSquareInterface();
};
