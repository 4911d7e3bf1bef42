#include "uikit/UITabBarController.h"

#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"
#include "uikit/detail/ContainerView.h"

#include "platform/SoftAssert.h"

namespace {

constexpr qreal kTabBarLayoutHeight = 49;

} // namespace

UITabBarController::UITabBarController() = default;

UITabBarController::~UITabBarController()
{
    if (m_tabView)
        m_tabView->setLayoutHandler({});
    if (m_tabBar && m_tabView)
        m_tabBar->setTapHandler({});
}

void UITabBarController::loadView()
{
    auto* view = new detail::ContainerView(UIScreen::mainScreen()->bounds());
    view->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    view->setClipsToBounds(true);
    view->setLayoutHandler([this] { layoutTabViews(); });
    setView(view);
    m_tabView = view;
    m_tabBar = new UITabBar;
    m_tabBar->setTapHandler([this](UITabBarItem* item) { tabTapped(item); });
    view->addSubview(m_tabBar);
    tabBarItemsChanged();
    if (UIViewController* selected = selectedViewController())
        view->insertSubviewBelow(selected->view(), m_tabBar);
    layoutTabViews();
}

UITabBar* UITabBarController::tabBar()
{
    view();
    return m_tabBar;
}

void UITabBarController::setViewControllers(const QList<UIViewController*>& controllers, bool)
{
    QList<UIViewController*> list;
    for (UIViewController* c : controllers) {
        const bool free = c && (!c->parentViewController() || c->parentViewController() == this);
        if (TV_ASSERT(free && !list.contains(c) && !c->presentingViewController()))
            list << c;
    }
    UIViewController* previous = selectedViewController();
    QList<UIViewController*> arriving;
    for (UIViewController* c : list) {
        if (!m_controllers.contains(c))
            arriving << c;
    }
    for (UIViewController* c : arriving)
        addChildViewController(c);
    const QList<UIViewController*> leaving = [&] {
        QList<UIViewController*> gone;
        for (UIViewController* c : std::as_const(m_controllers)) {
            if (!list.contains(c))
                gone << c;
        }
        return gone;
    }();
    for (UIViewController* c : leaving)
        c->willMoveToParentViewController(nullptr);

    m_controllers = list;
    const qsizetype kept = m_controllers.indexOf(previous);
    m_selected = kept >= 0 ? kept : (m_controllers.isEmpty() ? -1 : 0);
    tabBarItemsChanged();
    showSelected(previous);

    for (UIViewController* c : leaving) {
        if (c->isViewLoaded() && c->view()->superview() == m_tabView)
            c->view()->removeFromSuperview();
        c->removeFromParentViewController();
    }
    for (UIViewController* c : arriving)
        c->didMoveToParentViewController(this);
}

void UITabBarController::setSelectedIndex(qsizetype index)
{
    if (index < 0 || index >= m_controllers.size() || index == m_selected)
        return;
    UIViewController* previous = selectedViewController();
    m_selected = index;
    if (m_tabBar)
        m_tabBar->setSelectedItem(selectedViewController()->tabBarItem().get());
    showSelected(previous);
}

void UITabBarController::setSelectedViewController(UIViewController* controller)
{
    setSelectedIndex(m_controllers.indexOf(controller));
}

void UITabBarController::showSelected(UIViewController* previous)
{
    UIViewController* selected = selectedViewController();
    if (!m_tabView || previous == selected)
        return;
    const bool onScreen = isOnScreen();
    UIView* selectedView = selected ? selected->view() : nullptr; // loaded before it appears
    if (onScreen) {
        if (previous)
            previous->beginAppearanceTransition(false, false);
        if (selected)
            selected->beginAppearanceTransition(true, false);
    }
    if (previous && previous->isViewLoaded() && previous->view()->superview() == m_tabView)
        previous->view()->removeFromSuperview();
    if (selectedView)
        m_tabView->insertSubviewBelow(selectedView, m_tabBar);
    layoutTabViews();
    if (onScreen) {
        if (previous)
            previous->endAppearanceTransition();
        if (selected)
            selected->endAppearanceTransition();
    }
}

void UITabBarController::tabTapped(UITabBarItem* item)
{
    const auto at = std::find_if(m_controllers.begin(), m_controllers.end(),
                                 [item](const UIViewController* c) { return c->tabBarItem().get() == item; });
    if (at == m_controllers.end())
        return;
    UIViewController* controller = *at;
    if (m_delegate && !m_delegate->shouldSelectViewController(this, controller))
        return;
    if (controller == selectedViewController()) {
        if (auto* navigation = dynamic_cast<UINavigationController*>(controller))
            navigation->popToRootViewControllerAnimated(true);
    } else {
        setSelectedViewController(controller);
    }
    if (m_delegate)
        m_delegate->didSelectViewController(this, controller);
}

void UITabBarController::tabBarItemsChanged()
{
    if (!m_tabBar)
        return;
    QList<UITabBarItemPtr> items;
    for (UIViewController* c : std::as_const(m_controllers))
        items << c->tabBarItem();
    m_tabBar->setItems(items);
    UIViewController* selected = selectedViewController();
    m_tabBar->setSelectedItem(selected ? selected->tabBarItem().get() : nullptr);
}

// MARK: layout and the bottom bar

bool UITabBarController::childHidesBottomBar(const UIViewController* child) const
{
    const auto* navigation = dynamic_cast<const UINavigationController*>(child);
    return navigation && navigation->hidesBottomBar();
}

void UITabBarController::layoutTabViews()
{
    if (!m_tabView)
        return;
    const QRectF b = m_tabView->bounds();
    UIViewController* selected = selectedViewController();
    const bool barHidden = !m_barTransition && selected && childHidesBottomBar(selected);
    m_tabBar->setHidden(barHidden);
    m_tabBar->setFrame(QRectF(b.left() + m_barShift, b.bottom() - kTabBarLayoutHeight, b.width(), kTabBarLayoutHeight));
    if (selected && selected->isViewLoaded()) {
        // During a bar transition the screen reaches under the bar, which slides over it.
        const bool underBar = barHidden || m_barTransition;
        selected->view()->setFrame(underBar ? b : b.adjusted(0, 0, 0, -kTabBarLayoutHeight));
    }
}

void UITabBarController::bottomBarTransitionWillBegin(UIViewController* child)
{
    if (child != selectedViewController() || !m_tabView)
        return;
    m_barTransition = true;
    m_barShift = 0;
    UIView::performWithoutAnimation([this] { layoutTabViews(); });
}

void UITabBarController::setTabBarShift(UIViewController* child, qreal x)
{
    if (child != selectedViewController() || !m_barTransition)
        return;
    m_barShift = x;
    const QRectF f = m_tabBar->frame();
    m_tabBar->setFrame(QRectF(m_tabView->bounds().left() + x, f.top(), f.width(), f.height()));
}

void UITabBarController::bottomBarTransitionDidEnd(UIViewController* child)
{
    if (child != selectedViewController() || !m_barTransition)
        return;
    m_barTransition = false;
    m_barShift = 0;
    UIView::performWithoutAnimation([this] { layoutTabViews(); });
}
