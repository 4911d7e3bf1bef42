#pragma once

#include "square/cache/SquareCacheManager.h"
#include "square/controller/decorator/LifeSquareCommentInputComponent.h"
#include "square/model/PostInfo.h"
#include "square/model/ReplyInfo.h"

#include "ui_framework/controller/ZqBasePullRefreshTableViewController.h"

#include <memory>

class PostService;

// One comment of a post (section 0) with all its replies (section 1), twenty at a time, and an
// input that replies to the comment. Opened from a comment row of the post detail, or from a
// message box without the post. The replies are the cache's entry of this comment, so a screen
// pushed over another never changes the rows underneath. Main thread.
class PostReplyViewController : public ZqBasePullRefreshTableViewController, public LifeSquareCommentInputDelegate {
public:
    static constexpr int kCommentSection = 0;
    static constexpr int kReplySection = 1;

    PostReplyViewController();
    ~PostReplyViewController() override;

    const std::shared_ptr<PostInfo>& postInfo() const { return m_postInfo; }
    void setPostInfo(std::shared_ptr<PostInfo> post) { m_postInfo = std::move(post); }
    const std::shared_ptr<CommentInfo>& commentInfo() const { return m_commentInfo; }
    void setCommentInfo(std::shared_ptr<CommentInfo> comment) { m_commentInfo = std::move(comment); }
    const QList<std::shared_ptr<ReplyInfo>>& replyInfoArray() const { return m_replyInfoArray; }
    void setReplyInfoArray(QList<std::shared_ptr<ReplyInfo>> replies) { m_replyInfoArray = std::move(replies); }
    qint64 floorNumber() const { return m_floorNumber; }
    void setFloorNumber(qint64 floor) { m_floorNumber = floor; }
    const std::shared_ptr<CommentWithRecentReply>& commentWithRecntReply() const { return m_commentWithRecntReply; }
    const SquareCacheListPtr<Reply>& postReplyArray() const { return m_postReplyArray; }
    const std::shared_ptr<PostService>& postService() const { return m_postService; }
    LifeSquareCommentInputComponent* inputComponent() const { return m_inputComponent.get(); }
    // The id of the comment shown.
    quint64 commentId() const { return m_commentInfo ? m_commentInfo->commentId : 0; }

    void initData() override;
    void initContentView() override;
    void initNavigationHeader() override;
    void initServiceData() override;
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void loadMoreData() override;
    void scrollViewWillBeginDragging(UIScrollView* scrollView) override;

    void sendComment(const QString& text, const QList<UIImage>& imageArray, const QStringList& atUids) override;

    int numberOfSectionsInTableView(UITableView* tableView) override;
    int numberOfRowsInSection(UITableView* tableView, int section) override;
    qreal heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    qreal heightForHeaderInSection(UITableView* tableView, int section) override;
    UIView* viewForHeaderInSection(UITableView* tableView, int section) override;

    QVariant dataForSection(int section) const;

private:
    void setTitleWithFloor();
    void setNoMore(bool hasMore);

    std::shared_ptr<PostInfo> m_postInfo;
    std::shared_ptr<CommentInfo> m_commentInfo;
    QList<std::shared_ptr<ReplyInfo>> m_replyInfoArray;
    qint64 m_floorNumber = 0;
    std::shared_ptr<CommentWithRecentReply> m_commentWithRecntReply;
    SquareCacheListPtr<Reply> m_postReplyArray;
    std::shared_ptr<PostService> m_postService;
    std::unique_ptr<LifeSquareCommentInputComponent> m_inputComponent;
    // One reply page request at a time.
    bool m_pageLoading = false;
};
