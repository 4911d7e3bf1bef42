#pragma once
// The stand-in backend for the guide's screens: 张磊 (the seeded student) signed in as the
// current user with his databases, the friends, organisation and points modules registered, the guide's
// request manager made, a fake network status, the virtual clock, and a window whose root is a
// bar-less navigation controller over an empty first screen.
#include "register/GuideInterface.h"

#include "platform/VirtualClock.h"

#include "uikit/UINavigationController.h"
#include "uikit/UIWindow.h"

#include "testbackend/StandInBackend.h"
#include "testbackend/StandInBackendTest.h"
#include "testsupport/FakeReachability.h"
#include "testsupport/TempDir.h"

#include <QJsonObject>

#include <chrono>
#include <functional>
#include <memory>

class GuideBackendTest : public testsupport::StandInBackendTest {
protected:
    static constexpr quint64 kZhangLei = 100001;
    // The points service's report that the guide was gone through.
    static inline const QString kInitWizard = QStringLiteral("/ajax/score/initwizard");

    devserver::DevServerOptions backendOptions() const override;
    void SetUp() override;
    void TearDown() override;

    // Moves the clock in frame-sized steps so animations run as they would.
    void advance(std::chrono::milliseconds duration);
    // Turns the event loop, the clock moving with real time, until the condition holds.
    [[nodiscard]] bool waitFor(const std::function<bool()>& condition);
    // The next request of the path is answered with the status and body.
    void script(const QString& path, int status, const QJsonObject& body);
    // The requests the backend served whose paths start with the prefix, oldest first.
    QList<loopback_http::HttpRequest> requestsTo(const QString& prefix);
    // The texts of the toasts showing in any window.
    static QStringList shownToasts();

    // A set-info reply of the people (relationship 1 for odd uids, else 2) and counts.
    static QJsonObject suggestions(const QList<qint64>& uids, int townsmen, int classmates);

    std::shared_ptr<platform::VirtualClock> clock = std::make_shared<platform::VirtualClock>();
    std::shared_ptr<testsupport::FakeReachability> reachability = std::make_shared<testsupport::FakeReachability>();
    testsupport::TempDir cache;
    GuideInterface guide;
    std::unique_ptr<UIWindow> window;
    UINavigationController* navigation = nullptr; // owned by the window
};
