#include "uikit/detail/AlertPresenter.h"

#include "uikit/UIApplication.h"
#include "uikit/UIWindow.h"

namespace detail {

AlertPresenter& AlertPresenter::instance()
{
    static auto* presenter = new AlertPresenter; // lives for the process
    return *presenter;
}

void AlertPresenter::ensureWindow()
{
    if (m_window)
        return;
    m_window = new UIWindow;
    m_window->setWindowLevel(UIWindowLevelAlert);
    m_window->setAlertOverlay(true);
    m_dimming = new UIView(m_window->bounds());
    m_dimming->setBackgroundColor(QColor(0, 0, 0, 102));
    m_window->addSubview(m_dimming);
}

void AlertPresenter::present(UIView* view)
{
    ensureWindow();
    if (m_stack.isEmpty()) {
        UIWindow* key = UIApplication::sharedApplication()->keyWindow();
        m_previousKey = key == m_window ? nullptr : key;
    }
    m_stack.append(view);
    m_window->addSubview(view);
    showTop();
    m_window->makeKeyAndVisible();
}

void AlertPresenter::dismiss(UIView* view)
{
    const bool wasTop = !m_stack.isEmpty() && m_stack.last() == view;
    m_stack.removeAll(QPointer<UIView>(view));
    m_stack.removeAll(QPointer<UIView>());
    if (view) {
        view->setHidden(true);
        view->endEditing(true);
        view->deleteLater();
    }
    if (!m_stack.isEmpty()) {
        if (wasTop)
            showTop();
        return;
    }
    m_window->setHidden(true);
    if (m_previousKey) {
        m_previousKey->makeKeyWindow();
        return;
    }
    // No window was key before: the topmost visible application window becomes key.
    const QList<UIWindow*> windows = UIApplication::sharedApplication()->windows();
    for (qsizetype i = windows.size() - 1; i >= 0; --i) {
        if (!windows[i]->isHidden() && !windows[i]->isAlertOverlay()) {
            windows[i]->makeKeyWindow();
            return;
        }
    }
}

void AlertPresenter::showTop()
{
    for (qsizetype i = 0; i < m_stack.size(); ++i) {
        if (m_stack[i])
            m_stack[i]->setHidden(i + 1 != m_stack.size());
    }
}

} // namespace detail
