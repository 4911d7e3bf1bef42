#pragma once

#include "weibo/view/BaseWeiboCell.h"

class UIButton;
class UILongPressGestureRecognizer;

// The card of one microblog topic: the author row, the text, the read line and the action bar
// with the forward, comment and praise counts, and for a topic of 20 praises or more the grade
// plate over its top and the badge in its corner. Every drawing lays out every part again from
// the topic, so nothing of an earlier topic stays. The picture and forwarded cards build on it.
// Main thread.
class TextWeiboCell : public BaseWeiboCell {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("TextWeiboCell");
    // The list where the card is shown.
    enum Location : qint64 { Unset = 0, FriendCircle = 1, PersonalHome = 2, Detail = 3, MentionsMe = 4, TopicPage = 5 };
    // The praise count from which a topic is graded silver, gold and diamond.
    static constexpr qint64 kSilverPraises = 20;
    static constexpr qint64 kGoldPraises = 50;
    static constexpr qint64 kDiamondPraises = 90;
    // A count from this on shows as "99+".
    static constexpr qint64 kCountCap = 100;

    using BaseWeiboCell::BaseWeiboCell;

    void initSubViews() override;

    // The topic (a YbQXEntpWeiboV2TopicPtr) drawn; answers the card's height.
    double drawCellWithData(const QVariant& data) override;
    // The card's height and the 5-point gap above it.
    double cellHeightForWeiboCell(const QVariant& data) override;

    double drawpersonInfoPart() override;
    // The text from `y`; answers the y below it.
    virtual double drawContentPart(double y);
    // The read line and the action bar from `y`; answers the card's bottom.
    double drawBottomPart(double y);
    // The grade badge's picture by the praise count; below silver the picture stays.
    void showHonorImageView();

    void onHomePageClick() override;
    void onReportClick();
    void onLongPress(UIGestureRecognizer* recognizer);
    void onForwardClick();
    void onReplayClick();
    void addOrDelPraiseClick();

    // The text of a count label: the word for none, the number, or "99+".
    static QString countText(qint64 count, const QString& noneText);

    const YbQXEntpWeiboV2TopicPtr& weiboTopic() const { return m_weiboTopic; }
    qint64 cellLocation() const { return m_cellLocation; }
    void setCellLocation(qint64 location) { m_cellLocation = location; }

    UIImageView* topicSpecialBk() const { return m_topicSpecialBk; }
    UIImageView* honorImageView() const { return m_honorImageView; }
    UIButton* reportBtn() const { return m_reportBtn; }
    UILabel* readLable() const { return m_readLable; }
    UIImageView* bottomBackView() const { return m_bottomBackView; }
    UIButton* forwardsBtn() const { return m_forwardsBtn; }
    UIImageView* forwardsImageView() const { return m_forwardsImageView; }
    UILabel* forwardsLable() const { return m_forwardsLable; }
    UIButton* replaysBtn() const { return m_replaysBtn; }
    UIImageView* replaysImageView() const { return m_replaysImageView; }
    UILabel* replaysLable() const { return m_replaysLable; }
    UIButton* praiseBtn() const { return m_praiseBtn; }
    UIImageView* praiseImageView() const { return m_praiseImageView; }
    UILabel* praiseLable() const { return m_praiseLable; }
    // The text view's long press, made at the first drawing in the detail page; none before.
    UILongPressGestureRecognizer* longPressRecognizer() const { return m_longPress; }

    using TopicBlock = std::function<void(const YbQXEntpWeiboV2TopicPtr& topic)>;
    TopicBlock onReportClickBlock;
    TopicBlock onLongPressBlock;
    TopicBlock onForwardClickBlock;
    TopicBlock onReplayClickBlock;
    TopicBlock addOrDelPraiseClickBlock;

protected:
    // The topic drawn now; set first by every drawing.
    void setWeiboTopic(YbQXEntpWeiboV2TopicPtr topic) { m_weiboTopic = std::move(topic); }
    // Calls the block with the topic when it is set and the topic is on the server.
    void fireForServerTopic(const TopicBlock& block) const;

private:
    void layoutActionBar(double y);

    YbQXEntpWeiboV2TopicPtr m_weiboTopic;
    qint64 m_cellLocation = Unset;
    // Subviews of the card.
    UIImageView* m_topicSpecialBk = nullptr;
    UIImageView* m_honorImageView = nullptr;
    UIButton* m_reportBtn = nullptr;
    UILabel* m_readLable = nullptr;
    UIImageView* m_bottomBackView = nullptr;
    // Subviews of the action bar.
    UIImageView* m_bottomPartlineFirst = nullptr;
    UIImageView* m_bottomPartlineSecond = nullptr;
    UIButton* m_forwardsBtn = nullptr;
    UIImageView* m_forwardsImageView = nullptr;
    UILabel* m_forwardsLable = nullptr;
    UIButton* m_replaysBtn = nullptr;
    UIImageView* m_replaysImageView = nullptr;
    UILabel* m_replaysLable = nullptr;
    UIButton* m_praiseBtn = nullptr;
    UIImageView* m_praiseImageView = nullptr;
    UILabel* m_praiseLable = nullptr;
    UILongPressGestureRecognizer* m_longPress = nullptr; // owned by the text view
};
