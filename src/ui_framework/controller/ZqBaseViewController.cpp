#include "ui_framework/controller/ZqBaseViewController.h"

#include "ui_framework/category/UIViewController_MethodExt.h"
#include "ui_framework/category/UIViewController_Navigation.h"
#include "ui_framework/view/LayoutMetrics.h"
#include "ui_framework/view/TovaneNavigationHeader.h"
#include "ui_framework/view/ZqBaseNavigationHeader.h"

#include "uikit/UIButton.h"
#include "uikit/UIView.h"

ZqBaseViewController::ZqBaseViewController() = default;

ZqBaseViewController::~ZqBaseViewController()
{
    releaseDetachedHeader();
}

void ZqBaseViewController::init()
{
    initData();
}

void ZqBaseViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    initContentView();
    initNavigationHeader();
    if (m_decorator)
        m_decorator->viewDidLoad();
    view()->setBackgroundColor(QColor(236, 236, 236));
    initServiceData();
}

void ZqBaseViewController::viewWillDisappear(bool animated)
{
    if (isBeingDismissed() && presentedViewController())
        removeObjectsBeforeClose();
    UIViewController::viewWillDisappear(animated);
    if (m_decorator)
        m_decorator->viewWillDisappear(animated);
}

void ZqBaseViewController::viewDidDisappear(bool animated)
{
    UIViewController::viewDidDisappear(animated);
    applyInteractivePopGestureRecognizerStatus(this);
    if (m_decorator)
        m_decorator->viewDidDisappear(animated);
}

void ZqBaseViewController::viewDidAppear(bool animated)
{
    UIViewController::viewDidAppear(animated);
    applyInteractivePopGestureRecognizerStatus(this);
    if (m_decorator)
        m_decorator->viewDidAppear(animated);
}

void ZqBaseViewController::didMoveToParentViewController(UIViewController* parent)
{
    if (!parent)
        removeObjectsBeforeClose();
    UIViewController::didMoveToParentViewController(parent);
}

void ZqBaseViewController::scrollViewWillBeginDragging(UIScrollView* scrollView)
{
    if (m_decorator)
        m_decorator->scrollViewWillBeginDragging(scrollView);
}

void ZqBaseViewController::scrollViewDidScroll(UIScrollView* scrollView)
{
    if (m_decorator)
        m_decorator->scrollViewDidScroll(scrollView);
}

void ZqBaseViewController::scrollViewDidEndDecelerating(UIScrollView* scrollView)
{
    if (m_decorator)
        m_decorator->scrollViewDidEndDecelerating(scrollView);
}

void ZqBaseViewController::scrollViewDidEndDragging(UIScrollView* scrollView, bool willDecelerate)
{
    if (m_decorator)
        m_decorator->scrollViewDidEndDragging(scrollView, willDecelerate);
}

void ZqBaseViewController::scrollViewDidScrollToTop(UIScrollView* scrollView)
{
    if (m_decorator)
        m_decorator->scrollViewDidScrollToTop(scrollView);
}

void ZqBaseViewController::initData()
{
    if (m_decorator)
        m_decorator->initData();
}

void ZqBaseViewController::initNavigationHeader()
{
    if (m_decorator)
        m_decorator->initNavigationHeader();
}

void ZqBaseViewController::initContentView()
{
    if (m_decorator)
        m_decorator->initContentView();
}

void ZqBaseViewController::initServiceData()
{
    if (m_decorator)
        m_decorator->initServiceData();
}

void ZqBaseViewController::leftHeaderButtonClick(UIButton*)
{
    zq_popViewControllerAnimated(this, true);
}

UIControl* ZqBaseViewController::backControl() const
{
    UIButton* back = m_header ? m_header->leftButtonIfMade() : nullptr;
    return back && !back->isHidden() ? back : nullptr;
}

ZqCommonNavigationHeader* ZqBaseViewController::navigationHeader()
{
    if (!m_header) {
        const QRectF frame(0, 0, view()->frame().width(), gNavigationHeaderHeight);
        if (const NavigationHeaderFactory& factory = navigationHeaderFactory())
            m_header = factory(frame, this);
        else
            m_header = new ZqBaseNavigationHeader(frame, this);
        m_headerView = m_header->headerView();
        view()->addSubview(m_headerView);
    }
    return m_header;
}

void ZqBaseViewController::setNavigationHeader(ZqCommonNavigationHeader* header)
{
    if (header == m_header)
        return;
    releaseDetachedHeader();
    m_header = header;
    m_headerView = header ? header->headerView() : nullptr;
}

void ZqBaseViewController::releaseDetachedHeader()
{
    if (m_headerView && !m_headerView->superview())
        delete m_headerView.data();
}

void ZqBaseViewController::setDecoratorController(std::unique_ptr<ZqBaseControllerDecorator> decorator)
{
    m_decorator = std::move(decorator);
}
