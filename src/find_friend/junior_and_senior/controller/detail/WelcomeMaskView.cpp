#include "find_friend/junior_and_senior/controller/detail/WelcomeMaskView.h"

void WelcomeMaskView::show(UIView* host, const QString& text)
{
    if (!m_panel) {
        auto* hud = new HUDPanelView(host);
        hud->setRemoveFromSuperViewOnHide(true);
        host->addSubview(hud);
        hud->show(true);
        m_panel = hud;
    }
    m_panel->setDetailsLabelText(text);
}

void WelcomeMaskView::hide()
{
    if (m_panel)
        m_panel->hide(false);
    m_panel = nullptr;
}
