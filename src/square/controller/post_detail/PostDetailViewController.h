#pragma once

#include "square/cache/SquareCacheManager.h"
#include "square/controller/decorator/LifeSquareCommentInputComponent.h"
#include "square/core/PraiseInfo.h"
#include "square/model/PostInfo.h"

#include "ui_framework/controller/ZqBasePullRefreshTableViewController.h"
#include "ui_framework/hud/HUDPanelView.h"

#include "platform/NotificationCenter.h"

#include "uikit/UIActionSheet.h"
#include "uikit/UIAlertView.h"

#include <QPointer>

#include <memory>

class PostService;

// One square post in full: its community or team (section 0), the post (1), the praise row (2)
// and its comments with their newest replies, ten at a time (3); each section is served by one
// link of the cell-handler chain, asked with that section's data. The first load chains the
// detail, the praises and the first comment page and stops at the first failure for the
// screen's life. The more button praises, or deletes for the author and the scope's creator or
// manager; two inputs comment on the post or reply to a comment. The lists shown are the
// cache's entries of this post, so whatever the service adds shows at the next reload.
// Main thread.
class PostDetailViewController : public ZqBasePullRefreshTableViewController,
                                 public LifeSquareCommentInputDelegate,
                                 public UIActionSheetDelegate,
                                 public UIAlertViewDelegate {
public:
    static constexpr int kDeleteAlertTag = 204;
    static constexpr int kSectionCount = 4;
    static constexpr int kPraiseSection = 2;
    static constexpr int kCommentSection = 3;

    PostDetailViewController();
    ~PostDetailViewController() override;

    quint64 postID() const { return m_postID; }
    void setPostID(quint64 postId) { m_postID = postId; }
    bool isScrollToComment() const { return m_isScrollToComment; }
    void setIsScrollToComment(bool scroll) { m_isScrollToComment = scroll; }
    const std::shared_ptr<PostService>& postService() const { return m_postService; }
    const std::shared_ptr<PostInfo>& postInfo() const { return m_postInfo; }
    const SquareCacheListPtr<PraiseInfo>& postPraiseArray() const { return m_postPraiseArray; }
    const SquareCacheListPtr<CommentWithRecentReply>& postCommentWithReplayArray() const
    {
        return m_postCommentWithReplayArray;
    }
    LifeSquareCommentInputComponent* firstInputComponet() const { return m_firstInputComponet.get(); }
    LifeSquareCommentInputComponent* inputComponent() const { return m_inputComponent.get(); }
    bool isFirstComment() const { return m_isFirstComment; }
    quint64 currentPostId() const { return m_currentPostId; }
    quint64 commentID() const { return m_commentID; }
    void setCommentID(quint64 commentId) { m_commentID = commentId; }
    HUDPanelView* hub() const { return m_hub; }

    void initData() override;
    void initContentView() override;
    void initNavigationHeader() override;
    void initServiceData() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void loadMoreData() override;
    void rightHeaderButtonClick(UIButton* button) override;
    void scrollViewWillBeginDragging(UIScrollView* scrollView) override;

    int numberOfSectionsInTableView(UITableView* tableView) override;
    int numberOfRowsInSection(UITableView* tableView, int section) override;
    qreal heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;

    // The data the chain is asked with for the section: the post, the praises or the comments.
    QVariant dataForSection(int section) const;

    void showFirstInputComponetWith(quint64 postId);
    void showSecondInputComponetWith(quint64 commentId);

    void sendComment(const QString& text, const QList<UIImage>& imageArray, const QStringList& atUids) override;
    void changeViewWithOffset(double) override {}

    // "ReloadPost": reloads when the id is this post's or a shown comment's.
    void handleDataChange(const platform::Notification& note);

    void getPraiseList();
    void getCommentList();
    void actionSheetPraise();
    void actionSheetPraiseAndDelete();
    void onActionSheetPraise();

    void clickedButtonAtIndex(UIActionSheet* sheet, int buttonIndex) override;
    void clickedButtonAtIndex(UIAlertView* alert, int buttonIndex) override;

    // The sheet or alert last opened by the more button while it is shown.
    UIActionSheet* moreSheet() const { return m_moreSheet; }

private:
    void showToast(const QString& text) const;
    // Hides and lets go of the first load's overlay.
    void hideHub();
    // A first-load step failed: the chain stops here.
    void firstLoadFailed(const QString& text);
    // Goes back after the delay (the screen's own back step); nothing once the screen is gone.
    void leaveAfter(std::chrono::milliseconds delay);
    // Takes the post out of the cached lists and tells every list it is gone.
    void dropDeletedPost();
    void setNoMore(bool hasMore);
    void scrollToCommentsOnce();
    void sendFailed(LifeSquareCommentInputComponent* input, const QString& text) const;

    quint64 m_postID = 0;
    bool m_isScrollToComment = false;
    bool m_scrolledToComments = false;
    std::shared_ptr<PostService> m_postService;
    std::shared_ptr<PostInfo> m_postInfo;
    SquareCacheListPtr<PraiseInfo> m_postPraiseArray;
    SquareCacheListPtr<CommentWithRecentReply> m_postCommentWithReplayArray;
    std::unique_ptr<LifeSquareCommentInputComponent> m_firstInputComponet;
    std::unique_ptr<LifeSquareCommentInputComponent> m_inputComponent;
    bool m_isFirstComment = false;
    quint64 m_currentPostId = 0;
    quint64 m_commentID = 0;
    // One comment page request at a time: a send's reload and the footer would both append.
    bool m_commentPageLoading = false;
    QPointer<HUDPanelView> m_hub;       // owned by the view
    QPointer<UIActionSheet> m_moreSheet; // owned by the alert window while shown
    bool m_moreSheetDeletes = false;
    QList<QPointer<UIAlertView>> m_openAlerts; // owned by the alert window while shown
    platform::ObserverToken m_reloadPostObserver;
};
