#pragma once

#include "weibo/core/YbQXEntpWeiboV2User.h"
#include "weibo/model/YbQXEntpWeiboV2Topic.h"

#include "ui_framework/view/ZqBaseTableViewCell.h"

#include "richtext/STDocumentView.h"
#include "richtext/STElement.h"

#include <QVariant>

#include <functional>
#include <memory>

class BaseWeiboCell;
class STLinkButton;
class UIGestureRecognizer;
class UIImageView;
class UILabel;

// Where a card's rich-text buttons report their taps: the handler that made the card.
class BaseWeiboCellDelegate {
public:
    virtual ~BaseWeiboCellDelegate() = default;
    virtual void topicButtonDidClick(BaseWeiboCell* cell, const std::shared_ptr<STTopicElement>& element) = 0;
    virtual void atFriendButtonDidClick(BaseWeiboCell* cell, const std::shared_ptr<STAtFriendElement>& element) = 0;
    virtual void linkButtonDidClick(BaseWeiboCell* cell, const std::shared_ptr<STLinkElement>& element) = 0;
};

// The base of every microblog card: a stretchable card inset 5 points in the cell that holds
// the avatar, the name and time labels and the rich-text view, whose topics, mentions and links
// become buttons reporting to the delegate. A card lays itself out in drawCellWithData(), which
// answers the height used; the same drawing measures, so a row never measures one way and
// paints another. A card never opens a screen: taps end in its blocks or its delegate.
// Used as it stands, it is an empty row of height 0. Main thread.
class BaseWeiboCell : public ZqBaseTableViewCell, public STDocumentViewDelegate {
public:
    static inline const QString kReuseIdentifier = QStringLiteral("BaswWeiboCell");
    // The default cell width every height is measured for.
    static constexpr double kDefaultCellWidth = 320;
    // The avatar's left edge, where every part of a card's content starts.
    static constexpr double kContentLeft = 10;
    // What an avatar or a ranked person's picture shows until it has loaded.
    static inline const QString kAvatarPlaceholder = QStringLiteral("ptotowall_grid_default.png");

    BaseWeiboCell(UITableViewCellStyle style, const QString& reuseIdentifier);
    ~BaseWeiboCell() override;

    void initSubViews() override;

    // The row's data drawn; answers the card's height (0 in the base).
    virtual double drawCellWithData(const QVariant& data);
    // The row's height for the data (0 in the base).
    virtual double cellHeightForWeiboCell(const QVariant& data);

    // The card at (5, 5) with the cell's width less 10 and height 0.
    void drawTopicBackView();
    // The card keeps its place and width and gets the height.
    void reSetTopicBackViewFrame(double height);
    // The y below the person row (0 in the base).
    virtual double drawpersonInfoPart() { return 0; }

    // The avatar's tap; the cards call onAvatarClick with the row's author.
    virtual void onHomePageClick() {}
    // A tap on a quoted text outside its links.
    virtual void onNotLinkAreaClick(UIGestureRecognizer*) {}

    // Topics and mentions as link buttons, smileys as picture views, web links as framed
    // "网页链接" buttons; nothing over plain text.
    UIView* viewForElement(const STElementPtr& element) override;
    void topicPushed(STLinkButton* button);
    void atFriendPushed(STLinkButton* button);
    void linkPushed(STLinkButton* button);

    UIImageView* faceImageView() const { return m_faceImageView; }
    UIImageView* topicBackView() const { return m_topicBackView; }
    UILabel* nameLable() const { return m_nameLable; }
    UILabel* addtimeLable() const { return m_addtimeLable; }
    STDocumentView* documentView() const { return m_documentView; }
    BaseWeiboCellDelegate* delegate() const { return m_delegate; }
    // Not owned: the handler outlives the cards it made.
    void setDelegate(BaseWeiboCellDelegate* delegate) { m_delegate = delegate; }

    std::function<void(const YbQXEntpWeiboV2UserPtr& user)> onAvatarClick;
    std::function<void(const YbQXEntpWeiboV2TopicPtr& topic)> onTopicClick;

protected:
    // The person row shared by the cards and the box rows: the avatar at (10, 10, 34, 34), the
    // name beside it and the time under the name; answers 44.
    double layoutPersonRow(const QString& name, const QString& timeText);
    // The person row with the user's avatar (with the placeholder of the cards) and name.
    double layoutPersonRow(const YbQXEntpWeiboV2UserPtr& user, const QString& timeText);
    // The document in the card's text view at (10, y + 10), the card's width less 18 wide and at
    // least 16 high, laid out in `color` when it has no look yet; answers its own height.
    double layoutDocumentView(const STDocumentPtr& document, double y, const QColor& color);
    double layoutDocumentView(const STDocumentPtr& document, double y);
    // "time source", or the time alone for a record that names no source.
    static QString timeText(quint64 seconds, const QString& fromString);
    // A left-aligned label on a clear background in the system font of the size.
    static UILabel* plainLabel(double fontSize, const QColor& color);
    // The card's width, which its content is laid out in.
    double cardWidth() const;

private:
    UIImageView* m_faceImageView = nullptr;  // subview of the card
    UIImageView* m_topicBackView = nullptr;  // subview of the cell
    UILabel* m_nameLable = nullptr;          // subview of the card
    UILabel* m_addtimeLable = nullptr;       // subview of the card
    STDocumentView* m_documentView = nullptr; // subview of the card
    BaseWeiboCellDelegate* m_delegate = nullptr; // not owned
};
