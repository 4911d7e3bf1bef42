#include "backpack/gift/LoadingOverlay.h"

#include "ui_framework/hud/HUDPanelView.h"

namespace backpack_gift {

void showLoadingOverlay(QPointer<HUDPanelView>& overlay, UIView* view, const QString& text)
{
    if (!overlay) {
        overlay = new HUDPanelView(view);
        view->addSubview(overlay);
    }
    overlay->setLabelText(text);
    view->bringSubviewToFront(overlay);
    overlay->show(true);
}

} // namespace backpack_gift
