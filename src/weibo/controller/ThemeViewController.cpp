#include "weibo/controller/ThemeViewController.h"

#include "weibo/WeiboInterfaceInstance.h"
#include "weibo/controller/TagSelectViewController.h"
#include "weibo/controller/ThemeWeiboViewController.h"
#include "weibo/detail/WeiboScreens.h"

#include "ui_framework/hud/NotifyHUD.h"
#include "ui_framework/view/LayoutMetrics.h"

#include "platform/Bundle.h"
#include "platform/NotificationCenter.h"

#include "uikit/UIImage.h"

using namespace Qt::StringLiterals;

void ThemeViewController::installMaker()
{
    WeiboScreens::shared().installTopicPage([](const QString& topicName, bool maySave) -> UIViewController* {
        return ZqBaseViewController::create<ThemeViewController>(topicName, maySave);
    });
}

ThemeViewController::ThemeViewController(QString themeName, bool bAllowSaveTag)
    : m_themeName(std::move(themeName))
    , m_bAllowSaveTag(bAllowSaveTag)
{
}

ThemeViewController::~ThemeViewController()
{
    willDismissModalViewController();
}

void ThemeViewController::viewDidLoad()
{
    ZqBaseViewController::viewDidLoad();
    view()->setBackgroundColor(QColor(0xe6, 0xe6, 0xe6));
    createTitleView();
    creatContentView();
}

void ThemeViewController::createTitleView()
{
    ZqCommonNavigationHeader* header = navigationHeader();
    header->setupTitle(m_themeName);
    header->setupLeftButtonWithDefaultImage();
    if (m_bAllowSaveTag) {
        const UIImage image = UIImage::imageNamed(u"card_theme.png"_s);
        header->setupRightButtonNormalStateImage(image, image);
    }
}

void ThemeViewController::creatContentView()
{
    willDismissModalViewController();
    const QRectF bounds = view()->bounds();
    const QRectF rect(0, gNavigationHeaderHeight, bounds.width(), bounds.height() - gNavigationHeaderHeight);
    m_themeWeiboVC = new ThemeWeiboViewController(rect, m_themeName, this);
    view()->addSubview(m_themeWeiboVC->view());
    addChildViewController(m_themeWeiboVC);
    m_themeWeiboVC->didMoveToParentViewController(this);
    m_themeWeiboVC->view()->setFrame(rect);
}

void ThemeViewController::willDismissModalViewController()
{
    ThemeWeiboViewController* list = std::exchange(m_themeWeiboVC, nullptr);
    if (!list)
        return;
    list->willMoveToParentViewController(nullptr);
    list->view()->removeFromSuperview();
    list->removeFromParentViewController();
    delete list;
}

QString ThemeViewController::tagOfThemeName(const QString& themeName)
{
    if (themeName.size() >= 2 && themeName.startsWith(u'#') && themeName.endsWith(u'#'))
        return themeName.mid(1, themeName.size() - 2);
    return themeName;
}

void ThemeViewController::rightHeaderButtonClick(UIButton*)
{
    const QString tag = tagOfThemeName(m_themeName);
    if (WeiboInterfaceInstance::getRecentlyUsedWeiobTag().contains(tag)) {
        WeiboInterfaceInstance::unMarkRecentlyUnedWeiboTag(tag);
        NotifyHUD::presentCorrectNotify(platform::localizedString(u"YbQXVwCtrlTheme_hub_Msg_CollectionWbTagCancel"_s));
    } else {
        WeiboInterfaceInstance::markRecentlyUsedWeiobTag(tag);
        NotifyHUD::presentCorrectNotify(platform::localizedString(u"YbQXVwCtrlTheme_hub_Msg_CollectionWbTagSucceed"_s));
    }
    platform::NotificationCenter::defaultCenter().post(TagSelectViewController::kTagChangedNotification, tag);
}
