#include "RegisterScreenFixture.h"

#include "register/register_kiv/RegisterKivInterfaceInstance.h"

#include "testbackend/StandInBackend.h"
#include "testbackend/StandInBackendTest.h"
#include "testsupport/BackendControl.h"

#include "shell/core/InterfaceFactory.h"
#include "ui_framework/hud/NotifyHUD.h"
#include "ui_framework/view/LayoutMetrics.h"
#include "user/core/CurUserInfo.h"

#include "uikit/UIAlertView.h"
#include "uikit/UIApplication.h"
#include "uikit/UIImage.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITextField.h"
#include "uikit/UIWindow.h"

#include "platform/Bundle.h"

#include <gtest/gtest.h>

namespace register_test {

void RegisterScreenTest::SetUp()
{
    UIKitTest::SetUp();
    platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
    UIImage::setResourceFolder(QStringLiteral(TOVANE_RESOURCES_DIR));
    initialUIScreenParam();
    devserver::DevServerOptions options;
    options.keepRequestLog = true;
    server = testsupport::startStandInBackend(configDir, options);
    ASSERT_NE(server, nullptr);
    RegisterKivInterfaceInstance::registerInterface(InterfaceFactory::factory());
    module = RegisterKivInterfaceInstance::singleton();
    ASSERT_NE(module, nullptr);
    root = new UIViewController();
    navigation = new UINavigationController(root);
    navigation->setNavigationBarHidden(true);
    window->setRootViewController(navigation);
    advance(std::chrono::milliseconds(50));
}

void RegisterScreenTest::TearDown()
{
    window.reset();
    module.reset();
    server.reset();
    CurUserInfo::instance().renewInstance();
    UIImage::setSearchPaths({});
    platform::Bundle::setMainResourcePath({});
    UIKitTest::TearDown();
}

void RegisterScreenTest::push(UIViewController* screen)
{
    navigation->pushViewController(screen, false);
    settle();
}

UIViewController* RegisterScreenTest::topScreen() const
{
    return navigation->topViewController();
}

bool RegisterScreenTest::waitFor(const std::function<bool()>& condition)
{
    return waitAdvancing(condition);
}

void RegisterScreenTest::settle()
{
    advance(std::chrono::milliseconds(600));
}

void RegisterScreenTest::script(const QString& path, const QJsonObject& reply)
{
    QJsonObject request = reply;
    request.insert(QStringLiteral("path"), path);
    if (!request.contains(QStringLiteral("times")))
        request.insert(QStringLiteral("times"), 1);
    testsupport::BackendControl(server->controlUrl()).post(QStringLiteral("/control/script"), request);
}

int RegisterScreenTest::count(const QString& path)
{
    return bodies(path).size();
}

QList<QJsonObject> RegisterScreenTest::bodies(const QString& path) const
{
    QList<QJsonObject> found;
    for (const auto& request : server->requests())
        if (request.path() == path)
            found << request.jsonBody().object();
    return found;
}

QJsonObject RegisterScreenTest::controlGet(const QString& path)
{
    return testsupport::BackendControl(server->controlUrl()).get(path);
}

QStringList RegisterScreenTest::shownToasts()
{
    QStringList texts;
    for (UIWindow* screenWindow : UIApplication::sharedApplication()->allWindows())
        for (NotifyHUD* toast : uikittest::subviewsOfType<NotifyHUD>(screenWindow))
            texts << toast->text();
    return texts;
}

QStringList RegisterScreenTest::shownAlertTitles()
{
    QStringList titles;
    for (UIAlertView* alert : uikittest::shownAlerts())
        titles << alert->title();
    return titles;
}

QStringList RegisterScreenTest::shownAlertMessages()
{
    QStringList messages;
    for (UIAlertView* alert : uikittest::shownAlerts())
        messages << alert->message();
    return messages;
}

void RegisterScreenTest::pressAlertButton(const QString& title)
{
    const QList<UIAlertView*> alerts = uikittest::shownAlerts();
    ASSERT_FALSE(alerts.isEmpty());
    uikittest::pressAlertButton(alerts.last(), title);
}

void RegisterScreenTest::type(UITextField* field, const QString& text)
{
    field->setText(QString());
    uikittest::typeInto(field, text);
}

} // namespace register_test
