#include "weibo/view/WeiboDetailPraiseCell.h"

#include "weibo/view/WeiboCardText.h"
#include "weibo/view/WeiboDetailRowLook.h"

#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

namespace {

constexpr double kPraiserNameFontSize = 13;
constexpr QRectF kPraiserAvatarFrame{15, 10, 34, 34};
constexpr double kPraiserNameGap = 13;
constexpr double kPraiserNameWidth = 100;

} // namespace

WeiboDetailPraiseCell::WeiboDetailPraiseCell(UITableViewCellStyle style, const QString& reuseIdentifier)
    : UITableViewCell(style, reuseIdentifier)
{
    setFrame(QRectF(0, 0, 320, kHeight));
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    m_bkgView = new UIImageView(QRectF(0, 0, 320, kHeight));
    setBackgroundColor(weibo_detail_row::kCardGrey);
    contentView()->setBackgroundColor(weibo_detail_row::kCardGrey);
    contentView()->addSubview(m_bkgView);

    m_headView = weibo_detail_row::makeAvatar(QRectF(5, 10, 34, 34), [this] { doClickPraisePortrait(); });
    contentView()->addSubview(m_headView);

    m_nameLabel = weibo_detail_row::makeLabel(kPraiserNameFontSize, weibo_card_text::kTextColor);
    contentView()->addSubview(m_nameLabel);

    m_horizontalPartline = new UIImageView(QRectF(8, kHeight - 1, 304, 1));
    m_horizontalPartline->setImage(UIImage::imageNamed(QStringLiteral("card_critic_line.png")));
    m_horizontalPartline->setBackgroundColor(Qt::blue);
    contentView()->addSubview(m_horizontalPartline);
}

void WeiboDetailPraiseCell::initDataWithYbQXPraise(const YbQXEntpWeiboV2UserPtr& user, bool isLast)
{
    m_data = user ? user : YbQXEntpWeiboV2User::empty();
    m_bLastCell = isLast;
    m_headView->setFrame(kPraiserAvatarFrame);
    m_nameLabel->setFrame(QRectF(kPraiserAvatarFrame.right() + kPraiserNameGap, 0, kPraiserNameWidth, kHeight));
    m_nameLabel->setText(m_data->nickname);
    m_nameLabel->setAccessibleDescription(m_data->nickname);
    m_horizontalPartline->setHidden(isLast);
    weibo_detail_row::setCardBackground(m_bkgView, QRectF(5, 0, frame().width() - 10, kHeight), isLast);
}

void WeiboDetailPraiseCell::doClickPraisePortrait()
{
    if (onAvatarClick)
        onAvatarClick(m_data);
}
