#include "square/view/HotPostCell.h"

#include "square/model/PostInfo.h"
#include "square/view/PostInfoSubCell.h"

#include "platform/Format.h"

#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace {

constexpr QSizeF kFlameSize(12, 15);
constexpr qreal kFlameBelowNameTop = 2;
constexpr qreal kHeatGap = 5;
constexpr qreal kHeatLineHeight = 15;
constexpr QSizeF kBadgeSize(43, 21);
// How near the name may come to the badge, or to the line's end without one.
constexpr qreal kRoomBeforeBadge = 17;
constexpr qreal kRoomAtLineEnd = 32;
constexpr qreal kRoomBeforeHeat = 6;

UILabel* clearLabel(const QFont& font, const QColor& color)
{
    auto* label = new UILabel(QRectF());
    label->setBackgroundColor(Qt::transparent);
    label->setFont(font);
    label->setTextColor(color);
    return label;
}

} // namespace

void HotPostCell::initSubViews()
{
    SubscribeCell::initSubViews();
    PostInfoSubCell* author = userInfoSubCell();
    const QRectF line = author->bounds();

    m_heatImageView = new UIImageView(QRectF(QPointF(0, author->nameLabel()->frame().top() + kFlameBelowNameTop), kFlameSize));
    m_heatImageView->setImage(UIImage::imageNamed(QStringLiteral("hot_post_icon.png")));
    author->addSubview(m_heatImageView);

    m_heatLabel = clearLabel(UIFont::systemFontOfSize(14), QColor(QStringLiteral("#595959")));
    author->addSubview(m_heatLabel);

    m_rankImageView = new UIImageView(
        QRectF(QPointF(line.right() - kBadgeSize.width(), (line.height() - kBadgeSize.height()) / 2), kBadgeSize));
    m_rankImageView->setImage(UIImage::imageNamed(QStringLiteral("post_cell_top_iconbg.png")));
    author->addSubview(m_rankImageView);

    m_rankLabel = clearLabel(UIFont::systemFontOfSize(15), Qt::white);
    m_rankLabel->setTextAlignment(NSTextAlignment::Center);
    m_rankLabel->setFrame(m_rankImageView->frame());
    author->addSubview(m_rankLabel);
}

double HotPostCell::calculateCellHeightWithHotPost(const std::shared_ptr<HotPostWithComment>& hotPost)
{
    return hotPost ? calculateCellHeightWithPostInfo(hotPost->post, hotPost->comments)
                   : calculateCellHeightWithPostInfo(nullptr, {});
}

void HotPostCell::drawCellWithHotPost(const std::shared_ptr<HotPostWithComment>& hotPost, qint64 rank)
{
    if (!hotPost) {
        drawCellWithPostInfo(nullptr, {}, true);
        placeHeatAndRank(0, rank);
        return;
    }
    drawCellWithPostInfo(hotPost->post, hotPost->comments, true);
    placeHeatAndRank(hotPost->heat, rank);
}

void HotPostCell::placeHeatAndRank(double heat, qint64 rank)
{
    PostInfoSubCell* author = userInfoSubCell();
    UILabel* name = author->nameLabel();
    const QString heatText = platform::format("%.1fC", heat);
    const double heatWidth = getLabelWidthWithText(heatText, QSizeF(author->bounds().width(), kHeatLineHeight), m_heatLabel->font());
    // Measured in the font the name is drawn in, so the narrowed name never runs under the heat.
    const double nameWidth = getLabelWidthWithText(name->text(), QSizeF(author->bounds().width(), name->frame().height()), name->font());

    const bool ranked = rank >= 1 && rank <= kRankedPlaces;
    m_rankImageView->setHidden(!ranked);
    m_rankLabel->setHidden(!ranked);
    const double limit = ranked ? m_rankImageView->frame().left() - kRoomBeforeBadge : author->bounds().right() - kRoomAtLineEnd;
    const double room = limit - heatWidth - kRoomBeforeHeat - name->frame().left();
    if (nameWidth > room) {
        author->nameWidthNew = room;
        author->resetFrame();
    }

    QRectF flame = m_heatImageView->frame();
    flame.moveLeft(name->frame().right());
    m_heatImageView->setFrame(flame);
    m_heatLabel->setFrame(QRectF(flame.right() + kHeatGap, flame.top(), heatWidth, flame.height()));
    m_heatLabel->setText(heatText);
    m_rankLabel->setText(platform::format("%zd", rank));
}

double HotPostCell::getLabelWidthWithText(const QString& text, const QSizeF& size, const QFont& font)
{
    const QRectF bounds = QFontMetricsF(font).boundingRect(QRectF(QPointF(0, 0), size), Qt::TextSingleLine, text);
    return std::ceil(std::min(bounds.width(), size.width()));
}
