#include "find_friend/view/AddFriendMainTableViewCell.h"

#include "ui_framework/view/CircleAvatarView.h"

#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include <QPainter>

namespace {

constexpr qreal kIconLeft = 14;
constexpr qreal kIconSide = 32;
const QColor kLineColor(0xd3, 0xd3, 0xd3);

} // namespace

AddFriendMainTableViewCell::AddFriendMainTableViewCell(UITableViewCellStyle style, const QString& reuseIdentifier)
    : AddFriendBaseTableViewCell(style, reuseIdentifier)
{
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    setBackgroundColor(Qt::transparent);
}

void AddFriendMainTableViewCell::layoutSubviews()
{
    AddFriendBaseTableViewCell::layoutSubviews();
    const QRectF area = bounds();
    avatarView()->setFrame(QRectF(kIconLeft, (area.height() - kIconSide) / 2, kIconSide, kIconSide));
    nameLabel()->setFrame(QRectF(avatarView()->frame().right() + 15, 0, area.width() - 100, area.height()));
    triangleImageView()->setFrame(QRectF(area.width() - 22, (area.height() - 13) / 2, 8, 13));
}

QRectF AddFriendMainTableViewCell::bottomLineFrame() const
{
    const qreal left = kIconLeft + kIconSide;
    return QRectF(left, bounds().height() - 1, bounds().width() - 10 - left, 1);
}

void AddFriendMainTableViewCell::drawRect(QPainter& painter, const QRectF& rect)
{
    AddFriendBaseTableViewCell::drawRect(painter, rect);
    painter.fillRect(bottomLineFrame(), kLineColor);
}
