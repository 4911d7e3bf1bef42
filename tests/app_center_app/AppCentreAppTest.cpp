#include "AppCentreAppTest.h"

#include "UIKitTestSupport.h"

#include "app_center/controller/AppListViewController.h"
#include "app_center/model/AppSection.h"
#include "app_center/view/NineBoxCell.h"
#include "personal_home/controller/MineViewController.h"

#include "uikit/UIApplication.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"

#include "testsupport/Wait.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

void AppCentreAppTest::TearDown()
{
    if (m_delegate)
        shelltest::shutDown(m_screens, m_delegate, kPatience);
    BackendTest::TearDown();
}

AppListViewController* AppCentreAppTest::openAppCentre()
{
    m_delegate = std::make_unique<ZqVexoUAppDelegate>();
    m_screens = shelltest::launchToLogin(*m_delegate);
    EXPECT_TRUE(m_screens.login);
    if (!m_screens.login)
        return nullptr;
    MainTabViewController* tabs = shelltest::logIn(m_screens, u"zhanglei1"_s, u"tv100001"_s);
    EXPECT_TRUE(tabs);
    if (!tabs)
        return nullptr;
    tabs->setSelectedIndex(4);
    m_me = dynamic_cast<UINavigationController*>(tabs->selectedViewController());
    auto* mine = m_me ? dynamic_cast<MineViewController*>(m_me->topViewController()) : nullptr;
    EXPECT_TRUE(mine && mine->appCenterEntry()) << "the me tab with its application-centre entry";
    if (!mine || !mine->appCenterEntry())
        return nullptr;
    tapWhenReady(mine->appCenterEntry());
    AppListViewController* list = nullptr;
    EXPECT_TRUE(testsupport::waitUntil([&] { return (list = dynamic_cast<AppListViewController*>(m_me->topViewController())); },
                                       kPatience));
    return list;
}

QStringList AppCentreAppTest::shownTiles(AppListViewController* list)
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

AppUnit* AppCentreAppTest::tileNamed(AppListViewController* list, const QString& name)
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

void AppCentreAppTest::tapWhenReady(UIView* view)
{
    ASSERT_TRUE(testsupport::waitUntil([view] { return uikittest::takesTouches(view); }, kPatience));
    uikittest::tapView(view);
}
