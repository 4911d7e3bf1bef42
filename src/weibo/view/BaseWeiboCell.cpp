#include "weibo/view/BaseWeiboCell.h"

#include "weibo/view/WeiboCardText.h"
#include "weibo/view/WeiboElementViews.h"

#include "ui_framework/category/UIView_Action.h"
#include "user/view/AvatarWithUid.h"

#include "foundation/category/DateExt.h"

#include "richtext/STLinkButton.h"

#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include <QDateTime>

#include <algorithm>

namespace {

constexpr double kCardInset = 5;
constexpr double kAvatarSide = 34;
constexpr double kNameGap = 17;
constexpr double kNameWidth = 150;
constexpr double kNameHeight = 15;
constexpr double kTimeGap = 9;
constexpr double kTimeHeight = 10;
constexpr double kTimeRightMargin = 12;
constexpr double kPersonRowBottom = 44;

} // namespace

BaseWeiboCell::BaseWeiboCell(UITableViewCellStyle style, const QString& reuseIdentifier)
    : ZqBaseTableViewCell(style, reuseIdentifier)
{
    setFrame(QRectF(0, 0, kDefaultCellWidth, 44));
}

BaseWeiboCell::~BaseWeiboCell()
{
    if (m_documentView)
        m_documentView->setDelegate(nullptr);
}

void BaseWeiboCell::initSubViews()
{
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    contentView()->setBackgroundColor(QColor(QStringLiteral("#e6e6e6")));

    m_topicBackView = new UIImageView(QRectF());
    m_topicBackView->setImage(UIImage::imageNamed(QStringLiteral("card_bkg.png")).stretchableImageWithLeftCapWidth(34, 24));
    m_topicBackView->setUserInteractionEnabled(true);
    addSubview(m_topicBackView);

    m_faceImageView = new UIImageView(QRectF());
    m_faceImageView->setUserInteractionEnabled(true);
    setTapActionWithBlock(m_faceImageView, [this] { onHomePageClick(); });
    m_topicBackView->addSubview(m_faceImageView);

    m_nameLable = plainLabel(15, weibo_card_text::kTextColor);
    m_topicBackView->addSubview(m_nameLable);

    m_addtimeLable = plainLabel(10, QColor(200, 200, 200));
    m_topicBackView->addSubview(m_addtimeLable);

    m_documentView = new STDocumentView(QRectF());
    m_documentView->setBackgroundColor(Qt::transparent);
    m_documentView->setDelegate(this);
    m_topicBackView->addSubview(m_documentView);
}

UILabel* BaseWeiboCell::plainLabel(double fontSize, const QColor& color)
{
    auto* label = new UILabel(QRectF());
    label->setBackgroundColor(Qt::transparent);
    label->setFont(UIFont::systemFontOfSize(fontSize));
    label->setTextColor(color);
    label->setTextAlignment(NSTextAlignment::Left);
    return label;
}

double BaseWeiboCell::drawCellWithData(const QVariant&)
{
    return 0;
}

double BaseWeiboCell::cellHeightForWeiboCell(const QVariant&)
{
    return 0;
}

void BaseWeiboCell::drawTopicBackView()
{
    m_topicBackView->setFrame(QRectF(kCardInset, kCardInset, frame().width() - 2 * kCardInset, 0));
}

void BaseWeiboCell::reSetTopicBackViewFrame(double height)
{
    QRectF card = m_topicBackView->frame();
    card.setHeight(height);
    m_topicBackView->setFrame(card);
}

double BaseWeiboCell::cardWidth() const
{
    return m_topicBackView->frame().width();
}

double BaseWeiboCell::layoutPersonRow(const QString& name, const QString& time)
{
    m_faceImageView->setFrame(QRectF(kContentLeft, kContentLeft, kAvatarSide, kAvatarSide));
    m_faceImageView->layer()->setCornerRadius(2);
    m_faceImageView->setClipsToBounds(true);

    const QRectF avatar = m_faceImageView->frame();
    m_nameLable->setFrame(QRectF(avatar.right() + kNameGap, avatar.top(), kNameWidth, kNameHeight));
    m_nameLable->setText(name);

    const QRectF nameFrame = m_nameLable->frame();
    m_addtimeLable->setFrame(QRectF(nameFrame.left(), nameFrame.bottom() + kTimeGap,
                                    cardWidth() - nameFrame.left() - kTimeRightMargin, kTimeHeight));
    m_addtimeLable->setText(time);
    return kPersonRowBottom;
}

double BaseWeiboCell::layoutPersonRow(const YbQXEntpWeiboV2UserPtr& user, const QString& time)
{
    const YbQXEntpWeiboV2UserPtr shown = user ? user : YbQXEntpWeiboV2User::empty();
    setAvatarWithUid(m_faceImageView, shown->uid, qint64(shown->sysavatar), UIImage::imageNamed(kAvatarPlaceholder));
    return layoutPersonRow(shown->nickname, time);
}

double BaseWeiboCell::layoutDocumentView(const STDocumentPtr& document, double y)
{
    return layoutDocumentView(document, y, weibo_card_text::kTextColor);
}

double BaseWeiboCell::layoutDocumentView(const STDocumentPtr& document, double y, const QColor& color)
{
    const double width = cardWidth() - kContentLeft - weibo_card_text::kTextRightMargin;
    const double height = document ? weibo_card_text::layout(*document, width, color) : 0;
    m_documentView->setDocument(document);
    m_documentView->setFrame(QRectF(kContentLeft, y + weibo_card_text::kTextTop, width,
                                    std::max(height, weibo_card_text::kMinimumTextHeight)));
    m_documentView->setNeedsLayout();
    m_documentView->setNeedsDisplay();
    return height;
}

QString BaseWeiboCell::timeText(quint64 seconds, const QString& fromString)
{
    const QString time = DateExt::datestring(QDateTime::fromSecsSinceEpoch(qint64(seconds)));
    return fromString.isNull() ? time : time + QLatin1Char(' ') + fromString;
}

UIView* BaseWeiboCell::viewForElement(const STElementPtr& element)
{
    return weibo_element_views::viewForElement(element, {[this](STLinkButton* button) { topicPushed(button); },
                                                         [this](STLinkButton* button) { atFriendPushed(button); },
                                                         [this](STLinkButton* button) { linkPushed(button); }});
}

void BaseWeiboCell::topicPushed(STLinkButton* button)
{
    if (const auto topic = std::dynamic_pointer_cast<STTopicElement>(button->element()); topic && m_delegate)
        m_delegate->topicButtonDidClick(this, topic);
}

void BaseWeiboCell::atFriendPushed(STLinkButton* button)
{
    if (const auto mention = std::dynamic_pointer_cast<STAtFriendElement>(button->element()); mention && m_delegate)
        m_delegate->atFriendButtonDidClick(this, mention);
}

void BaseWeiboCell::linkPushed(STLinkButton* button)
{
    if (button->element() && m_delegate)
        m_delegate->linkButtonDidClick(this, button->element());
}
