#include "square/view/CategoryTeamCell.h"

#include "square/model/CommunityInfo.h"
#include "square/view/detail/SquareRemoteImage.h"

#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include "platform/Format.h"

#include <QFontMetricsF>

#include <cmath>

namespace {

constexpr qreal kCategoryTeamTextLeft = 83;
constexpr qreal kCategoryTeamCountRightGap = 20;
constexpr qreal kCategoryTeamIconWidth = 20;
constexpr qreal kCategoryTeamIconGap = 5;
const QColor kCategoryTeamGrey(128, 128, 128);

UILabel* makeLabelCategoryTeam(const QRectF& frame, qreal fontSize, const QColor& color)
{
    auto* label = new UILabel(frame);
    label->setFont(UIFont::systemFontOfSize(fontSize));
    label->setTextColor(color);
    label->setBackgroundColor(Qt::transparent);
    return label;
}

} // namespace

CategoryTeamCell::~CategoryTeamCell() = default;

qreal CategoryTeamCell::getLabelWidthWithText(const QString& text, const QSizeF& size, const QFont& font)
{
    const QRectF bounds = QFontMetricsF(font).boundingRect(QRectF(QPointF(0, 0), size), Qt::TextSingleLine, text);
    return std::ceil(bounds.width());
}

void CategoryTeamCell::initSubViews()
{
    setBackgroundColor(Qt::transparent);
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    const qreal width = contentView()->frame().width();
    m_avatarImageView = new UIImageView(QRectF(10, 9, 63, 63));
    contentView()->addSubview(m_avatarImageView);
    m_groupTitleLabel = makeLabelCategoryTeam(QRectF(kCategoryTeamTextLeft, 10, width - 93, 16), 16, Qt::black);
    contentView()->addSubview(m_groupTitleLabel);
    m_groupDetailLabel = makeLabelCategoryTeam(QRectF(kCategoryTeamTextLeft, 36, width - 103, 36), 14, kCategoryTeamGrey);
    m_groupDetailLabel->setNumberOfLines(2);
    contentView()->addSubview(m_groupDetailLabel);
    m_noticeImageView = new UIImageView(QRectF(0, 9, kCategoryTeamIconWidth, 15));
    m_noticeImageView->setImage(UIImage::imageNamed(QStringLiteral("category_team_icon.png")));
    contentView()->addSubview(m_noticeImageView);
    m_noticeLabel = makeLabelCategoryTeam(QRectF(0, 9, 0, 15), 15, kCategoryTeamGrey);
    contentView()->addSubview(m_noticeLabel);
}

void CategoryTeamCell::drawCellWithTeamInfo(const std::shared_ptr<TeamInfo>& team)
{
    if (!team)
        return;
    square_images::setImageWithURL(m_avatarImageView, team->avatar,
                                   UIImage::imageNamed(QStringLiteral("createCommunity_avatar_new.png")), m_avatarLoad);
    m_groupTitleLabel->setText(team->name);
    m_groupDetailLabel->setText(team->intro);
    m_noticeLabel->setText(platform::format("%tu", team->followTotal));

    const qreal width = contentView()->frame().width();
    QRectF count = m_noticeLabel->frame();
    const qreal countWidth = getLabelWidthWithText(m_noticeLabel->text(), QSizeF(1e6, count.height()), m_noticeLabel->font());
    count.setLeft(width - countWidth - kCategoryTeamCountRightGap);
    count.setWidth(countWidth);
    m_noticeLabel->setFrame(count);
    QRectF icon = m_noticeImageView->frame();
    icon.moveLeft(count.left() - kCategoryTeamIconWidth - kCategoryTeamIconGap);
    m_noticeImageView->setFrame(icon);
    m_groupTitleLabel->setFrame(QRectF(kCategoryTeamTextLeft, 10, icon.left() - kCategoryTeamTextLeft, 16));
}
