#include "square/view/RecommentCommunityCell.h"

#include "square/model/CommunityLists.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include "platform/Format.h"

namespace {

constexpr qreal kReasonReasonFontSize = 11;
constexpr qreal kReasonReasonHeight = 13;
const QColor kReasonReasonTextColor(0x95, 0x95, 0x95);
const QColor kReasonReasonLinkColor(0x11, 0x73, 0xd1);

UILabel* makeReasonLabelReason(const QRectF& frame, const QString& text)
{
    auto* label = new UILabel(frame);
    label->setBackgroundColor(Qt::transparent);
    label->setFont(UIFont::systemFontOfSize(kReasonReasonFontSize));
    label->setTextColor(kReasonReasonTextColor);
    label->setText(text);
    return label;
}

UIButton* makeReasonButtonReason(const QRectF& frame)
{
    UIButton* button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setFrame(frame);
    button->setBackgroundColor(Qt::transparent);
    button->titleLabel()->setFont(UIFont::systemFontOfSize(kReasonReasonFontSize));
    button->setTitleColor(kReasonReasonLinkColor, UIControlStateFlag::Normal);
    button->setContentHorizontalAlignment(UIControlContentHorizontalAlignment::Right);
    return button;
}

} // namespace

RecommentCommunityCell::~RecommentCommunityCell() = default;

void RecommentCommunityCell::initSubViews()
{
    HotAndRecommentCommunityBaseCell::initSubViews();
    UIImageView* card = cellBackImageView();
    const QRectF intro = introLabel()->frame();

    // In the card's frame: "加入了" ends 10 points before the card's right edge.
    m_inLabel = makeReasonLabelReason(QRectF(card->frame().left() + card->frame().width() - 50, intro.bottom() + 7, 35, kReasonReasonHeight),
                                QStringLiteral("加入了"));
    card->addSubview(m_inLabel);
    m_friendNameButton = makeReasonButtonReason(QRectF(intro.left() + 120, intro.bottom() + 8, 60, kReasonReasonHeight));
    m_friendNameButton->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onclickFriendNameButton(); });
    card->addSubview(m_friendNameButton);
    m_friendCommunityLabel = makeReasonLabelReason(QRectF(m_inLabel->frame().left() - 10, m_inLabel->frame().top(), 45, kReasonReasonHeight),
                                             QStringLiteral("友好团体"));
    card->addSubview(m_friendCommunityLabel);
    QRectF neighbour = m_friendNameButton->frame();
    neighbour.setWidth(neighbour.width() - 10);
    m_neighborCommunityNameButton = makeReasonButtonReason(neighbour);
    m_neighborCommunityNameButton->addAction(UIControlEvent::TouchUpInside,
                                             [this](UIControl*, UIEvent*) { onclickneighborCommunityNameButton(); });
    card->addSubview(m_neighborCommunityNameButton);
    m_tagButton = makeReasonButtonReason(QRectF(m_inLabel->frame().left() - 25, m_inLabel->frame().top(), 60, kReasonReasonHeight));
    m_tagButton->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onclickTagButton(); });
    card->addSubview(m_tagButton);
}

void RecommentCommunityCell::drawRecommentCellWithCommunityInfo(const std::shared_ptr<RecommendCommunityInfo>& community)
{
    m_communityInfo = community;
    if (community)
        drawCommunity(*community);
    const std::shared_ptr<RecommendReasonInfo> reason = community ? community->recommendReason : nullptr;
    const QString type = reason ? reason->type : QString();
    const bool byUser = type == kUserReason;
    const bool byTag = type == kTagsReason;
    const bool byCommunity = type == kCommunityReason;

    // Every view is set for every row, so a reused cell keeps nothing of its last reason.
    m_friendNameButton->setHidden(!byUser);
    m_inLabel->setHidden(!byUser);
    m_tagButton->setHidden(!byTag);
    m_friendCommunityLabel->setHidden(!byCommunity);
    m_neighborCommunityNameButton->setHidden(!byCommunity);
    m_friendNameButton->setTitle(byUser && reason->friendInfo ? reason->friendInfo->name : QString(), UIControlStateFlag::Normal);
    m_tagButton->setTitle(byTag ? platform::format("#%@#", reason->tagName) : QString(), UIControlStateFlag::Normal);
    m_neighborCommunityNameButton->setTitle(byCommunity && reason->community ? reason->community->name : QString(),
                                            UIControlStateFlag::Normal);
}

void RecommentCommunityCell::onclickFriendNameButton()
{
    const auto reason = m_communityInfo ? m_communityInfo->recommendReason : nullptr;
    if (jumpToPersonHome && reason && reason->friendInfo)
        jumpToPersonHome(reason->friendInfo->uid, reason->friendInfo->name);
}

void RecommentCommunityCell::onclickneighborCommunityNameButton()
{
    const auto reason = m_communityInfo ? m_communityInfo->recommendReason : nullptr;
    if (jumpToCommmunityHome && reason && reason->community)
        jumpToCommmunityHome(reason->community->communityID, reason->community->name);
}

void RecommentCommunityCell::onclickTagButton()
{
    const auto reason = m_communityInfo ? m_communityInfo->recommendReason : nullptr;
    if (jumpToSearchResultByHotWord && reason)
        jumpToSearchResultByHotWord(reason->tagName);
}
