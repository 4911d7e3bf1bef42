#include "group/controller/SearchGroupResultTableViewCell.h"

#include "ui_framework/view/CircleAvatarView.h"

#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include <QPainter>

SearchGroupResultTableViewCell::SearchGroupResultTableViewCell(UITableViewCellStyle style, const QString& reuseIdentifier)
    : AddFriendBaseTableViewCell(style, reuseIdentifier), m_groupBrief(new UILabel)
{
    // The introduction has no place in the row: its name is centred alone.
    m_groupBrief->setFont(UIFont::systemFontOfSize(12));
    m_groupBrief->setBackgroundColor(Qt::transparent);
    m_groupBrief->setHidden(true);
    addSubview(m_groupBrief);
    setBackgroundColor(Qt::white);
}

void SearchGroupResultTableViewCell::layoutSubviews()
{
    AddFriendBaseTableViewCell::layoutSubviews();
    const QRectF area = bounds();
    avatarView()->setFrame(QRectF(14, (area.height() - 40) / 2, 40, 40));
    nameLabel()->setFrame(QRectF(14 + 40 + 15, (area.height() - 20) / 2, area.width() - 100, 20));
    triangleImageView()->setFrame(QRectF(area.width() - 32, (area.height() - 13) / 2, 8, 13));
}

void SearchGroupResultTableViewCell::drawRect(QPainter& painter, const QRectF& rect)
{
    AddFriendBaseTableViewCell::drawRect(painter, rect);
    painter.fillRect(QRectF(14 + 40, rect.height() - 1, rect.width() - 10 - (14 + 40), 1), QColor(0xd3, 0xd3, 0xd3));
}
