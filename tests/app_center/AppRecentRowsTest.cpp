// The application rows of the conversation list: names from the application centre (and what the
// IM queue may not wait for), unread counts from the message store, acknowledgements, the row
// cell, and the screen a row or its avatar opens.
#include "AppScreenStage.h"
#include "AppStoreEnvironment.h"

#include "app_center/ApplicationCenterInteface.h"
#include "app_center/db/AppDao.h"
#include "app_center/msgcell/AppRecentHandler.h"

#include "backpack/core/BackPackInterface.h"
#include "chat/ChatScreens.h"
#include "chat/controller/RecentViewController.h"
#include "chat/view/RecentCell.h"
#include "im/service/IMService.h"
#include "message/ChatMsg.h"
#include "message/db/MsgDao.h"
#include "message/db/RecentDao.h"
#include "secondary/core/BirthdayWishesInterface.h"
#include "shell/core/InterfaceFactory.h"
#include "sns/SnsScreens.h"
#include "sns/controller/FriendRecommendViewController.h"
#include "ui_framework/controller/ZqBaseViewController.h"
#include "ui_framework/view/BadgeView.h"
#include "ui_framework/view/CircleAvatarView.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "platform/Bundle.h"
#include "testsupport/Wait.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"
#include "uikittest/UIKitTestSupport.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// A titled plain screen, so a test sees which one was opened.
UIViewController* titledScreen(const QString& title)
{
    auto* screen = new UIViewController();
    screen->setTitle(title);
    return screen;
}

// The application centre as the rows see it: names for the applications it knows, icons nobody
// serves, the message screen as a titled screen; records the threads names are asked on.
class RowsCentre : public ApplicationCenterInteface {
public:
    QString getAppName(std::uint32_t appId, const QString& code) override
    {
        const std::lock_guard lock(mutex);
        askedFrom << std::this_thread::get_id();
        return names.value(u"%1_%2"_s.arg(appId).arg(code));
    }
    QString getAppIconURL(std::uint32_t, const QString& code) override { return u"https://127.0.0.1:9/icon/"_s + code; }
    UIViewController* createAppMsgControllerWithAppId(std::uint32_t appId, const QString& appCode) override
    {
        return titledScreen(u"messages %1_%2"_s.arg(appId).arg(appCode));
    }

    std::mutex mutex;
    QHash<QString, QString> names{
        {u"61_6101"_s, u"教务通知"_s}, {u"61_6102"_s, u"成绩通知"_s}, {u"60_6001"_s, u"校园卡片"_s}};
    QList<std::thread::id> askedFrom; // guarded by mutex
};

class GiftBoxBackPack : public BackPackInterface {
public:
    UIViewController* createGiftBoxViewControllerForIM() override { return titledScreen(u"gift box"_s); }
};

class ReceivedWishes : public BirthdayWishesInterface {
public:
    UIViewController* createReceivedWishesViewController() override { return titledScreen(u"received wishes"_s); }
};

// The end of a chain: records every call and the rows it got.
class RecordingRowLink : public RecentHandler {
public:
    using RecentHandler::RecentHandler;
    void updateUserInfo(const RecentInfoPtr& row) override { calls << u"name " + row->strUid; }
    void updateOwnUnreadCounts(const QList<RecentInfoPtr>& rows) override
    {
        calls << u"count"_s;
        counted = rows;
    }
    void ackRecentMessage(const RecentInfoPtr& row) override { calls << u"ack " + row->strUid; }
    void ackRecentMessages(const QList<RecentInfoPtr>& rows) override
    {
        calls << u"ack all"_s;
        acknowledged = rows;
    }
    UITableViewCell* cellRowForMessage(const RecentInfoPtr& row, UITableView*) override
    {
        calls << u"cell " + row->strUid;
        return nullptr;
    }
    UITableViewCell* cellRowForPspMessage(const RecentInfoPtr& row, UITableView*) override
    {
        calls << u"folder " + row->strUid;
        return nullptr;
    }
    void didSelectRow(const RecentInfoPtr& row) override { calls << u"select " + row->strUid; }
    QStringList calls;
    QList<RecentInfoPtr> counted;
    QList<RecentInfoPtr> acknowledged;
};

RecentInfoPtr appRow(quint32 appId, const QString& code, const QString& name = {}, quint64 unread = 0)
{
    auto row = std::make_shared<RecentInfo>();
    row->dwType = RecentInfo::AppRow;
    row->dwAppId = appId;
    row->sAppCode = code;
    row->strUid = u"%1_%2"_s.arg(appId).arg(code);
    row->name = name;
    row->uNofityNum = unread;
    row->strDetail = u"期末考试安排已发布"_s;
    row->dwTime = 1'700'000'000;
    return row;
}

RecentInfoPtr friendRow(quint64 uid)
{
    auto row = std::make_shared<RecentInfo>();
    row->dwType = RecentInfo::FriendRow;
    row->strUid = QString::number(uid);
    row->name = u"王芳"_s;
    row->uNofityNum = 4;
    return row;
}

class AppRecentRowsTest : public AppStoreEnvironment {
protected:
    void SetUp() override
    {
        // Before the stores are set up, which create the centre for their upgrade.
        InterfaceFactory& registry = InterfaceFactory::factory();
        registry.registerCreator(InterfaceFactory::kApplicationCenterInteface, [] { return std::make_shared<RowsCentre>(); });
        registry.registerCreator(InterfaceFactory::kBackPackInterface, [] { return std::make_shared<GiftBoxBackPack>(); });
        registry.registerCreator(InterfaceFactory::kBirthdayWishesInterface, [] { return std::make_shared<ReceivedWishes>(); });
        AppStoreEnvironment::SetUp();
        ASSERT_TRUE(setUpDatabases());
        centre = registry.interfaceFor<RowsCentre>(InterfaceFactory::kApplicationCenterInteface);
        ASSERT_TRUE(centre);
        sns::installSnsScreens();
        AppRecentHandler::install();
        stage = std::make_unique<AppScreenStage>();
    }
    void TearDown() override
    {
        stage.reset();
        ChatScreens::setAppRecentHandlerMaker({});
        AppStoreEnvironment::TearDown();
    }

    // Live messages of a platform sender, acknowledged by their ids.
    static void storeMessages(quint32 appId, const QString& code, int count, bool read = false)
    {
        static quint32 clock = 1'700'000'000;
        static quint64 ackId = 880'000;
        for (int i = 0; i < count; ++i) {
            auto message = std::make_shared<ChatMsg>();
            message->type = 100;
            message->appId = appId;
            message->appCode = code;
            message->text = u"{\"appid\":%1,\"permcode\":\"%2\",\"msgbody\":\"通知\"}"_s.arg(appId).arg(code);
            message->isRead = read;
            message->fromUid = 10001;
            message->ackId = ++ackId;
            message->setTime(++clock);
            ASSERT_TRUE(MsgDao::instance().addChatMsg(message));
        }
    }

    // The conversation list as the chat tab shows it, with the application link at its head.
    RecentViewController* showList()
    {
        list = ChatScreens::makeRecentViewController();
        navigation = stage->show(list);
        stage->advance(300ms);
        return list;
    }
    AppRecentHandler* handler() const { return dynamic_cast<AppRecentHandler*>(list->handler()); }
    RecentCell* cellFor(const RecentInfoPtr& row)
    {
        UITableViewCell* cell = handler()->cellRowForMessage(row, list->tableView());
        cells.emplace_back(cell);
        return dynamic_cast<RecentCell*>(cell);
    }

    std::shared_ptr<RowsCentre> centre;
    std::unique_ptr<AppScreenStage> stage;
    RecentViewController* list = nullptr;         // owned by the navigation controller
    UINavigationController* navigation = nullptr; // owned by the window
    std::vector<std::unique_ptr<UITableViewCell>> cells;
};

TEST_F(AppRecentRowsTest, OtherRowsAndTheWholeListReachTheSuccessorAfterTheApplicationRowsAreDone)
{
    storeMessages(61, u"6101"_s, 3);
    storeMessages(61, u"6101"_s, 2, true);
    storeMessages(60, u"6001"_s, 1);
    storeMessages(62, u"6201"_s, 5, true);

    auto end = std::make_unique<RecordingRowLink>(nullptr, nullptr);
    RecordingRowLink* recorded = end.get();
    AppRecentHandler chain(nullptr, std::move(end));
    UITableView table(QRectF(0, 0, 320, 568), UITableViewStyle::Plain);

    const RecentInfoPtr person = friendRow(3000077);
    const QList<RecentInfoPtr> rows{appRow(61, u"6101"_s), person, appRow(60, u"6001"_s), appRow(62, u"6201"_s, {}, 9)};
    chain.updateUnreadCount(rows);
    EXPECT_EQ(rows.at(0)->uNofityNum, 3);
    EXPECT_EQ(rows.at(2)->uNofityNum, 1);
    EXPECT_EQ(rows.at(3)->uNofityNum, 0) << "read messages do not count";
    EXPECT_EQ(person->uNofityNum, 4) << "another kind's row is left to its handler";
    EXPECT_EQ(recorded->counted, rows);

    // Every single-row operation passes another kind's row on untouched.
    chain.updateUserInfo(person);
    chain.ackRecentMessage(person);
    EXPECT_EQ(chain.cellRowForMessage(person, &table), nullptr);
    chain.didSelectRow(person);
    EXPECT_EQ(chain.cellRowForPspMessage(appRow(61, u"6101"_s), &table), nullptr);
    EXPECT_EQ(person->name, u"王芳"_s);
    EXPECT_EQ(recorded->calls, (QStringList{u"count"_s, u"name 3000077"_s, u"ack 3000077"_s, u"cell 3000077"_s,
                                            u"select 3000077"_s, u"folder 61_6101"_s}));

    // Acknowledging the list zeroes the application rows with unread messages and passes it all on.
    chain.ackRecentMessages(rows);
    EXPECT_EQ(rows.at(0)->uNofityNum, 0);
    EXPECT_EQ(rows.at(2)->uNofityNum, 0);
    EXPECT_EQ(person->uNofityNum, 4);
    EXPECT_EQ(recorded->acknowledged, rows);
    // Without an IM link no acknowledgement reaches the socket: the messages are read, not
    // acknowledged, and the next opening sends again.
    ASSERT_TRUE(testsupport::waitUntil([] {
        return MsgDao::instance().getUnReadAppMsgCountWithAppId(61, u"6101"_s) == 0
            && MsgDao::instance().getUnReadAppMsgCountWithAppId(60, u"6001"_s) == 0;
    }));
    ASSERT_TRUE(testsupport::waitUntil([] { return pendingDispatchCount() == 0; }));
    EXPECT_EQ(MsgDao::instance().getUnAckAppMsgWithAppId(61, u"6101"_s).size(), 5);
    EXPECT_EQ(MsgDao::instance().getUnAckAppMsgWithAppId(62, u"6201"_s).size(), 5) << "a row without unread is left alone";
}

TEST_F(AppRecentRowsTest, ARowIsNamedAfterItsApplicationAndTheImQueueNeverWaitsForThePlatform)
{
    AppRecentHandler chain(nullptr, nullptr);
    const QString unknown = platform::localizedString(u"AppMsgViewController_lb_Title_UnknowApp"_s);
    struct Case {
        const char* name;
        quint32 appId;
        QString code;
        QString expected;
    };
    const Case cases[] = {
        {"known to the centre", 61, u"6101"_s, u"教务通知"_s},
        {"unknown", 9122, u"9180"_s, unknown},
    };
    for (const Case& c : cases) {
        const RecentInfoPtr row = appRow(c.appId, c.code);
        chain.updateUserInfo(row);
        EXPECT_EQ(row->name, c.expected) << c.name;
    }

    // On the IM queue: the stored record names the row; an application not stored shows the
    // unknown text at once, while the centre is asked elsewhere for the next load.
    auto stored = std::make_shared<AppInfo>();
    stored->dwAppId = 45;
    stored->code = u"5061"_s;
    stored->name = u"团队审核"_s;
    ASSERT_TRUE(AppDao::instance().saveAppInfo(*stored));
    const RecentInfoPtr storedRow = appRow(45, u"5061"_s);
    const RecentInfoPtr notStored = appRow(60, u"6001"_s);
    {
        const std::lock_guard lock(centre->mutex);
        centre->askedFrom.clear();
    }
    std::thread::id imThread;
    im::IMService::instance()->serviceQueue()->sync([&] {
        imThread = std::this_thread::get_id();
        chain.updateUserInfo(storedRow);
        chain.updateUserInfo(notStored);
    });
    EXPECT_EQ(storedRow->name, u"团队审核"_s);
    EXPECT_EQ(notStored->name, unknown);
    ASSERT_TRUE(testsupport::waitUntil([&] {
        const std::lock_guard lock(centre->mutex);
        return !centre->askedFrom.isEmpty();
    }));
    const std::lock_guard lock(centre->mutex);
    EXPECT_EQ(centre->askedFrom.size(), 1) << "only the application not stored is asked for";
    EXPECT_NE(centre->askedFrom.first(), imThread);
}

TEST_F(AppRecentRowsTest, TheRowCellShowsIconCountNameOrKeyTimeTextAndPinMark)
{
    showList();
    struct Case {
        const char* name;
        RecentInfoPtr row;
        quint32 stickTime;
        QString shownName;
        bool badge;
    };
    const Case cases[] = {
        {"named, unread, pinned", appRow(61, u"6101"_s, u"教务通知"_s, 3), 1'700'000'100, u"教务通知"_s, true},
        {"no name: the key", appRow(11, u"1113"_s), 0, u"11_1113"_s, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.row->stickTime = c.stickTime;
        c.row->sendStatus = MsgBase::Failed;
        RecentCell* cell = cellFor(c.row);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->reuseIdentifier(), u"RecentCell"_s);
        EXPECT_EQ(cell->cellDelegate(), handler());
        EXPECT_EQ(cell->nameLabel()->text(), c.shownName);
        EXPECT_EQ(cell->contentLabel()->text(), u"期末考试安排已发布"_s);
        EXPECT_FALSE(cell->timeLabel()->text().isEmpty());
        EXPECT_EQ(!cell->badgeView()->isHidden(), c.badge);
        EXPECT_EQ(!cell->extraButton()->isHidden(), c.stickTime != 0) << "the pin mark";
        EXPECT_EQ(c.row->sendStatus.load(), MsgBase::Sent) << "no sending or failed mark";
        EXPECT_EQ(cell->messageStatus(), RecentCell::StatusNone);
        EXPECT_EQ(cell->recentInfo(), c.row);
        EXPECT_FALSE(cell->avatar()->image().isNull()) << "the placeholder until the icon comes";
    }
}

TEST_F(AppRecentRowsTest, ARowOrItsAvatarOpensTheScreenOfItsApplicationsKind)
{
    showList();
    struct Case {
        quint32 appId;
        QString code;
        QString title; // empty: the friend recommendations
    };
    const Case cases[] = {
        {11, u"1112"_s, {}},
        {45, u"1001"_s, u"gift box"_s},
        {11, u"1110"_s, u"received wishes"_s},
        {9122, u"9180"_s, u"messages 9122_9180"_s},
    };
    for (const bool byAvatar : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(u"%1_%2%3"_s.arg(c.appId).arg(c.code, byAvatar ? u" by its avatar"_s : QString()).toStdString());
            const RecentInfoPtr row = appRow(c.appId, c.code, u"应用"_s);
            if (byAvatar) {
                RecentCell* cell = cellFor(row);
                ASSERT_TRUE(cell);
                cell->avatarDidClick();
            } else {
                handler()->didSelectRow(row);
            }
            ASSERT_TRUE(stage->advanceUntil([&] { return navigation->viewControllers().size() == 2; }));
            UIViewController* top = navigation->topViewController();
            if (c.title.isEmpty())
                EXPECT_TRUE(dynamic_cast<FriendRecommendViewController*>(top));
            else
                EXPECT_EQ(top->title(), c.title);
            navigation->popViewControllerAnimated(false);
            ASSERT_TRUE(stage->advanceUntil([&] { return navigation->viewControllers().size() == 1; }));
        }
    }
}

TEST_F(AppRecentRowsTest, StoredApplicationRowsLoadWithTheirNamesAndCounts)
{
    // One application with two codes: each code's row counts its own unread messages.
    storeMessages(61, u"6101"_s, 3);
    storeMessages(61, u"6102"_s, 5);
    storeMessages(60, u"6001"_s, 12);
    for (const RecentInfoPtr& row :
         {appRow(61, u"6101"_s), appRow(61, u"6102"_s), appRow(60, u"6001"_s), appRow(11, u"1113"_s)}) {
        row->strDetail = row->dwAppId == 60 ? u"一卡通消费提醒"_s : u"期末考试安排已发布"_s;
        RecentDao::instance().addRecentInfo(*row);
    }
    showList();
    ASSERT_TRUE(stage->advanceUntil([&] { return list->recentMessages().size() == 4; }));
    QHash<QString, std::pair<QString, quint64>> loaded;
    for (const RecentInfoPtr& row : list->recentMessages())
        loaded.insert(row->strUid, {row->name, row->uNofityNum});
    EXPECT_EQ(loaded.value(u"61_6101"_s), std::make_pair(u"教务通知"_s, quint64(3)));
    EXPECT_EQ(loaded.value(u"61_6102"_s), std::make_pair(u"成绩通知"_s, quint64(5)));
    EXPECT_EQ(loaded.value(u"60_6001"_s), std::make_pair(u"校园卡片"_s, quint64(12)));
    EXPECT_EQ(loaded.value(u"11_1113"_s).first, platform::localizedString(u"AppMsgViewController_lb_Title_UnknowApp"_s));
    list->tableView()->reloadData();
    stage->advance(300ms);
    uikittest::saveGalleryImage(u"app_center_conversation_rows.png"_s);
}

} // namespace
