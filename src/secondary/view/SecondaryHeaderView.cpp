#include "secondary/view/SecondaryHeaderView.h"

#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"

SecondaryHeaderView::SecondaryHeaderView(const QRectF& frame)
    : CommonHeaderView(frame), m_ivBg(new UIImageView(QRectF(0, 0, frame.width(), frame.height())))
{
    m_ivBg->setImage(UIImage::imageNamed(QStringLiteral("market_navigation_bar.9.png"))
                         .resizableImageWithCapInsets(UIEdgeInsets{5, 5, 5, 5}));
    m_ivBg->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    // Over the common header's own picture, which is its first subview, and under the title and
    // the buttons.
    insertSubview(m_ivBg, 1);
}
