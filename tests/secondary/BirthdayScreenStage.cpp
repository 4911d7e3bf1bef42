#include "BirthdayScreenStage.h"

#include "secondary/birthday_wishes/BirthdayWishesInterfaceInstance.h"
#include "secondary/birthday_wishes/net/BirthdayWishesRequestManager.h"

#include "foundation/db/DatabaseInterfaceInstance.h"
#include "foundation/dispatch/CountedDispatch.h"
#include "shell/core/InterfaceFactory.h"
#include "testbackend/StandInBackend.h"
#include "testsupport/Wait.h"
#include "ui_framework/controller/ZqBaseViewController.h"
#include "ui_framework/hud/NotifyHUD.h"
#include "uikit/UIApplication.h"
#include "uikit/UIImage.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIWindow.h"
#include "uikittest/UIKitTestSupport.h"
#include "user/core/CurUserInfo.h"

#include "UserDatabaseSetUp.h"

#include "platform/Bundle.h"
#include "platform/Clock.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

void BirthdayProfile::userInfoWithUid(std::uint64_t uid, UserInfoCompletion complete)
{
    auto info = std::make_shared<DetailUserInfo>();
    info->qwUid = uid;
    info->strBirthDay = birthday;
    complete(info, UserInfoCacheType::Memory, std::nullopt);
}

devserver::DevServerOptions BirthdayScreenStage::backendOptions() const
{
    devserver::DevServerOptions options;
    options.keepRequestLog = true;
    return options;
}

void BirthdayScreenStage::SetUp()
{
    StandInBackendTest::SetUp();
    clock->setWallTime(platform::Clock::shared().now());
    platform::Clock::setShared(clock);
    ASSERT_FALSE(testsupport::signInSeededStudent(server()).isEmpty());
    ASSERT_TRUE(storetest::setUpUserDatabases(cache.path(), kZhangLei));
    platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
    UIImage::setResourceFolder(QStringLiteral(TOVANE_RESOURCES_DIR));
    InterfaceFactory& registry = InterfaceFactory::factory();
    registry.registerCreator(InterfaceFactory::kUserInterface, [this] { return profile; });
    BirthdayWishesInterfaceInstance::registerInterface(registry);
    AppMsgAcknowledger::install(acknowledger);
    window = std::make_unique<UIWindow>();
    window->makeKeyAndVisible();
    navigation = new UINavigationController(ZqBaseViewController::create<ZqBaseViewController>());
    navigation->setNavigationBarHidden(true); // as the tab stacks hide theirs: the screens draw their own header
    window->setRootViewController(navigation);
}

void BirthdayScreenStage::TearDown()
{
    if (window)
        window->setRootViewController(nullptr);
    EXPECT_TRUE(eventually([] { return pendingDispatchCount() == 0; }));
    window.reset();
    AppMsgAcknowledger::install(nullptr);
    BirthdayWishesRequestManager::sharedManager()->destoryManager();
    if (const auto database = DatabaseInterfaceInstance::instance(InterfaceFactory::factory()))
        database->releaseDatabases();
    UIImage::setResourceFolder({});
    platform::Bundle::setMainResourcePath({});
    platform::Clock::setShared(nullptr);
    CurUserInfo::instance().setQwUid(0);
    StandInBackendTest::TearDown();
}

bool BirthdayScreenStage::eventually(const std::function<bool()>& condition)
{
    return testsupport::waitAdvancing([this](std::chrono::milliseconds step) { clock->advance(step); }, condition,
                                      testsupport::kBackendPatience);
}

void BirthdayScreenStage::settle()
{
    for (int i = 0; i < 40; ++i)
        clock->advance(std::chrono::milliseconds(16));
    QCoreApplication::processEvents();
}

void BirthdayScreenStage::script(const QString& path, int status, const QJsonObject& body)
{
    control(u"/control/script"_s, {{u"path"_s, path}, {u"status"_s, status}, {u"body"_s, body}, {u"times"_s, 1}});
}

QStringList BirthdayScreenStage::shownToasts()
{
    QStringList texts;
    for (UIWindow* shown : UIApplication::sharedApplication()->windows())
        for (const NotifyHUD* toast : uikittest::subviewsOfType<NotifyHUD>(shown))
            texts.append(toast->text());
    return texts;
}

void BirthdayScreenStage::back()
{
    navigation->popViewControllerAnimated(false);
    settle();
}
