#include "weibo/view/WeiboEmptyCell.h"

#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"

#include <array>

namespace {

const std::array<QString, 3> kPictures{QStringLiteral("card_empty_forward.png"), QStringLiteral("card_empty_comment.png"),
                                       QStringLiteral("card_empty_praise.png")};

} // namespace

WeiboEmptyCell::WeiboEmptyCell(int type, const QString& reuseIdentifier)
    : UITableViewCell(UITableViewCellStyle::Default, reuseIdentifier)
{
    setFrame(QRectF(0, 0, 320, kHeight));
    setBackgroundColor(QColor(230, 230, 230));
    contentView()->setBackgroundColor(QColor(230, 230, 230));
    auto* selected = new UIView(QRectF());
    selected->setBackgroundColor(QColor(230, 225, 221));
    setSelectedBackgroundView(selected);

    auto* background = new UIImageView(QRectF(5, 0, 310, kHeight));
    background->setImage(UIImage::imageNamed(QStringLiteral("card_critic_bottom_bkg.png")).stretchableImageWithLeftCapWidth(10, 4));
    contentView()->addSubview(background);

    m_showImageView = new UIImageView(QRectF(100, 50, 120, 120));
    contentView()->addSubview(m_showImageView);
    initDataWithType(type);
}

void WeiboEmptyCell::initDataWithType(int type)
{
    if (type >= 0 && type < int(kPictures.size()))
        m_showImageView->setImage(UIImage::imageNamed(kPictures[std::size_t(type)]));
}
