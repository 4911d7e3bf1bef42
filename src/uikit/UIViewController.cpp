#include "uikit/UIViewController.h"

#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"
#include "uikit/UITabBarController.h"
#include "uikit/UIView.h"
#include "uikit/UIWindow.h"
#include "uikit/detail/ControllerReleasePool.h"
#include "uikit/detail/CustomTransition.h"
#include "uikit/detail/ViewControllerHooks.h"
#include "uikit/detail/ViewTransition.h"

#include "platform/ApplicationLifecycle.h"
#include "platform/SoftAssert.h"

UIViewController::UIViewController()
    : m_navigationItem(std::make_shared<UINavigationItem>()), m_tabBarItem(std::make_shared<UITabBarItem>())
{
    m_memoryWarningObserver = platform::NotificationCenter::defaultCenter().addObserver(
        platform::ApplicationLifecycle::kDidReceiveMemoryWarningNotification,
        [this](const platform::Notification&) { didReceiveMemoryWarning(); });
}

UIViewController::~UIViewController()
{
    m_memoryWarningObserver.reset();
    if (m_presentationTransition)
        m_presentationTransition.reset(); // its completion must not reach this controller
    m_customDismissal.reset();
    // What this controller owns goes with it.
    if (UIViewController* presented = std::exchange(m_presented, nullptr)) {
        presented->m_presenting = nullptr;
        delete presented;
    }
    for (UIViewController* child : std::exchange(m_children, {})) {
        child->m_parent = nullptr;
        delete child;
    }
    // Links to this controller from those that own it.
    if (m_presenting && m_presenting->m_presented == this)
        m_presenting->m_presented = nullptr;
    if (m_parent)
        m_parent->m_children.removeOne(this);
    if (UIView* view = m_view.data()) {
        view->setViewController(nullptr);
        delete view;
    }
}

// MARK: the view

UIView* UIViewController::view()
{
    if (!m_view) {
        loadView();
        if (!TV_ASSERT(m_view))
            setView(new UIView(UIScreen::mainScreen()->bounds()));
        viewDidLoad();
    }
    return m_view.data();
}

void UIViewController::setView(UIView* view)
{
    if (view == m_view)
        return;
    if (UIView* old = m_view.data()) {
        old->setViewController(nullptr);
        old->removeFromSuperview();
        delete old;
    }
    m_view = view;
    if (view)
        view->setViewController(this);
}

void UIViewController::loadView()
{
    auto* view = new UIView(UIScreen::mainScreen()->bounds());
    view->setAutoresizingMask(UIViewAutoresizingFlag::FlexibleWidth | UIViewAutoresizingFlag::FlexibleHeight);
    setView(view);
}

void UIViewController::setTitle(const QString& title)
{
    m_title = title;
    m_navigationItem->setTitle(title);
    m_tabBarItem->setTitle(title);
}

void UIViewController::setTabBarItem(const UITabBarItemPtr& item)
{
    m_tabBarItem = item ? item : std::make_shared<UITabBarItem>();
    if (auto* tabs = dynamic_cast<UITabBarController*>(m_parent))
        tabs->tabBarItemsChanged();
}

// MARK: appearance

QList<UIViewController*> UIViewController::childrenInView() const
{
    QList<UIViewController*> inView;
    for (UIViewController* child : m_children) {
        if (child->isViewLoaded() && m_view && child->m_view->isDescendantOfView(m_view))
            inView << child;
    }
    return inView;
}

void UIViewController::beginAppearanceTransition(bool isAppearing, bool animated)
{
    const bool alreadyThere = isAppearing ? (m_appearance == Appearance::Appearing || m_appearance == Appearance::Appeared)
                                          : (m_appearance == Appearance::Disappearing || m_appearance == Appearance::Disappeared);
    if (alreadyThere)
        return;
    m_appearance = isAppearing ? Appearance::Appearing : Appearance::Disappearing;
    m_appearanceAnimated = animated;
    appearanceTransitionWillBegin(isAppearing, animated);
    if (isAppearing)
        viewWillAppear(animated);
    else
        viewWillDisappear(animated);
    for (UIViewController* child : childrenInView())
        child->beginAppearanceTransition(isAppearing, animated);
}

void UIViewController::endAppearanceTransition()
{
    if (m_appearance != Appearance::Appearing && m_appearance != Appearance::Disappearing)
        return;
    const bool appeared = m_appearance == Appearance::Appearing;
    const bool animated = m_appearanceAnimated;
    m_appearance = appeared ? Appearance::Appeared : Appearance::Disappeared;
    m_appearanceDrivenByWindow = false;
    if (appeared)
        viewDidAppear(animated);
    else
        viewDidDisappear(animated);
    for (UIViewController* child : childrenInView()) {
        // A child whose view came in during the change missed its "will" event.
        if (appeared && child->m_appearance == Appearance::Disappeared)
            child->beginAppearanceTransition(true, animated);
        child->endAppearanceTransition();
    }
    appearanceTransitionDidEnd(appeared, animated);
}

// MARK: children

void UIViewController::addChildViewController(UIViewController* child)
{
    if (!child || child == this || child->m_parent == this)
        return;
    if (!TV_ASSERT(!child->m_parent && !child->m_presenting && !child->m_rootOfWindow))
        return;
    child->willMoveToParentViewController(this);
    child->m_parent = this;
    m_children << child;
}

void UIViewController::removeFromParentViewController()
{
    UIViewController* parent = m_parent;
    if (!parent)
        return;
    parent->m_children.removeOne(this);
    m_parent = nullptr;
    didMoveToParentViewController(nullptr);
    releaseController(this);
}

UINavigationController* UIViewController::navigationController() const
{
    for (UIViewController* c = m_parent; c; c = c->m_parent) {
        if (auto* navigation = dynamic_cast<UINavigationController*>(c))
            return navigation;
    }
    return nullptr;
}

UITabBarController* UIViewController::tabBarController() const
{
    for (UIViewController* c = m_parent; c; c = c->m_parent) {
        if (auto* tabs = dynamic_cast<UITabBarController*>(c))
            return tabs;
    }
    return nullptr;
}

UIViewController* UIViewController::outermostAncestor()
{
    UIViewController* top = this;
    while (top->m_parent)
        top = top->m_parent;
    return top;
}

bool UIViewController::closeForBackKey()
{
    for (UIViewController* child : QList<UIViewController*>(m_children)) {
        if (child->isViewLoaded() && child->view()->window() && !child->view()->isHidden() && child->closeForBackKey())
            return true;
    }
    return false;
}

bool UIViewController::isOwnedByContainer() const
{
    return m_parent || m_presenting || m_rootOfWindow;
}

void UIViewController::releaseController(UIViewController* controller)
{
    detail::ControllerReleasePool::release(controller);
}

UIResponder* UIViewController::nextResponder() const
{
    if (m_view && m_view->superview())
        return m_view->superview();
    if (m_parent)
        return m_parent;
    return m_presenting;
}

// MARK: hooks from the root view

void detail::ViewControllerHooks::rootViewWillMoveToWindow(UIViewController* controller, UIWindow* window)
{
    using Appearance = UIViewController::Appearance;
    const UIViewController* parent = controller->m_parent;
    if (!parent || parent->m_appearance != Appearance::Appeared)
        return;
    const bool entering = window != nullptr;
    if (entering ? controller->m_appearance != Appearance::Disappeared : controller->m_appearance != Appearance::Appeared)
        return;
    controller->beginAppearanceTransition(entering, false);
    controller->m_appearanceDrivenByWindow = true;
}

void detail::ViewControllerHooks::rootViewDidMoveToWindow(UIViewController* controller)
{
    if (controller->m_appearanceDrivenByWindow)
        controller->endAppearanceTransition();
}

void detail::ViewControllerHooks::rootViewWillLayoutSubviews(UIViewController* controller)
{
    controller->viewWillLayoutSubviews();
}

void detail::ViewControllerHooks::rootViewDidLayoutSubviews(UIViewController* controller)
{
    controller->viewDidLayoutSubviews();
}
