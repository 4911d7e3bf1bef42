#include "ui_framework/photo_picker/ZqAssetsCollectionOverlayView.h"

#include "ui_framework/photo_picker/ZqAssetsCollectionCheckmarkView.h"

#include "uikit/CALayer.h"

namespace {

constexpr qreal kCheckmarkSide = 24;
constexpr qreal kCheckmarkMargin = 4;

} // namespace

ZqAssetsCollectionOverlayView::ZqAssetsCollectionOverlayView(const QRectF& frame)
    : UIView(frame)
    , m_checkmarkView(new ZqAssetsCollectionCheckmarkView(QRectF(0, 0, kCheckmarkSide, kCheckmarkSide)))
{
    setBackgroundColor(QColor::fromRgbF(1, 1, 1, 0.4f));
    setOpaque(true);
    m_checkmarkView->setAutoresizingMask(UIViewAutoresizingFlag::None);
    // The shadow follows what the check mark draws: the ellipse of its bounds.
    CALayer* shadow = m_checkmarkView->layer();
    shadow->setShadowOffset(QSizeF(0, 0));
    shadow->setShadowOpacity(0.6f);
    shadow->setShadowRadius(2);
    addSubview(m_checkmarkView);
    layoutSubviews();
}

void ZqAssetsCollectionOverlayView::layoutSubviews()
{
    UIView::layoutSubviews();
    const QRectF area = bounds();
    m_checkmarkView->setFrame(QRectF(area.right() - kCheckmarkSide - kCheckmarkMargin,
                                     area.bottom() - kCheckmarkSide - kCheckmarkMargin, kCheckmarkSide, kCheckmarkSide));
}
