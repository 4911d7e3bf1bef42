// The conversation list: loading before the IM link opens, a long list's names after it shows,
// the order, merging, pinning and removing, the badges, the subscription folder and the header
// views.
#include "RecentListTest.h"

#include "chat/controller/ChatRecentHandler.h"

#include "uikit/UIButton.h"

#include <algorithm>

using namespace chattest;
using namespace Qt::StringLiterals;

namespace recent_list_test {

constexpr quint32 kFriend = RecentInfo::FriendRow;
constexpr quint32 kGroup = RecentInfo::GroupRow;
constexpr quint32 kSystem = RecentInfo::SystemRow;
constexpr quint32 kSubscription = RecentInfo::PublicServiceRow;

TEST_F(RecentListTest, TheStoredRowsAreFilledOffTheMainThreadBeforeTheConnectionIsAllowed)
{
    struct Case {
        const char* name;
        bool withRows;
        bool folder;
        QStringList shown;
        bool connectAllowed;
    };
    const Case cases[] = {
        {"stored rows, pinned first", true, false, {u"4001:500001"_s, u"4000:3000002"_s, u"4002:"_s, u"4004:900"_s}, true},
        {"no stored rows", false, false, {}, true},
        {"the folder leaves the IM service alone", true, true, {u"4004:900"_s}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        im::IMService::instance()->setCanConnect(false);
        for (const RecentInfoPtr& row : RecentDao::instance().getAllRecentInfo())
            RecentDao::instance().removeRecentInfo(*row);
        if (c.withRows) {
            storeRow(kSystem, u""_s, at(8));
            storeRow(kFriend, u"3000002"_s, at(9));
            storeRow(kGroup, u"500001"_s, at(7), {}, at(6));
            storeRow(kSubscription, u"900"_s, at(5));
        }
        openList(c.folder);
        EXPECT_FALSE(handler->filledOnMainThread);
        EXPECT_FALSE(handler->connectAllowedWhileFilling) << "the rows are filled before the connection is allowed";
        EXPECT_EQ(recording->connectAllowedAtLoad, c.connectAllowed);
        EXPECT_EQ(recording->rowsAtLoad, c.shown.size()) << "the rows are in the list when the chain hears it";
        EXPECT_EQ(shownRows(), c.shown);
        EXPECT_EQ(list->emptyView()->alpha(), c.withRows ? 0 : 1);
        EXPECT_TRUE(list->isHistoryLoaded());
        closeChatScreen(*window);
    }
}

// A long list shows once the rows of its first screen are named; the names of the rows past it
// follow, and until then those rows are in their places with their counts, and merge as any row.
TEST_F(RecentListTest, RowsPastTheFirstScreenAreNamedAfterTheListShows)
{
    constexpr int kRows = int(ChatRecentHandler::kRowsReadAtOnce) + 10;
    const auto key = [](int i) { return QString::number(3100000 + i); };
    QStringList order{u"4000:%1"_s.arg(key(kRows - 1))}; // the oldest row is pinned: it leads
    QSet<QString> namedLater;
    for (int i = 0; i < kRows; ++i) {
        storeRow(kFriend, key(i), at(9) - quint32(i), u"第%1条"_s.arg(i), i == kRows - 1 ? at(1) : 0);
        names.insert(key(i), u"同学%1"_s.arg(i));
        unread.insert(key(i), 1);
        if (i < kRows - 1)
            order.append(u"4000:%1"_s.arg(key(i)));
        if (i >= ChatRecentHandler::kRowsReadAtOnce - 1 && i < kRows - 1)
            namedLater.insert(key(i));
    }
    nameGate->hold(namedLater);
    openList();

    EXPECT_EQ(shownRows(), order);
    EXPECT_EQ(services.iconBadge->badgeNumber(), kRows) << "the rows not named yet count";
    EXPECT_EQ(tabBadgeText(), QString::number(kRows));
    EXPECT_EQ(list->recentMessages().first()->name, u"同学%1"_s.arg(kRows - 1));
    EXPECT_EQ(list->recentMessages().last()->name, u""_s);
    UITableView* table = list->tableView();
    table->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(kRows - 1, 0), UITableViewScrollPosition::Bottom, false);
    RecentCell* last = cellAt(kRows - 1);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->nameLabel()->text(), key(kRows - 2)) << "the key until the name comes";
    EXPECT_EQ(last->contentLabel()->text(), u"第%1条"_s.arg(kRows - 2));

    // A message for a row not named yet takes that row's place, count and pin, not a second row.
    const int merged = kRows - 5;
    list->addNewRecentMessage(newRow(kFriend, key(merged), at(10), u"新消息"_s, 1));
    order.removeOne(u"4000:%1"_s.arg(key(merged)));
    order.insert(1, u"4000:%1"_s.arg(key(merged)));
    EXPECT_EQ(shownRows(), order);
    EXPECT_EQ(list->recentMessages().at(1)->uNofityNum, 2u);
    EXPECT_EQ(services.iconBadge->badgeNumber(), kRows + 1);

    nameGate->open();
    EXPECT_TRUE(testsupport::waitUntil([&] { return cellAt(kRows - 1)->nameLabel()->text() == u"同学%1"_s.arg(kRows - 2); }))
        << "the cell shown follows its row's name";
    EXPECT_TRUE(testsupport::waitUntil([&] {
        return std::all_of(list->recentMessages().begin(), list->recentMessages().end(),
                           [](const RecentInfoPtr& row) { return !row->name.isEmpty(); });
    }));
    EXPECT_EQ(list->recentMessages().at(1)->name, key(merged)) << "the merged row keeps the name it came with";
    EXPECT_EQ(shownRows(), order);
}

TEST_F(RecentListTest, MergingMatchesTheKindAndTheKey)
{
    struct Case {
        const char* name;
        RecentInfoPtr row;
        QStringList shown;     // "kind:key detail unread"
        QStringList stored;    // the stored rows afterwards
    };
    const QString friendStored = u"4000:123|%1|hi friend|0"_s.arg(at(9));
    const QString groupStored = u"4001:123|%1|hi group|0"_s.arg(at(8));
    const Case cases[] = {
        {"the friend's newer message replaces only the friend's row",
         newRow(kFriend, u"123"_s, at(10), u"new friend"_s, 2),
         {u"4000:123 new friend 3"_s, u"4001:123 hi group 2"_s},
         {u"4000:123|%1|new friend|0"_s.arg(at(10)), groupStored}},
        {"the group's newer message replaces only the group's row and moves it up",
         newRow(kGroup, u"123"_s, at(11), u"new group"_s, 1),
         {u"4001:123 new group 3"_s, u"4000:123 hi friend 1"_s},
         {u"4001:123|%1|new group|0"_s.arg(at(11)), friendStored}},
        {"an older group message keeps the stored row and counts, saving nothing",
         newRow(kGroup, u"123"_s, at(7), u"old group"_s, 4),
         {u"4000:123 hi friend 1"_s, u"4001:123 hi group 6"_s},
         {friendStored, groupStored}},
        {"the same key of a third kind is a new row",
         newRow(RecentInfo::AppRow, u"123"_s, at(12), u"app"_s, 1),
         {u"4003:123 app 1"_s, u"4000:123 hi friend 1"_s, u"4001:123 hi group 2"_s},
         {u"4003:123|%1|app|0"_s.arg(at(12)), friendStored, groupStored}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const RecentInfoPtr& row : RecentDao::instance().getAllRecentInfo())
            RecentDao::instance().removeRecentInfo(*row);
        storeRow(kFriend, u"123"_s, at(9), u"hi friend"_s);
        storeRow(kGroup, u"123"_s, at(8), u"hi group"_s);
        unread = {{u"123"_s, 0}};
        openList();
        list->recentMessages().at(0)->uNofityNum = 1;
        list->recentMessages().at(1)->uNofityNum = 2;
        list->addNewRecentMessage(c.row);
        QStringList shown;
        for (const RecentInfoPtr& row : list->recentMessages())
            shown.append(u"%1:%2 %3 %4"_s.arg(row->dwType).arg(row->strUid, row->strDetail).arg(row->uNofityNum));
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(storedRows(), c.stored);
        closeChatScreen(*window);
    }
}

TEST_F(RecentListTest, AMessageForTheFirstRowRedrawsOnlyThatRowAndBothBadges)
{
    storeRow(kFriend, u"3000002"_s, at(9), u"hi"_s);
    storeRow(kGroup, u"500001"_s, at(8), u"group"_s);
    unread = {{u"3000002"_s, 1}, {u"500001"_s, 2}};
    openList();
    EXPECT_EQ(services.iconBadge->badgeNumber(), 3);
    EXPECT_EQ(tabBadgeText(), u"3"_s);
    const QHash<QString, int> before = handler->cellsMade;

    list->addNewRecentMessage(newRow(kFriend, u"3000002"_s, at(10), u"again"_s, 1));
    layout();
    EXPECT_EQ(handler->cellsMade.value(u"3000002"_s), before.value(u"3000002"_s) + 1);
    EXPECT_EQ(handler->cellsMade.value(u"500001"_s), before.value(u"500001"_s)) << "the other row is not drawn again";
    EXPECT_EQ(cellAt(0)->contentLabel()->text(), u"again"_s);
    EXPECT_EQ(services.iconBadge->badgeNumber(), 4);
    EXPECT_EQ(tabBadgeText(), u"4"_s);
    EXPECT_EQ(recording->unreadTotals.last(), 4u);
    EXPECT_EQ(storedRows().first(), u"4000:3000002|%1|again|0"_s.arg(at(10)));
}

TEST_F(RecentListTest, ChangesOfOneTurnAreMergedWithOneReload)
{
    struct Case {
        const char* name;
        QList<RecentInfoPtr> rows;
        QStringList shown;
        quint64 total;
        bool groupRowDrawnAgain;
    };
    const Case cases[] = {
        {"rows moving and a new row: one reload of the list",
         {newRow(kFriend, u"3000003"_s, at(10), u"new"_s, 1), newRow(kGroup, u"500001"_s, at(11), u"group again"_s, 1),
          newRow(kFriend, u"3000002"_s, at(12), u"again"_s, 1)},
         {u"4000:3000002"_s, u"4001:500001"_s, u"4000:3000003"_s},
         6,
         true},
        {"the first row staying first twice: that row alone is drawn again",
         {newRow(kFriend, u"3000002"_s, at(10), u"again"_s, 1), newRow(kFriend, u"3000002"_s, at(11), u"and again"_s, 1)},
         {u"4000:3000002"_s, u"4001:500001"_s},
         5,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const RecentInfoPtr& row : RecentDao::instance().getAllRecentInfo())
            RecentDao::instance().removeRecentInfo(*row);
        storeRow(kFriend, u"3000002"_s, at(9), u"hi"_s);
        storeRow(kGroup, u"500001"_s, at(8), u"group"_s);
        unread = {{u"3000002"_s, 1}, {u"500001"_s, 2}};
        openList();
        const QStringList before = shownRows();
        const qsizetype pushed = recording->unreadTotals.size();
        const int groupCells = handler->cellsMade.value(u"500001"_s);

        for (const RecentInfoPtr& row : c.rows)
            list->applyInTurn([row](RecentViewController& merging) { merging.addNewRecentMessage(row); });
        EXPECT_EQ(shownRows(), before) << "nothing changes before the turn";
        ASSERT_TRUE(testsupport::waitUntil([&] { return recording->unreadTotals.size() > pushed; }));
        testsupport::spinFor(std::chrono::milliseconds(50));
        layout();
        EXPECT_EQ(shownRows(), c.shown);
        EXPECT_EQ(recording->unreadTotals.mid(pushed), QList<quint64>{c.total}) << "one badge push for the turn";
        EXPECT_EQ(handler->cellsMade.value(u"500001"_s) > groupCells, c.groupRowDrawnAgain);
        EXPECT_EQ(tabBadgeText(), QString::number(c.total));
        closeChatScreen(*window);
    }
}

TEST_F(RecentListTest, TheLaterPinnedRowIsOnTopAndAnUnpinnedRowGoesBackByTime)
{
    storeRow(kFriend, u"a"_s, at(9));
    storeRow(kFriend, u"b"_s, at(8));
    storeRow(kFriend, u"c"_s, at(7));
    openList();
    const auto press = [this](const QString& key, int button) {
        for (int row = 0; row < list->recentMessages().size(); ++row)
            if (list->recentMessages().at(row)->strUid == key) {
                RecentCell* cell = cellAt(row);
                ASSERT_TRUE(cell);
                if (button == 0) {
                    EXPECT_EQ(cell->rightUtilityButtons().at(0)->currentTitle(),
                              list->recentMessages().at(row)->stickTime ? u"取消置顶"_s : u"置顶会话"_s);
                }
                cell->rightUtilityButtons().at(button)->sendActionsForControlEvents(UIControlEvent::TouchUpInside);
                return;
            }
        ADD_FAILURE() << "no row " << key.toStdString();
    };
    struct Step {
        const char* name;
        QString key;
        int button;
        QStringList shown;
    };
    const Step steps[] = {
        {"pin c", u"c"_s, 0, {u"4000:c"_s, u"4000:a"_s, u"4000:b"_s}},
        {"pin b a second later: on top", u"b"_s, 0, {u"4000:b"_s, u"4000:c"_s, u"4000:a"_s}},
        {"unpin b: back by its time", u"b"_s, 0, {u"4000:c"_s, u"4000:a"_s, u"4000:b"_s}},
        {"remove a", u"a"_s, 1, {u"4000:c"_s, u"4000:b"_s}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        advance(std::chrono::seconds(1));
        press(step.key, step.button);
        EXPECT_EQ(shownRows(), step.shown);
    }
    layout();
    EXPECT_FALSE(cellAt(0)->extraButton()->isHidden()) << "the pinned row shows the pin mark";
    EXPECT_TRUE(cellAt(1)->extraButton()->isHidden());
    // The pin times and the removal are stored.
    QStringList stored = storedRows();
    ASSERT_EQ(stored.size(), 2);
    EXPECT_TRUE(stored.filter(u"4000:b|"_s).first().endsWith(u"|0"_s));
    EXPECT_FALSE(stored.filter(u"4000:c|"_s).first().endsWith(u"|0"_s));
}

TEST_F(RecentListTest, SubscriptionRowsShowAsOneFolderRowAndNeverReachTheBadges)
{
    storeRow(kSubscription, u"901"_s, at(9));
    storeRow(kSubscription, u"902"_s, at(8));
    storeRow(kFriend, u"3000002"_s, at(7));
    unread = {{u"901"_s, 5}, {u"902"_s, 6}, {u"3000002"_s, 150}};
    openList();
    EXPECT_EQ(shownRows(), (QStringList{u"4004:901"_s, u"4000:3000002"_s}));
    EXPECT_GT(handler->folderRowsMade, 0) << "the first subscription row is drawn as the folder";
    // 150 unread, the subscriptions not counted.
    EXPECT_EQ(services.iconBadge->badgeNumber(), 99);
    EXPECT_EQ(tabBadgeText(), u"99+"_s);
    EXPECT_EQ(recording->unreadTotals.last(), 150u);
    closeChatScreen(*window);

    // The folder shows them all; a row of another kind handed to it is ignored (it would store
    // the row again without its pin time).
    storeRow(kGroup, u"500001"_s, at(6), u"group"_s, at(5));
    openList(true);
    EXPECT_EQ(shownRows(), (QStringList{u"4004:901"_s, u"4004:902"_s}));
    EXPECT_EQ(handler->folderRowsMade, 0);
    list->addNewRecentMessage(newRow(kGroup, u"500001"_s, at(10), u"new"_s, 1));
    EXPECT_EQ(shownRows(), (QStringList{u"4004:901"_s, u"4004:902"_s}));
    EXPECT_TRUE(storedRows().contains(u"4001:500001|%1|group|%2"_s.arg(at(6)).arg(at(5))));
}

TEST_F(RecentListTest, HeaderViewsStandInTheirOwnSectionEvenWithoutRows)
{
    openList();
    UITableView* table = list->tableView();
    EXPECT_EQ(table->numberOfSections(), 1);
    auto* first = new UIView(QRectF(0, 0, 320, 44));
    auto* second = new UIView(QRectF(0, 0, 320, 30));
    list->addTableHeaderView(first);
    list->addTableHeaderView(second);
    list->addTableHeaderView(first); // moves to the bottom
    layout();
    EXPECT_EQ(table->numberOfSections(), 2);
    EXPECT_EQ(table->numberOfRowsInSection(0), 1);
    EXPECT_EQ(table->numberOfRowsInSection(1), 0);
    EXPECT_EQ(list->emptyView()->alpha(), 1) << "the empty view shows behind the header";
    EXPECT_EQ(table->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)).height(), 74);
    EXPECT_EQ(second->frame().top(), 0);
    EXPECT_EQ(first->frame().top(), 30);
    EXPECT_EQ(table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)), list->headerCell());

    // A row joins the last section; reloads keep the header cell.
    list->addNewRecentMessage(newRow(kFriend, u"3000002"_s, at(9), u"hi"_s, 1));
    layout();
    EXPECT_EQ(table->numberOfRowsInSection(1), 1);
    EXPECT_EQ(list->emptyView()->alpha(), 0);
    EXPECT_EQ(table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)), list->headerCell());
    EXPECT_EQ(first->superview(), list->headerCell()->contentView());

    UIView stray;
    list->removeTableHeaderView(&stray); // not a header view: nothing
    list->removeTableHeaderView(first);
    list->removeTableHeaderView(second);
    layout();
    EXPECT_EQ(table->numberOfSections(), 1);
    EXPECT_EQ(first->superview(), nullptr) << "handed back";
    delete first;
    delete second;
}

TEST_F(RecentListTest, ARowsTimeChangeReordersTheList)
{
    storeRow(kFriend, u"a"_s, at(9));
    storeRow(kFriend, u"b"_s, at(8));
    openList();
    RecentInfoPtr second = list->recentMessages().at(1);
    ASSERT_EQ(cellAt(1)->recentInfo(), second);
    // As a message's time changes on the IM queue.
    QThread* other = QThread::create([second] { second->dwTime = at(10); });
    other->start();
    other->wait();
    delete other;
    EXPECT_TRUE(testsupport::waitUntil([this] { return shownRows().first() == u"4000:b"_s; }));
    layout();
    EXPECT_EQ(cellAt(0)->recentInfo(), second);
}

TEST_F(RecentListTest, ATapOpensTheRowAndKeepsItsKeyUntilTheListShowsAgain)
{
    storeRow(kFriend, u"3000002"_s, at(9));
    openList();
    list->didSelectRowAtIndexPath(list->tableView(), NSIndexPath::indexPathForRow(0, 0));
    ASSERT_EQ(handler->selected.size(), 1);
    EXPECT_EQ(handler->selected.first()->strUid, u"3000002"_s);
    EXPECT_EQ(list->curSelectUid(), u"3000002"_s);
    list->viewDidAppear(false);
    EXPECT_EQ(list->curSelectUid(), u""_s);
}

TEST_F(RecentListTest, ASwipeOpensOneRowsButtonsAndThePinButtonPins)
{
    services.reachability->setStatus(platform::NetworkStatus::NotReachable);
    storeRow(kFriend, u"王小明"_s, at(9), u"明天见"_s);
    storeRow(kGroup, u"计算机学院"_s, at(8), u"李雷：收到"_s, at(1));
    storeRow(kFriend, u"韩梅梅"_s, at(7), u"好的"_s);
    storeRow(kSystem, u""_s, at(6), u"你的好友申请已通过"_s);
    unread = {{u"王小明"_s, 7}, {u"计算机学院"_s, 150}, {u"韩梅梅"_s, 42}};
    openList(false, true);
    UITableView* table = list->tableView();
    ASSERT_EQ(table->numberOfSections(), 2) << "the warning row stands in the header section";
    ASSERT_EQ(shownRows().first(), u"4001:计算机学院"_s);
    advance(std::chrono::milliseconds(300));
    uikittest::saveGalleryImage(u"chat_recent_list.png"_s);

    swipeRow(2);
    RecentCell* opened = cellAt(2);
    ASSERT_FALSE(opened->isUtilityButtonsHidden());
    EXPECT_EQ(opened->rightUtilityButtons().at(0)->currentTitle(), u"置顶会话"_s);
    EXPECT_EQ(opened->rightUtilityButtons().at(1)->currentTitle(), u"移除会话"_s);
    uikittest::saveGalleryImage(u"chat_recent_list_swiped.png"_s);
    swipeRow(1);
    EXPECT_TRUE(opened->isUtilityButtonsHidden()) << "one row shows its buttons at a time";
    EXPECT_FALSE(cellAt(1)->isUtilityButtonsHidden());

    swipeRow(2);
    UIButton* pin = cellAt(2)->rightUtilityButtons().at(0);
    uikittest::tap(pin->convertPointToView(pin->bounds().center(), nullptr));
    EXPECT_EQ(shownRows().first(), u"4000:韩梅梅"_s) << "pinned last, so on top";
    EXPECT_TRUE(cellAt(0)->isUtilityButtonsHidden());
}

} // namespace recent_list_test
