#include "square/controller/HotAndRecommentCommunityViewController.h"

#include "square/controller/SearchCommunityViewController.h"
#include "ui_framework/category/UIViewController_Navigation.h"

#include "square/controller/CommunityBrowsePageViewController.h"
#include "square/controller/detail/SegmentPages.h"
#include "square/controller/handler/CommunityBrowseCellHandlers.h"
#include "square/service/group/GroupService.h"

#include "ui_framework/controller/PagedChildren.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "uikit/UIImage.h"


namespace {

// A page with its chain (the empty row first, then its records' rows) and its own service.
template<typename Page, typename RowHandler>
Page* makePageCommunityBrowse()
{
    auto* page = ZqBaseViewController::create<Page>();
    page->setCellHandler(std::make_unique<HotCommunityEmptyCellHandler>(page, std::make_unique<RowHandler>(page, nullptr)));
    page->setGroupService(ZqBaseService::create<GroupService>());
    return page;
}

} // namespace

HotAndRecommentCommunityViewController::~HotAndRecommentCommunityViewController()
{
    if (m_contentScrollView)
        m_contentScrollView->setDelegate(nullptr);
    if (m_segmentControl)
        m_segmentControl->setDelegate(nullptr);
}

void HotAndRecommentCommunityViewController::initNavigationHeader()
{
    ZqBaseViewController::initNavigationHeader();
    navigationHeader()->setupLeftButtonWithDefaultImage();
    navigationHeader()->setupRightButtonNormalStateImage(UIImage::imageNamed(QStringLiteral("hot_search_team_icon.png")),
                                                         UIImage::imageNamed(QStringLiteral("hot_search_team_icon_click.png")));
}

void HotAndRecommentCommunityViewController::initContentView()
{
    ZqBaseViewController::initContentView();
    const QRectF bounds = view()->bounds();
    m_thumbImageView = segment_pages::makeSegmentControl(
        m_segmentControl, QRectF(bounds.width() / 8, gStatusBarOffset, bounds.width() * 3 / 4, 44),
        {QStringLiteral("热门"), QStringLiteral("推荐")}, QColor(84, 84, 84), this);
    navigationHeader()->headerView()->addSubview(m_segmentControl);

    const qreal top = gNavigationHeaderHeight;
    m_contentScrollView = segment_pages::makePager(QRectF(0, top, bounds.width(), bounds.height() - top), 2);
    m_contentScrollView->setDelegate(this);
    view()->addSubview(m_contentScrollView);
    m_segmentControl->setSelectIndex(kHotPage);
    changeToIndex(kHotPage);
}

HotCommunityViewController* HotAndRecommentCommunityViewController::hotCommunityController()
{
    if (!m_hotCommunityController) {
        m_hotCommunityController = makePageCommunityBrowse<HotCommunityViewController, HotCommunityCellHandler>();
        addPagedChild(this, m_contentScrollView, m_hotCommunityController, 0);
    }
    return m_hotCommunityController;
}

RecommentCommunityViewController* HotAndRecommentCommunityViewController::recommentCommunityController()
{
    if (!m_recommentCommunityController) {
        m_recommentCommunityController = makePageCommunityBrowse<RecommentCommunityViewController, RecommentCommunityCellHandler>();
        addPagedChild(this, m_contentScrollView, m_recommentCommunityController, m_contentScrollView->frame().width());
    }
    return m_recommentCommunityController;
}

void HotAndRecommentCommunityViewController::showViewAtIndex(qint64 index)
{
    if (index == kHotPage)
        hotCommunityController();
    else if (index == kRecommentPage)
        recommentCommunityController();
}

void HotAndRecommentCommunityViewController::changeToIndex(qint64 index)
{
    segment_pages::scrollToPage(m_contentScrollView, index);
    showViewAtIndex(index);
}

void HotAndRecommentCommunityViewController::doubleClickIndex(qint64 index)
{
    if (index == kHotPage)
        hotCommunityController()->refreshTableView();
    else if (index == kRecommentPage)
        recommentCommunityController()->refreshTableView();
}

void HotAndRecommentCommunityViewController::scrollViewDidScroll(UIScrollView* scrollView)
{
    if (scrollView == m_contentScrollView)
        segment_pages::followScroll(scrollView, m_segmentControl, m_thumbImageView);
}

void HotAndRecommentCommunityViewController::scrollViewDidEndDecelerating(UIScrollView* scrollView)
{
    if (scrollView != m_contentScrollView)
        return;
    const qint64 index = segment_pages::settledPage(scrollView);
    m_segmentControl->setSelectIndex(index);
    showViewAtIndex(index);
}

void HotAndRecommentCommunityViewController::rightHeaderButtonClick(UIButton*)
{
    zq_pushViewController(this, SearchCommunityViewController::createWithHandlers(), true);
}
