// The organisation list screen over a stored unit, driven like a finger: branches open and fold,
// person rows open a chat, a home page or tell the host, a pull forces an update and the update's
// events end or rebuild, and the search lists local matches, offers the server and merges its hits.
#include "OrgStoreEnvironment.h"
#include "TitledPersonScreens.h"

#include "org/controller/OrgListViewController.h"
#include "org/manager/BaseOrgUpdateManager.h"
#include "org/store/OrgSearchResultInfo.h"
#include "org/store/detail/MemberSearchIndex.h"
#include "org/view/TreeBranchCell.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/event/UiNotification.h"
#include "ui_framework/pull_refresh/UIScrollView_PullToRefresh.h"
#include "user/core/CurUserInfo.h"
#include "user/net/UserNet.h"

#include "testsupport/Wait.h"
#include "uikittest/UIKitTestSupport.h"

#include "uikit/UIButton.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UISearchBar.h"
#include "uikit/UITableView.h"
#include "uikit/UITextField.h"
#include "uikit/UIWindow.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <condition_variable>

using namespace Qt::StringLiterals;
using namespace orgrows;

namespace {

constexpr quint32 kListUnit = 1001;
constexpr quint32 kListCrowdDept = 20; // 40 people: 39 named 赵甲…, one 赵乙

// A server search that answers from a table, or waits until released (a stalled "/search/user").
class ScriptedUsers : public RecordingUserInterface {
public:
    std::optional<QList<std::uint64_t>> netSearchUserByKeyword(const QString& keyword, ErrorOut) override
    {
        std::unique_lock lock(m_mutex);
        m_asked.append(keyword);
        m_changed.notify_all();
        m_changed.wait(lock, [&] { return !m_held.contains(keyword); });
        return m_answers.value(keyword);
    }
    DetailUserInfoPtr userInfoFromNetSyncWithUid(std::uint64_t uid, ErrorOut) override
    {
        const std::lock_guard lock(m_mutex);
        m_fetched.append(uid);
        return nullptr;
    }
    void answer(const QString& keyword, const QList<std::uint64_t>& uids)
    {
        const std::lock_guard lock(m_mutex);
        m_answers.insert(keyword, uids);
    }
    void hold(const QString& keyword)
    {
        const std::lock_guard lock(m_mutex);
        m_held.insert(keyword);
    }
    void release()
    {
        const std::lock_guard lock(m_mutex);
        m_held.clear();
        m_changed.notify_all();
    }
    QStringList asked() const
    {
        const std::lock_guard lock(m_mutex);
        return m_asked;
    }
    QList<std::uint64_t> fetched() const
    {
        const std::lock_guard lock(m_mutex);
        return m_fetched;
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    QHash<QString, QList<std::uint64_t>> m_answers;
    QSet<QString> m_held;
    QStringList m_asked;
    QList<std::uint64_t> m_fetched;
};

// An update that runs until released and answers as told.
class HeldUpdates : public BaseOrgUpdateManager {
public:
    bool updateUnitAllInfo(std::uint32_t) override
    {
        std::unique_lock lock(m_mutex);
        ++m_runs;
        m_changed.wait(lock, [&] { return m_released; });
        m_released = false;
        return m_succeeds;
    }
    void finish(bool succeeds)
    {
        const std::lock_guard lock(m_mutex);
        m_succeeds = succeeds;
        m_released = true;
        m_changed.notify_all();
    }
    int runs() const
    {
        const std::lock_guard lock(m_mutex);
        return m_runs;
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_runs = 0;
    bool m_released = false;
    bool m_succeeds = true;
};

class Host : public OrgListViewControllerDelegate {
public:
    bool answersDidSelectedLeafWithUid() const override { return true; }
    void orgListViewDidSelectedLeafWithUid(std::uint64_t uid) override
    {
        chosen.append(uid);
        keyboardWasUp.append(bar && bar->isFirstResponder());
    }
    UISearchBar* bar = nullptr;
    QList<std::uint64_t> chosen;
    QList<bool> keyboardWasUp;
};

class OrgListScreenTest : public OrgStoreEnvironment {
protected:
    OrgListScreenTest() { users = scripted; }

    void SetUp() override
    {
        OrgStoreEnvironment::SetUp();
        ASSERT_TRUE(setUpUserDatabase());
        CurUserInfo::instance().setDwUnitId(kListUnit);
        CurUserInfo::instance().setUserType(1);
        auto me = std::make_shared<DetailUserInfo>();
        me->qwUid = kMe;
        me->dwType = 1;
        CurUserInfo::instance().setDetailUserInfo(me);
        seed();
        UIImage::setResourceFolder(QStringLiteral(TOVANE_RESOURCES_DIR));
        BaseOrgUpdateManager::setOverrideInstance(updates);
        installTitledPersonScreens();

        window = std::make_unique<UIWindow>();
        window->makeKeyAndVisible();
        host = new UIViewController;
        navigation = new UINavigationController(host);
        window->setRootViewController(navigation);
        screen = OrgListViewController::createWithFrame(host->view()->bounds());
        host->addChildViewController(screen);
        host->view()->addSubview(screen->view());
        QCoreApplication::processEvents();
        ASSERT_TRUE(waitFor([&] { return screen->arrOrg().size() == 1; })) << titles().join(u',').toStdString();
    }

    void TearDown() override
    {
        updates->finish(true);
        scripted->release();
        screen->onClose();
        window.reset();
        testsupport::waitUntil([] { return pendingDispatchCount() == 0; });
        BaseOrgUpdateManager::setOverrideInstance(nullptr);
        UIImage::setSearchPaths({});
        ChatScreenFactory::install(nullptr);
        CurUserInfo::instance().setDwUnitId(0);
        CurUserInfo::instance().setUserType(0);
        OrgStoreEnvironment::TearDown();
    }

    void seed()
    {
        execute(u"insert into unit (unitid, unitname, parentid, seq) values (?, '北岭大学', 0, 1)"_s, {kListUnit});
        addDept(10, 0, 1, u"教务处"_s, 2);
        addDept(11, 10, 1, u"招生办"_s, 1);
        addDept(12, 0, 2, u"后勤处"_s, 0);
        addDept(kListCrowdDept, 0, 3, u"人群处"_s, 40);
        execute(u"insert into deptuser (uid, deptid, unitid, seq) values (201, 0, ?, 1), (202, 10, ?, 1), "
                "(203, 11, ?, 1), (?, 0, ?, 2)"_s,
                {kListUnit, kListUnit, kListUnit, QVariant::fromValue<quint64>(kMe), kListUnit});
        storeProfile(201, u"张伟"_s);
        storeProfile(202, u"李娜"_s);
        storeProfile(203, u"周强"_s);
        storeProfile(kMe, u"我"_s);
        for (int i = 1; i <= 40; ++i) {
            const quint64 uid = 500 + i;
            execute(u"insert into deptuser (uid, deptid, unitid, seq) values (?, ?, ?, ?)"_s,
                    {QVariant::fromValue(uid), kListCrowdDept, kListUnit, i});
            storeProfile(uid, i < 40 ? u"赵甲%1"_s.arg(i, 2, 10, QChar(u'0')) : u"赵乙40"_s);
        }
    }

    void addDept(quint32 id, quint32 parent, int seq, const QString& name, int count)
    {
        execute(u"insert into dept (deptid, deptname, unitid, parentid, seq, usercount) values (?,?,?,?,?,?)"_s,
                {id, name, kListUnit, parent, seq, count});
    }

    // Moves the virtual clock a frame at a time while waiting, so animations end.
    bool waitFor(const std::function<bool()>& condition)
    {
        return testsupport::waitAdvancing([this](std::chrono::milliseconds step) { clock->advance(step); }, condition);
    }

    QStringList titles() const
    {
        QStringList rows;
        for (const TreeNodePtr& node : screen->arrOrg())
            rows << node->strTitle();
        return rows;
    }
    int rowOf(const QString& title) const { return int(titles().indexOf(title)); }

    UITableViewCell* cellAt(UITableView* table, int row)
    {
        table->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0), UITableViewScrollPosition::None, false);
        table->layoutIfNeeded();
        return table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0));
    }
    void tapRow(UITableView* table, int row)
    {
        UITableViewCell* cell = cellAt(table, row);
        ASSERT_TRUE(cell) << "row " << row;
        uikittest::tapView(cell);
    }
    // Taps the titled branch and waits for the list to settle at the expected length.
    void toggle(const QString& title, qsizetype expectedRows)
    {
        const int row = rowOf(title);
        ASSERT_GE(row, 0) << title.toStdString();
        tapRow(screen->orgTableView(), row);
        ASSERT_TRUE(waitFor([&] { return screen->arrOrg().size() == expectedRows; }))
            << titles().join(u',').toStdString();
    }
    QString opened()
    {
        if (!waitFor([&] { return navigation->viewControllers().size() == 2; }))
            return {};
        const QString title = navigation->topViewController()->title();
        navigation->popToRootViewControllerAnimated(false);
        return title;
    }
    void type(const QString& text)
    {
        UISearchBar* bar = screen->searchOrgBar();
        if (!bar->isFirstResponder())
            uikittest::tapView(bar->searchField());
        uikittest::typeInto(bar->searchField(), text);
    }
    UITableView* results() const { return screen->searchController()->searchResultsTableView(); }
    QList<std::uint64_t> resultUids() const
    {
        QList<std::uint64_t> uids;
        for (const QVariant& entry : screen->searchResultArray()) {
            if (entry.canConvert<OrgSearchResultInfoPtr>())
                uids.append(entry.value<OrgSearchResultInfoPtr>()->uid);
        }
        return uids;
    }
    bool offersServer() const
    {
        const QVariantList& entries = screen->searchResultArray();
        return !entries.isEmpty() && entries.last().typeId() == QMetaType::QString;
    }
    // Searches and waits for the local results.
    void search(const QString& text)
    {
        type(text);
        ASSERT_TRUE(waitFor([&] { return !screen->searchResultArray().isEmpty(); }));
    }

    // Lets the loading overlay finish fading out (for the gallery).
    void settleOverlay()
    {
        testsupport::waitUntil([] { return pendingDispatchCount() == 0; });
        for (int frame = 0; frame < 40; ++frame) {
            clock->advance(std::chrono::milliseconds(16));
            QCoreApplication::processEvents();
        }
    }

    std::shared_ptr<ScriptedUsers> scripted = std::make_shared<ScriptedUsers>();
    std::shared_ptr<HeldUpdates> updates = std::make_shared<HeldUpdates>();
    std::unique_ptr<UIWindow> window;
    UIViewController* host = nullptr;
    UINavigationController* navigation = nullptr;
    OrgListViewController* screen = nullptr;
};

TEST_F(OrgListScreenTest, BranchesOpenBelowThemselvesAndFoldAwayEveryVisibleDescendant)
{
    EXPECT_EQ(titles(), (QStringList{u"教职工"_s}));

    toggle(u"教职工"_s, 6);
    EXPECT_EQ(titles(), (QStringList{u"教职工"_s, u"教务处"_s, u"后勤处"_s, u"人群处"_s, u"张伟"_s, u"我"_s}));

    // People of a department load on its first opening.
    toggle(u"教务处"_s, 8);
    EXPECT_EQ(titles().mid(rowOf(u"教务处"_s) + 1, 2), (QStringList{u"招生办"_s, u"李娜"_s}));
    toggle(u"招生办"_s, 9);
    EXPECT_EQ(titles().at(rowOf(u"招生办"_s) + 1), u"周强"_s);

    // Folding the unit takes out the open department and its open sub-department with it.
    toggle(u"教职工"_s, 1);

    // Folding closed them: opening again shows the unit's own rows, the department closed.
    toggle(u"教职工"_s, 6);
    EXPECT_FALSE(screen->arrOrg().at(rowOf(u"教务处"_s))->bExpanded());
}

TEST_F(OrgListScreenTest, ABranchWithoutChildrenOnlyTurnsItsArrow)
{
    toggle(u"教职工"_s, 6);
    const QStringList before = titles();
    const int row = rowOf(u"后勤处"_s);
    auto* cell = dynamic_cast<TreeBranchCell*>(cellAt(screen->orgTableView(), row));
    ASSERT_TRUE(cell);
    const UIImage folded = cell->expandImageView()->image();

    tapRow(screen->orgTableView(), row);
    ASSERT_TRUE(waitFor([&] { return !cell->expandImageView()->image().isSameImage(folded); }));
    EXPECT_TRUE(screen->arrOrg().at(row)->bExpanded());
    EXPECT_EQ(titles(), before);
}

TEST_F(OrgListScreenTest, PersonRowsOpenAChatOrOnesHomePageUnlessAHostTakesThem)
{
    toggle(u"教职工"_s, 6);
    tapRow(screen->orgTableView(), rowOf(u"张伟"_s));
    EXPECT_EQ(opened(), u"chat 201 unit 0"_s);
    tapRow(screen->orgTableView(), rowOf(u"我"_s));
    EXPECT_EQ(opened(), u"home %1 ''"_s.arg(kMe));

    Host chooser;
    chooser.bar = screen->searchOrgBar();
    screen->setDelegate(&chooser);
    uikittest::tapView(screen->searchOrgBar()->searchField());
    ASSERT_TRUE(screen->searchOrgBar()->isFirstResponder());
    screen->searchController()->setActive(false);
    screen->searchOrgBar()->becomeFirstResponder();
    tapRow(screen->orgTableView(), rowOf(u"张伟"_s));
    EXPECT_EQ(chooser.chosen, (QList<std::uint64_t>{201}));
    EXPECT_EQ(chooser.keyboardWasUp, (QList<bool>{false}));
    EXPECT_EQ(navigation->viewControllers().size(), 1);
    screen->setDelegate(nullptr);
}

TEST_F(OrgListScreenTest, APullForcesOneUpdateAndItsEventEndsTheAnimationAndRebuildsKeepingOpenBranches)
{
    toggle(u"教职工"_s, 6);
    UITableView* table = screen->orgTableView();
    zq_beginRefreshing(table); // what a pull past the threshold does
    ASSERT_TRUE(waitFor([&] { return updates->runs() == 1; }));
    EXPECT_TRUE(updates->isForceUpdate());
    EXPECT_TRUE(zq_refreshControl(table)->isRefreshing());
    // The held update stays counted until it is let go: what follows is done once the count is
    // back to what the update alone holds.
    const std::int32_t heldByTheUpdate = pendingDispatchCount();

    // A second pull while it runs starts nothing.
    screen->refreshOrgTree();
    // A profile change during the update does not rebuild.
    execute(u"update dept set deptname = '教务总处' where deptid = 10"_s);
    UiNotification::initWithCode(UserNet::kEventProfileChanged, 200).postNotification();
    ASSERT_TRUE(testsupport::waitUntil([&] { return pendingDispatchCount() <= heldByTheUpdate; }));
    EXPECT_EQ(rowOf(u"教务总处"_s), -1);

    updates->finish(true);
    ASSERT_TRUE(waitFor([&] { return rowOf(u"教务总处"_s) >= 0 && !zq_refreshControl(table)->isRefreshing(); }));
    EXPECT_EQ(updates->runs(), 1);
    EXPECT_EQ(screen->arrOrg().size(), 6) << "the unit stays open";

}

TEST_F(OrgListScreenTest, AFailedUpdateEndsTheAnimationAndKeepsTheTree)
{
    toggle(u"教职工"_s, 6);
    UITableView* table = screen->orgTableView();
    zq_beginRefreshing(table);
    ASSERT_TRUE(waitFor([&] { return updates->runs() == 1; }));
    execute(u"update dept set deptname = '教务总处' where deptid = 10"_s);
    updates->finish(false);
    ASSERT_TRUE(waitFor([&] { return !zq_refreshControl(table)->isRefreshing(); }));
    testsupport::waitUntil([] { return pendingDispatchCount() == 0; });
    EXPECT_EQ(rowOf(u"教务总处"_s), -1);
    EXPECT_EQ(screen->arrOrg().size(), 6);
}

TEST_F(OrgListScreenTest, TheServerRowFollowsFewerThanFortyLocalMatches)
{
    struct Case {
        QString text;
        int matches;
        bool offersServer;
    };
    for (const Case& c : {Case{u"赵甲"_s, 39, true}, Case{u"赵"_s, 40, false}, Case{u"#"_s, 0, true}}) {
        SCOPED_TRACE(c.text.toStdString());
        screen->searchOrgBar()->setText(QString());
        search(c.text);
        EXPECT_EQ(resultUids().size(), c.matches);
        EXPECT_EQ(offersServer(), c.offersServer);
        EXPECT_EQ(screen->searchResultArray().size(), c.matches + (c.offersServer ? 1 : 0));
    }
    EXPECT_TRUE(scripted->asked().isEmpty()) << "typing never asks the server";
}

TEST_F(OrgListScreenTest, BlanksNeverEnterTheSearchText)
{
    type(u"张"_s);
    UITextField* field = screen->searchOrgBar()->searchField();
    // A paste of "a b" after the first letter.
    EXPECT_FALSE(field->delegate()->shouldChangeCharactersInRange(field, NSRange{1, 0}, u"a b"_s));
    EXPECT_EQ(screen->searchOrgBar()->text(), u"张ab"_s);
    EXPECT_EQ(field->selectedRange(), (NSRange{3, 0}));
    // A blank alone changes nothing.
    EXPECT_FALSE(field->delegate()->shouldChangeCharactersInRange(field, NSRange{3, 0}, u" "_s));
    EXPECT_EQ(screen->searchOrgBar()->text(), u"张ab"_s);
    // The written text is what is searched.
    screen->searchOrgBar()->setText(QString());
    field->delegate()->shouldChangeCharactersInRange(field, NSRange{0, 0}, u"张 伟"_s);
    ASSERT_TRUE(waitFor([&] { return resultUids() == QList<std::uint64_t>{201}; }));
}

TEST_F(OrgListScreenTest, TheServerSearchPutsNewPeopleInPlaceOfItsRowAndListsNobodyTwice)
{
    search(u"张伟"_s);
    ASSERT_EQ(resultUids(), (QList<std::uint64_t>{201}));
    scripted->answer(u"张伟"_s, {201, 9901, 9902});
    tapRow(results(), 1);
    ASSERT_TRUE(waitFor([&] { return !offersServer(); }));
    EXPECT_EQ(resultUids(), (QList<std::uint64_t>{201, 9901, 9902}));
    const auto found = screen->searchResultArray().at(1).value<OrgSearchResultInfoPtr>();
    EXPECT_EQ(found->nodeName, OrgListViewController::kServerSearchNodeName);
    EXPECT_EQ(scripted->fetched(), (QList<std::uint64_t>{9901, 9902}));
    settleOverlay();
    EXPECT_FALSE(uikittest::saveGalleryImage(u"org_search_server_hits.png"_s).isNull());
}

TEST_F(OrgListScreenTest, OnlyKnownPeopleFromTheServerLeaveTheRowWithTheNoResultText)
{
    search(u"张伟"_s);
    scripted->answer(u"张伟"_s, {201});
    UITableViewCell* row = cellAt(results(), 1);
    ASSERT_TRUE(row);
    uikittest::tapView(row);
    ASSERT_TRUE(waitFor([&] { return !row->detailTextLabel()->text().isEmpty(); }));
    EXPECT_EQ(row->detailTextLabel()->text(), u"网络上没有找到更多的人"_s);
    settleOverlay();
    EXPECT_FALSE(uikittest::saveGalleryImage(u"org_search_server_row.png"_s).isNull());
    EXPECT_TRUE(offersServer());
    EXPECT_EQ(resultUids(), (QList<std::uint64_t>{201}));
}

TEST_F(OrgListScreenTest, ALateServerAnswerForOlderTextIsDropped)
{
    search(u"张伟"_s);
    scripted->hold(u"张伟"_s);
    scripted->answer(u"张伟"_s, {9901});
    tapRow(results(), 1);
    ASSERT_TRUE(testsupport::waitUntil([&] { return scripted->asked().size() == 1; }));

    type(u"李"_s); // "张伟李": nothing local
    ASSERT_TRUE(waitFor([&] { return screen->searchResultArray().size() == 1; }));
    scripted->release();
    testsupport::waitUntil([] { return pendingDispatchCount() == 0; });
    EXPECT_TRUE(resultUids().isEmpty());
    EXPECT_TRUE(offersServer());
}

TEST_F(OrgListScreenTest, ResultTapsOpenAChatOrTellTheHostAndCancelRestoresTheTree)
{
    toggle(u"教职工"_s, 6);
    const QStringList tree = titles();
    search(u"张伟"_s);
    tapRow(results(), 0);
    EXPECT_EQ(opened(), u"chat 201 unit 0"_s);

    Host chooser;
    chooser.bar = screen->searchOrgBar();
    screen->setDelegate(&chooser);
    screen->searchOrgBar()->becomeFirstResponder();
    tapRow(results(), 0);
    EXPECT_EQ(chooser.chosen, (QList<std::uint64_t>{201}));
    EXPECT_EQ(chooser.keyboardWasUp, (QList<bool>{false}));
    screen->setDelegate(nullptr);

    UISearchBar* bar = screen->searchOrgBar();
    bar->layoutIfNeeded();
    ASSERT_FALSE(bar->cancelButton()->isHidden());
    bar->cancelButton()->sendActionsForControlEvents(UIControlEvent::TouchUpInside);
    EXPECT_TRUE(screen->searchOrgBar()->text().isEmpty());
    EXPECT_FALSE(screen->searchController()->isActive());
    EXPECT_TRUE(results()->isHidden());
    EXPECT_EQ(titles(), tree);
}

TEST_F(OrgListScreenTest, TheSearchRanksThePeopleAsItsBarTakesFocusAndLetsThemGoAsItEndsOrTheScreenCloses)
{
    const org_search::MemberSearchIndex& index = org_search::MemberSearchIndex::shared();
    const qint64 builds = index.builds();
    QList<std::uint64_t> statementRows;
    for (const QString& uid : column(u"SELECT uid FROM info WHERE username LIKE '%赵%' "
                                     "ORDER BY length(username), username, spell2, spell1"_s))
        statementRows << uid.toULongLong();
    ASSERT_EQ(statementRows.size(), 40);
    EXPECT_FALSE(index.holdsMembers()) << "a screen that has not searched holds nothing";

    UISearchBar* bar = screen->searchOrgBar();
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        // Ranked as the bar takes focus; the first keystroke's search takes what was ranked.
        bar->becomeFirstResponder();
        ASSERT_TRUE(waitFor([&] { return index.builds() == builds + opening; }));
        search(u"赵"_s);
        EXPECT_EQ(resultUids(), statementRows);
        EXPECT_EQ(index.builds(), builds + opening);
        bar->setText(QString());
        screen->searchController()->setActive(false);
        ASSERT_TRUE(waitFor([&] { return !index.holdsMembers(); }));
    }

    bar->becomeFirstResponder();
    ASSERT_TRUE(waitFor([&] { return index.holdsMembers(); }));
    screen->onClose();
    EXPECT_TRUE(waitFor([&] { return !index.holdsMembers(); })) << "closed during a search";
}

} // namespace
