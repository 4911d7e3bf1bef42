#include "find_friend/junior_and_senior/view/detail/WelcomeEntryCell.h"

#include "find_friend/junior_and_senior/view/detail/WelcomeCellStyle.h"

#include "ui_framework/view/CircleAvatarView.h"

#include "uikit/UIImage.h"
#include "uikit/UILabel.h"

WelcomeEntryCell::WelcomeEntryCell(UITableViewCellStyle style, const QString& reuseIdentifier, Look look)
    : ZqBaseTableViewCell(style, reuseIdentifier), m_look(std::move(look))
{
}

void WelcomeEntryCell::initSubViews()
{
    welcome_cell::setUpRowBackground(this);
    m_circleView = new CircleAvatarView(QRectF(14, 29 - 20, 40, 40));
    m_circleView->setImage(UIImage::imageNamed(m_look.picture));
    contentView()->addSubview(m_circleView);
    m_titleLabel = welcome_cell::makeDarkLabel(QRectF(m_circleView->frame().right() + 18, 0, m_look.titleWidth, 58),
                                               welcome_cell::helvetica(m_look.titleFontSize));
    m_titleLabel->setText(m_look.title);
    contentView()->addSubview(m_titleLabel);
}

void WelcomeEntryCell::drawRect(QPainter& painter, const QRectF& rect)
{
    welcome_cell::drawRow(painter, rect, bounds(), 0);
}
