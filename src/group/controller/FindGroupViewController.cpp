#include "group/controller/FindGroupViewController.h"

#include "group/controller/detail/GroupScreens.h"

#include "ui_framework/view/LayoutMetrics.h"

#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"

#include <cmath>

namespace {

using group_detail::text;

constexpr qreal kSegmentHeight = 35;

} // namespace

void FindGroupViewController::initNavigationHeader()
{
    ZqBaseViewController::initNavigationHeader();
    navigationHeader()->setupTitle(text("AddGroupViewController_lb_Title_SearchGroup"));
    navigationHeader()->setupLeftButtonWithDefaultImage();
}

void FindGroupViewController::initContentView()
{
    ZqBaseViewController::initContentView();
    const QRectF bounds = view()->bounds();
    m_segmentControl = new CustomSegmentControl(QRectF(0, gNavigationHeaderHeight, bounds.width(), kSegmentHeight), 2);
    m_segmentControl->setTitleArray(
        {text("FindGroupViewController_SearchByNumber"), text("FindGroupViewController_SearchByKeyword")});
    m_segmentControl->backgroundImageView()->setImage(UIImage::imageNamed(QStringLiteral("three_tab_bkg.png")));
    m_segmentControl->setNormalTitleColor(Qt::white);
    m_segmentControl->setSelectTitleColor(QColor(0xf7, 0xb0, 0x2d));
    m_segmentControl->setDelegate(this);
    view()->addSubview(m_segmentControl);

    const qreal segmentWidth = bounds.width() / 2;
    m_selectImageView = new UIImageView(UIImage::imageNamed(QStringLiteral("chat_selected_lbl.png")));
    m_selectImageView->setFrame(QRectF((segmentWidth - 6) / 2, kSegmentHeight - 4, 6, 4));
    m_segmentControl->addSubview(m_selectImageView);

    const qreal top = gNavigationHeaderHeight + kSegmentHeight;
    m_contentScrollView = new UIScrollView(QRectF(0, top, bounds.width(), bounds.height() - top));
    m_contentScrollView->setBackgroundColor(QColor(236, 236, 236));
    m_contentScrollView->setPagingEnabled(true);
    m_contentScrollView->setShowsVerticalScrollIndicator(false);
    m_contentScrollView->setScrollsToTop(false);
    m_contentScrollView->setContentSize(QSizeF(bounds.width() * 2, bounds.height() - top));
    m_contentScrollView->setDelegate(this);
    view()->addSubview(m_contentScrollView);

    showViewAtIndex(0);
}

void FindGroupViewController::changeToIndex(qint64 index)
{
    if (!m_contentScrollView)
        return;
    m_contentScrollView->setContentOffset(QPointF(m_contentScrollView->bounds().width() * static_cast<qreal>(index), 0),
                                          true);
    showViewAtIndex(index);
}

void FindGroupViewController::showViewAtIndex(qint64 index)
{
    if (index == 0) {
        if (m_secondViewController)
            m_secondViewController->hideKeyBoard();
        createFirstViewController();
    } else if (index == 1) {
        if (m_firstViewController)
            m_firstViewController->hideKeyBoard();
        createSecondViewController();
    }
}

FindGroupSubViewController* FindGroupViewController::createPage(QPointer<FindGroupSubViewController>& page, qint64 type,
                                                                 qreal x)
{
    if (!page && m_contentScrollView) {
        page = FindGroupSubViewController::initWithType(type);
        addChildViewController(page);
        const QSizeF area = m_contentScrollView->bounds().size();
        page->view()->setFrame(QRectF(x * area.width(), 0, area.width(), area.height()));
        m_contentScrollView->addSubview(page->view());
        page->didMoveToParentViewController(this);
    }
    if (page)
        page->clearTextField();
    return page;
}

FindGroupSubViewController* FindGroupViewController::createFirstViewController()
{
    return createPage(m_firstViewController, FindGroupSubViewController::kByNumber, 0);
}

FindGroupSubViewController* FindGroupViewController::createSecondViewController()
{
    return createPage(m_secondViewController, FindGroupSubViewController::kByKeyword, 1);
}

void FindGroupViewController::scrollViewDidScroll(UIScrollView* scrollView)
{
    ZqBaseViewController::scrollViewDidScroll(scrollView);
    if (scrollView != m_contentScrollView || !m_segmentControl || !m_selectImageView)
        return;
    const qreal contentWidth = scrollView->contentSize().width();
    const qreal controlWidth = m_segmentControl->bounds().width();
    if (contentWidth > 0) {
        QRectF marker = m_selectImageView->frame();
        marker.moveLeft(scrollView->contentOffset().x() / contentWidth * controlWidth + controlWidth / 4
                        - marker.width() / 2);
        m_selectImageView->setFrame(marker);
    }
    const qreal pageWidth = scrollView->bounds().width();
    if (scrollView->isDragging() && pageWidth > 0)
        m_segmentControl->setSelectIndex(static_cast<qint64>(std::lround(scrollView->contentOffset().x() / pageWidth)));
}

void FindGroupViewController::scrollViewDidEndDecelerating(UIScrollView* scrollView)
{
    ZqBaseViewController::scrollViewDidEndDecelerating(scrollView);
    const qreal pageWidth = scrollView->bounds().width();
    if (scrollView == m_contentScrollView && pageWidth > 0)
        showViewAtIndex(static_cast<qint64>(scrollView->contentOffset().x() / pageWidth));
}
