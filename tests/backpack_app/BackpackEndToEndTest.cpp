// The backpack as 张磊 meets it, against the stand-in backend: the application started the way
// its entry point starts it and the student logged in on the login screen, which makes the item
// service's manager. His backpack list loads his 23 seeded items in two pages as he scrolls,
// his flowers and an item due within a day among them, and the flower count the list learned
// is the one the service tells.
#include "AppLogin.h"
#include "BackendTest.h"
#include "UIKitTestSupport.h"

#include "backpack/core/BackpackCache.h"
#include "backpack/gift/MyBackpackViewController.h"
#include "im/service/IMService.h"
#include "shell/MainTabViewController.h"
#include "ui_framework/controller/ZqBaseViewController.h"

#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"

#include "testsupport/Wait.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

const QString kStudentAccount = u"zhanglei1"_s;
const QString kStudentPassword = u"tv100001"_s;
constexpr auto kPatience = 60s;
constexpr std::uint64_t kOneDay = 86'400'000'000;

class BackpackEndToEndTest : public BackendTest {
protected:
    void TearDown() override
    {
        if (m_screens.front && m_screens.front->presentedViewController())
            EXPECT_TRUE(shelltest::logOut(m_screens, kPatience));
        if (m_delegate)
            m_delegate->applicationWillTerminate();
        m_delegate.reset();
        BackendTest::TearDown();
    }

    MainTabViewController* launchAndLogIn()
    {
        m_delegate = std::make_unique<ZqVexoUAppDelegate>();
        m_screens = shelltest::launchToLogin(*m_delegate);
        MainTabViewController* tabs = shelltest::logIn(m_screens, kStudentAccount, kStudentPassword);
        if (tabs)
            EXPECT_TRUE(testsupport::waitUntil([] { return im::IMService::instance()->status() == im::IMService::Online; }, kPatience));
        return tabs;
    }

    std::unique_ptr<ZqVexoUAppDelegate> m_delegate;
    shelltest::FrontScreens m_screens;
};

TEST_F(BackpackEndToEndTest, HisBackpackListLoadsHisSeededItemsInTwoPages)
{
    MainTabViewController* tabs = launchAndLogIn();
    ASSERT_TRUE(tabs);
    ASSERT_TRUE(BackpackCache::instance().netRequestmanager()) << "the login made the item service's manager";
    auto* navigation = dynamic_cast<UINavigationController*>(tabs->selectedViewController());
    ASSERT_TRUE(navigation);
    auto* backpack = ZqBaseViewController::create<MyBackpackViewController>();
    backpack->type = 1;
    navigation->pushViewController(backpack, false);
    ASSERT_TRUE(testsupport::waitUntil([&] { return backpack->dataArray().size() == 20 && !backpack->isReLoading(); }, kPatience));

    UITableView* table = backpack->mainTableView();
    ASSERT_TRUE(testsupport::waitUntil([&] {
        table->layoutIfNeeded();
        table->setContentOffset(QPointF(0, std::max<qreal>(0, table->contentSize().height() - table->bounds().height())));
        return backpack->dataArray().size() == 23;
    }, kPatience));
    const QList<MyItemList>& items = backpack->dataArray();
    for (qsizetype i = 1; i < items.size(); ++i)
        EXPECT_GT(items.at(i - 1).itemid, items.at(i).itemid) << "largest id first";
    const auto flowers = std::find_if(items.begin(), items.end(), [](const MyItemList& item) { return item.itemtype == 20000; });
    ASSERT_NE(flowers, items.end());
    EXPECT_EQ(flowers->pack_num, 30);
    EXPECT_EQ(BackpackCache::instance().flowerLeftNum(), 30) << "the page told the flower count";
    EXPECT_TRUE(std::any_of(items.begin(), items.end(), [backpack](const MyItemList& item) {
        return item.del_time != 0 && item.del_time - backpack->serverTime() <= kOneDay;
    }));
    for (const MyItemList& item : items)
        EXPECT_TRUE(item.bpItemTypeList) << "every held item has its type";
    table->setContentOffset(QPointF(0, 0));
    table->layoutIfNeeded();
    EXPECT_FALSE(table->visibleCells().isEmpty());
    uikittest::saveGalleryImage(u"backpack_app_list.png"_s);
}

} // namespace
