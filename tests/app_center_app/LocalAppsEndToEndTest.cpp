// The program's own applications as 张磊 meets them against the stand-in backend: from the me
// tab's application-centre entry the list shows the second-hand market and the photo wall among
// the other applications, once each also after a refresh from the platform; the market's tile
// opens the market and the photo wall's the schoolmates' wall.
#include "AppLogin.h"
#include "BackendTest.h"
#include "UIKitTestSupport.h"

#include "app_center/controller/AppListViewController.h"
#include "app_center/model/AppSection.h"
#include "app_center/view/NineBoxCell.h"
#include "personal_home/controller/MineViewController.h"
#include "photowall/controller/YbQXVwCtrlModulePhotoWall.h"
#include "secondary/controller/MarketViewController.h"
#include "ui_framework/controller/UIBaseTabBarController.h"
#include "ui_framework/view/ZqCommonNavigationHeader.h"

#include "uikit/UIApplication.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"

#include "testsupport/Wait.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace local_apps_test {

constexpr auto kPatience = 60s;

class LocalAppsEndToEndTest : public BackendTest {
protected:
    void TearDown() override
    {
        if (m_delegate)
            shelltest::shutDown(m_screens, m_delegate, kPatience);
        BackendTest::TearDown();
    }

    // "<section>: <tile name> ..." of the list as shown.
    static QStringList shownTiles(AppListViewController* list)
    {
        QStringList lines;
        UITableView* table = list->appTableView();
        for (int section = 0; section < table->numberOfSections(); ++section) {
            auto* cell = dynamic_cast<NineBoxCell*>(table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, section)));
            QStringList names;
            if (cell)
                for (AppUnit* tile : cell->appUnitArray())
                    names.append(tile->appNameLabel()->text());
            lines.append(list->appInfoArray().value(section)->appTypeName + u": "_s + names.join(u' '));
        }
        return lines;
    }
    static AppUnit* tileNamed(AppListViewController* list, const QString& name)
    {
        UITableView* table = list->appTableView();
        for (int section = 0; section < table->numberOfSections(); ++section) {
            table->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(0, section), UITableViewScrollPosition::Middle, false);
            UIApplication::sharedApplication()->layoutAllWindows();
            if (auto* cell = dynamic_cast<NineBoxCell*>(table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, section))))
                for (AppUnit* tile : cell->appUnitArray())
                    if (tile->appNameLabel()->text() == name)
                        return tile;
        }
        return nullptr;
    }
    static void tapWhenReady(UIView* view)
    {
        ASSERT_TRUE(testsupport::waitUntil([view] { return uikittest::takesTouches(view); }, kPatience));
        uikittest::tapView(view);
    }

    std::unique_ptr<ZqVexoUAppDelegate> m_delegate;
    shelltest::FrontScreens m_screens;
};

const QString kOwnApps = u"其它应用: 二手市场 照片达人"_s;

TEST_F(LocalAppsEndToEndTest, TheMeTabsCentreListsTheMarketAndThePhotoWallOnceAndOpensBoth)
{
    m_delegate = std::make_unique<ZqVexoUAppDelegate>();
    m_screens = shelltest::launchToLogin(*m_delegate);
    ASSERT_TRUE(m_screens.login);
    MainTabViewController* tabs = shelltest::logIn(m_screens, u"zhanglei1"_s, u"tv100001"_s);
    ASSERT_TRUE(tabs);

    tabs->setSelectedIndex(4);
    auto* me = dynamic_cast<UINavigationController*>(tabs->selectedViewController());
    ASSERT_TRUE(me);
    auto* mine = dynamic_cast<MineViewController*>(me->topViewController());
    ASSERT_TRUE(mine);
    ASSERT_TRUE(mine->appCenterEntry());
    tapWhenReady(mine->appCenterEntry());
    AppListViewController* list = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] { return (list = dynamic_cast<AppListViewController*>(me->topViewController())); },
                                       kPatience));
    // The platform's menu has come when its sections lead the list.
    const auto settled = [&] {
        return testsupport::waitUntil([&] {
            const QStringList shown = shownTiles(list);
            return !list->isUpdateUI() && shown.size() == 4 && shown.last() == kOwnApps;
        }, kPatience);
    };
    ASSERT_TRUE(settled()) << shownTiles(list).join(u" | ").toStdString();

    // A refresh from the platform keeps them, once.
    tapWhenReady(list->navigationHeader()->rightButton());
    ASSERT_TRUE(testsupport::waitUntil([&] { return !list->isUpdateUI(); }, kPatience));
    ASSERT_TRUE(settled()) << shownTiles(list).join(u" | ").toStdString();
    EXPECT_EQ(requestCount(u"/app/unitmenu"_s), 2);

    AppUnit* market = tileNamed(list, u"二手市场"_s);
    ASSERT_TRUE(market);
    tapWhenReady(market->openAppButton());
    ASSERT_TRUE(testsupport::waitUntil([&] { return dynamic_cast<MarketViewController*>(me->topViewController()) != nullptr; },
                                       kPatience))
        << "the market, not the placeholder";
    me->popViewControllerAnimated(false);
    ASSERT_TRUE(testsupport::waitUntil([&] { return me->topViewController() == list; }, kPatience));

    AppUnit* photoWall = tileNamed(list, u"照片达人"_s);
    ASSERT_TRUE(photoWall);
    tapWhenReady(photoWall->openAppButton());
    YbQXVwCtrlModulePhotoWall* wall = nullptr;
    ASSERT_TRUE(testsupport::waitUntil(
        [&] { return (wall = dynamic_cast<YbQXVwCtrlModulePhotoWall*>(me->topViewController())) != nullptr; }, kPatience));
    EXPECT_EQ(wall->dataType(), 1) << "the schoolmates";
}

} // namespace local_apps_test
