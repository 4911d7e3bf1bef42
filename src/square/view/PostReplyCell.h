#pragma once

#include "ui_framework/view/ZqBaseTableViewCell.h"

#include "richtext/STDocumentView.h"

#include <functional>
#include <memory>

struct CommentInfo;
struct PostInfo;
struct ReplyInfo;

// One reply to a comment: the reply's own document (the author as a mention, ":", the text and
// the time), with the post author's badge after the name and a delete mark at the end for those
// who may delete it. The marks join the reply's document once, however often its height is
// asked; the layout stays with the document. Main thread.
class PostReplyCell : public ZqBaseTableViewCell, public STDocumentViewDelegate {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("PostReplyCell");
    static constexpr double kTextX = 53;
    static constexpr double kTextY = 5;

    using ZqBaseTableViewCell::ZqBaseTableViewCell;

    void initSubViews() override;

    // Adds the marks the reply takes (once), lays its document out and answers its height + 10.
    // Without a post there is no badge.
    static double cellHeightForReplyCell(const std::shared_ptr<ReplyInfo>& reply, const std::shared_ptr<PostInfo>& post);
    // Whether the current user may delete the reply: its author, the post's author, or a creator
    // or manager of the post's scope.
    static bool canDeleteReply(const ReplyInfo& reply, const PostInfo* post);
    // How many delete marks and badges the document holds.
    static int deleteMarkCount(const ReplyInfo& reply);
    static int badgeCount(const ReplyInfo& reply);

    void drawCellWithData(const std::shared_ptr<ReplyInfo>& reply);

    UIView* viewForElement(const STElementPtr& element) override;

    STDocumentView* documentView() const { return m_documentView; }
    const std::shared_ptr<ReplyInfo>& replyInfo() const { return m_replyInfo; }
    void setReplyInfo(std::shared_ptr<ReplyInfo> reply) { m_replyInfo = std::move(reply); }
    const std::shared_ptr<CommentInfo>& commenInfo() const { return m_commenInfo; }
    void setCommenInfo(std::shared_ptr<CommentInfo> comment) { m_commenInfo = std::move(comment); }
    const std::shared_ptr<PostInfo>& postInfo() const { return m_postInfo; }
    void setPostInfo(std::shared_ptr<PostInfo> post) { m_postInfo = std::move(post); }

    // A mentioned user's id.
    std::function<void(quint64 uid)> jumpToUserHome;
    std::function<void(const QString& linkText)> jumpToUrl;
    std::function<void(quint64 replyId, quint64 commentId)> deleteReply;

private:
    std::shared_ptr<ReplyInfo> m_replyInfo;
    std::shared_ptr<CommentInfo> m_commenInfo;
    std::shared_ptr<PostInfo> m_postInfo;
    STDocumentView* m_documentView = nullptr; // owned by the content view
};
