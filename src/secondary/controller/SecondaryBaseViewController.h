#pragma once

#include "ui_framework/controller/UserModuleViewController.h"
#include "ui_framework/hud/HUDPanelView.h"

#include <QPointer>

class SecondaryHeaderView;
class UIImageView;

// The base of the market's screens: the market's header with a back button and, unless
// bShowRightBtn is off, a publish button; the market background under the header; and at most
// one loading overlay. A subclass runs viewInitialize() before it is shown, sets the header's
// title after it, and overrides OnBtnRight() and onClose(), which do nothing here. Main thread.
class SecondaryBaseViewController : public UserModuleViewController {
public:
    SecondaryBaseViewController();

    // Builds the header (replacing one already in the view) and the background.
    virtual void viewInitialize();
    // Empties the header's title and gives it the publish button when bShowRightBtn is on.
    void refreshNavigationArea();
    virtual void OnBtnRight() {}
    void onClose() override {}
    // The market header's back button, which the back key presses as a finger would: it asks
    // what the screen asks before leaving (the deal editor's question). The base's header lies
    // hidden under the market's and would pop at once.
    UIControl* backControl() const override;
    // Shows a loading overlay with the text over the view, unless one is shown already (which
    // then keeps its text); hiding takes the shown one away at once.
    void showRefreshView(bool show, const QString& message);

    SecondaryHeaderView* header() const;
    UIImageView* bgImage() const { return m_bgImage; }
    bool bShowRightBtn() const { return m_bShowRightBtn; }
    void setBShowRightBtn(bool show) { m_bShowRightBtn = show; }
    HUDPanelView* maskViewLoad() const { return m_maskViewLoad; }

    static constexpr double kHeaderButtonSide = 32;

private:
    QPointer<UIImageView> m_bgImage;       // owned by the view
    bool m_bShowRightBtn = true;
    QPointer<HUDPanelView> m_maskViewLoad; // owned by the view while shown
};
