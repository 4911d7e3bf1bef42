#include "square/view/MyAllGroupEmptyCell.h"

#include "ui_framework/view/LayoutMetrics.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

namespace {

constexpr qreal kAllEmptyPictureHeight = 171;
constexpr qreal kAllEmptyTipInset = 30;
constexpr qreal kAllEmptyTipGap = 25;
constexpr qreal kAllEmptyButtonWidth = 130;
constexpr qreal kAllEmptyButtonHeight = 40;
constexpr qreal kAllEmptyButtonGap = 20;
constexpr qreal kAllEmptySmallScreenHeight = 480;
const QColor kAllEmptyTipColor(0xaa, 0xaa, 0xaa);
const QString kAllEmptyPictureName = QStringLiteral("mygroup_empty_cell_bg.png");

UILabel* makeTipAllEmpty(const QString& text)
{
    auto* label = new UILabel(QRectF());
    label->setTextAlignment(NSTextAlignment::Center);
    label->setFont(UIFont::systemFontOfSize(15));
    label->setTextColor(kAllEmptyTipColor);
    label->setBackgroundColor(Qt::transparent);
    label->setText(text);
    return label;
}

UIButton* makeFindButtonAllEmpty(const QString& title, const QString& image)
{
    UIButton* button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setTitle(title, UIControlStateFlag::Normal);
    button->setTitleColor(Qt::white, UIControlStateFlag::Normal);
    button->titleLabel()->setFont(UIFont::systemFontOfSize(20));
    button->setBackgroundImage(UIImage::imageNamed(image), UIControlStateFlag::Normal);
    return button;
}

} // namespace

void MyAllGroupEmptyCell::initSubViews()
{
    setBackgroundColor(Qt::transparent);
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    const qreal width = contentView()->frame().width();
    const bool smallScreen = gScreenHeight <= kAllEmptySmallScreenHeight;

    m_iconImageView = new UIImageView(QRectF(0, smallScreen ? 30 : 60, width, kAllEmptyPictureHeight));
    m_iconImageView->setImage(UIImage::imageNamed(kAllEmptyPictureName));
    contentView()->addSubview(m_iconImageView);

    m_tipLabel = makeTipAllEmpty(QStringLiteral("骚年,茫茫世界,是时候找个归宿了!"));
    m_tipLabel->setFrame(QRectF(kAllEmptyTipInset, m_iconImageView->frame().bottom() + kAllEmptyTipGap, width - 2 * kAllEmptyTipInset, 30));
    contentView()->addSubview(m_tipLabel);

    const qreal buttonTop = m_tipLabel->frame().bottom() + (smallScreen ? 40 : 80);
    m_findTeamButton = makeFindButtonAllEmpty(QStringLiteral("发现小组"), QStringLiteral("mygroup_find_team.png"));
    m_findTeamButton->setFrame(QRectF(kAllEmptyButtonGap, buttonTop, kAllEmptyButtonWidth, kAllEmptyButtonHeight));
    m_findTeamButton->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onClickfindTeamButton(); });
    contentView()->addSubview(m_findTeamButton);

    m_findCommunityButton = makeFindButtonAllEmpty(QStringLiteral("发现团体"), QStringLiteral("mygroup_find_community.png"));
    m_findCommunityButton->setFrame(
        QRectF(m_findTeamButton->frame().right() + kAllEmptyButtonGap, buttonTop, kAllEmptyButtonWidth, kAllEmptyButtonHeight));
    m_findCommunityButton->addAction(UIControlEvent::TouchUpInside,
                                     [this](UIControl*, UIEvent*) { onClickfindCommunityButton(); });
    contentView()->addSubview(m_findCommunityButton);
}

void MyAllGroupEmptyCell::onClickfindTeamButton()
{
    if (m_delegate)
        m_delegate->findTeam();
}

void MyAllGroupEmptyCell::onClickfindCommunityButton()
{
    if (m_delegate)
        m_delegate->findCommunity();
}

void MyManageGroupEmptyCell::initSubViews()
{
    setBackgroundColor(Qt::transparent);
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    const qreal width = contentView()->frame().width();
    m_iconImageView = new UIImageView(QRectF(0, 60, width, kAllEmptyPictureHeight));
    m_iconImageView->setImage(UIImage::imageNamed(kAllEmptyPictureName));
    contentView()->addSubview(m_iconImageView);

    m_tipLabel = makeTipAllEmpty(QStringLiteral("骚年渴望成为号令天下,一统江湖的管理者?点击右上角+号试试!"));
    m_tipLabel->setNumberOfLines(0);
    m_tipLabel->setFrame(QRectF(kAllEmptyTipInset, m_iconImageView->frame().bottom() + kAllEmptyTipGap, width - 2 * kAllEmptyTipInset, 80));
    contentView()->addSubview(m_tipLabel);
}
