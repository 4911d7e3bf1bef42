#include "ui_framework/hud/ProgressHUDEx.h"

#include "ui_framework/detail/OverlayWindow.h"
#include "ui_framework/hud/HUDPanelView.h"

#include "uikit/UIFont.h"
#include "uikit/UIWindow.h"

ProgressHUDEx& ProgressHUDEx::instance()
{
    static ProgressHUDEx overlay;
    return overlay;
}

HUDPanelView* ProgressHUDEx::findHud()
{
    UIWindow* window = ui_framework::detail::overlayWindow();
    if (!window)
        return nullptr;
    for (UIView* subview : window->subviews()) {
        if (auto* hud = dynamic_cast<HUDPanelView*>(subview))
            return hud;
    }
    auto* hud = new HUDPanelView(window);
    hud->setMode(HUDPanelView::Mode::Text);
    window->addSubview(hud);
    return hud;
}

void ProgressHUDEx::present(HUDPanelView* hud, double autoHideSeconds)
{
    hud->superview()->bringSubviewToFront(hud);
    hud->show(true);
    if (autoHideSeconds > 0)
        hud->hide(true, autoHideSeconds);
}

void ProgressHUDEx::showMsg(const QString& text, double autoHideSeconds)
{
    showMsg(text, false, autoHideSeconds);
}

void ProgressHUDEx::showDetailMsg(const QString& text, double autoHideSeconds)
{
    HUDPanelView* hud = findHud();
    if (!hud)
        return;
    hud->setMode(HUDPanelView::Mode::Text);
    hud->setLabelText(QString());
    hud->setDetailsLabelFont(UIFont::boldSystemFontOfSize(14));
    hud->setDetailsLabelText(text);
    present(hud, autoHideSeconds);
}

void ProgressHUDEx::showMsg(const QString& text, bool withIndicator, double autoHideSeconds)
{
    HUDPanelView* hud = findHud();
    if (!hud)
        return;
    hud->setMode(withIndicator ? HUDPanelView::Mode::Indeterminate : HUDPanelView::Mode::Text);
    hud->setLabelText(text);
    hud->setDetailsLabelText(QString());
    present(hud, autoHideSeconds);
}

void ProgressHUDEx::hide(bool animated)
{
    if (HUDPanelView* hud = findHud())
        hud->hide(animated);
}

void ProgressHUDEx::hide(bool animated, double delaySeconds)
{
    if (HUDPanelView* hud = findHud())
        hud->hide(animated, delaySeconds);
}
