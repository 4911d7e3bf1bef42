#include "group/filedisk/UIManager.h"

#include "group/filedisk/UIFileDisk.h"
#include "group/filedisk/UIFileRead.h"
#include "group/filedisk/UIFileSelect.h"

#include "ui_framework/category/UIViewController_Navigation.h"

#include "uikit/UIApplication.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIView.h"
#include "uikit/UIWindow.h"

#include <algorithm>
#include <memory>

namespace {

std::unique_ptr<UIManager>& currentDiskManager()
{
    static std::unique_ptr<UIManager> manager;
    return manager;
}

UIWindow* diskPresentingWindow()
{
    UIApplication* application = UIApplication::sharedApplication();
    if (UIWindow* key = application->keyWindow())
        return key;
    const QList<UIWindow*> windows = application->windows();
    return windows.isEmpty() ? nullptr : windows.first();
}

} // namespace

UIManager* UIManager::current()
{
    return currentDiskManager().get();
}

void UIManager::doInitModal(UIViewController* controller)
{
    if (current())
        doClose();
    auto* root = new UIViewController();
    if (UIWindow* window = diskPresentingWindow())
        root->view()->setFrame(window->frame());
    auto* nav = new UINavigationController(root);
    nav->setNavigationBarHidden(true);
    presentViewControllerEx(controller, nav, true);
    doInit(nav);
}

void UIManager::doInit(UINavigationController* nav)
{
    if (current())
        return;
    currentDiskManager() = std::make_unique<UIManager>();
    currentDiskManager()->setNav(nav);
}

void UIManager::doClose()
{
    UIManager* manager = current();
    if (!manager)
        return;
    if (UINavigationController* nav = manager->getNav()) {
        nav->popToRootViewControllerAnimated(false);
        nav->setDelegate(nullptr);
        dismissViewControllerAnimatedEx(nav, true);
    }
    manager->setNav(nullptr);
    currentDiskManager().reset();
}

void UIManager::doNavWnd(const WndCallParam::Ptr& param)
{
    if (UIManager* manager = current())
        manager->navWnd(param, false);
}

void UIManager::doNavBack()
{
    if (UIManager* manager = current())
        manager->navBack(true);
}

void UIManager::doNavBack(int count)
{
    if (UIManager* manager = current())
        manager->navBackNum(count);
}

UIManager::WndClass UIManager::getWndClass(qint32 wndType)
{
    switch (wndType) {
    case kWndFileDisk:
        return [] { return static_cast<UIBase*>(UIBase::create<UIFileDisk>()); };
    case kWndFileRead:
        return [] { return static_cast<UIBase*>(UIBase::create<UIFileRead>()); };
    case kWndFileSelect:
        return [] { return static_cast<UIBase*>(UIBase::create<UIFileSelect>()); };
    default:
        return {};
    }
}

void UIManager::navWnd(const WndCallParam::Ptr& param, bool isPop)
{
    if (!param || !m_nav)
        return;
    const WndClass make = getWndClass(param->wndType());
    if (!make)
        return;
    UIBase* screen = make();
    screen->setCallParam(param);
    screen->view()->setFrame(QRectF(0, 0, 320, 480));
    if (isPop) {
        m_nav->popViewControllerAnimated(false);
        disableInteractivePopGestureRecognize();
    }
    m_nav->pushViewController(screen, !isPop);
    disableInteractivePopGestureRecognize();
}

void UIManager::navBack(bool /*animated*/)
{
    if (!m_nav)
        return;
    m_nav->popViewControllerAnimated(true);
    disableInteractivePopGestureRecognize();
}

void UIManager::navBackNum(int count)
{
    if (!m_nav)
        return;
    const QList<UIViewController*>& stack = m_nav->viewControllers();
    if (stack.isEmpty())
        return;
    const qsizetype index = std::clamp<qsizetype>(stack.size() - count - 1, 0, stack.size() - 1);
    if (index < stack.size() - 1)
        m_nav->popToViewController(stack.at(index), true);
    disableInteractivePopGestureRecognize();
}

void UIManager::disableInteractivePopGestureRecognize()
{
    if (UIManager* manager = current(); manager && manager->m_nav)
        manager->m_nav->setDelegate(nullptr);
}
