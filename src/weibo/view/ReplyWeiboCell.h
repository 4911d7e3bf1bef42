#pragma once

#include "weibo/model/YbQXEntpWeiboV2Reply.h"
#include "weibo/view/BoxWeiboCell.h"

// A message-box row of one comment: who wrote it, what they wrote, and a quoted box with the
// comment or microblog it answers (mine or another's, or the note that it is gone). A tap on the
// box reports the microblog the comment belongs to. Main thread.
class ReplyWeiboCell : public BoxWeiboCell {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("ReplyWeiboCell");
    static inline const QString kGoneComment = QStringLiteral("这条评论内容已经消息不见了～");
    static inline const QString kGoneTopic = QStringLiteral("这条微博内容已经消息不见了～");

    // Draws a YbQXEntpWeiboV2ReplyPtr.
    using BoxWeiboCell::BoxWeiboCell;

    double drawpersonInfoPart() override;
    double drawContentPart(double y) override;
    double drawRootContentPart(double y) override;
    // The quoted box's text and whether it is a long article's.
    std::pair<QString, bool> quotedText() const;

    void onHomePageClick() override;
    void onRootTopicClick() override;

    const YbQXEntpWeiboV2ReplyPtr& replyTopic() const { return m_replyTopic; }

protected:
    void keepRecord(const QVariant& data) override { m_replyTopic = data.value<YbQXEntpWeiboV2ReplyPtr>(); }

private:
    YbQXEntpWeiboV2ReplyPtr m_replyTopic;
};
