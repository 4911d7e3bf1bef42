#include "square/controller/detail/SegmentPages.h"

#include "ui_framework/view/CustomSegmentControl.h"

#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UIScrollView.h"

#include <cmath>

namespace segment_pages {

namespace {

constexpr qreal kThumbTop = 39;
constexpr qreal kThumbHeight = 5;

} // namespace

UIImageView* makeSegmentControl(CustomSegmentControl*& control, const QRectF& frame, const QStringList& titles,
                                const QColor& normalTitleColor, CustomSegmentControlDelegate* delegate)
{
    control = new CustomSegmentControl(frame, titles.size());
    control->setDelegate(delegate);
    control->setTitleArray(titles);
    control->setNormalTitleColor(normalTitleColor);
    control->setSelectTitleColor(QColor(255, 160, 31));
    auto* thumb = new UIImageView(QRectF(0, kThumbTop, frame.width() / 2, kThumbHeight));
    thumb->setImage(UIImage::imageNamed(QStringLiteral("square_section_thumb.png")));
    thumb->setUserInteractionEnabled(true);
    control->addSubview(thumb);
    return thumb;
}

UIScrollView* makePager(const QRectF& frame, int pages)
{
    auto* pager = new UIScrollView(frame);
    pager->setBackgroundColor(Qt::transparent);
    pager->setShowsVerticalScrollIndicator(false);
    pager->setShowsHorizontalScrollIndicator(false);
    pager->setContentSize(QSizeF(frame.width() * pages, frame.height()));
    pager->setPagingEnabled(true);
    return pager;
}

void followScroll(UIScrollView* pager, CustomSegmentControl* control, UIImageView* thumb)
{
    if (!pager || !control || !thumb || pager->contentSize().width() <= 0 || pager->frame().width() <= 0)
        return;
    const qreal offset = pager->contentOffset().x();
    QRectF frame = thumb->frame();
    frame.moveLeft(offset / pager->contentSize().width() * control->frame().width());
    thumb->setFrame(frame);
    if (pager->isDragging())
        control->setSelectIndex(std::lround(offset / pager->frame().width()));
}

qint64 settledPage(UIScrollView* pager)
{
    if (!pager || pager->bounds().width() <= 0)
        return -1;
    return qint64(std::trunc(pager->contentOffset().x() / pager->bounds().width()));
}

void scrollToPage(UIScrollView* pager, qint64 index)
{
    pager->setContentOffset(QPointF(double(index) * pager->bounds().width(), 0), true);
}

} // namespace segment_pages
