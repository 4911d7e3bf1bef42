#pragma once

// The registration screens driven as a finger would, against the stand-in backend: the UIKit
// test window on the virtual clock (which moves with real time while a test waits for the
// backend), a fresh sandbox, the built resources, the registration interface registered, and
// a navigation controller with a root screen the pushed screens go on.
#include "UIKitTestSupport.h"

#include "register/register_kiv/RegisterKivInterface.h"

#include "devserver/core/DevServer.h"
#include "testsupport/TempDir.h"
#include "testsupport/TempSandbox.h"

#include <QJsonObject>
#include <QStringList>

#include <memory>

class RegisterKivInterfaceInstance;
class UINavigationController;
class UITextField;
class UIView;
class UIViewController;

namespace register_test {

class RegisterScreenTest : public uikittest::UIKitTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Shows the screen on top of a plain root screen and lets its appearance finish.
    void push(UIViewController* screen);
    UIViewController* topScreen() const;
    // Waits, the clock moving with real time, until the condition holds.
    bool waitFor(const std::function<bool()>& condition);
    // Lets pushes, pops and fades end.
    void settle();

    void script(const QString& path, const QJsonObject& reply);
    int count(const QString& path);
    QList<QJsonObject> bodies(const QString& path) const;
    QJsonObject controlGet(const QString& path);

    static QStringList shownToasts();
    static QStringList shownAlertTitles();
    static QStringList shownAlertMessages();
    static void pressAlertButton(const QString& title);
    static void type(UITextField* field, const QString& text);

    testsupport::TempSandbox sandbox;
    testsupport::TempDir configDir;
    std::shared_ptr<devserver::DevServer> server;
    std::shared_ptr<RegisterKivInterfaceInstance> module;
    UINavigationController* navigation = nullptr;
    UIViewController* root = nullptr;
};

} // namespace register_test
