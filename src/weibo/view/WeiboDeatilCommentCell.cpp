#include "weibo/view/WeiboDeatilCommentCell.h"

#include "weibo/view/WeiboCardText.h"
#include "weibo/view/WeiboDetailRowLook.h"
#include "weibo/view/WeiboElementViews.h"

#include "ui_framework/category/UIView_Action.h"

#include "foundation/category/DateExt.h"

#include "richtext/STAttributedStringBuilder.h"
#include "richtext/STLinkButton.h"

#include "uikit/NSStringDrawing.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include <QDateTime>

#include <cmath>

namespace {

constexpr QRectF kCommentAvatarFrame{17, 12, 34, 34};
constexpr double kCommentNameGap = 10;
constexpr double kCommentNameWidth = 100;
constexpr double kTop = 12;
constexpr double kLabelFontSize = 11;
constexpr QSizeF kLabelMeasure{210, 100};
constexpr double kTextLeft = 61;
// The text is this much narrower than the row; its view is 10 higher than its lines.
constexpr double kTextNarrower = 94;
constexpr double kTextViewPadding = 10;
constexpr double kTimeWidth = 320;
constexpr double kReplyButtonSide = 13;
constexpr double kReplyButtonFromRight = 30;
constexpr double kSeparatorGap = 12;

// The height of a one-row label's text in the system font of 11 within 210 × 100, wrapping by
// characters.
double labelHeight(const QString& text)
{
    NSTextLayout::Options options;
    options.font = UIFont::systemFontOfSize(kLabelFontSize);
    options.lineBreakMode = NSLineBreakMode::ByCharWrapping;
    options.width = kLabelMeasure.width();
    options.maxHeight = kLabelMeasure.height();
    return NSTextLayout(text, options).size().height();
}

} // namespace

WeiboDeatilCommentCell::WeiboDeatilCommentCell(UITableViewCellStyle style, const QString& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier)
{
    setFrame(QRectF(0, 0, 320, 44));
    setSelectionStyle(UITableViewCellSelectionStyle::None);

    m_bkgView = new UIImageView(QRectF());
    contentView()->addSubview(m_bkgView);
    setBackgroundColor(weibo_detail_row::kCardGrey);
    contentView()->setBackgroundColor(weibo_detail_row::kCardGrey);

    m_headView = weibo_detail_row::makeAvatar(kCommentAvatarFrame, [this] { doClickPortrait(); });
    contentView()->addSubview(m_headView);

    m_nameLabel = weibo_detail_row::makeLabel(15, weibo_card_text::kTextColor);
    contentView()->addSubview(m_nameLabel);
    m_timeLabel = weibo_detail_row::makeLabel(kLabelFontSize, weibo_detail_row::kTimeGrey);
    contentView()->addSubview(m_timeLabel);

    m_stContentView = new STDocumentView(QRectF());
    m_stContentView->setDelegate(this);
    m_stContentView->setBackgroundColor(Qt::transparent);
    setTapActionWithBlock(m_stContentView, [this] { didClickAtNotLinkArea(m_stContentView); });
    contentView()->addSubview(m_stContentView);

    m_replyButton = new UIButton(UIButtonType::Custom, QRectF(frame().width() - kReplyButtonFromRight, kTop, kReplyButtonSide, kReplyButtonSide));
    const UIImage replyImage = UIImage::imageNamed(QStringLiteral("card_critic_normal.png"));
    m_replyButton->setBackgroundImage(replyImage, UIControlStateFlag::Normal);
    m_replyButton->setBackgroundImage(replyImage, UIControlStateFlag::Selected);
    m_replyButton->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { doClickReply(); });
    contentView()->addSubview(m_replyButton);

    m_horizontalPartline = new UIImageView(QRectF());
    contentView()->addSubview(m_horizontalPartline);
}

WeiboDeatilCommentCell::~WeiboDeatilCommentCell()
{
    m_stContentView->setDelegate(nullptr);
}

YbQXEntpWeiboV2UserPtr WeiboDeatilCommentCell::entryUser() const
{
    YbQXEntpWeiboV2UserPtr user = m_isReply ? (m_refReply ? m_refReply->user : nullptr) : (m_refTopic ? m_refTopic->user : nullptr);
    return user ? user : YbQXEntpWeiboV2User::empty();
}

STDocumentPtr WeiboDeatilCommentCell::documentFor(const STDocumentPtr& kept, const QString& content, bool isLongArticle, double width) const
{
    // A document keeps the width it was first laid out for; a timeline card may have laid the
    // same record's document out wider.
    if (kept && (!kept->builder() || kept->builder()->size().width() == width))
        return kept;
    return weibo_card_text::documentOfText(content, isLongArticle);
}

double WeiboDeatilCommentCell::initCellWithDataReply(const YbQXEntpWeiboV2ReplyPtr& reply, const YbQXEntpWeiboV2TopicPtr& topic, bool isLast)
{
    const double width = frame().width();
    const double textWidth = width - kTextNarrower;
    m_isReply = reply != nullptr;
    m_refReply = reply;
    m_refTopic = m_isReply ? nullptr : topic;
    m_bLastCell = isLast;

    STDocumentPtr document;
    QString content;
    quint64 postTime = 0;
    QString source;
    if (m_isReply) {
        m_entryId = reply->rid;
        content = reply->content;
        postTime = reply->post_time;
        source = reply->from_string;
        // A comment is never a long article.
        document = documentFor(reply->document, content, false, textWidth);
    } else if (m_refTopic) {
        m_entryId = qint64(m_refTopic->tid);
        content = m_refTopic->content;
        postTime = m_refTopic->post_time;
        source = m_refTopic->from_string;
        document = documentFor(m_refTopic->document, content, m_refTopic->isLongArticle(), textWidth);
    } else {
        m_entryId = 0;
        document = weibo_card_text::documentOfText({}, false);
    }

    m_replyButton->setFrame(QRectF(width - kReplyButtonFromRight, kTop, kReplyButtonSide, kReplyButtonSide));

    const QString nickname = entryUser()->nickname;
    const QRectF avatar = m_headView->frame();
    m_nameLabel->setFrame(QRectF(avatar.right() + kCommentNameGap, kTop, kCommentNameWidth, labelHeight(nickname) + 3));
    m_nameLabel->setText(nickname);
    m_nameLabel->setAccessibleDescription(nickname);

    const double documentHeight = weibo_card_text::layout(*document, textWidth);
    m_stContentView->setDocument(document);
    m_stContentView->setFrame(QRectF(kTextLeft, std::floor(m_nameLabel->frame().bottom() + 5), textWidth, documentHeight + kTextViewPadding));
    m_stContentView->setNeedsLayout();
    m_stContentView->setNeedsDisplay();

    // "%@ %@": the time and the source.
    const QString time = DateExt::datestring(QDateTime::fromSecsSinceEpoch(qint64(postTime))) + QLatin1Char(' ') + source;
    m_timeLabel->setFrame(QRectF(kTextLeft, std::floor(m_stContentView->frame().bottom()), kTimeWidth, labelHeight(time)));
    m_timeLabel->setText(time);

    // The separator lies 12 below the lower of the avatar's and the time's bottoms.
    const float avatarBottom = float(avatar.bottom());
    const float timeBottom = float(std::floor(m_timeLabel->frame().bottom()));
    const double separatorY = (avatarBottom > timeBottom ? avatarBottom : timeBottom) + kSeparatorGap;
    const double height = separatorY + 1;
    weibo_detail_row::placeSeparatorAndCard(m_horizontalPartline, m_bkgView, width, separatorY, height, isLast);

    QRectF cell = frame();
    cell.setHeight(height);
    setFrame(cell);
    return height;
}

double WeiboDeatilCommentCell::cellHeightForWeiboCell(const YbQXEntpWeiboV2ReplyPtr& reply, const YbQXEntpWeiboV2TopicPtr& topic)
{
    return initCellWithDataReply(reply, topic, false);
}

void WeiboDeatilCommentCell::setHiddenReplyIcon(bool hidden)
{
    m_replyButton->setHidden(hidden);
}

void WeiboDeatilCommentCell::doClickPortrait()
{
    if (didClickAvatar)
        didClickAvatar(entryUser());
}

void WeiboDeatilCommentCell::doClickReply()
{
    if (didClickReply)
        didClickReply(m_refReply);
}

void WeiboDeatilCommentCell::didClickAtNotLinkArea(UIView* sender)
{
    if (clickNotLinkArea)
        clickNotLinkArea(sender);
}

UIView* WeiboDeatilCommentCell::viewForElement(const STElementPtr& element)
{
    return weibo_element_views::viewForElement(element, {[this](STLinkButton* button) { topicPushed(button); },
                                                         [this](STLinkButton* button) { atFriendPushed(button); },
                                                         [this](STLinkButton* button) { linkPushed(button); }});
}

void WeiboDeatilCommentCell::topicPushed(STLinkButton* button)
{
    if (const auto topic = std::dynamic_pointer_cast<STTopicElement>(button->element()); topic && delegate)
        delegate->topicButtonDidClick(this, topic);
}

void WeiboDeatilCommentCell::atFriendPushed(STLinkButton* button)
{
    if (const auto mention = std::dynamic_pointer_cast<STAtFriendElement>(button->element()); mention && delegate)
        delegate->atFriendButtonDidClick(this, mention);
}

void WeiboDeatilCommentCell::linkPushed(STLinkButton* button)
{
    if (button->element() && delegate)
        delegate->linkButtonDidClick(this, button->element());
}
