#include "org/address_book/view/AddrBookUserBadgeViewCell.h"

#include "ui_framework/view/BadgeView.h"

void AddrBookUserBadgeViewCell::initSubViews()
{
    AddrBookBaseCell::initSubViews();
    m_badgeView = new BadgeView(contentView(), BadgeViewAlignment::TopLeft);
    m_badgeView->setBadgePositionAdjustment(QPointF(290, 23));
    setNotifyNum(m_badgeView, 1);
}
