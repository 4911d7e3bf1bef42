// The program's own applications as 张磊 meets them against the stand-in backend: from the me
// tab's application-centre entry the list shows the second-hand market and the photo wall among
// the other applications, once each also after a refresh from the platform; the market's tile
// opens the market and the photo wall's the schoolmates' wall.
#include "AppCentreAppTest.h"
#include "UIKitTestSupport.h"

#include "app_center/controller/AppListViewController.h"
#include "app_center/view/AppUnit.h"
#include "photowall/controller/YbQXVwCtrlModulePhotoWall.h"
#include "secondary/controller/MarketViewController.h"
#include "ui_framework/view/ZqCommonNavigationHeader.h"

#include "uikit/UIButton.h"
#include "uikit/UINavigationController.h"

#include "testsupport/Wait.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace local_apps_test {

using LocalAppsEndToEndTest = AppCentreAppTest;

const QString kOwnApps = u"其它应用: 二手市场 照片达人"_s;

TEST_F(LocalAppsEndToEndTest, TheMeTabsCentreListsTheMarketAndThePhotoWallOnceAndOpensBoth)
{
    AppListViewController* list = openAppCentre();
    ASSERT_TRUE(list);
    UINavigationController* me = m_me;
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
