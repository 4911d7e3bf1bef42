#include "square/view/CommunityAndTeamLabelGotoCell.h"

#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include <QColor>

void CommunityAndTeamLabelGotoCell::initSubViews()
{
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    setBackgroundColor(Qt::transparent);
    const QRectF bounds = frame();
    m_backImageView = new UIView(QRectF(5, 7, bounds.width() - 10, bounds.height() - 3));
    m_backImageView->setBackgroundColor(QColor(QStringLiteral("#f9f9f9")));
    contentView()->addSubview(m_backImageView);

    m_nameLabel = new UILabel(QRectF(15, 12, 60, 20));
    m_nameLabel->setFont(UIFont::systemFontOfSize(15));
    m_nameLabel->setTextColor(QColor(QStringLiteral("#3e8cd7")));
    m_nameLabel->setTextAlignment(NSTextAlignment::Left);
    m_nameLabel->setBackgroundColor(Qt::transparent);
    m_backImageView->addSubview(m_nameLabel);

    m_gotoImageView = new UIImageView(QRectF(m_backImageView->frame().width() - 40, 15, 15, 15));
    m_gotoImageView->setImage(UIImage::imageNamed(QStringLiteral("community_more.png")));
    m_gotoImageView->setHidden(true);
    m_backImageView->addSubview(m_gotoImageView);
}

void CommunityAndTeamLabelGotoCell::drawCellWithTitle(const QString& title)
{
    m_nameLabel->setText(title);
    m_gotoImageView->setHidden(false);
}
