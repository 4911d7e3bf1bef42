#pragma once

#include "uikit/UIView.h"

#include <QPointer>

#include <cstdint>
#include <functional>

class UIButton;

// The owner's action sheet on a deal's page: modify, mark done, or withdraw, over a dimming
// layer that closes the sheet when tapped. Main thread only.
class DealActionView : public UIView {
public:
    // Keeps `superView`, which gets the dimming layer; both blocks start empty.
    DealActionView(const QRectF& frame, UIView* superView);
    ~DealActionView() override;

    // Builds the dimming layer (on the kept view) and the sheet's content.
    void viewInitialize();
    UIButton* AddButtonWithTitle(const QString& title, const QRectF& frame, std::function<void()> action);
    // Removes the dimming layer and the sheet.
    void onClose();
    void updateDeal();
    void doneWithDeal();
    void cancelDeal();

    void setUpdateDealBlock(std::function<void()> block) { m_updateDealBlock = std::move(block); }
    // Runs with the deal's new status: done or withdrawn.
    void setDoneDealBlock(std::function<void(std::int32_t status)> block) { m_doneDealBlock = std::move(block); }
    UIView* viewMask() const { return m_viewMask; }

private:
    QPointer<UIView> m_superView;
    QPointer<UIView> m_viewMask; // owned by the kept view
    std::function<void()> m_updateDealBlock;
    std::function<void(std::int32_t)> m_doneDealBlock;
};
