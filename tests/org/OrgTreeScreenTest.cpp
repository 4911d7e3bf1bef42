// The single-choice unit and department chooser (made through the module's interface) and the
// school page that wraps the organisation list, over a stored unit.
#include "OrgScreenEnvironment.h"

#include "org/OrgInterfaceInstance.h"
#include "org/controller/OrgListCompleteViewController.h"
#include "org/controller/OrgListViewController.h"
#include "org/controller/OrgTreeViewController.h"
#include "org/view/TreeBranchCell.h"

#include "foundation/db/DatabaseInterfaceInstance.h"
#include "shell/core/InterfaceFactory.h"
#include "ui_framework/hud/HUDPanelView.h"
#include "ui_framework/view/ZqCommonNavigationHeader.h"

#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

class Chosen : public OrgTreeViewControllerDelegate {
public:
    void didSelectTreeNode(const TreeNodePtr& node) override { titles.append(node ? node->strTitle() : u"-"_s); }
    QStringList titles;
};

// Keeps the user database's queue busy until released, so the stores wait.
class HeldDatabase {
public:
    HeldDatabase()
        : m_thread([this] {
              const auto database = DatabaseInterfaceInstance::instance(InterfaceFactory::factory());
              database->userDatabaseQueue()->inDatabase([this](DbConnection&) {
                  std::unique_lock lock(m_mutex);
                  m_entered = true;
                  m_changed.notify_all();
                  m_changed.wait(lock, [this] { return m_released; });
              });
          })
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_entered; });
    }
    ~HeldDatabase() { release(); }
    void release()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_released = true;
        }
        m_changed.notify_all();
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_entered = false;
    bool m_released = false;
    std::thread m_thread; // last: starts once the rest is made
};

class OrgTreeScreenTest : public OrgScreenEnvironment {
protected:
    OrgTreeViewController* openChooser(const std::optional<TreeNodeKey>& key)
    {
        const auto org = InterfaceFactory::factory().interfaceFor<OrgInterfaceInstance>(InterfaceFactory::kOrgInterface);
        OrgTreeViewController* chooser = org->createOrgTreeViewControllerWithTreeNodeKey(key);
        navigation->pushViewController(chooser, false);
        return chooser;
    }
    bool loaded(OrgTreeViewController* chooser)
    {
        return waitFor([&] { return !chooser->isLoading() && !chooser->arrOrg().isEmpty(); });
    }
    static QStringList titles(OrgTreeViewController* chooser)
    {
        QStringList rows;
        for (const TreeNodePtr& node : chooser->arrOrg())
            rows << node->strTitle();
        return rows;
    }
    static QStringList marked(OrgTreeViewController* chooser)
    {
        QStringList rows;
        for (int row = 0; row < chooser->arrOrg().size(); ++row) {
            auto* cell = dynamic_cast<CheckedTreeBranchCell*>(cellAt(chooser->orgTableView(), row));
            if (cell && shows(cell->checkedImageView()->image(), u"optionButton_selected.png"_s))
                rows << chooser->arrOrg().at(row)->strTitle();
        }
        return rows;
    }
};

TEST_F(OrgTreeScreenTest, TheChosenKeyMarksItsRow)
{
    struct Case {
        const char* name;
        std::optional<TreeNodeKey> key;
        QStringList marked;
    };
    const Case cases[] = {
        {"no key: the user's unit", std::nullopt, {u"北岭大学"_s}},
        {"a department's key", TreeNodeKey::makeNodeKey(2, kUnit, 11, 0, 0, 0), {u"招生办"_s}},
        {"a key of no row", TreeNodeKey::makeNodeKey(2, kUnit, 99, 0, 0, 0), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OrgTreeViewController* chooser = openChooser(c.key);
        ASSERT_TRUE(loaded(chooser));
        EXPECT_EQ(titles(chooser), (QStringList{u"北岭大学"_s, u"教务处"_s, u"招生办"_s, u"后勤处"_s}));
        EXPECT_EQ(marked(chooser), c.marked);
        if (!c.key) {
            ASSERT_TRUE(waitFor([&] { return chooser->progressHub()->isHidden(); }));
            EXPECT_FALSE(uikittest::saveGalleryImage(u"org_tree_chooser.png"_s).isNull());
        }
        EXPECT_EQ(chooser->orgTableView()->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0)).height(), 44);
        navigation->popViewControllerAnimated(false);
    }
}

TEST_F(OrgTreeScreenTest, ATapHandsTheBranchBackAndClosesTheScreenWithOrWithoutADelegate)
{
    Chosen chosen;
    for (Chosen* delegate : {&chosen, static_cast<Chosen*>(nullptr)}) {
        SCOPED_TRACE(delegate ? "with a delegate" : "without one");
        OrgTreeViewController* chooser = openChooser(std::nullopt);
        chooser->setDelegate(delegate);
        ASSERT_TRUE(loaded(chooser));
        auto* cell = dynamic_cast<CheckedTreeBranchCell*>(cellAt(chooser->orgTableView(), 3));
        ASSERT_TRUE(cell);
        uikittest::tapView(cell);
        EXPECT_TRUE(shows(cell->checkedImageView()->image(), u"optionButton_selected.png"_s)) << "the tapped row shows marked";
        EXPECT_EQ(chooser->treeNodeKeySelected(), TreeNodeKey::makeCurrentUnitNodeKey()) << "the chosen key stays";
        EXPECT_TRUE(waitFor([&] { return navigation->viewControllers().size() == 1; }));
    }
    EXPECT_EQ(chosen.titles, QStringList{u"后勤处"_s});
}

TEST_F(OrgTreeScreenTest, ASecondLoadWhileOneRunsChangesNothing)
{
    settle();
    OrgTreeViewController* chooser = nullptr;
    {
        HeldDatabase held;
        chooser = openChooser(std::nullopt);
        ASSERT_TRUE(chooser->isLoading());
        EXPECT_EQ(pendingDispatchCount(), 1);
        chooser->loadData();
        EXPECT_EQ(pendingDispatchCount(), 1) << "no second load queued";
        EXPECT_TRUE(chooser->isLoading());
        chooser->view()->layoutIfNeeded();
        ASSERT_TRUE(chooser->progressHub());
        EXPECT_TRUE(chooser->progressHub()->isShowing()) << "the view was built while loading";
    }
    ASSERT_TRUE(loaded(chooser));
    EXPECT_TRUE(waitFor([&] { return !chooser->progressHub()->isShowing(); }));
    EXPECT_EQ(chooser->arrOrg().size(), 4);
}

TEST_F(OrgTreeScreenTest, TheSchoolPageShowsTheTreeForATeacherAndAStudent)
{
    struct Case {
        const char* name;
        std::int64_t userType;
        QStringList roots;
    };
    execute(u"insert into class (classid, classname, shortname, unitid, manager1, manager2, usercount) values "
            "(501, '计算机一班', 'a', ?, 0, 0, 2)"_s,
            {kUnit});
    execute(u"insert into student (uid, classid, wemuid, unitid) values (?, 501, 0, ?), (205, 501, 0, ?)"_s,
            {QVariant::fromValue<quint64>(kMe), kUnit, kUnit});
    storeProfile(205, u"李同学"_s);
    const Case cases[] = {
        {"teacher", 1, {u"教职工"_s, u"我的班级"_s}},
        {"student", 2, {u"我的同学"_s, u"教职工"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CurUserInfo::instance().setUserType(c.userType);
        auto me = std::make_shared<DetailUserInfo>(*CurUserInfo::instance().detailUserInfo());
        me->dwType = std::uint32_t(c.userType);
        CurUserInfo::instance().setDetailUserInfo(me);
        auto* school = ZqBaseViewController::create<OrgListCompleteViewController>();
        navigation->pushViewController(school, false);
        OrgListViewController* list = school->orgListViewController();
        ASSERT_TRUE(list);
        EXPECT_EQ(list->view()->frame().top(), school->navigationHeader()->headerView()->frame().bottom());
        EXPECT_EQ(list->view()->frame().bottom(), school->view()->bounds().bottom());
        ASSERT_TRUE(waitFor([&] { return !list->arrOrg().isEmpty(); }));
        QStringList rows;
        for (const TreeNodePtr& node : list->arrOrg())
            rows << node->strTitle();
        EXPECT_EQ(rows, c.roots);
        EXPECT_FALSE(uikittest::saveGalleryImage(u"org_school_%1.png"_s.arg(QString::fromLatin1(c.name))).isNull());
        navigation->popViewControllerAnimated(false);
        settle();
    }
}

} // namespace

namespace {

TEST_F(OrgTreeScreenTest, OtherModulesEmbedTheListThroughTheInterface)
{
    const auto org = InterfaceFactory::factory().interfaceFor<OrgInterfaceInstance>(InterfaceFactory::kOrgInterface);
    ASSERT_TRUE(org);
    const QRectF frame(0, 64, 320, 400);
    OrgListViewController* list = org->createOrgListViewControllerWithFrame(frame);
    ASSERT_TRUE(list);
    host->addChildViewController(list);
    host->view()->addSubview(list->view());
    EXPECT_EQ(list->view()->frame(), frame);
    EXPECT_EQ(list->orgTableView()->frame(), QRectF(0, 0, 320, 400));
    // The tree loads as soon as the screen exists.
    ASSERT_TRUE(waitFor([&] { return list->arrOrg().size() == 1; }));
    EXPECT_EQ(list->arrOrg().first()->strTitle(), u"教职工"_s);
    list->onClose();
}

} // namespace
