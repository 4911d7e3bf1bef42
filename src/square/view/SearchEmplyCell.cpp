#include "square/view/SearchEmplyCell.h"

#include "uikit/UIFont.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

SearchEmplyCell::SearchEmplyCell(UITableViewCellStyle style, const QString& reuseIdentifier)
    : ZqBaseTableViewCell(style, reuseIdentifier)
{
}

void SearchEmplyCell::initSubViews()
{
    setBackgroundColor(Qt::transparent);
    setSelectionStyle(UITableViewCellSelectionStyle::None);
    m_iconImageView = new UIImageView(QRectF(0, 140, contentView()->frame().width(), 220));
    m_iconImageView->setImage(UIImage::imageNamedAtDisplayDensity(QStringLiteral("search_empty_bg.png")));
    contentView()->addSubview(m_iconImageView);
    m_tipImageView = new UIImageView(QRectF(80, 50, 160, 80));
    m_tipImageView->setImage(UIImage::imageNamedAtDisplayDensity(QStringLiteral("search_empty_tip_bg.png"))); // at its own size
    contentView()->addSubview(m_tipImageView);
    m_tipLabel = new UILabel(QRectF(90, 70, 140, 40));
    m_tipLabel->setNumberOfLines(2);
    m_tipLabel->setTextAlignment(NSTextAlignment::Center);
    m_tipLabel->setFont(UIFont::systemFontOfSize(14));
    m_tipLabel->setTextColor(QColor(QStringLiteral("#aaaaaa")));
    m_tipLabel->setBackgroundColor(Qt::transparent);
    m_tipLabel->setText(kDefaultTip);
    contentView()->addSubview(m_tipLabel);
}
