#pragma once

#include "square/view/PostBaseCell.h"

#include "ui_framework/view/MultiPicView.h"

#include "richtext/STDocumentView.h"

#include "uikit/UITableView.h"

#include <QStringList>
#include <QVariantList>

#include <functional>
#include <memory>

struct CommentInfo;
struct CommentWithRecentReply;
struct PostInfo;
struct ReplyInfo;
class UIViewController;
class PostCommentCell;
class UIButton;
class UILabel;

// What a comment row reports; every message optional.
class PostCommentCellDelegate {
public:
    virtual ~PostCommentCellDelegate() = default;
    virtual void deleteComment(PostCommentCell*) {}
    virtual void replyComment(PostCommentCell*) {}
    virtual void moreReply(PostCommentCell*) {}
    virtual void commitReply(const std::shared_ptr<ReplyInfo>&) {}
    virtual void deleteReply(quint64 /*replyId*/, quint64 /*commentId*/) {}
    // A mentioned user (in the comment's text or in a reply row) was tapped: the user's id.
    virtual void atFriendButtonDidClick(PostCommentCell*, quint64 /*friendId*/) {}
};

// One comment of a post: avatar, name (with the post author's tag), floor and time, a delete
// button for those allowed, a reply button titled with the reply count, the comment's text and
// pictures, then up to two of its newest replies in a small table and "更多%tu条评论" when it has
// more. The height is a class operation over the record; the comment's text is laid out once
// and the layout kept with its document, which the drawing reads. Main thread.
class PostCommentCell : public PostBaseCell,
                        public STDocumentViewDelegate,
                        public MultiPicViewDelegate,
                        public UITableViewDataSource,
                        public UITableViewDelegate {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("PostCommentCell");
    static inline const QString kReplyReuseIdentifier = QStringLiteral("PostCommentReplyCell");
    static constexpr double kHeaderHeight = 49;
    static constexpr double kReplyHeaderHeight = 21;
    static constexpr double kMoreLabelRoom = 26;
    static constexpr int kShownReplies = 2;

    using PostBaseCell::PostBaseCell;
    ~PostCommentCell() override;

    void initSubViews() override;

    static double cellHeightForPostCell(const std::shared_ptr<CommentWithRecentReply>& comment,
                                        const std::shared_ptr<PostInfo>& post);
    static double calcuteVerticalPicturesViewHeight(const std::shared_ptr<CommentWithRecentReply>& comment);
    static QVariantList imageUrlsToWeiboV2Images(const QStringList& urls);
    // The replies shown under the comment: at most two, and no more than the total counts.
    static int shownReplyCount(const CommentWithRecentReply& comment);
    // Whether the current user may delete the comment: its author, the post's author, or a
    // creator or manager of the post's scope.
    static bool canDeleteComment(const CommentInfo& comment, const PostInfo* post);

    using PostBaseCell::drawCellWithData;
    double drawCellWithData(const std::shared_ptr<CommentWithRecentReply>& comment);
    void resetSubViewFrame();
    double drawPersonInfoPart() override;
    double drawContentPart(double y);
    double drawVerticalMultiPicture(double y);
    double drawReplyContentComponent(double y);

    // The reply table.
    int numberOfRowsInSection(UITableView* tableView, int section) override;
    UITableViewCell* cellForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    qreal heightForRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;
    qreal heightForHeaderInSection(UITableView* tableView, int section) override;
    UIView* viewForHeaderInSection(UITableView* tableView, int section) override;
    void didSelectRowAtIndexPath(UITableView* tableView, const NSIndexPath& indexPath) override;

    UIView* viewForElement(const STElementPtr& element) override;
    void multiPicView(MultiPicView* view, qsizetype index) override;
    void onClickDeleteButton();
    void onClickReplyButton();
    void moreReply();
    void onFaceImageClick() override { jumpToUserHomeHandler(); }
    void onNameLableClick() override { jumpToUserHomeHandler(); }
    void jumpToUserHomeHandler();

    qint64 intFloor = 0;
    quint64 postCreateUserID = 0;
    std::shared_ptr<PostInfo> postInfo;
    UIViewController* viewController = nullptr; // not owned, not used by the cell
    std::function<void(quint64 uid)> jumpToUserHome;
    std::function<void(const QVariantList& pictures, qsizetype index)> jumpToLookPicBlock;
    std::function<void(const QString& linkText)> jumpToUrl;

    PostCommentCellDelegate* delegate() const { return m_delegate; }
    // Not owned; the owner clears it before it goes.
    void setDelegate(PostCommentCellDelegate* delegate) { m_delegate = delegate; }
    const std::shared_ptr<CommentWithRecentReply>& commentWithReply() const { return m_commentWithReply; }
    const std::shared_ptr<CommentInfo>& commentInfo() const { return m_commentInfo; }
    const QList<std::shared_ptr<ReplyInfo>>& replyArray() const { return m_replyArray; }
    UITableView* replyTableView() const { return m_replyTableView; }
    STDocumentView* documentView() const { return m_documentView; }
    UILabel* floorLabel() const { return m_floorLabel; }
    UILabel* commentTimeLabel() const { return m_commentTimeLabel; }
    UIButton* deleteButton() const { return m_deleteButton; }
    UIButton* replyButton() const { return m_replyButton; }
    MultiPicView* commentPictureView() const { return m_commentPictureView; }
    UILabel* moreReplylabel() const { return m_moreReplylabel; }
    UIView* lineView() const { return m_lineView; }

private:
    // The comment's text laid out for the row; once per document.
    static QSizeF layoutDocument(const CommentInfo& comment);

    PostCommentCellDelegate* m_delegate = nullptr;
    std::shared_ptr<CommentWithRecentReply> m_commentWithReply;
    std::shared_ptr<CommentInfo> m_commentInfo;
    QList<std::shared_ptr<ReplyInfo>> m_replyArray;
    // Each owned as a subview of the cell.
    UITableView* m_replyTableView = nullptr;
    STDocumentView* m_documentView = nullptr;
    UILabel* m_floorLabel = nullptr;
    UILabel* m_commentTimeLabel = nullptr;
    UIButton* m_deleteButton = nullptr;
    UIButton* m_replyButton = nullptr;
    MultiPicView* m_commentPictureView = nullptr;
    UILabel* m_moreReplylabel = nullptr;
    UIView* m_lineView = nullptr;
};
