// A web application of the application centre as 张磊 meets it against the stand-in backend:
// from the me tab's centre, 课表查询 opens in the in-app browser pushed onto the tab's stack,
// under the browser's navigation bar with its close item and its share button; the page loads
// with his session, the share button opens the share sheet, which one Escape closes leaving the
// browser in front, and the close item goes back to the list, which draws its own header again. The page's own request for its icon goes to the backend
// and comes back through the certificate authority the configuration names, which the engine
// trusts itself.
#include "AppCentreAppTest.h"
#include "StderrCapture.h"
#include "UIKitTestSupport.h"

#include "app_center/controller/AppListViewController.h"
#include "app_center/view/AppUnit.h"
#include "shell/browser/ZqActivityViewController.h"
#include "shell/browser/ZqWebView.h"
#include "shell/browser/ZqWebViewController.h"
#include "user/core/CurUserInfo.h"

#include "uikit/UIApplication.h"
#include "uikit/UIBarButtonItem.h"
#include "uikit/UIButton.h"
#include "uikit/UINavigationBar.h"
#include "uikit/UINavigationController.h"
#include "uikit/UINavigationItem.h"
#include "uikit/UIWindow.h"

#include "testsupport/Wait.h"

#include <QUrlQuery>

#include <memory>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace web_app_test {

class WebAppEndToEndTest : public AppCentreAppTest {
protected:
    // The view of a bar item as the navigation bar shows it, once it takes a finger.
    static UIView* shownItem(UINavigationBar* bar, const UIBarButtonItemPtr& item)
    {
        UIView* view = nullptr;
        testsupport::waitUntil([&] {
            UIApplication::sharedApplication()->layoutAllWindows();
            view = item ? bar->viewForItem(item.get()) : nullptr;
            return view && uikittest::takesTouches(view);
        }, kPatience);
        return view;
    }
    // The share sheets over the screens, which lay themselves over the top-most presented one.
    static QList<ZqActivityViewController*> shownShareSheets()
    {
        QList<ZqActivityViewController*> sheets;
        for (UIWindow* window : UIApplication::sharedApplication()->allWindows())
            for (UIViewController* shown = window->rootViewController(); shown; shown = shown->presentedViewController())
                for (UIViewController* child : shown->childViewControllers())
                    if (auto* sheet = dynamic_cast<ZqActivityViewController*>(child))
                        sheets.append(sheet);
        return sheets;
    }
};

TEST_F(WebAppEndToEndTest, ATimetableOpensUnderTheBrowsersBarWithItsShareButtonAndClosesBackToTheList)
{
    StderrCapture engineLog;
    AppListViewController* list = openAppCentre();
    ASSERT_TRUE(list);
    AppUnit* timetable = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] { return !list->isUpdateUI() && (timetable = tileNamed(list, u"课表查询"_s)); }, kPatience))
        << shownTiles(list).join(u" | ").toStdString();
    ASSERT_TRUE(m_me->isNavigationBarHidden()) << "the list draws its own header";
    tapWhenReady(timetable->openAppButton());

    ZqWebViewController* browser = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] { return (browser = dynamic_cast<ZqWebViewController*>(m_me->topViewController())); },
                                       kPatience)) << "pushed onto the me tab's stack";
    EXPECT_EQ(browser->url().path(), u"/webapp/21"_s);
    EXPECT_EQ(QUrlQuery(browser->url()).queryItemValue(u"sid"_s), CurUserInfo::instance().strSid());
    EXPECT_FALSE(browser->beingPresentedModally());
    EXPECT_TRUE(testsupport::waitUntil([&] { return browser->currentWebpageTitle() == u"课表查询 · 张磊"_s; }, kPatience))
        << browser->currentWebpageTitle().toStdString();

    // The page's icon, a request of its own to the backend, came through the authority the
    // configuration names: the engine answers its width once it has decoded the picture.
    const auto iconWidth = std::make_shared<int>(0);
    const auto asking = std::make_shared<bool>(false);
    ASSERT_TRUE(testsupport::waitUntil([&] {
        if (!*asking) {
            *asking = true;
            browser->webView()->evaluateJavaScript(u"document.getElementById('icon').naturalWidth"_s,
                                                   [iconWidth, asking](const QVariant& width) {
                                                       *iconWidth = width.toInt();
                                                       *asking = false;
                                                   });
        }
        return *iconWidth == 64;
    }, kPatience)) << "the icon's width: " << *iconWidth;
    // The engine trusts that authority itself: no connection failed its handshake first.
    EXPECT_FALSE(engineLog.contains(u"CertVerifyProcBuiltin"_s)) << engineLog.text().toStdString();
    EXPECT_FALSE(engineLog.contains(u"net_error -202"_s)) << engineLog.text().toStdString();

    UINavigationBar* bar = m_me->navigationBar();
    ASSERT_FALSE(m_me->isNavigationBarHidden()) << "the browser's navigation bar";
    EXPECT_TRUE(bar->isVisible());
    const auto& items = browser->navigationItem();
    ASSERT_FALSE(items->leftBarButtonItems().isEmpty()) << "a way back";
    ASSERT_TRUE(items->rightBarButtonItem()) << "the share button";
    ASSERT_TRUE(testsupport::waitUntil([&] { return items->rightBarButtonItem()->isEnabled(); }, kPatience))
        << "sharing once the page has loaded";
    UIView* share = shownItem(bar, items->rightBarButtonItem());
    ASSERT_TRUE(share);
    uikittest::saveGalleryImage(u"app_center_web_application.png"_s);

    uikittest::tapView(share);
    ASSERT_TRUE(testsupport::waitUntil([] { return !shownShareSheets().isEmpty(); }, kPatience)) << "the share sheet";
    // One Escape closes the sheet, as its cancel button does, and only the sheet: the browser stays.
    ASSERT_TRUE(testsupport::waitUntil([] { return !uikittest::animatesAnything(shownShareSheets().constLast()->view()); }, kPatience));
    uikittest::pressKey(Qt::Key_Escape);
    ASSERT_TRUE(testsupport::waitUntil([] { return shownShareSheets().isEmpty(); }, kPatience)) << "the share sheet stays";
    EXPECT_EQ(m_me->topViewController(), browser) << "the browser beneath went with the sheet";

    UIView* close = shownItem(bar, items->leftBarButtonItems().constLast());
    ASSERT_TRUE(close);
    uikittest::tapView(close);
    ASSERT_TRUE(testsupport::waitUntil([&] { return m_me->topViewController() == list; }, kPatience)) << "back to the list";
    EXPECT_TRUE(testsupport::waitUntil([&] { return m_me->isNavigationBarHidden(); }, kPatience)) << "the list's own header again";
    EXPECT_TRUE(m_me->presentingViewController()) << "the main tab bar stays";
}

} // namespace web_app_test
