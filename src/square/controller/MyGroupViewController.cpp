#include "square/controller/MyGroupViewController.h"

#include "square/controller/MyGroupPageViewController.h"
#include "square/controller/detail/SegmentPages.h"
#include "square/controller/handler/MyScopeCellHandlers.h"
#include "square/service/LifeSquareCommonAction.h"

#include "ui_framework/controller/PagedChildren.h"
#include "ui_framework/image/UIImage_MethodExt.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"

namespace {

// The page's chain: the empty row, the section titles, the communities and teams.
template<typename Page, typename EmptyHandler>
Page* makePageMyGroup()
{
    auto* page = ZqBaseViewController::create<Page>();
    auto items = std::make_unique<MyScopeCellHandler>(page, nullptr);
    auto titles = std::make_unique<MyScopeTitleCellHandler>(page, std::move(items));
    page->setCellHandler(std::make_unique<EmptyHandler>(page, std::move(titles)));
    return page;
}

} // namespace

MyGroupViewController::~MyGroupViewController()
{
    if (m_sheet)
        m_sheet->setDelegate(nullptr);
    if (m_contentScrollView)
        m_contentScrollView->setDelegate(nullptr);
    if (m_segmentControl)
        m_segmentControl->setDelegate(nullptr);
}

void MyGroupViewController::initNavigationHeader()
{
    ZqBaseViewController::initNavigationHeader();
    navigationHeader()->setupLeftButtonWithDefaultImage();
    navigationHeader()->setupRightButtonNormalStateImageWithHighlightedBackground(
        reSizeImage(UIImage::imageNamed(QStringLiteral("mygroup_add_icon.png")), QSizeF(42, 42)), UIImage());
    navigationHeader()->setupTitle(kTitle);
}

void MyGroupViewController::initContentView()
{
    ZqBaseViewController::initContentView();
    createSegmentControl();
    createContentScrollView();
}

void MyGroupViewController::createSegmentControl()
{
    m_thumbImageView = segment_pages::makeSegmentControl(
        m_segmentControl, QRectF(0, gNavigationHeaderHeight, view()->bounds().width(), kSegmentHeight),
        {QStringLiteral("全部"), QStringLiteral("我管理的")}, QColor(196, 195, 199), this);
    m_segmentControl->backgroundImageView()->setImage(UIImage::imageNamed(QStringLiteral("square_segment_bg.png")));
    view()->addSubview(m_segmentControl);
}

void MyGroupViewController::createContentScrollView()
{
    const QRectF bounds = view()->bounds();
    const qreal top = m_segmentControl->frame().bottom();
    m_contentScrollView = segment_pages::makePager(QRectF(0, top, bounds.width(), bounds.height() - top), 2);
    m_contentScrollView->setDelegate(this);
    m_contentScrollView->setBounces(false);
    view()->addSubview(m_contentScrollView);
    showViewAtIndex(kAllPage);
}

MyAllGroupViewController* MyGroupViewController::allGroupViewController()
{
    if (!m_allGroupViewController) {
        m_allGroupViewController = makePageMyGroup<MyAllGroupViewController, MyAllScopeEmptyCellHandler>();
        addPagedChild(this, m_contentScrollView, m_allGroupViewController, 0);
    }
    return m_allGroupViewController;
}

MyManageGroupViewController* MyGroupViewController::manageGroupViewController()
{
    if (!m_manageGroupViewController) {
        m_manageGroupViewController = makePageMyGroup<MyManageGroupViewController, MyManageScopeEmptyCellHandler>();
        addPagedChild(this, m_contentScrollView, m_manageGroupViewController, m_contentScrollView->frame().width());
    }
    return m_manageGroupViewController;
}

void MyGroupViewController::showViewAtIndex(qint64 index)
{
    if (index == kAllPage)
        allGroupViewController();
    else if (index == kManagePage)
        manageGroupViewController();
}

void MyGroupViewController::changeToIndex(qint64 index)
{
    segment_pages::scrollToPage(m_contentScrollView, index);
    showViewAtIndex(index);
}

void MyGroupViewController::scrollViewDidScroll(UIScrollView* scrollView)
{
    if (scrollView == m_contentScrollView)
        segment_pages::followScroll(scrollView, m_segmentControl, m_thumbImageView);
}

void MyGroupViewController::scrollViewDidEndDecelerating(UIScrollView* scrollView)
{
    if (scrollView == m_contentScrollView)
        showViewAtIndex(segment_pages::settledPage(scrollView));
}

void MyGroupViewController::rightHeaderButtonClick(UIButton*)
{
    if (m_sheet)
        m_sheet->setDelegate(nullptr);
    m_sheet = new UIActionSheet(QString(), this, QStringLiteral("取消"), QString(),
                                {QStringLiteral("创建小组"), QStringLiteral("创建团体")});
    m_sheet->showInView(view());
}

void MyGroupViewController::clickedButtonAtIndex(UIActionSheet* sheet, int buttonIndex)
{
    if (!sheet || sheet != m_sheet)
        return;
    // An answered sheet speaks to this screen no more: the screen may go before the sheet has
    // slid in or away.
    sheet->setDelegate(nullptr);
    m_sheet = nullptr;
    const int choice = buttonIndex - sheet->firstOtherButtonIndex();
    if (buttonIndex == sheet->cancelButtonIndex())
        return;
    if (choice == 0)
        LifeSquareCommonAction::JumpToCreateTeamFromViewController(this);
    else if (choice == 1)
        LifeSquareCommonAction::JumpToCreateCommunityFromViewController(this);
}
