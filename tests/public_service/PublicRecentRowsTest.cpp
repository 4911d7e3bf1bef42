// The public-service rows of the conversation list: an account's own row, the subscription
// folder row with its red dot, deregistered accounts, what a tap opens, the counts and
// acknowledgements from the accounts' store, and the row a new account message makes.
#include "PublicSrvChatTest.h"

#include "chat/controller/PublicRecentHandler.h"
#include "chat/controller/RecentPublicMessageDecorator.h"
#include "chat/controller/RecentViewController.h"
#include "chat/view/RecentCell.h"

#include "im/ChatScreenFactory.h"
#include "im/IMInterface.h"
#include "shell/core/InterfaceFactory.h"

#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include "platform/UserDefaults.h"

#include <thread>

using namespace chattest;
using namespace pstest;

namespace {

// The screens a tap opens: a titled plain screen for an account chat, a real list for the folder.
class RowScreens : public ChatScreenFactory {
public:
    UIViewController* createPublicMessageController(std::uint64_t id) override
    {
        auto* screen = new UIViewController;
        screen->setTitle(u"account %1"_s.arg(id));
        return screen;
    }
    UIViewController* createRecentViewController() override { return ChatScreens::makeRecentViewController(); }
};

class PublicRecentRowsTest : public PublicSrvChatTest {
protected:
    void SetUp() override
    {
        PublicSrvChatTest::SetUp();
        IMInterface::registerInterface(InterfaceFactory::factory());
        ChatScreenFactory::install(std::make_shared<RowScreens>());
        platform::UserDefaults::standardUserDefaults().setBool(false, RecentViewController::kPublicRecentRedDotIsShow);
    }
    void TearDown() override
    {
        ChatScreenFactory::install(nullptr);
        PublicSrvChatTest::TearDown();
    }

    static void cacheAccount(const QString& pspid, const QString& name, std::int64_t type, std::int64_t auth = 0,
                             std::int64_t accountStatus = 0)
    {
        PublicSrvInfo info;
        info.pspid = pspid;
        info.name = name;
        info.type = type;
        info.auth = auth;
        info.accountStatus = accountStatus;
        info.status = 1;
        PublicSrvManager::instance()->setPublicInfoToCache(info);
    }
    static RecentInfoPtr row(quint32 type, const QString& pspid, const QString& name, quint64 unread = 0,
                             quint32 time = 0)
    {
        auto made = std::make_shared<RecentInfo>();
        made->dwType = type;
        made->strUid = pspid;
        made->name = name;
        made->uNofityNum = unread;
        made->dwTime = time;
        made->strDetail = u"最新消息"_s;
        return made;
    }
    // Shows a list (the folder when `folder`) with the factory's chains and the given rows.
    RecentViewController* showList(const QList<RecentInfoPtr>& rows, bool folder = false)
    {
        list = ChatScreens::makeRecentViewController();
        list->setIsPspController(folder);
        navigation = new UINavigationController(list);
        navigation->setNavigationBarHidden(true, false);
        window->setRootViewController(navigation);
        advance(std::chrono::milliseconds(300));
        EXPECT_TRUE(testsupport::waitUntil([] { return pendingDispatchCount() == 0; }));
        for (const RecentInfoPtr& added : rows)
            list->addNewRecentMessage(added);
        list->reloadTable();
        advance(std::chrono::milliseconds(100));
        return list;
    }
    PublicRecentHandler* handler() const
    {
        for (RecentHandler* link = list->handler(); link; link = link->successor())
            if (auto* own = dynamic_cast<PublicRecentHandler*>(link))
                return own;
        return nullptr;
    }
    // A cell made by the handler for the row in the list's table.
    RecentCell* cellFor(const RecentInfoPtr& shown, bool folderRow = false)
    {
        UITableViewCell* cell = folderRow ? handler()->cellRowForPspMessage(shown, list->tableView())
                                          : handler()->cellRowForMessage(shown, list->tableView());
        cells.emplace_back(cell);
        return dynamic_cast<RecentCell*>(cell);
    }

    RecentViewController* list = nullptr;         // owned by the navigation controller
    std::vector<std::unique_ptr<UITableViewCell>> cells;
};

} // namespace

TEST_F(PublicRecentRowsTest, TheFolderRowShowsTheNewestSubscriptionAndItsDotOnlyWithNewsAndUnread)
{
    cacheAccount(kAccount, u"图书馆"_s, 2);
    struct Case {
        const char* name;
        bool defaultSet;
        quint64 unread;
        bool dot;
    };
    const Case cases[] = {
        {"news and unread", true, 3, true},
        {"unread without the default", false, 3, false},
        {"default without unread", true, 0, false},
    };
    showList({});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::UserDefaults::standardUserDefaults().setBool(c.defaultSet, RecentViewController::kPublicRecentRedDotIsShow);
        RecentCell* cell = cellFor(row(RecentInfo::PublicServiceRow, kAccount, u"图书馆"_s, c.unread), true);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->nameLabel()->text(), u"订阅号"_s);
        EXPECT_EQ(cell->contentLabel()->text(), u"图书馆:最新消息"_s);
        EXPECT_EQ(!cell->redDot()->isHidden(), c.dot);
        EXPECT_TRUE(cell->badgeView()->isHidden() || cell->badgeView()->badgeText().isEmpty()) << "a dot, never a number";
        EXPECT_TRUE(cell->ivAuth()->isHidden());
    }
    // A 4005 row is no folder row.
    EXPECT_EQ(handler()->cellRowForPspMessage(row(RecentInfo::PublicServiceKind1Row, kAccount, u"x"_s), list->tableView()),
              nullptr);
}

TEST_F(PublicRecentRowsTest, TheMainListShowsOneFolderRowForTheNewerSubscriptionAndTheFolderShowsBoth)
{
    cacheAccount(kAccount, u"图书馆"_s, 2);
    cacheAccount(kOtherAccount, u"学生会"_s, 2);
    const QList<RecentInfoPtr> rows{row(RecentInfo::PublicServiceRow, kAccount, u"图书馆"_s, 1, at(9)),
                                    row(RecentInfo::PublicServiceRow, kOtherAccount, u"学生会"_s, 1, at(10))};
    showList(rows);
    list->tableView()->layoutIfNeeded();
    ASSERT_EQ(list->tableView()->numberOfRowsInSection(0), 1);
    auto* folderRow = dynamic_cast<RecentCell*>(list->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
    ASSERT_TRUE(folderRow);
    EXPECT_EQ(folderRow->nameLabel()->text(), u"订阅号"_s);
    EXPECT_EQ(folderRow->contentLabel()->text(), u"学生会:最新消息"_s);
    closeChatScreen(*window);

    showList(rows, true);
    list->tableView()->layoutIfNeeded();
    EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), 2);
}

TEST_F(PublicRecentRowsTest, TapsOpenTheAccountsChatOrTheFolder)
{
    struct Case {
        const char* name;
        quint32 type;
        bool inFolder;
        QString opened; // empty: the folder
    };
    const Case cases[] = {
        {"a service account's row", RecentInfo::PublicServiceKind1Row, false, u"account 7001"_s},
        {"the folder row", RecentInfo::PublicServiceRow, false, {}},
        {"a row inside the folder", RecentInfo::PublicServiceRow, true, u"account 7001"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RecentInfoPtr shown = row(c.type, kAccount, u"图书馆"_s, 0, at(9));
        showList({shown}, c.inFolder);
        handler()->didSelectRow(shown);
        advance(std::chrono::milliseconds(500));
        UIViewController* top = navigation->topViewController();
        ASSERT_NE(top, list);
        if (c.opened.isEmpty()) {
            auto* folder = dynamic_cast<RecentViewController*>(top);
            ASSERT_TRUE(folder);
            EXPECT_TRUE(folder->isPspController());
        } else {
            EXPECT_EQ(top->title(), c.opened);
        }
        closeChatScreen(*window);
    }
}

TEST_F(PublicRecentRowsTest, AnAccountRowShowsItsStateAndAReusedRowKeepsNoStaleBadge)
{
    cacheAccount(kAccount, u"图书馆"_s, 1, 1);
    cacheAccount(kOtherAccount, u"旧社团"_s, 1, 0, 4);
    showList({row(RecentInfo::PublicServiceKind1Row, kAccount, u"图书馆"_s, 2, at(9))});
    const auto shownCell = [this] {
        list->tableView()->layoutIfNeeded();
        return dynamic_cast<RecentCell*>(list->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
    };
    RecentCell* authenticated = shownCell();
    ASSERT_TRUE(authenticated);
    EXPECT_EQ(authenticated->nameLabel()->text(), u"图书馆"_s);
    EXPECT_EQ(authenticated->nameLabel()->textColor(), PublicRecentHandler::kNameColour);
    EXPECT_FALSE(authenticated->ivAuth()->image().isNull());

    // The row's cell again, for a deregistered account without a badge.
    list->recentMessages().clear();
    list->addNewRecentMessage(row(RecentInfo::PublicServiceKind1Row, kOtherAccount, u"旧社团"_s, 0, at(9)));
    list->reloadTable();
    RecentCell* reused = shownCell();
    ASSERT_TRUE(reused);
    EXPECT_EQ(reused->nameLabel()->text(), u"旧社团(已注销)"_s);
    EXPECT_EQ(reused->nameLabel()->textColor(), PublicRecentHandler::kDeregisteredColour);
    EXPECT_TRUE(reused->ivAuth()->image().isNull());

    // No record yet and no name: the account id.
    RecentCell* unknown = cellFor(row(RecentInfo::PublicServiceKind1Row, u"7999"_s, {}));
    EXPECT_EQ(unknown->nameLabel()->text(), u"7999"_s);
}

TEST_F(PublicRecentRowsTest, CountsAndSendStatesComeFromTheStoreAndAcknowledgingMarksRead)
{
    storeTexts(kAccount, 3);
    showList({});
    const RecentInfoPtr own = row(RecentInfo::PublicServiceKind1Row, kAccount, u"图书馆"_s);
    const RecentInfoPtr empty = row(RecentInfo::PublicServiceRow, kOtherAccount, u"学生会"_s, 5);
    handler()->updateUnreadCount({own, empty});
    EXPECT_EQ(own->uNofityNum, 3u);
    EXPECT_EQ(empty->uNofityNum, 0u);
    handler()->updateMessageStatus({own, empty});
    EXPECT_EQ(own->msgDBId, PublicSrvDao::instance().getLastPSPMsg(kAccount)->dbId);
    EXPECT_EQ(empty->msgDBId, 0u);

    handler()->ackRecentMessages({own});
    EXPECT_EQ(own->uNofityNum, 0u);
    EXPECT_TRUE(testsupport::waitUntil([] { return PublicSrvDao::instance().getUnReadMsgCountWithPspid(kAccount) == 0; }));
    EXPECT_EQ(PublicSrvDao::instance().getUnAckMsgCountWithPspid(kAccount), 0);
}

TEST_F(PublicRecentRowsTest, AnAccountsNewMessageMakesItsRowNamedByItsRecordAndAnUnknownAccountNone)
{
    const auto storeAccount = [](const QString& pspid, const QString& name, int type) {
        PublicSrvManager::instance()->savePublicInfoWithNSDictionary(
            {{u"pspid"_s, pspid}, {u"name"_s, name}, {u"type"_s, type}});
    };
    storeAccount(kAccount, u"图书馆"_s, 2);
    storeAccount(kOtherAccount, u"教务处"_s, 1);
    showList({});

    const PublicSrvMsgPtr news = received(kAccount, textDocument(u"  本周讲座  "_s), at(9), 901);
    const PublicSrvMsgPtr asked = received(kOtherAccount, textDocument(u"查询成绩"_s), at(10), 902);
    asked->isSendByMe = true;
    const PublicSrvMsgPtr unknown = received(u"7003"_s, textDocument(u"你好"_s), at(11), 903);
    // Posted on a thread of their own, as the IM link posts them.
    for (const PublicSrvMsgPtr& message : {news, asked, unknown}) {
        std::thread([message] {
            UiNotification event = UiNotification::initWithCode(RecentPublicMessageDecorator::kPublicMsgAddedEvent, 200);
            event.setExData(QVariant::fromValue(MsgBasePtr(message)));
            event.postNotification();
        }).join();
    }
    ASSERT_TRUE(testsupport::waitUntil([&] {
        return list->recentInfoFor(RecentInfo::PublicServiceRow, kAccount)
            && list->recentInfoFor(RecentInfo::PublicServiceKind1Row, kOtherAccount);
    }));
    EXPECT_TRUE(testsupport::waitUntil([] { return pendingDispatchCount() == 0; }));

    const RecentInfoPtr subscription = list->recentInfoFor(RecentInfo::PublicServiceRow, kAccount);
    EXPECT_EQ(subscription->name, u"图书馆"_s);
    EXPECT_EQ(subscription->uNofityNum, 1u);
    EXPECT_EQ(subscription->strDetail, u"本周讲座"_s);
    EXPECT_EQ(subscription->dwTime.load(), at(9));
    EXPECT_TRUE(platform::UserDefaults::standardUserDefaults().boolForKey(RecentViewController::kPublicRecentRedDotIsShow))
        << "an unread subscription message lights the folder's dot";

    const RecentInfoPtr service = list->recentInfoFor(RecentInfo::PublicServiceKind1Row, kOtherAccount);
    EXPECT_EQ(service->name, u"教务处"_s);
    EXPECT_EQ(service->uNofityNum, 0u) << "the user's own message";

    for (const RecentInfoPtr& shown : list->recentMessages())
        EXPECT_NE(shown->strUid, u"7003"_s) << "an account without a record makes no row";
}
