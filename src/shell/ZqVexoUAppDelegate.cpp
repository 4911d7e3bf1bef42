#include "shell/ZqVexoUAppDelegate.h"

#include "shell/AppLifecycleManager.h"
#include "shell/AppearanceManager.h"
#include "shell/ColorThemeFactory.h"
#include "shell/MyInterfaceFactory.h"
#include "shell/UncaughtExceptionHandler.h"
#include "shell/ZqResourceScaleRegister.h"
#include "shell/core/OpenedUrlRoute.h"
#include "shell/detail/MainTabScreenInstance.h"
#include "shell/detail/AdvisedFollowsInstance.h"
#include "shell/detail/AppCenterScreenInstance.h"
#include "shell/detail/FloatingButtonInstance.h"
#include "shell/detail/SettingsScreenInstance.h"

#include "login/LoginKivInterfaceInstance.h"

#include "backpack/SendFlowerDecorator.h"
#include "backpack/ThankForFlowerDecorator.h"
#include "chat/ChatScreens.h"
#include "app_center/model/CurModuleAppConfig.h"
#include "app_center/net/AppMsgNet.h"
#include "group/net/GroupInfoMsgNet.h"
#include "org/view/AddressBookColors.h"

#include "ui_framework/image/ImageLoader.h"
#include "ui_framework/view/LayoutMetrics.h"
#include "ui_framework/view/TableCellSelectColor.h"
#include "ui_framework/view/TovaneNavigationHeader.h"
#include "weibo/view/WeiboBottomView.h"

#include "im/module/ErpNet.h"
#include "im/module/GroupMsgNet.h"
#include "im/module/MsgNet.h"
#include "im/module/SysMsgNet.h"
#include "im/service/handler/LoginNet.h"

#include "public_service/im/PublicSrvMsgNet.h"
#include "public_service/manager/PublicSrvManager.h"

#include "foundation/category/FileManagerExt.h"
#include "foundation/category/OtherUnit.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "foundation/log/ShakeKeyChord.h"

#include "uikit/UIApplication.h"
#include "uikit/UIFont.h"
#include "uikit/UIScreen.h"
#include "uikit/UIWindow.h"

#include "platform/ApplicationLifecycle.h"
#include "platform/Log.h"
#include "platform/Services.h"

#include <QDir>
#include <QFileInfo>

namespace {

ZqVexoUAppDelegate* g_delegate = nullptr; // main thread only

} // namespace

ZqVexoUAppDelegate::ZqVexoUAppDelegate()
{
    g_delegate = this;
    platform::NotificationCenter& center = platform::NotificationCenter::defaultCenter();
    m_willEnterForeground = center.addObserver(platform::ApplicationLifecycle::kWillEnterForegroundNotification,
                                               [this](const platform::Notification&) { applicationWillEnterForeground(); });
    m_didEnterBackground = center.addObserver(platform::ApplicationLifecycle::kDidEnterBackgroundNotification,
                                              [this](const platform::Notification&) { applicationDidEnterBackground(); });
}

ZqVexoUAppDelegate::~ZqVexoUAppDelegate()
{
    applicationWillTerminate();
    if (g_delegate == this)
        g_delegate = nullptr;
}

ZqVexoUAppDelegate* ZqVexoUAppDelegate::sharedDelegate()
{
    return g_delegate;
}

bool ZqVexoUAppDelegate::didFinishLaunching()
{
    m_iBadgeNumber = 0;
    platform::Services::iconBadge()->setBadgeNumber(0);
    m_uncaughtExceptionHandler = UncaughtExceptionHandler::install();
    m_handlerInstalled = true;
    UIApplication* application = UIApplication::sharedApplication();
    if (application->isStatusBarHidden())
        application->setStatusBarHidden(false);
    initialUIScreenParam();
    // The image loader's disk cache becomes the application's image cache from the start.
    ImageLoader::sharedManager();
    ZqResourceScaleRegister::registerDefaultImageScale();
    UIAppearanceModify();
    m_window = std::make_unique<UIWindow>(UIScreen::mainScreen()->bounds());
    installShakeKeyChord(m_window.get());
    // The application's registry takes the shared slot before any module code runs.
    MyInterfaceFactory::factory();
    AppLifecycleManager::instance().handleNotifyDidEnterAppDelegate();
    initSingletonObjsAndShowLoginView();
    return true;
}

void ZqVexoUAppDelegate::initSingletonObjsAndShowLoginView()
{
    const QString cachePath = ZqBaseFileConfigManager::shareManager().cachePath();
    if (!QFileInfo::exists(cachePath)) {
        if (!QDir().mkpath(cachePath))
            LOG_ERROR("Cache目录创建失败:%@", cachePath);
        addSkipBackupAttributeToItemAtURL(cachePath);
    }
    // The IM handlers, before the connection is first allowed; the order of creation is the
    // order in which they receive a command word they share.
    im::MsgNet::instance();
    im::LoginNet::instance();
    GroupInfoMsgNet::instance();
    im::SysMsgNet::instance();
    AppMsgNet::instance();
    im::GroupMsgNet::instance();
    CurModuleAppConfig::instance(); // the built-in modules the application list opens
    im::ErpNet::instance();
    // The account manager's logins and subscriptions go out through the accounts' handler.
    PublicSrvManager::instance()->setImLink(PublicSrvMsgNet::instance());
    MainTabScreen::install(std::make_shared<shell_detail::MainTabScreenInstance>());
    SettingsScreen::install(std::make_shared<shell_detail::SettingsScreenInstance>());
    FloatingButton::install(std::make_shared<shell_detail::FloatingButtonInstance>());
    AppCenterScreen::install(std::make_shared<shell_detail::AppCenterScreenInstance>());
    AdvisedFollows::install(std::make_shared<shell_detail::AdvisedFollowsInstance>());
    ChatScreens::install();
    SendFlowerDecorator::install();
    ThankForFlowerDecorator::install();
    if (const auto login = InterfaceFactory::factory().interfaceFor<LoginKivInterfaceInstance>(InterfaceFactory::kLoginKivInterface))
        login->openFrontViewController(*m_window);
    m_window->makeKeyAndVisible();
    platform::Services::pushNotifications()->registerForRemoteNotifications([](const platform::Result<QByteArray>& token) {
        ZqVexoUAppDelegate* delegate = sharedDelegate();
        if (token && delegate)
            delegate->didRegisterForRemoteNotificationsWithDeviceToken(token.value());
        else if (!token)
            LOG_INFO("Device Token Error:%@", token.error().localizedDescription());
    });
}

void ZqVexoUAppDelegate::applicationWillTerminate()
{
    if (!m_handlerInstalled)
        return;
    m_handlerInstalled = false;
    UncaughtExceptionHandler::restore(m_uncaughtExceptionHandler);
}

void ZqVexoUAppDelegate::applicationWillEnterForeground()
{
    platform::Services::localNotifications()->cancelAll();
    m_isBackground.store(false);
}

void ZqVexoUAppDelegate::applicationDidEnterBackground()
{
    m_isBackground.store(true);
}

void ZqVexoUAppDelegate::didReceiveRemoteNotification()
{
    const bool active = platform::Services::applicationLifecycle()->isActive();
    m_iBadgeNumber = active ? 0 : m_iBadgeNumber + 1;
    platform::Services::iconBadge()->setBadgeNumber(static_cast<int>(m_iBadgeNumber));
}

QString ZqVexoUAppDelegate::deviceTokenText(const QByteArray& token)
{
    const QByteArray hex = token.toHex();
    QStringList groups;
    for (qsizetype at = 0; at < hex.size(); at += 8)
        groups << QString::fromLatin1(hex.mid(at, 8));
    return groups.join(QLatin1Char(' '));
}

void ZqVexoUAppDelegate::didRegisterForRemoteNotificationsWithDeviceToken(const QByteArray& token)
{
    const QString text = deviceTokenText(token);
    ZqBaseFileConfigManager::shareManager().setDeviceTokenString(text);
    LOG_INFO("Device Token OK:%@", text);
}

bool ZqVexoUAppDelegate::openURL(const QUrl& url)
{
    LOG_INFO("handleOpenURL scheme: %@", url.toString());
    // The payment kit's answer would go on to the campus-card payment kit, which this build does
    // not have: it is only noted (its contents stay out of the log).
    const auto toCampusCard = [](const QVariantMap& result) {
        LOG_INFO("mobile-payment result with %@ entries: no campus-card payment kit to take it", result.size());
    };
    switch (routeOfOpenedUrl(url, OtherUnit::getSelfUrlSchemes())) {
    case OpenedUrlRoute::PaymentResult:
        platform::Services::mobilePayment()->processPaymentResult(url, toCampusCard);
        break;
    case OpenedUrlRoute::AuthorisationResult:
        platform::Services::mobilePayment()->processAuthResult(url, toCampusCard);
        break;
    case OpenedUrlRoute::None:
        break;
    }
    return true;
}

void ZqVexoUAppDelegate::UIAppearanceModify()
{
    AppearanceManager::GlobalLook look;
    look.searchBarCancelButtonBackgroundImage = QStringLiteral("searchBarCancel_btn.png");
    look.searchBarBackgroundColor = ColorThemeFactory::factory().addrBookSectionColor();
    look.searchBarCursorColor = QColor(0, 122, 255); // the system's blue
    look.navigationBarBackgroundImage = QStringLiteral("topnav_background_iOS7.png");
    look.navigationBarTintColor = QColor(Qt::black);
    look.navigationTitleColor = QColor(Qt::black);
    look.navigationTitleFont = UIFont::systemFontOfSize(18);
    look.flatNavigationBarButtons = true;
    look.barButtonTitleFont = UIFont::systemFontOfSize(16);
    look.badgeFont = UIFont::boldSystemFontOfSize(11);
    AppearanceManager::setGlobalLook(look);
    // The screen framework sits below the shell: its headers and selected rows take the
    // application's look from here.
    setNavigationHeaderFactory(&setupNavigationHeader);
    setTableCellSelectColorSource([] { return ColorThemeFactory::factory().tableCellSelectColor(); });
    WeiboBottomView::setTitleColorSource([] { return ColorThemeFactory::factory().weiBoBottomLabelFontColor(); });
    setAddressBookColorSource([] {
        const ColorThemeFactory& theme = ColorThemeFactory::factory();
        return AddressBookColors{theme.addrBookCellColor(),      theme.addrBookSectionColor(),
                                 theme.addrSeparatorLineColor(), theme.addrBookNameColor(),
                                 theme.addrBookMemoColor(),      theme.addrBookCellSelectColor(),
                                 theme.addrBookHeadViewSegSelectedColor(), theme.addrBookHeadViewSegDeselectedColor(),
                                 theme.tableCellSelectWhiteColor()};
    });
}
