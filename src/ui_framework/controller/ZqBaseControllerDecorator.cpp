#include "ui_framework/controller/ZqBaseControllerDecorator.h"

#include "uikit/UIViewController.h"

ZqBaseControllerDecorator::ZqBaseControllerDecorator(UIViewController* controller,
                                                     std::unique_ptr<ZqBaseControllerDecorator> nextDecorator)
    : m_controller(controller)
    , m_next(std::move(nextDecorator))
{
}

ZqBaseControllerDecorator::~ZqBaseControllerDecorator() = default;

// Every event of the base goes on to the next link, when there is one.
#define ZQ_PASS_ON(call) \
    if (m_next) \
        m_next->call;

void ZqBaseControllerDecorator::viewDidLoad() { ZQ_PASS_ON(viewDidLoad()) }
void ZqBaseControllerDecorator::viewWillAppear(bool animated) { ZQ_PASS_ON(viewWillAppear(animated)) }
void ZqBaseControllerDecorator::viewWillDisappear(bool animated) { ZQ_PASS_ON(viewWillDisappear(animated)) }
void ZqBaseControllerDecorator::viewDidAppear(bool animated) { ZQ_PASS_ON(viewDidAppear(animated)) }
void ZqBaseControllerDecorator::viewDidDisappear(bool animated) { ZQ_PASS_ON(viewDidDisappear(animated)) }
void ZqBaseControllerDecorator::didReceiveMemoryWarning() { ZQ_PASS_ON(didReceiveMemoryWarning()) }
void ZqBaseControllerDecorator::initData() { ZQ_PASS_ON(initData()) }
void ZqBaseControllerDecorator::initNavigationHeader() { ZQ_PASS_ON(initNavigationHeader()) }
void ZqBaseControllerDecorator::initContentView() { ZQ_PASS_ON(initContentView()) }
void ZqBaseControllerDecorator::initServiceData() { ZQ_PASS_ON(initServiceData()) }
void ZqBaseControllerDecorator::loadData() { ZQ_PASS_ON(loadData()) }
void ZqBaseControllerDecorator::loadMoreData() { ZQ_PASS_ON(loadMoreData()) }
void ZqBaseControllerDecorator::scrollViewWillBeginDragging(UIScrollView* scrollView) { ZQ_PASS_ON(scrollViewWillBeginDragging(scrollView)) }
void ZqBaseControllerDecorator::leftHeaderButtonClick(UIButton* button) { ZQ_PASS_ON(leftHeaderButtonClick(button)) }
void ZqBaseControllerDecorator::scrollViewDidScroll(UIScrollView* scrollView) { ZQ_PASS_ON(scrollViewDidScroll(scrollView)) }
void ZqBaseControllerDecorator::scrollViewDidEndDecelerating(UIScrollView* scrollView) { ZQ_PASS_ON(scrollViewDidEndDecelerating(scrollView)) }
void ZqBaseControllerDecorator::scrollViewDidEndDragging(UIScrollView* scrollView, bool willDecelerate)
{
    ZQ_PASS_ON(scrollViewDidEndDragging(scrollView, willDecelerate))
}
void ZqBaseControllerDecorator::scrollViewDidScrollToTop(UIScrollView* scrollView) { ZQ_PASS_ON(scrollViewDidScrollToTop(scrollView)) }
void ZqBaseControllerDecorator::rightHeaderButtonClick(UIButton* button) { ZQ_PASS_ON(rightHeaderButtonClick(button)) }

#undef ZQ_PASS_ON
