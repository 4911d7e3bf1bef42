#include "square/view/HotAndRecommentCommunityBaseCell.h"

#include "square/model/CommunityInfo.h"
#include "square/view/detail/SquareRemoteImage.h"

#include "ui_framework/view/TableCellSelectColor.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include "platform/Format.h"

namespace {

constexpr qreal kCommunityCardCardTop = 13;
constexpr qreal kCommunityCardTextLeft = 82;

UILabel* makeLabelCommunityCard(const QRectF& frame, qreal fontSize, const QColor& color)
{
    auto* label = new UILabel(frame);
    label->setFont(UIFont::systemFontOfSize(fontSize));
    label->setTextColor(color);
    label->setTextAlignment(NSTextAlignment::Left);
    label->setBackgroundColor(Qt::transparent);
    return label;
}

} // namespace

HotAndRecommentCommunityBaseCell::~HotAndRecommentCommunityBaseCell() = default;

void HotAndRecommentCommunityBaseCell::initSubViews()
{
    setBackgroundColor(Qt::transparent);
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    auto* selected = new UIView(bounds());
    selected->setBackgroundColor(tableCellSelectColor());
    setSelectedBackgroundView(selected);

    const QRectF content = contentView()->bounds();
    m_cellBackImageView = new UIImageView(QRectF(5, kCommunityCardCardTop, content.width() - 10, content.height() - kCommunityCardCardTop));
    m_cellBackImageView->setBackgroundColor(Qt::white);
    m_cellBackImageView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    m_cellBackImageView->setUserInteractionEnabled(true);
    contentView()->addSubview(m_cellBackImageView);

    const qreal cardWidth = m_cellBackImageView->frame().width();
    m_avatarImageView = new UIImageView(QRectF(0, 0, 70, 71));
    m_cellBackImageView->addSubview(m_avatarImageView);
    m_nameLabel = makeLabelCommunityCard(QRectF(kCommunityCardTextLeft, 9, cardWidth - kCommunityCardTextLeft - kNameRightRoom, 20), 15, QColor(0x13, 0x13, 0x13));
    m_cellBackImageView->addSubview(m_nameLabel);
    m_introLabel = makeLabelCommunityCard(QRectF(kCommunityCardTextLeft, m_nameLabel->frame().bottom() + 5, cardWidth - kCommunityCardTextLeft - 10, 14), 12,
                             QColor(0x5f, 0x5f, 0x5f));
    m_introLabel->setNumberOfLines(1);
    m_cellBackImageView->addSubview(m_introLabel);
}

void HotAndRecommentCommunityBaseCell::drawCommunity(const CommunityInfo& community)
{
    square_images::setImageWithURL(m_avatarImageView, community.avatar,
                                   UIImage::imageNamed(QStringLiteral("createCommunity_avatar_new.png")), m_avatarLoad);
    m_nameLabel->setText(community.name);
    m_introLabel->setText(community.intro);
}

void HotCommunityCell::initSubViews()
{
    HotAndRecommentCommunityBaseCell::initSubViews();
    const QRectF name = nameLabel()->frame();
    m_smallImageView = new UIImageView(QRectF(name.right() + 10, name.top(), 16, 16));
    m_smallImageView->setImage(UIImage::imageNamed(QStringLiteral("hot_communitymembercount.png")));
    m_smallImageView->setBackgroundColor(Qt::transparent);
    cellBackImageView()->addSubview(m_smallImageView);
    const qreal countLeft = m_smallImageView->frame().right() + 4;
    m_followCountLabel = makeLabelCommunityCard(QRectF(countLeft, name.top() + 3, cellBackImageView()->frame().width() - countLeft - 17, 14),
                                   14, QColor(0x94, 0x94, 0x94));
    cellBackImageView()->addSubview(m_followCountLabel);
}

void HotCommunityCell::drawHotCommunityCellWithCommunityInfo(const std::shared_ptr<CommunityInfo>& community)
{
    if (!community)
        return;
    drawCommunity(*community);
    m_followCountLabel->setText(platform::format("%zd", qint64(community->membersTotal)));
}

void HotAndRecommentCommunityEmptyCell::initSubViews()
{
    setBackgroundColor(Qt::transparent);
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    const qreal width = contentView()->frame().width();
    m_tipLabel = makeLabelCommunityCard(QRectF(0, 32, width, 20), 17, QColor(0xaa, 0xaa, 0xaa));
    m_tipLabel->setTextAlignment(NSTextAlignment::Center);
    contentView()->addSubview(m_tipLabel);
    m_iconImageView = new UIImageView(QRectF(0, m_tipLabel->frame().bottom() + 50, width, 160));
    m_iconImageView->setImage(UIImage::imageNamed(QStringLiteral("hot_team_empty_cell_bg.png")));
    contentView()->addSubview(m_iconImageView);
    m_createButton = UIButton::buttonWithType(UIButtonType::Custom);
    m_createButton->setFrame(QRectF((width - 120) / 2, m_iconImageView->frame().bottom() + 40, 120, 37));
    m_createButton->setBackgroundColor(Qt::transparent);
    m_createButton->setTitle(QStringLiteral("创建团体"), UIControlStateFlag::Normal);
    m_createButton->setTitleColor(Qt::white, UIControlStateFlag::Normal);
    m_createButton->titleLabel()->setFont(UIFont::systemFontOfSize(15));
    m_createButton->setBackgroundImage(UIImage::imageNamed(QStringLiteral("mygroup_find_team.png")), UIControlStateFlag::Normal);
    m_createButton->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onClickCreateButton(); });
    contentView()->addSubview(m_createButton);
}

void HotAndRecommentCommunityEmptyCell::onClickCreateButton()
{
    if (m_delegate)
        m_delegate->createButtonClick();
}
