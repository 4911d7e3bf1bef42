#pragma once

// A staff member's small unit stored for the organisation screens, a window with a navigation
// stack whose root hosts the screen under test, and the finger helpers those tests share.
//
//   北岭大学 (1001): 张一 (201), 张我 (me)
//     教务处 (10): 张二 (202), 张三 (203)
//       招生办 (11): 张四 (204)
//     后勤处 (12)
#include "OrgStoreEnvironment.h"
#include "TitledPersonScreens.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "user/core/CurUserInfo.h"

#include "testsupport/Wait.h"
#include "uikittest/UIKitTestSupport.h"

#include "uikit/UIImage.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"
#include "uikit/UIViewController.h"
#include "uikit/UIWindow.h"

#include <QCoreApplication>

#include <functional>
#include <memory>

class OrgScreenEnvironment : public OrgStoreEnvironment {
protected:
    static constexpr quint32 kUnit = 1001;

    void SetUp() override
    {
        using namespace Qt::StringLiterals;
        OrgStoreEnvironment::SetUp();
        ASSERT_TRUE(setUpUserDatabase());
        CurUserInfo::instance().setDwUnitId(kUnit);
        CurUserInfo::instance().setUserType(1);
        auto me = std::make_shared<DetailUserInfo>();
        me->qwUid = kMe;
        me->dwType = 1;
        CurUserInfo::instance().setDetailUserInfo(me);
        execute(u"insert into unit (unitid, unitname, parentid, seq) values (?, '北岭大学', 0, 1)"_s, {kUnit});
        addDept(10, 0, 1, u"教务处"_s, 3);
        addDept(11, 10, 1, u"招生办"_s, 1);
        addDept(12, 0, 2, u"后勤处"_s, 0);
        addMember(201, 0, 1, u"张一"_s);
        addMember(kMe, 0, 2, u"张我"_s);
        addMember(202, 10, 1, u"张二"_s);
        addMember(203, 10, 2, u"张三"_s);
        addMember(204, 11, 1, u"张四"_s);
        UIImage::setResourceFolder(QStringLiteral(TOVANE_RESOURCES_DIR));
        orgrows::installTitledPersonScreens();

        window = std::make_unique<UIWindow>();
        window->makeKeyAndVisible();
        host = new UIViewController;
        navigation = new UINavigationController(host);
        navigation->setNavigationBarHidden(true); // as the application's own stack
        window->setRootViewController(navigation);
        QCoreApplication::processEvents();
    }

    void TearDown() override
    {
        window.reset();
        testsupport::waitUntil([] { return pendingDispatchCount() == 0; });
        UIImage::setSearchPaths({});
        ChatScreenFactory::install(nullptr);
        CurUserInfo::instance().setDwUnitId(0);
        CurUserInfo::instance().setUserType(0);
        OrgStoreEnvironment::TearDown();
    }

    void addDept(quint32 id, quint32 parent, int seq, const QString& name, int count)
    {
        execute(QStringLiteral("insert into dept (deptid, deptname, unitid, parentid, seq, usercount) values (?,?,?,?,?,?)"),
                {id, name, kUnit, parent, seq, count});
    }
    void addMember(quint64 uid, quint32 dept, int seq, const QString& name)
    {
        execute(QStringLiteral("insert into deptuser (uid, deptid, unitid, seq) values (?, ?, ?, ?)"),
                {QVariant::fromValue(uid), dept, kUnit, seq});
        storeProfile(uid, name);
    }

    // Moves the virtual clock a frame at a time while waiting, so animations end.
    bool waitFor(const std::function<bool()>& condition)
    {
        return testsupport::waitAdvancing([this](std::chrono::milliseconds step) { clock->advance(step); }, condition);
    }
    // Waits until every queued block has run (the screens' background work included).
    void settle()
    {
        testsupport::waitUntil([] { return pendingDispatchCount() == 0; });
        QCoreApplication::processEvents();
    }

    static UITableViewCell* cellAt(UITableView* table, int row)
    {
        table->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0), UITableViewScrollPosition::None, false);
        table->layoutIfNeeded();
        return table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0));
    }
    static void tapRow(UITableView* table, int row)
    {
        UITableViewCell* cell = cellAt(table, row);
        ASSERT_TRUE(cell) << "row " << row;
        uikittest::tapView(cell);
    }
    static bool shows(const UIImage& image, const QString& name)
    {
        if (name.isEmpty())
            return image.image().isNull();
        const UIImage expected = UIImage::imageNamed(name);
        return !expected.image().isNull() && image.isSameImage(expected);
    }

    std::unique_ptr<UIWindow> window;
    UIViewController* host = nullptr;
    UINavigationController* navigation = nullptr;
};
