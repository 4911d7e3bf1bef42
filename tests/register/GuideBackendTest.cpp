#include "GuideBackendTest.h"

#include "org/TovaneUnvOrgInterface.h"

#include "experience/core/ExperienceInterfaceInstance.h"

#include "sns/internal/SNSModuleInterfaceInstance.h"
#include "sns/net/YbNetReqSNS.h"

#include "ui_framework/hud/NotifyHUD.h"

#include "foundation/db/DatabaseInterfaceInstance.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"

#include "shell/core/InterfaceFactory.h"
#include "user/core/CurUserInfo.h"

#include "platform/Clock.h"
#include "platform/Services.h"

#include "uikit/UIApplication.h"
#include "uikit/UIImage.h"

#include "UserDatabaseSetUp.h"
#include "testsupport/Wait.h"
#include "uikittest/UIKitTestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QJsonArray>

using namespace Qt::StringLiterals;

devserver::DevServerOptions GuideBackendTest::backendOptions() const
{
    devserver::DevServerOptions options;
    options.keepRequestLog = true;
    return options;
}

void GuideBackendTest::SetUp()
{
    platform::Clock::setShared(clock);
    StandInBackendTest::SetUp();
    ASSERT_TRUE(m_server);
    (void)ZqBaseFileConfigManager::shareManager();
    const QString sid = testsupport::loginSession(server(), u"2021110101@1001"_s, u"tv100001"_s);
    ASSERT_FALSE(sid.isEmpty());
    CurUserInfo& user = CurUserInfo::instance();
    user.setQwUid(kZhangLei);
    user.setDwUnitId(testsupport::kSeedUnitId);
    user.setUserType(1);
    user.setStrSid(sid);
    SNSModuleInterfaceInstance::registerInterface(InterfaceFactory::factory());
    (void)InterfaceFactory::factory().snsInterface();
    TovaneUnvOrgInterface::registerInterface(InterfaceFactory::factory());
    ExperienceInterfaceInstance::registerInterface(InterfaceFactory::factory());
    ASSERT_TRUE(storetest::setUpUserDatabases(cache.path(), kZhangLei));
    platform::Services::setReachability(reachability);
    UIImage::setResourceFolder(QStringLiteral(TOVANE_RESOURCES_DIR));
    guide.handleNotifyDidLogin();

    window = std::make_unique<UIWindow>();
    window->makeKeyAndVisible();
    navigation = new UINavigationController(new UIViewController());
    navigation->setNavigationBarHidden(true);
    window->setRootViewController(navigation);
    QCoreApplication::processEvents();
}

void GuideBackendTest::TearDown()
{
    window.reset();
    QCoreApplication::processEvents();
    guide.handleNotifyDidLogout();
    YbNetReqSNS::deleteSnsV2Manager();
    if (const auto database = DatabaseInterfaceInstance::instance(InterfaceFactory::factory()))
        database->releaseDatabases();
    CurUserInfo::instance().setQwUid(0);
    UIImage::setSearchPaths({});
    StandInBackendTest::TearDown();
    platform::Clock::setShared(nullptr);
}

void GuideBackendTest::advance(std::chrono::milliseconds duration)
{
    const std::chrono::milliseconds frame(16);
    for (std::chrono::milliseconds done(0); done < duration; done += frame)
        clock->advance(std::min(frame, duration - done));
}

bool GuideBackendTest::waitFor(const std::function<bool()>& condition)
{
    return testsupport::waitAdvancing([this](std::chrono::milliseconds step) { advance(step); }, condition,
                                      testsupport::kBackendPatience);
}

void GuideBackendTest::script(const QString& path, int status, const QJsonObject& body)
{
    control(u"/control/script"_s, {{u"path"_s, path}, {u"status"_s, status}, {u"body"_s, body}});
}

QList<loopback_http::HttpRequest> GuideBackendTest::requestsTo(const QString& prefix)
{
    QList<loopback_http::HttpRequest> found;
    for (const auto& request : server().requests()) {
        if (request.path().startsWith(prefix))
            found << request;
    }
    return found;
}

QStringList GuideBackendTest::shownToasts()
{
    QStringList texts;
    for (UIWindow* shown : UIApplication::sharedApplication()->windows())
        for (const NotifyHUD* toast : uikittest::subviewsOfType<NotifyHUD>(shown))
            texts.append(toast->text());
    return texts;
}

QJsonObject GuideBackendTest::suggestions(const QList<qint64>& uids, int townsmen, int classmates)
{
    QJsonArray data;
    for (qint64 uid : uids)
        data.append(QJsonObject{{u"uid"_s, uid}, {u"name"_s, u"同学%1"_s.arg(uid)}, {u"relationship"_s, uid % 2 ? 1 : 2}});
    return {{u"data"_s, data},
            {u"info"_s, QJsonObject{{u"areacode"_s, 350200}, {u"highschoolcode"_s, u"35020001"_s},
                                    {u"classmatenum"_s, classmates}, {u"townsmennum"_s, townsmen}}}};
}
