#include "square/view/HotGroupCell.h"

#include "square/model/CommunityInfo.h"
#include "square/view/detail/SquareRemoteImage.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include "platform/Format.h"

namespace {

UILabel* makeLabelHotGroup(const QRectF& frame, qreal fontSize, const QColor& color)
{
    auto* label = new UILabel(frame);
    label->setFont(UIFont::systemFontOfSize(fontSize));
    label->setTextColor(color);
    label->setHighlightedTextColor(Qt::white);
    label->setBackgroundColor(Qt::transparent);
    return label;
}

void plainCellHotGroup(ZqBaseTableViewCell* cell)
{
    cell->setBackgroundColor(Qt::transparent);
    cell->setSelectionStyle(UITableViewCellSelectionStyle::None);
}

} // namespace

void HotGroupTitleCell::initSubViews()
{
    plainCellHotGroup(this);
    const qreal width = contentView()->frame().width();
    m_titleBackImageView = new UIImageView(QRectF(0, 10, width - 5, 20));
    contentView()->addSubview(m_titleBackImageView);
    m_groupTitleLabel = makeLabelHotGroup(QRectF(15, 10, width - 30, 20), 14, Qt::white);
    contentView()->addSubview(m_groupTitleLabel);
}

HotGroupCell::~HotGroupCell() = default;

void HotGroupCell::initSubViews()
{
    plainCellHotGroup(this);
    const QRectF content = contentView()->bounds();
    m_cellBackImageView = new UIImageView(QRectF(5, 0, content.width() - 10, content.height()));
    m_cellBackImageView->setBackgroundColor(Qt::white);
    m_cellBackImageView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    contentView()->addSubview(m_cellBackImageView);
    m_faceImageView = new UIImageView(QRectF(15, 10, 60, 60));
    contentView()->addSubview(m_faceImageView);
    const qreal textWidth = frame().width() - 100;
    m_groupTitleLabel = makeLabelHotGroup(QRectF(85, 10, textWidth, 20), 15, QColor(14, 14, 14));
    contentView()->addSubview(m_groupTitleLabel);
    m_groupDetailLabel = makeLabelHotGroup(QRectF(85, 30, textWidth, 20), 12, QColor(78, 78, 78));
    contentView()->addSubview(m_groupDetailLabel);
    m_noticeCountLabel = makeLabelHotGroup(QRectF(85, 50, textWidth, 20), 10, QColor(14, 14, 14));
    contentView()->addSubview(m_noticeCountLabel);
    m_seperatorImageView = new UIImageView(QRectF(15, content.height() - 1, content.width() - 30, 1));
    m_seperatorImageView->setBackgroundColor(QColor(0xe1, 0xe1, 0xe1));
    m_seperatorImageView->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleTopMargin);
    contentView()->addSubview(m_seperatorImageView);
}

void HotGroupCell::drawCellWithTeamInfo(const std::shared_ptr<TeamInfo>& team, bool needShowLine)
{
    m_seperatorImageView->setHidden(!needShowLine);
    if (!team)
        return;
    square_images::setImageWithURL(m_faceImageView, team->avatar, UIImage::imageNamed(QStringLiteral("createCommunity_avatar_new.png")),
                                   m_avatarLoad);
    m_groupTitleLabel->setText(team->name);
    m_groupDetailLabel->setText(team->intro);
    m_noticeCountLabel->setText(platform::format("%tu关注", team->followTotal));
}

void HotTeamEmptyCell::initSubViews()
{
    plainCellHotGroup(this);
    const qreal width = contentView()->frame().width();
    m_tipLabel = makeLabelHotGroup(QRectF(0, 20, width, 20), 17, QColor(0xaa, 0xaa, 0xaa));
    m_tipLabel->setTextAlignment(NSTextAlignment::Center);
    m_tipLabel->setText(QStringLiteral("尚未发现热门小组"));
    contentView()->addSubview(m_tipLabel);
    m_iconImageView = new UIImageView(QRectF(0, 40, width, 160));
    m_iconImageView->setImage(UIImage::imageNamed(QStringLiteral("hot_team_empty_cell_bg.png")));
    contentView()->addSubview(m_iconImageView);
    m_createButton = UIButton::buttonWithType(UIButtonType::Custom);
    m_createButton->setFrame(QRectF((width - 120) / 2, 200, 120, 37));
    m_createButton->setBackgroundColor(Qt::transparent);
    m_createButton->setBackgroundImage(UIImage::imageNamed(QStringLiteral("mygroup_find_team.png")), UIControlStateFlag::Normal);
    m_createButton->setTitle(QStringLiteral("创建小组"), UIControlStateFlag::Normal);
    m_createButton->setTitleColor(Qt::white, UIControlStateFlag::Normal);
    m_createButton->titleLabel()->setFont(UIFont::systemFontOfSize(15));
    m_createButton->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onClickCreateButton(); });
    contentView()->addSubview(m_createButton);
}

void HotTeamEmptyCell::onClickCreateButton()
{
    if (m_delegate)
        m_delegate->createButtonClick();
}
