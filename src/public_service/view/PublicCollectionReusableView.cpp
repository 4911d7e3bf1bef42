#include "public_service/view/PublicCollectionReusableView.h"

#include "uikit/UIFont.h"

PublicCollectionReusableView::PublicCollectionReusableView(const QRectF& frame) : UICollectionReusableView(frame)
{
    setBackgroundColor(Qt::transparent);
    setOpaque(false);
    m_backImageView = new UIImageView(UIImage::imageNamed(QStringLiteral("public_bg.png")));
    addSubview(m_backImageView);
    m_categoryLabel = new UILabel();
    m_categoryLabel->setFont(UIFont::systemFontOfSize(14));
    m_categoryLabel->setTextColor(QColor(125, 125, 125));
    m_categoryLabel->setBackgroundColor(Qt::transparent);
    addSubview(m_categoryLabel);
}

void PublicCollectionReusableView::layoutSubviews()
{
    UICollectionReusableView::layoutSubviews();
    const QRectF area = bounds();
    m_backImageView->setFrame(area);
    m_categoryLabel->setFrame(QRectF(20, 0, area.width() - 20, area.height()));
}
