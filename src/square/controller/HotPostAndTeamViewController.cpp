#include "square/controller/HotPostAndTeamViewController.h"

#include "square/controller/HotPostViewController.h"
#include "square/controller/HotTeamViewController.h"
#include "square/controller/detail/SegmentPages.h"
#include "square/service/group/GroupService.h"

#include "ui_framework/controller/PagedChildren.h"
#include "ui_framework/image/UIImage_MethodExt.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "uikit/UIImage.h"

namespace {

constexpr double kTeamBrowseEndSearchSeconds = 1.0;

} // namespace

HotPostAndTeamViewController::HotPostAndTeamViewController(qint64 showIndex)
    : m_currentSelectedIndex(showIndex)
{
}

HotPostAndTeamViewController* HotPostAndTeamViewController::initWithShowIndex(qint64 showIndex)
{
    return ZqBaseViewController::create<HotPostAndTeamViewController>(showIndex);
}

HotPostAndTeamViewController::~HotPostAndTeamViewController()
{
    if (m_contentScrollView)
        m_contentScrollView->setDelegate(nullptr);
    if (m_segmentControl)
        m_segmentControl->setDelegate(nullptr);
    if (m_searchTeamAndPostComponent)
        m_searchTeamAndPostComponent->setDelegate(nullptr);
}

void HotPostAndTeamViewController::initNavigationHeader()
{
    ZqBaseViewController::initNavigationHeader();
    navigationHeader()->setupLeftButtonWithDefaultImage();
    navigationHeader()->setupRightButtonNormalStateImageWithHighlightedBackground(
        reSizeImage(UIImage::imageNamed(QStringLiteral("hot_search_team_icon.png")), QSizeF(42, 42)), UIImage());
}

void HotPostAndTeamViewController::initContentView()
{
    ZqBaseViewController::initContentView();
    const QRectF bounds = view()->bounds();
    m_thumbImageView = segment_pages::makeSegmentControl(
        m_segmentControl, QRectF(bounds.width() / 8, gStatusBarOffset, bounds.width() * 3 / 4, 44),
        {QStringLiteral("热帖"), QStringLiteral("小组")}, QColor(84, 84, 84), this);
    navigationHeader()->headerView()->addSubview(m_segmentControl);

    const qreal top = gNavigationHeaderHeight;
    m_contentScrollView = segment_pages::makePager(QRectF(0, top, bounds.width(), bounds.height() - top), 2);
    m_contentScrollView->setDelegate(this);
    view()->addSubview(m_contentScrollView);
    m_segmentControl->setSelectIndex(m_currentSelectedIndex);
    changeToIndex(m_currentSelectedIndex);

    m_searchTeamAndPostComponent
        = std::make_unique<SearchTeamAndPostComponent>(this, QRectF(0, gStatusBarOffset, bounds.width(), 44));
    m_searchTeamAndPostComponent->setDelegate(this);
}

HotPostViewController* HotPostAndTeamViewController::hotPostViewController()
{
    if (!m_hotPostViewController) {
        m_hotPostViewController = HotPostViewController::create();
        addPagedChild(this, m_contentScrollView, m_hotPostViewController, 0);
    }
    return m_hotPostViewController;
}

HotTeamViewController* HotPostAndTeamViewController::hotTeamViewController()
{
    if (!m_hotTeamViewController) {
        auto* page = ZqBaseViewController::create<HotTeamViewController>();
        auto categories = std::make_unique<AllTeamCategoryCellHandler>(page, nullptr);
        auto teams = std::make_unique<HotTeamCellHandler>(page, std::move(categories));
        auto titles = std::make_unique<HotTeamTitleCellHandler>(page, std::move(teams));
        page->setCellHandler(std::make_unique<HotTeamEmptyCellHandler>(page, std::move(titles)));
        page->setService(ZqBaseService::create<GroupService>());
        m_hotTeamViewController = page;
        addPagedChild(this, m_contentScrollView, page, m_contentScrollView->frame().width());
    }
    return m_hotTeamViewController;
}

void HotPostAndTeamViewController::showViewAtIndex(qint64 index)
{
    if (index == kHotTeamsPage) {
        if (m_hotPostViewController) {
            m_hotPostViewController->hideFirstCommentInputView();
            m_hotPostViewController->hideSecondCommentInputView();
        }
        hotTeamViewController();
    } else if (index == kHotPostsPage) {
        hotPostViewController();
    }
}

void HotPostAndTeamViewController::changeIndex(qint64 index)
{
    m_segmentControl->setSelectIndex(index);
    changeToIndex(index);
}

void HotPostAndTeamViewController::changeToIndex(qint64 index)
{
    segment_pages::scrollToPage(m_contentScrollView, index);
    showViewAtIndex(index);
}

void HotPostAndTeamViewController::doubleClickIndex(qint64 index)
{
    if (index == kHotTeamsPage)
        hotTeamViewController()->refreshTableView();
    else if (index == kHotPostsPage)
        hotPostViewController()->refreshTableView();
}

void HotPostAndTeamViewController::scrollViewDidScroll(UIScrollView* scrollView)
{
    if (scrollView == m_contentScrollView)
        segment_pages::followScroll(scrollView, m_segmentControl, m_thumbImageView);
}

void HotPostAndTeamViewController::scrollViewDidEndDecelerating(UIScrollView* scrollView)
{
    if (scrollView != m_contentScrollView)
        return;
    const qint64 index = segment_pages::settledPage(scrollView);
    m_segmentControl->setSelectIndex(index);
    showViewAtIndex(index);
}

void HotPostAndTeamViewController::rightHeaderButtonClick(UIButton*)
{
    HotPostViewController* posts = hotPostViewController();
    if (posts->firstCommentInputComponent())
        posts->firstCommentInputComponent()->removeObserverForUIKeyboard();
    if (posts->secondCommentInputComponent())
        posts->secondCommentInputComponent()->removeObserverForUIKeyboard();
    view()->addSubview(m_searchTeamAndPostComponent->getSearchBarView());
    m_searchTeamAndPostComponent->beginSearch();
}

void HotPostAndTeamViewController::searchScopeAndPostDidEndSearch()
{
    if (m_hotPostViewController) {
        if (m_hotPostViewController->firstCommentInputComponent())
            m_hotPostViewController->firstCommentInputComponent()->addObserverForUIKeyboard();
        if (m_hotPostViewController->secondCommentInputComponent())
            m_hotPostViewController->secondCommentInputComponent()->addObserverForUIKeyboard();
    }
    UIView::animate(kTeamBrowseEndSearchSeconds, [this] {
        if (UISearchBar* bar = m_searchTeamAndPostComponent->getSearchBarView())
            bar->removeFromSuperview();
        m_searchTeamAndPostComponent->endSearch();
    });
}
