#pragma once

#include "MarketStage.h"

#include "secondary/SecondaryInterface.h"

#include "testbackend/StandInBackendTest.h"

#include "platform/VirtualClock.h"

#include <QJsonObject>

class UINavigationController;
class UIWindow;

// The market's screens against the stand-in backend: 张磊 signed in, the module's login hook
// run, a key window on the real clock, and the toasts.
class MarketBackendStage : public testsupport::StandInBackendTest {
protected:
    static constexpr quint64 kZhangLei = 100001;

    devserver::DevServerOptions backendOptions() const override;
    void SetUp() override;
    void TearDown() override;

    // The market screen as the root of a navigation controller in the window, its first page in.
    UINavigationController* showMarket();
    // Waits for the condition, the virtual clock moving along with real time.
    [[nodiscard]] bool eventually(const std::function<bool()>& condition);
    // Moves the clock in frame-sized steps so animations (a push, the list sliding back from
    // its refresh) run their course; views being animated take no touches.
    void settle();
    // Puts up a deal of 张磊's through the backend's control; its id.
    QString putUpDeal(const QString& title);
    // The deal as the backend holds it.
    QJsonObject dealOnServer(const QString& dealId);
    void script(const QString& path, int status, const QJsonObject& body);

    std::shared_ptr<platform::VirtualClock> clock = std::make_shared<platform::VirtualClock>();
    SecondaryInterface market;
    std::unique_ptr<UIWindow> window;
    std::shared_ptr<MarketToasts> toasts = std::make_shared<MarketToasts>();
};
