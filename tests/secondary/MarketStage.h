#pragma once

#include "foundation/ProgressHUDExt.h"
#include "uikittest/UIKitTestSupport.h"

#include <QStringList>

#include <chrono>
#include <memory>

class UINavigationController;
class UIViewController;

// Keeps the texts of the toasts asked for.
class MarketToasts final : public ProgressHUDExt {
public:
    QStringList texts;

protected:
    void presentTextToast(bool, const QString& text) override { texts << text; }
};

// What the market's screen tests share: a key window on the virtual clock, the built texts
// and pictures, and the toasts.
class MarketStage : public uikittest::UIKitTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The screen as the root of a navigation controller in the window, its view loaded.
    UINavigationController* show(UIViewController* screen);
    // Lets pushes, pops and fades run their course.
    void settle() { advance(std::chrono::milliseconds(600)); }

    std::shared_ptr<MarketToasts> toasts = std::make_shared<MarketToasts>();
};
