#pragma once

#include "weibo/core/YbQXEntpWeiboV2User.h"
#include "weibo/model/YbQXEntpWeiboV2Reply.h"
#include "weibo/model/YbQXEntpWeiboV2Topic.h"

#include "richtext/STDocumentView.h"
#include "richtext/STElement.h"

#include "uikit/UITableViewCell.h"

#include <functional>

class STLinkButton;
class UIButton;
class UIImageView;
class UILabel;
class WeiboDeatilCommentCell;

// Where a comment or forward row reports taps on its text's topics, mentions and links.
class WeiboDetailCommentCellDelegate {
public:
    virtual ~WeiboDetailCommentCellDelegate() = default;
    virtual void topicButtonDidClick(WeiboDeatilCommentCell* cell, const std::shared_ptr<STTopicElement>& element) = 0;
    virtual void atFriendButtonDidClick(WeiboDeatilCommentCell* cell, const std::shared_ptr<STAtFriendElement>& element) = 0;
    virtual void linkButtonDidClick(WeiboDeatilCommentCell* cell, const std::shared_ptr<STLinkElement>& element) = 0;
};

// A row of the detail page's card under the topic: one comment (with its reply button) or one
// forward, its author's avatar and name, the text as rich text and the time with the source.
// The row lays itself out when filled and answers its height, so the page measures with the
// same call on a throw-away row. Taps end in its blocks or its delegate. Main thread.
class WeiboDeatilCommentCell : public UITableViewCell, public STDocumentViewDelegate {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("WeiboDeatilCommentCell");
    // No row is lower than this: the avatar's bottom (46), the gap of 12 and the separator.
    static constexpr double kMinimumHeight = 59;

    WeiboDeatilCommentCell(UITableViewCellStyle style, const QString& reuseIdentifier);
    ~WeiboDeatilCommentCell() override;

    // Fills the row for the comment when one is given, else for the topic, lays it out and
    // answers its height.
    double initCellWithDataReply(const YbQXEntpWeiboV2ReplyPtr& reply, const YbQXEntpWeiboV2TopicPtr& topic, bool isLast);
    // The height of a middle row of the entry.
    double cellHeightForWeiboCell(const YbQXEntpWeiboV2ReplyPtr& reply, const YbQXEntpWeiboV2TopicPtr& topic);
    void setHiddenReplyIcon(bool hidden);

    void doClickPortrait();
    void doClickReply();
    void didClickAtNotLinkArea(UIView* sender);

    UIView* viewForElement(const STElementPtr& element) override;
    void topicPushed(STLinkButton* button);
    void atFriendPushed(STLinkButton* button);
    void linkPushed(STLinkButton* button);

    std::function<void(const YbQXEntpWeiboV2UserPtr& user)> didClickAvatar;
    std::function<void(const YbQXEntpWeiboV2ReplyPtr& reply)> didClickReply;
    std::function<void(UIView* sender)> clickNotLinkArea;
    // Not owned: the page that made the row outlives it.
    WeiboDetailCommentCellDelegate* delegate = nullptr;

    bool isReply() const { return m_isReply; }
    bool isLastCell() const { return m_bLastCell; }
    // The comment's rid or the forward's tid, by which the page finds the entry again (kept
    // whole: a view's tag is an int).
    qint64 entryId() const { return m_entryId; }
    const YbQXEntpWeiboV2ReplyPtr& refReply() const { return m_refReply; }
    const YbQXEntpWeiboV2TopicPtr& refTopic() const { return m_refTopic; }

    UIImageView* headView() const { return m_headView; }
    UIImageView* bkgView() const { return m_bkgView; }
    UILabel* nameLabel() const { return m_nameLabel; }
    UILabel* timeLabel() const { return m_timeLabel; }
    UIButton* replyButton() const { return m_replyButton; }
    STDocumentView* stContentView() const { return m_stContentView; }
    UIImageView* horizontalPartline() const { return m_horizontalPartline; }

private:
    // The entry's own document when it is not laid out for another width, else a new one.
    STDocumentPtr documentFor(const STDocumentPtr& kept, const QString& content, bool isLongArticle, double width) const;
    YbQXEntpWeiboV2UserPtr entryUser() const;

    bool m_isReply = false;
    bool m_bLastCell = false;
    qint64 m_entryId = 0;
    YbQXEntpWeiboV2ReplyPtr m_refReply;
    YbQXEntpWeiboV2TopicPtr m_refTopic;
    // Subviews of the row.
    UIImageView* m_bkgView = nullptr;
    UIImageView* m_headView = nullptr;
    UILabel* m_nameLabel = nullptr;
    UILabel* m_timeLabel = nullptr;
    STDocumentView* m_stContentView = nullptr;
    UIButton* m_replyButton = nullptr;
    UIImageView* m_horizontalPartline = nullptr;
};
