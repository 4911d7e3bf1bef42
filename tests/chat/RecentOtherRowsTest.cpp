// The conversation list's system row and its common link: system messages counted on one row,
// the row zeroed when the system screen is left and removed when the messages are cleared, the
// list redrawn on request and one group's row redrawn when its message switch changes.
#include "RecentListTest.h"

#include "chat/controller/RecentCommonDecorator.h"
#include "chat/controller/RecentPublicMessageDecorator.h"
#include "chat/controller/RecentSystemMessageDecorator.h"
#include "chat/controller/detail/RecentRows.h"

#include "im/module/SysMsgNet.h"
#include "message/SysMsg.h"
#include "public_service/model/PublicSrvMsg.h"

#include "foundation/event/UiNotification.h"

#include <thread>

using namespace chattest;
using namespace Qt::StringLiterals;

namespace recent_other_rows_test {

constexpr quint32 kSystem = RecentInfo::SystemRow;
constexpr quint32 kGroup = RecentInfo::GroupRow;
constexpr quint32 kFriend = RecentInfo::FriendRow;
constexpr quint32 kSubscription = RecentInfo::PublicServiceRow;
constexpr quint32 kService = RecentInfo::PublicServiceKind1Row;

// Posts the event from a thread of its own, as the services do.
void post(std::uint32_t code, const QVariant& exData = {})
{
    std::thread([code, exData] {
        UiNotification event = UiNotification::initWithCode(code, 200);
        event.setExData(exData);
        event.postNotification();
    }).join();
}

SysMsgPtr systemMessage(const QString& text, quint32 time)
{
    auto message = std::make_shared<SysMsg>();
    message->decodeText = text;
    message->setTime(time);
    return message;
}

class RecentOtherRowsTest : public RecentListTest {
protected:
    void openWithLinks(bool networkRow = false)
    {
        openList(false, networkRow);
        system = RecentDecorator::make<RecentSystemMessageDecorator>(list, nullptr);
        common = RecentDecorator::make<RecentCommonDecorator>(list, nullptr);
        accounts = RecentDecorator::make<RecentPublicMessageDecorator>(list, nullptr);
    }
    void TearDown() override
    {
        system.reset();
        common.reset();
        accounts.reset();
        RecentListTest::TearDown();
    }
    // Returns once the blocks the events queued, the row fills and the merges after them ran.
    void settle()
    {
        testsupport::waitUntil([] { return pendingDispatchCount() == 0; });
        recent_rows::rowFillQueue()->sync([] {});
        testsupport::waitUntil([] { return pendingDispatchCount() == 0; });
        advance(std::chrono::milliseconds(20));
        layout();
    }
    RecentInfoPtr systemRow() const { return list->recentInfoFor(kSystem, QString()); }

    std::shared_ptr<RecentSystemMessageDecorator> system;
    std::shared_ptr<RecentCommonDecorator> common;
    std::shared_ptr<RecentPublicMessageDecorator> accounts;
};

TEST_F(RecentOtherRowsTest, SystemMessagesCountOnOneRowThatLeavingZeroesAndClearingRemoves)
{
    storeRow(kFriend, u"3000002"_s, at(9), u"明天见"_s);
    openWithLinks();

    post(im::SysMsgNet::kSysMsgArrivedEvent, QVariant::fromValue(systemMessage(u"张三申请加入&nbsp;高数学习小组"_s, at(10))));
    post(im::SysMsgNet::kSysMsgArrivedEvent, QVariant::fromValue(systemMessage(u"李四申请加入&nbsp;高数学习小组"_s, at(11))));
    settle();
    EXPECT_EQ(shownRows(), (QStringList{u"4002:"_s, u"4000:3000002"_s}));
    ASSERT_TRUE(systemRow());
    EXPECT_EQ(systemRow()->uNofityNum, 2u);
    EXPECT_EQ(systemRow()->strDetail, u"李四申请加入 高数学习小组"_s);
    EXPECT_EQ(systemRow()->dwTime.load(), at(11));
    EXPECT_TRUE(storedRows().first().startsWith(u"4002:|"_s));

    // Leaving the system screen zeroes the count; its text and time stay.
    post(RecentSystemMessageDecorator::kResetSysMsgEvent, QVariant::fromValue(systemMessage(u"李四"_s, at(11))));
    settle();
    ASSERT_TRUE(systemRow());
    EXPECT_EQ(systemRow()->uNofityNum, 0u);
    EXPECT_EQ(systemRow()->strDetail, u"李四申请加入 高数学习小组"_s);
    EXPECT_EQ(systemRow()->dwTime.load(), at(11));

    // Clearing every system message removes the row from the list and the store.
    post(RecentSystemMessageDecorator::kSysMsgClearedEvent);
    settle();
    EXPECT_EQ(shownRows(), (QStringList{u"4000:3000002"_s}));
    EXPECT_EQ(storedRows(), (QStringList{u"4000:3000002|%1|明天见|0"_s.arg(at(9))}));
}

TEST_F(RecentOtherRowsTest, EventsWithoutASystemRowChangeNothing)
{
    storeRow(kFriend, u"3000002"_s, at(9), u"明天见"_s);
    openWithLinks();
    for (const std::uint32_t code : {RecentSystemMessageDecorator::kResetSysMsgEvent, RecentSystemMessageDecorator::kSysMsgClearedEvent}) {
        post(code);
        settle();
        EXPECT_EQ(shownRows(), (QStringList{u"4000:3000002"_s})) << code;
    }
    // A new-message event without a message makes no row.
    post(im::SysMsgNet::kSysMsgArrivedEvent);
    settle();
    EXPECT_EQ(shownRows(), (QStringList{u"4000:3000002"_s}));
}

TEST_F(RecentOtherRowsTest, AGroupsSwitchChangeRedrawsItsRowUnderTheWarningRow)
{
    services.reachability->setStatus(platform::NetworkStatus::NotReachable);
    storeRow(kGroup, u"501"_s, at(9), u"李雷：收到"_s);
    storeRow(kFriend, u"501"_s, at(8), u"同号的人"_s);
    openWithLinks(true);
    ASSERT_EQ(list->tableView()->numberOfSections(), 2) << "the warning row stands in the header section";
    settle();
    const int groupCells = handler->cellsMade.value(u"501"_s);

    // The group's name changes behind the list; only the redraw shows it.
    list->recentInfoFor(kGroup, u"501"_s)->strDetail = u"已屏蔽"_s;
    post(RecentCommonDecorator::kGroupMsgSwitchChangedEvent, u"501"_s);
    settle();
    EXPECT_EQ(handler->cellsMade.value(u"501"_s), groupCells + 1) << "one row drawn again";
    EXPECT_EQ(cellAt(0)->contentLabel()->text(), u"已屏蔽"_s);
    EXPECT_EQ(cellAt(1)->contentLabel()->text(), u"同号的人"_s);

    // An unknown group redraws nothing.
    post(RecentCommonDecorator::kGroupMsgSwitchChangedEvent, u"999"_s);
    settle();
    EXPECT_EQ(handler->cellsMade.value(u"501"_s), groupCells + 1);
}

TEST_F(RecentOtherRowsTest, ARefreshRequestRedrawsTheList)
{
    storeRow(kFriend, u"3000002"_s, at(9), u"明天见"_s);
    openWithLinks();
    settle();
    list->recentMessages().first()->strDetail = u"改过的"_s;
    post(RecentCommonDecorator::kNeedRefreshEvent);
    settle();
    EXPECT_EQ(cellAt(0)->contentLabel()->text(), u"改过的"_s);
}

TEST_F(RecentOtherRowsTest, ClearingAnAccountsHistoryRemovesOnlyThatAccountsRow)
{
    // A person and a group share the accounts' keys: only an account's row is the account's.
    storeRow(kSubscription, u"3000002"_s, at(12), u"本周讲座"_s);
    storeRow(kFriend, u"3000002"_s, at(11), u"明天见"_s);
    storeRow(kService, u"501"_s, at(10), u"成绩已发布"_s);
    storeRow(kGroup, u"501"_s, at(9), u"李雷：收到"_s);
    openWithLinks();
    const QStringList all = {u"4004:3000002"_s, u"4000:3000002"_s, u"4005:501"_s, u"4001:501"_s};
    ASSERT_EQ(shownRows(), all);

    struct Case {
        const char* what;
        QVariant exData;
        QStringList shown;
    };
    const QList<Case> cases = {
        {"an account type other than 1 and 2", QVariantMap{{u"type"_s, 3}, {u"ex_id"_s, u"3000002"_s}}, all},
        {"no account type", QVariantMap{{u"ex_id"_s, u"501"_s}}, all},
        {"an account without a row", QVariantMap{{u"type"_s, 1}, {u"ex_id"_s, u"999"_s}}, all},
        {"no dictionary", QVariant(u"501"_s), all},
        {"a subscription account", QVariantMap{{u"type"_s, 2}, {u"ex_id"_s, u"3000002"_s}},
         {u"4000:3000002"_s, u"4005:501"_s, u"4001:501"_s}},
        {"a service account", QVariantMap{{u"type"_s, 1}, {u"ex_id"_s, u"501"_s}}, {u"4000:3000002"_s, u"4001:501"_s}},
    };
    for (const Case& c : cases) {
        post(RecentPublicMessageDecorator::kPublicMsgDeletedEvent, c.exData);
        settle();
        EXPECT_EQ(shownRows(), c.shown) << c.what;
    }
    EXPECT_EQ(storedRows(), (QStringList{u"4000:3000002|%1|明天见|0"_s.arg(at(11)), u"4001:501|%1|李雷：收到|0"_s.arg(at(9))}));
}

TEST_F(RecentOtherRowsTest, LeavingAnAccountsChatShowsItsLastMessageAndZeroesTheCount)
{
    storeRow(kFriend, u"3000002"_s, at(11), u"明天见"_s);
    storeRow(kService, u"501"_s, at(9), u"成绩已发布"_s);
    storeRow(kGroup, u"502"_s, at(8), u"李雷：收到"_s);
    openWithLinks();
    list->recentInfoFor(kService, u"501"_s)->uNofityNum = 3;
    list->recentInfoFor(kGroup, u"502"_s)->uNofityNum = 2;

    auto last = std::make_shared<PublicSrvMsg>();
    last->pspid = u"501"_s;
    last->decodeText = u" 选课提醒 "_s;
    last->setTime(at(12));
    post(RecentPublicMessageDecorator::kResetPublicMsgEvent, QVariant::fromValue(last));
    settle();
    EXPECT_EQ(shownRows(), (QStringList{u"4005:501"_s, u"4000:3000002"_s, u"4001:502"_s}));
    const RecentInfoPtr row = list->recentInfoFor(kService, u"501"_s);
    EXPECT_EQ(row->uNofityNum, 0u);
    EXPECT_EQ(row->strDetail, u" 选课提醒 "_s) << "the text as the chat left it";
    EXPECT_EQ(storedRows().first(), u"4005:501|%1| 选课提醒 |0"_s.arg(at(12)));

    // Another account's message makes no row and leaves the others' counts.
    last->pspid = u"502"_s;
    post(RecentPublicMessageDecorator::kResetPublicMsgEvent, QVariant::fromValue(last));
    settle();
    EXPECT_EQ(shownRows(), (QStringList{u"4005:501"_s, u"4000:3000002"_s, u"4001:502"_s}));
    EXPECT_EQ(list->recentInfoFor(kGroup, u"502"_s)->uNofityNum, 2u);
}

} // namespace recent_other_rows_test
