#include "ui_framework/hud/ProgressHUDExtOverlay.h"

#include "ui_framework/detail/OverlayWindow.h"
#include "ui_framework/hud/HUDPanelView.h"

#include "foundation/dispatch/CountedDispatch.h"

#include "uikit/UIScreen.h"
#include "uikit/UIWindow.h"

#include "platform/DispatchQueue.h"

using namespace std::chrono_literals;

namespace {

constexpr auto kToastShownTime = 2000ms;
constexpr auto kToastGap = 300ms;

// Text toasts sit lower on the 4-inch screen.
double textToastOffset()
{
    return UIScreen::mainScreen()->currentModeSize() == QSizeF(640, 1136) ? 200 : 170;
}

} // namespace

ProgressHUDExtOverlay& ProgressHUDExtOverlay::instance()
{
    // Lives for the process and is never destroyed: its panels belong to windows and its timer
    // to the clock, neither of which may be touched during static destruction.
    static ProgressHUDExtOverlay* const overlay = [] {
        auto* made = new ProgressHUDExtOverlay();
        ProgressHUDExt::registerInstance(std::shared_ptr<ProgressHUDExt>(made, [](ProgressHUDExt*) {}));
        return made;
    }();
    return *overlay;
}

// MARK: toasts

void ProgressHUDExtOverlay::presentTextToast(bool, const QString& text)
{
    enqueueToast({false, text, QString()});
}

void ProgressHUDExtOverlay::show(bool, const QString& labelText, const QString& detailsLabelText)
{
    dispatch_async_counted(platform::DispatchQueue::main(), [labelText, detailsLabelText] {
        instance().enqueueToast({true, labelText, detailsLabelText});
    });
}

void ProgressHUDExtOverlay::enqueueToast(ToastRequest request)
{
    if (m_toastQueue) {
        m_toastQueue->append(std::move(request));
        return;
    }
    m_toastQueue.emplace({std::move(request)});
    nextToastInView(ui_framework::detail::overlayWindow());
}

void ProgressHUDExtOverlay::nextToastInView(UIView* view)
{
    if (!m_toastQueue || m_toastQueue->isEmpty())
        return;
    if (!view) {
        // Nowhere to show it: the toast is dropped and the queue goes on.
        m_toastQueue->removeFirst();
        if (m_toastQueue->isEmpty())
            m_toastQueue.reset();
        else
            nextToastInView(ui_framework::detail::overlayWindow());
        return;
    }
    const ToastRequest& request = m_toastQueue->first();
    auto* toast = new HUDPanelView(view);
    if (request.spinner) {
        toast->setMode(HUDPanelView::Mode::Indeterminate);
        toast->setDetailsLabelText(request.detailsLabelText);
    } else {
        toast->setMode(HUDPanelView::Mode::Text);
        toast->setMargin(10);
        toast->setYOffset(textToastOffset());
    }
    toast->setLabelText(request.labelText);
    toast->setRemoveFromSuperViewOnHide(true);
    toast->setUserInteractionEnabled(false); // touches pass through
    view->addSubview(toast);
    toast->show(true);
    m_shownToast = toast;
    m_toastTimer.start(platform::DispatchQueue::main(), kToastShownTime, false, [] { instance().toastOut(); });
}

void ProgressHUDExtOverlay::toastOut()
{
    if (!m_toastQueue || m_toastQueue->isEmpty())
        return;
    if (m_shownToast)
        m_shownToast->hide(true);
    m_toastQueue->removeFirst();
    if (m_toastQueue->isEmpty()) {
        m_toastQueue.reset();
        return;
    }
    m_toastTimer.start(platform::DispatchQueue::main(), kToastGap, false,
                       [] { instance().nextToastInView(ui_framework::detail::overlayWindow()); });
}

HUDPanelView* ProgressHUDExtOverlay::shownToast() const
{
    return m_shownToast;
}

// MARK: loading panel

HUDPanelView* ProgressHUDExtOverlay::loadingView()
{
    if (!m_loadingView) {
        UIWindow* window = ui_framework::detail::overlayWindow();
        if (!window)
            return nullptr;
        m_loadingView = new HUDPanelView(window);
        m_loadingView->setMode(HUDPanelView::Mode::Indeterminate);
        window->addSubview(m_loadingView);
    }
    return m_loadingView;
}

void ProgressHUDExtOverlay::showWithLabel(bool animated, const QString& label, const QString& detailsLabel)
{
    HUDPanelView* panel = loadingView();
    if (!panel)
        return;
    setLabel(label);
    setDetailsLabel(detailsLabel);
    panel->setMode(HUDPanelView::Mode::Indeterminate);
    panel->superview()->bringSubviewToFront(panel);
    panel->show(animated);
    m_bShow = true;
}

void ProgressHUDExtOverlay::show(bool animated)
{
    showWithLabel(animated, QString(), QString());
}

void ProgressHUDExtOverlay::hide(bool animated)
{
    if (!m_bShow)
        return;
    if (m_loadingView)
        m_loadingView->hide(animated);
    m_bShow = false;
}

void ProgressHUDExtOverlay::hide(bool animated, double delaySeconds)
{
    if (m_bShow && m_loadingView)
        m_loadingView->hide(animated, delaySeconds);
}

void ProgressHUDExtOverlay::setLabel(const QString& label)
{
    HUDPanelView* panel = loadingView();
    if (panel && !label.isEmpty() && label != panel->labelText())
        panel->setLabelText(label);
}

void ProgressHUDExtOverlay::setDetailsLabel(const QString& detailsLabel)
{
    HUDPanelView* panel = loadingView();
    if (panel && !detailsLabel.isEmpty() && detailsLabel != panel->detailsLabelText())
        panel->setDetailsLabelText(detailsLabel);
}
