#include "weibo/view/WeiboDetailRowLook.h"

#include "weibo/view/BaseWeiboCell.h"

#include "ui_framework/category/UIView_Action.h"

#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

namespace weibo_detail_row {

namespace {

constexpr double kSeparatorInset = 8;
constexpr double kCardInset = 5;

} // namespace

UIImageView* makeAvatar(const QRectF& frame, std::function<void()> onTap)
{
    auto* avatar = new UIImageView(frame);
    avatar->setUserInteractionEnabled(true);
    avatar->layer()->setCornerRadius(3);
    avatar->setClipsToBounds(true);
    avatar->setImage(UIImage::imageNamed(BaseWeiboCell::kAvatarPlaceholder));
    setTapActionWithBlock(avatar, std::move(onTap));
    return avatar;
}

UILabel* makeLabel(double fontSize, const QColor& color)
{
    auto* label = new UILabel(QRectF());
    label->setFont(UIFont::systemFontOfSize(fontSize));
    label->setTextColor(color);
    label->setBackgroundColor(Qt::transparent);
    return label;
}

void setCardBackground(UIImageView* background, const QRectF& frame, bool isLast)
{
    background->setFrame(frame);
    const QString name = isLast ? QStringLiteral("card_critic_bottom_bkg.png") : QStringLiteral("card_critic_bkg.png");
    background->setImage(UIImage::imageNamed(name).stretchableImageWithLeftCapWidth(10, 4));
}

void placeSeparatorAndCard(UIImageView* separator, UIImageView* background, double width, double y, double height, bool isLast)
{
    separator->setFrame(QRectF(kSeparatorInset, y, width - 2 * kSeparatorInset, 1));
    separator->setBackgroundColor(Qt::gray);
    separator->setImage(UIImage::imageNamed(QStringLiteral("card_critic_line.png")));
    separator->setHidden(isLast);
    setCardBackground(background, QRectF(kCardInset, 0, width - 2 * kCardInset, height), isLast);
}

} // namespace weibo_detail_row
