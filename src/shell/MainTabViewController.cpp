#include "shell/MainTabViewController.h"

#include "shell/ColorThemeFactory.h"
#include "shell/MainTabRules.h"
#include "shell/SuspendButtonManager.h"
#include "shell/core/InterfaceFactory.h"

#include "chat/controller/MessageContainerViewController.h"
#include "news/NewsInterface.h"
#include "personal_home/PersonalHomeInterfaceInstance.h"
#include "square/LifeSquareInterface.h"
#include "weibo/WeiboInterfaceInstance.h"

#include "ui_framework/category/UIViewController_MethodExt.h"
#include "ui_framework/image/UIImage_Resize.h"

#include "uikit/UIFont.h"
#include "uikit/UINavigationController.h"

#include "platform/Bundle.h"
#include "platform/DispatchQueue.h"
#include "platform/Services.h"
#include "platform/SoftAssert.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

// The tab bar of the current login; a presented one is owned by its presenter. Main thread.
QPointer<MainTabViewController> g_mainTabViewController;

// Tab icons the tab bar redraws to this size; the others are used as loaded.
constexpr qreal kRedrawnIconSize = 27;

struct TabLook {
    const char16_t* titleKey;
    const char16_t* image;
    const char16_t* selectedImage;
    bool redrawIcon;
};

UIImage tabIcon(const QString& name, bool redraw)
{
    const UIImage image = UIImage::imageNamed(name);
    return redraw && !image.isNull() ? reSizeImageToSize(image, QSizeF(kRedrawnIconSize, kRedrawnIconSize)) : image;
}

// Gives the root screen its tab item and wraps it in a navigation stack without a bar, which
// shows the same item.
UINavigationController* makeTab(UIViewController* root, const TabLook& look)
{
    setTabBarItemTitle(root, platform::localizedString(QString::fromUtf16(look.titleKey)),
                       tabIcon(QString::fromUtf16(look.image), look.redrawIcon),
                       tabIcon(QString::fromUtf16(look.selectedImage), look.redrawIcon));
    auto* navigation = new UINavigationController(root);
    navigation->setNavigationBarHidden(true);
    navigation->setTabBarItem(root->tabBarItem());
    return navigation;
}

// A module that made no screen still gets its tab, empty, so the tab order holds.
UIViewController* screenOrPlaceholder(UIViewController* screen)
{
    if (!TV_ASSERT(screen != nullptr))
        return new UIViewController;
    return screen;
}

template<typename Interface>
std::shared_ptr<Interface> moduleInterface(const QString& accessor)
{
    const std::shared_ptr<Interface> module = InterfaceFactory::factory().interfaceFor<Interface>(accessor);
    TV_ASSERT(module != nullptr);
    return module;
}

UIViewController* topOfStack(UIViewController* tab)
{
    if (auto* navigation = dynamic_cast<UINavigationController*>(tab))
        return navigation->topViewController();
    return tab;
}

} // namespace

MainTabViewController& MainTabViewController::instance()
{
    if (!g_mainTabViewController) {
        static const bool releaseAtExit = [] {
            qAddPostRoutine(&MainTabViewController::releaseUnownedInstance);
            return true;
        }();
        Q_UNUSED(releaseAtExit);
        g_mainTabViewController = new MainTabViewController;
    }
    return *g_mainTabViewController;
}

bool MainTabViewController::hasInstance()
{
    return !g_mainTabViewController.isNull();
}

void MainTabViewController::releaseUnownedInstance()
{
    MainTabViewController* tabs = g_mainTabViewController;
    if (tabs && !tabs->presentingViewController() && !tabs->parentViewController())
        delete tabs;
}

MainTabViewController::MainTabViewController()
{
    presentBottomTabBarController();
    setDelegate(this);
    registerSessionExpiredNotification();
}

MainTabViewController::~MainTabViewController()
{
    setDelegate(nullptr);
    // The floating button lives in this tab bar; a newer tab bar, made before this one went,
    // keeps its own.
    if (!g_mainTabViewController || g_mainTabViewController == this)
        SuspendButtonManager::destroy();
}

void MainTabViewController::dismiss(std::function<void()> completion)
{
    QPointer<MainTabViewController> self(this);
    platform::DispatchQueue::main()->after(kDismissDelay, [self, completion = std::move(completion)] {
        if (self) {
            const bool presented = self->presentingViewController() != nullptr;
            rescureDismissViewControllerAnimatedEx(self, false);
            if (g_mainTabViewController == self)
                g_mainTabViewController = nullptr;
            // One that was never presented has no presenter to let it go.
            if (!presented && !self->parentViewController())
                releaseController(self);
        }
        if (completion)
            completion();
    });
}

void MainTabViewController::presentBottomTabBarController()
{
    const auto weibo = moduleInterface<WeiboInterfaceInstance>(InterfaceFactory::kWeiboInterface);
    const auto square = moduleInterface<LifeSquareInterface>(InterfaceFactory::kLifeSquareInterface);
    const auto news = moduleInterface<NewsInterface>(InterfaceFactory::kNewsInterface);
    const auto home = moduleInterface<PersonalHomeInterfaceInstance>(InterfaceFactory::kPersonalHomeInterface);

    m_recentListController = ZqBaseViewController::create<MessageContainerViewController>();
    UINavigationController* chatTab =
        makeTab(m_recentListController, {platform::textKey(u"RecentListView_lb_Title_Normal"), u"chat_icon_normal", u"chat_icon_touch", true});
    m_homeController = screenOrPlaceholder(home ? home->createMineViewController() : nullptr);
    UINavigationController* meTab =
        makeTab(m_homeController, {platform::textKey(u"YbQXVwCtrlPeopleAlbum_lb_Title_My"), u"userhome_icon_normal", u"userhome_icon_touch", true});
    m_friendCircleController = screenOrPlaceholder(weibo ? weibo->createWeiBoFriendCircle() : nullptr);
    UINavigationController* friendCircleTab = makeTab(
        m_friendCircleController, {platform::textKey(u"YbQXVwCtrlMain_lb_bottom_friendCircle"), u"fc_friend_icon_normal", u"fc_friend_icon_touch", true});
    m_newsController = screenOrPlaceholder(news ? news->createNewsViewController() : nullptr);
    UINavigationController* newsTab =
        makeTab(m_newsController, {platform::textKey(u"News_lb_Title_Normal"), u"news_icon_normal", u"news_icon_touch", false});
    m_squareController = screenOrPlaceholder(square ? square->createLifeSquareContainerViewController() : nullptr);
    UINavigationController* squareTab =
        makeTab(m_squareController, {platform::textKey(u"Square_lb_Title_Normal"), u"square_icon_normal", u"square_icon_touch", false});

    setViewControllers({newsTab, friendCircleTab, squareTab, chatTab, meTab});
    m_currentSelectedCtrlIndex = NewsTab;

    UITabBar* bar = tabBar();
    // The bar is as wide as the window, which keeps its size, and as high as the picture: drawn
    // at its own size, it shows the same at the display's density (a quarter of the pixels held).
    bar->setBackgroundImage(UIImage::imageNamedAtDisplayDensity(QStringLiteral("main_bottom_bkg")));
    bar->setSelectionIndicatorImage(UIImage());
    bar->setShadowImage(UIImage());

    const QFont titleFont = UIFont::systemFontOfSize(11);
    for (UIViewController* tab : viewControllers()) {
        UITabBarItem* item = tab->tabBarItem().get();
        item->setTitleTextAttributes(titleFont, ColorThemeFactory::colorWithHex(QStringLiteral("959595")),
                                     UIControlStateFlag::Normal);
        item->setTitleTextAttributes(titleFont, ColorThemeFactory::colorWithHex(QStringLiteral("f8b22c")),
                                     UIControlStateFlag::Selected);
        item->setImageInsets(UIEdgeInsets{-3, 0, 3, 0});
        item->setTitlePositionAdjustment(QPointF(0, -3));
    }
    // The square sits on the raised centre of the bar: its picture lower, its title white.
    UITabBarItem* centre = squareTab->tabBarItem().get();
    centre->setImageInsets(UIEdgeInsets{3, 0, -3, 0});
    centre->setTitleTextAttributes(titleFont, QColor(Qt::white), UIControlStateFlag::Normal);
    centre->setTitleTextAttributes(titleFont, QColor(Qt::white), UIControlStateFlag::Selected);

    setSelectedIndex(qsizetype(MainTabRules::firstSelectedTabForCurrentUser()));

    // The chat container builds the conversation list now, before its tab is first shown, so
    // the chat tab's unread count is there from the start.
    m_recentListController->view();
}

bool MainTabViewController::shouldSelectViewController(UITabBarController*, UIViewController* controller)
{
    UIViewController* top = topOfStack(selectedViewController());
    if (!top || top != topOfStack(controller))
        return true;
    if (top == m_friendCircleController) {
        if (const auto weibo = moduleInterface<WeiboInterfaceInstance>(InterfaceFactory::kWeiboInterface))
            weibo->weiboFriendCircleRefreshView(top);
    } else if (top == m_squareController) {
        if (const auto square = moduleInterface<LifeSquareInterface>(InterfaceFactory::kLifeSquareInterface))
            square->lifeSquareContainerViewControllerRefleshView(top);
    }
    return true;
}

void MainTabViewController::didSelectViewController(UITabBarController*, UIViewController*)
{
    const auto index = std::uint64_t(selectedIndex());
    if (const std::optional<QString> event = MainTabRules::tabChangeEvent(m_currentSelectedCtrlIndex, index)) {
        if (const auto analytics = platform::Services::analytics())
            analytics->event(*event);
    }
    m_currentSelectedCtrlIndex = index;
}
