#include "square/view/LifeSquareTitlebarCell.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include "platform/Bundle.h"

namespace {

const QRectF kBackgroundFrame(5, 0, 310, 66);
constexpr qreal kCardTop = 40;
constexpr qreal kCardWidth = 303;
constexpr qreal kCardHeight = 36;
const QRectF kStripFrame(5, 30, 310, 36);
constexpr qreal kMoreButtonTop = 37;
constexpr qreal kMoreButtonWidth = 26;
constexpr qreal kMoreButtonHeight = 25;
const QString kMoreButtonImage = QStringLiteral("square_titlebar_more_button.png");

} // namespace

LifeSquareTitlebarCell::LifeSquareTitlebarCell(const QString& reuseIdentifier, Look look)
    : LifeSquareBaseCell(UITableViewCellStyle::Default, reuseIdentifier), m_look(std::move(look))
{
}

void LifeSquareTitlebarCell::initSubViews()
{
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    m_bgView = new UIImageView(kBackgroundFrame);
    m_bgView->setBackgroundColor(Qt::transparent);
    m_bgView->setUserInteractionEnabled(true);
    contentView()->addSubview(m_bgView);

    auto* cardTop = new UIView(QRectF(m_look.cardX, kCardTop, kCardWidth, kCardHeight));
    cardTop->setBackgroundColor(Qt::white);
    contentView()->addSubview(cardTop);

    m_titleBarView = new UIImageView(kStripFrame);
    // The strip pictures are made at the frame's size: drawn at their own size, they are held at
    // the display's density.
    m_titleBarView->setImage(UIImage::imageNamedAtDisplayDensity(m_look.stripImage));
    contentView()->addSubview(m_titleBarView);

    m_titleLabel = new UILabel(m_look.titleFrame);
    m_titleLabel->setBackgroundColor(Qt::transparent);
    m_titleLabel->setFont(UIFont::systemFontOfSize(13));
    m_titleLabel->setTextColor(Qt::white);
    m_titleLabel->setText(platform::localizedString(m_look.titleKey));
    contentView()->addSubview(m_titleLabel);

    m_moreButton = UIButton::buttonWithType(UIButtonType::Custom);
    m_moreButton->setFrame(QRectF(m_look.buttonX, kMoreButtonTop, kMoreButtonWidth, kMoreButtonHeight));
    m_moreButton->setBackgroundImage(UIImage::imageNamed(kMoreButtonImage), UIControlStateFlag::Normal);
    m_moreButton->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleBottomMargin);
    m_moreButton->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onMoreBtnClick(); });
    contentView()->addSubview(m_moreButton);
}

LifeSquareHotPostTitlebarCell::LifeSquareHotPostTitlebarCell(UITableViewCellStyle, const QString& reuseIdentifier)
    : LifeSquareTitlebarCell(reuseIdentifier, {12, QStringLiteral("hotpost_tittlebar_bg.png"), QRectF(54, 35, 54, 25),
                                               QStringLiteral("LifeSquareHotPostCell_TitleBar_Name"), 277})
{
}

void LifeSquareHotPostTitlebarCell::onMoreBtnClick()
{
    if (m_delegate)
        m_delegate->HotPostMoreButtonClick();
}

LifeSquareHotCommTitlebarCell::LifeSquareHotCommTitlebarCell(UITableViewCellStyle, const QString& reuseIdentifier)
    : LifeSquareTitlebarCell(reuseIdentifier,
                             {12, QStringLiteral("hotcommnunity_titlebar_bg.png"), QRectF(54, 35, 54, 25),
                              QStringLiteral("LifeSquareHotCommunityCell_TitleBar_Name"), 277})
{
}

void LifeSquareHotCommTitlebarCell::onMoreBtnClick()
{
    if (m_delegate)
        m_delegate->HotCommunityMoreButtonClick();
}

LifeSquareHotTeamTitlebarCell::LifeSquareHotTeamTitlebarCell(UITableViewCellStyle, const QString& reuseIdentifier)
    : LifeSquareTitlebarCell(reuseIdentifier, {6, QStringLiteral("hotteam_titlebar _bg.png"), QRectF(225, 36, 54, 25),
                                               QStringLiteral("LifeSquareHotTeamCell_TitleBar_Name"), 17})
{
}

void LifeSquareHotTeamTitlebarCell::onMoreBtnClick()
{
    if (m_delegate)
        m_delegate->onHotTeamMoreButtonClick();
}
