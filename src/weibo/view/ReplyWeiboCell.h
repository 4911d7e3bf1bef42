#pragma once

#include "weibo/model/YbQXEntpWeiboV2Reply.h"
#include "weibo/view/BaseWeiboCell.h"

// A message-box row of one comment: who wrote it, what they wrote, and a quoted box with the
// comment or microblog it answers (mine or another's, or the note that it is gone). A tap on the
// box reports the microblog the comment belongs to. Main thread.
class ReplyWeiboCell : public BaseWeiboCell {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("ReplyWeiboCell");
    static inline const QString kGoneComment = QStringLiteral("这条评论内容已经消息不见了～");
    static inline const QString kGoneTopic = QStringLiteral("这条微博内容已经消息不见了～");

    using BaseWeiboCell::BaseWeiboCell;
    ~ReplyWeiboCell() override;

    void initSubViews() override;
    // The comment (a YbQXEntpWeiboV2ReplyPtr) drawn; answers the card's height.
    double drawCellWithData(const QVariant& data) override;
    double cellHeightForWeiboCell(const QVariant& data) override;

    double drawpersonInfoPart() override;
    double drawContentPart(double y);
    double drawRootContentPart(double y);
    // The quoted box's text and whether it is a long article's.
    std::pair<QString, bool> quotedText() const;

    void onHomePageClick() override;
    void onRootTopicClick();

    const YbQXEntpWeiboV2ReplyPtr& replyTopic() const { return m_replyTopic; }
    UIImageView* rootTopicBackView() const { return m_rootTopicBackView; }
    STDocumentView* rootTopicContent() const { return m_rootTopicContent; }

private:
    YbQXEntpWeiboV2ReplyPtr m_replyTopic;
    UIImageView* m_rootTopicBackView = nullptr;   // subview of the card
    STDocumentView* m_rootTopicContent = nullptr; // subview of the card
};
