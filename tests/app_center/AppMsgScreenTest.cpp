// The message screen of one application, driven offscreen against the stand-in backend: its
// time rows, the first page by time and the older pages by row id, messages arriving while it
// is open, the clear from the settings, the event it posts when it closes, the settings it opens
// by type and what it shows without a record; and the rows of its base handler.
#include "AppScreenEnvironment.h"

#include "app_center/ApplicationCenterInteface.h"
#include "app_center/controller/AppSettingViewController.h"
#include "app_center/controller/SeparateAppSetViewController.h"
#include "app_center/db/AppDao.h"
#include "app_center/msgcell/AppMsgCellHandler.h"
#include "app_center/msgcell/AppMsgCellHandlerChains.h"
#include "app_center/msgcell/AppMsgScreenFactory.h"
#include "app_center/msgcell/AppMsgViewController.h"
#include "app_center/msgcell/MessageTimeCell.h"
#include "app_center/net/AppMsgNet.h"

#include "message/ChatMsg.h"
#include "message/content/MessageContentText.h"
#include "message/db/MsgDao.h"

#include "foundation/event/UiNotification.h"

#include "ui_framework/hud/HUDPanelView.h"

#include "platform/Bundle.h"
#include "platform/DispatchQueue.h"
#include "platform/NotificationCenter.h"
#include "testsupport/LogRecorder.h"
#include "uikit/UIButton.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"
#include "uikittest/UIKitTestSupport.h"

#include <gtest/gtest.h>

#include <mutex>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

constexpr quint32 kMsgTimeBase = 1'700'000'000;

ChatMsgPtr msgAt(quint32 time, quint64 dbId = 0)
{
    auto made = std::make_shared<ChatMsg>();
    made->type = 100;
    made->setTime(time);
    made->dbId = dbId;
    return made;
}

// A row list as text: "t<seconds after kMsgTimeBase>" for a time row, "m<seconds after kMsgTimeBase>" for a
// message.
QStringList shapeOf(const QList<AppMsgViewController::Row>& rows)
{
    QStringList shape;
    for (const AppMsgViewController::Row& row : rows) {
        if (const auto* time = std::get_if<QDateTime>(&row))
            shape << u"t%1"_s.arg(time->toSecsSinceEpoch() - kMsgTimeBase);
        else
            shape << u"m%1"_s.arg(qint64(std::get<ChatMsgPtr>(row)->time()) - kMsgTimeBase);
    }
    return shape;
}

TEST(AppMsgTimeRowsTest, ATimeRowStandsAboveEachRunOfMessagesCloserThan300Seconds)
{
    struct Case {
        const char* what;
        QList<quint32> times; // newest first, seconds after kMsgTimeBase
        QStringList rows;
    };
    const Case cases[] = {
        {"10:10, 10:04, 10:00", {600, 240, 0}, {u"t600"_s, u"m600"_s, u"t240"_s, u"m240"_s, u"m0"_s}},
        {"exactly 300 s apart", {300, 0}, {u"t300"_s, u"m300"_s, u"m0"_s}},
        {"301 s apart", {301, 0}, {u"t301"_s, u"m301"_s, u"t0"_s, u"m0"_s}},
        {"a skewed clock: newer below", {0, 100}, {u"t0"_s, u"m0"_s, u"t100"_s, u"m100"_s}},
        {"one message", {5}, {u"t5"_s, u"m5"_s}},
        {"none", {}, {}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        QList<ChatMsgPtr> messages;
        for (quint32 time : row.times)
            messages << msgAt(kMsgTimeBase + time);
        EXPECT_EQ(shapeOf(AppMsgViewController::splitChatArray(messages)), row.rows);
    }
}

// The end of a chain under test: answers every message and records what reached it.
class RowRecorder : public AppMsgCellHandler {
public:
    double cellHeightForMessage(const MsgBasePtr& message) override
    {
        reached.append(message);
        return 42;
    }
    UITableViewCell* cellRowForMessage(const MsgBasePtr& message, UITableView*) override
    {
        reached.append(message);
        return nullptr;
    }
    void didSelectRow(const MsgBasePtr& message) override { selections.append(message); }

    QList<MsgBasePtr> reached, selections;
};

// A handler of another feature that serves nothing yet and passes everything on through the base.
class PassingOnHandler : public AppMsgCellHandler {
public:
    using AppMsgCellHandler::AppMsgCellHandler;
};

// A table screen hosting handlers, with a chain of its own.
class HandlerHost : public AppMsgScreen {
public:
    UITableView* tableView() const override { return nullptr; }
    UIViewController* viewController() override { return &screen; }
    AppMsgCellHandler* cellHandler() const override { return head.get(); }

    UIViewController screen;
    std::unique_ptr<AppMsgCellHandler> head;
};

class AppMsgBaseRowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        UIImage::setResourceFolder(QStringLiteral(TOVANE_RESOURCES_DIR));
        // The bubble rows as the bubble cell would answer them, so the tests see which link
        // serves what.
        AppMsgCellHandler::setRichTextRow({[](const MsgBasePtr&) { return 77.0; },
                                           [this](const MsgBasePtr&, UITableView*, AppMsgCellHandler& handler) {
                                               servedBy = &handler;
                                               return &bubble;
                                           }});
    }
    void TearDown() override
    {
        AppMsgCellHandler::setRichTextRow({});
        UIImage::setSearchPaths({});
    }

    static MsgBasePtr withContent(MessageContentPtr content)
    {
        auto made = std::make_shared<ChatMsg>();
        made->type = 100;
        made->appId = 45;
        made->appCode = u"4510"_s;
        made->content = std::move(content);
        return made;
    }

    UITableViewCell bubble{UITableViewCellStyle::Subtitle, u"AppMsgCell"_s};
    AppMsgCellHandler* servedBy = nullptr;
};

TEST_F(AppMsgBaseRowsTest, TheBaseServesRichTextAndPassesEveryOtherKindOn)
{
    auto end = std::make_unique<RowRecorder>();
    RowRecorder* recorded = end.get();
    AppMsgCellHandler base(std::move(end));

    const MsgBasePtr rich = withContent(std::make_shared<MessageContentRichText>());
    const MsgBasePtr plain = withContent(std::make_shared<MessageContentPlainText>());
    EXPECT_EQ(base.cellHeightForMessage(rich), 77);
    EXPECT_EQ(base.cellRowForMessage(rich, nullptr), &bubble);
    EXPECT_EQ(servedBy, &base);
    base.didSelectRow(rich); // a bubble's tap opens nothing
    EXPECT_TRUE(recorded->reached.isEmpty());
    EXPECT_TRUE(recorded->selections.isEmpty());

    EXPECT_EQ(base.cellHeightForMessage(plain), 42);
    EXPECT_EQ(base.cellRowForMessage(plain, nullptr), nullptr);
    base.didSelectRow(plain);
    EXPECT_EQ(recorded->reached, (QList<MsgBasePtr>{plain, plain}));
    EXPECT_EQ(recorded->selections, QList<MsgBasePtr>{plain});

    // Past the chain's end nothing answers.
    AppMsgCellHandler alone;
    EXPECT_EQ(alone.cellHeightForMessage(plain), 0);
    EXPECT_EQ(alone.cellRowForMessage(plain, nullptr), nullptr);
    alone.didSelectRow(plain);
}

TEST_F(AppMsgBaseRowsTest, AnotherFeaturesHandlerPassesRichTextOnToTheBaseBehindIt)
{
    PassingOnHandler chain(std::make_unique<AppMsgCellHandler>());
    const MsgBasePtr rich = withContent(std::make_shared<MessageContentRichText>());
    EXPECT_EQ(chain.cellHeightForMessage(rich), 77);
    EXPECT_EQ(chain.cellRowForMessage(rich, nullptr), &bubble);
    EXPECT_EQ(servedBy, chain.successor());
}

TEST_F(AppMsgBaseRowsTest, ATapOnTheBubbleOrTheAvatarIsATapOnTheRowOfTheScreensFirstHandler)
{
    HandlerHost host;
    auto head = std::make_unique<RowRecorder>();
    RowRecorder* recorded = head.get();
    host.head = std::move(head);
    AppMsgCellHandler base;
    base.setController(&host);

    const MsgBasePtr rich = withContent(std::make_shared<MessageContentRichText>());
    MessageCell cell(UITableViewCellStyle::Subtitle, u"AppMsgCell"_s);
    cell.setDelegate(&base);
    cell.showMessage(rich);
    base.actionTapOnChatContentView(&cell);
    base.avatarDidClick(&cell);
    EXPECT_EQ(recorded->selections, (QList<MsgBasePtr>{rich, rich}));

    // The avatar is the application's icon, never a user's.
    UIImageView avatar;
    EXPECT_EQ(base.setAvatarImageViewCustomized(&avatar, rich), std::optional<bool>(true));
    ASSERT_FALSE(avatar.image().isNull());
    EXPECT_EQ(avatar.image().image(), UIImage::imageNamed(u"app_default.png"_s).image());
}

// --- The screen ---

class AppMsgScreenTest : public AppScreenEnvironment {
protected:
    void SetUp() override
    {
        AppScreenEnvironment::SetUp();
        AppMsgScreenFactory::install();
        m_closedToken = platform::NotificationCenter::defaultCenter().addObserver(
            QString::number(AppMsgViewController::kAppMsgScreenClosedEvent), [this](const platform::Notification& note) {
                if (const UiNotification* event = UiNotification::from(note)) {
                    const std::lock_guard guard(m_mutex);
                    m_closed << event->exData().value<ChatMsgPtr>();
                }
            });
    }
    void TearDown() override
    {
        m_closedToken.reset();
        AppScreenEnvironment::TearDown();
    }

    static ChatMsgPtr store(quint32 appId, const QString& appCode, quint32 time)
    {
        auto made = msgAt(time);
        made->appId = appId;
        made->appCode = appCode;
        made->text = u"通知 %1"_s.arg(time - kMsgTimeBase);
        EXPECT_TRUE(MsgDao::instance().addChatMsg(made));
        return made;
    }
    static void storeRecord(quint32 appId, const QString& appCode, const QString& name)
    {
        AppInfo app;
        app.dwAppId = appId;
        app.code = appCode;
        app.name = name;
        ASSERT_TRUE(AppDao::instance().saveAppInfo(app));
    }

    // The screen as the application centre makes it.
    static AppMsgViewController* create(quint32 appId, const QString& appCode)
    {
        const auto center = std::make_shared<ApplicationCenterInteface>();
        auto* screen = dynamic_cast<AppMsgViewController*>(center->createAppMsgControllerWithAppId(appId, appCode));
        EXPECT_TRUE(screen);
        return screen;
    }
    // The screen shown, its first page loaded.
    AppMsgViewController* open(quint32 appId, const QString& appCode)
    {
        AppMsgViewController* screen = create(appId, appCode);
        if (!screen)
            return nullptr;
        navigation = stage->show(screen);
        EXPECT_TRUE(stage->advanceUntil([screen] { return !screen->bIsFirstViewLoaded() && !screen->isLoading(); }));
        return screen;
    }
    // As AppMsgNet announces a stored message: on another thread.
    void announce(const ChatMsgPtr& stored)
    {
        platform::DispatchQueue::global()->async([stored] { AppMsgNet::instance()->notifyRecentVtrlAppMsgArrived(stored); });
    }
    QList<ChatMsgPtr> closedEvents()
    {
        const std::lock_guard guard(m_mutex);
        return m_closed;
    }

private:
    platform::ObserverToken m_closedToken;
    std::mutex m_mutex;
    QList<ChatMsgPtr> m_closed; // guarded by m_mutex
};

TEST_F(AppMsgScreenTest, TheFirstPageIsThe15NewestAndPullingUpAddsOlderPagesToTheEnd)
{
    for (quint32 i = 0; i < 20; ++i) {
        store(45, u"4510"_s, kMsgTimeBase + i * 100);
        store(45, u"4514"_s, kMsgTimeBase + i * 100 + 50); // same id, another code
        store(46, u"4510"_s, kMsgTimeBase + i * 100 + 60); // same code, another id
    }
    AppMsgViewController* screen = open(45, u"4510"_s);
    ASSERT_TRUE(screen);

    QStringList expected{u"t1900"_s};
    for (int i = 19; i >= 5; --i)
        expected << u"m%1"_s.arg(i * 100);
    EXPECT_EQ(shapeOf(screen->arrChatMsg()), expected);
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), expected.size());
    EXPECT_EQ(screen->tableView()->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)).height(),
              AppMsgViewController::kTimeRowHeight);
    const quint64 firstMinId = screen->minId();
    EXPECT_EQ(firstMinId, std::get<ChatMsgPtr>(screen->arrChatMsg().last())->dbId);
    ASSERT_TRUE(screen->refreshFooterView());
    EXPECT_GE(screen->refreshFooterView()->frame().top(), screen->tableView()->frame().height());

    screen->downHistoryMsg();
    ASSERT_TRUE(stage->advanceUntil([screen] { return !screen->isLoading(); }));
    expected << u"t400"_s;
    for (int i = 4; i >= 0; --i)
        expected << u"m%1"_s.arg(i * 100);
    EXPECT_EQ(shapeOf(screen->arrChatMsg()), expected);
    EXPECT_LT(screen->minId(), firstMinId);

    // The end: an empty page changes nothing.
    screen->downHistoryMsg();
    ASSERT_TRUE(stage->advanceUntil([screen] { return !screen->isLoading(); }));
    EXPECT_EQ(shapeOf(screen->arrChatMsg()), expected);
}

TEST_F(AppMsgScreenTest, TheListShowsTimeRowsAboveRunsOfMessages)
{
    // Plain rows stand in for the bubbles, so the picture shows the time rows between them.
    AppMsgCellHandler::setRichTextRow({[](const MsgBasePtr&) { return 44.0; },
                                       [](const MsgBasePtr& message, UITableView* table, AppMsgCellHandler&) {
                                           UITableViewCell* cell = table->dequeueReusableCellWithIdentifier(u"AppMsgCell"_s);
                                           if (!cell)
                                               cell = new UITableViewCell(UITableViewCellStyle::Default, u"AppMsgCell"_s);
                                           cell->textLabel()->setText(message->text);
                                           return cell;
                                       }});
    storeRecord(45, u"4510"_s, u"悄悄话"_s);
    const QList<quint32> times{0, 120, 4000, 4100, 90000};
    for (quint32 time : times) {
        auto made = msgAt(kMsgTimeBase + time);
        made->appId = 45;
        made->appCode = u"4510"_s;
        made->text = u"明天上午十点在图书馆三楼开会（%1）"_s.arg(time);
        ASSERT_TRUE(MsgDao::instance().addChatMsg(made));
    }
    AppMsgViewController* screen = open(45, u"4510"_s);
    ASSERT_TRUE(screen);
    EXPECT_EQ(shapeOf(screen->arrChatMsg()),
              (QStringList{u"t90000"_s, u"m90000"_s, u"t4100"_s, u"m4100"_s, u"m4000"_s, u"t120"_s, u"m120"_s, u"m0"_s}));
    EXPECT_EQ(screen->tableView()->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0)).height(), 44);
    stage->advance(500ms);
    uikittest::saveGalleryImage(u"app_center_message_screen.png"_s);
    AppMsgCellHandler::setRichTextRow({});
}

TEST_F(AppMsgScreenTest, AnEmptyScreenStaysEmptyAndAPullUpFindsNothing)
{
    AppMsgViewController* screen = open(45, u"4510"_s);
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->arrChatMsg().isEmpty());
    EXPECT_FALSE(screen->progressHUD()->isShowing());
    screen->downHistoryMsg();
    ASSERT_TRUE(stage->advanceUntil([screen] { return !screen->isLoading(); }));
    EXPECT_TRUE(screen->arrChatMsg().isEmpty());
}

TEST_F(AppMsgScreenTest, AMessageArrivingWhileOpenGoesOnTopWithTheTimeRuleAndIsReadAtOnce)
{
    store(45, u"4510"_s, kMsgTimeBase);
    AppMsgViewController* screen = open(45, u"4510"_s);
    ASSERT_TRUE(screen);
    ASSERT_EQ(shapeOf(screen->arrChatMsg()), (QStringList{u"t0"_s, u"m0"_s}));

    // Another application's, or the same id's with another code, changes nothing.
    announce(store(46, u"4510"_s, kMsgTimeBase + 100));
    announce(store(45, u"4514"_s, kMsgTimeBase + 100));
    testsupport::spinFor(200ms);

    struct Case {
        const char* what;
        quint32 time;
        QStringList rows;
    };
    const Case cases[] = {
        {"200 s after the newest: no time row of its own", kMsgTimeBase + 200, {u"m200"_s, u"t0"_s, u"m0"_s}},
        {"400 s after it: a time row above it", kMsgTimeBase + 600, {u"t600"_s, u"m600"_s, u"m200"_s, u"t0"_s, u"m0"_s}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        const ChatMsgPtr arrived = store(45, u"4510"_s, row.time);
        announce(arrived);
        ASSERT_TRUE(stage->advanceUntil([&] { return shapeOf(screen->arrChatMsg()) == row.rows; }))
            << shapeOf(screen->arrChatMsg()).join(u' ').toStdString();
        // The user sees it: read at once (acknowledged too once the link took the packet).
        ASSERT_TRUE(stage->advanceUntil([&] {
            const ChatMsgPtr kept = MsgDao::instance().getAppMsgWithId(arrived->dbId, 45, u"4510"_s);
            return kept && kept->isRead;
        }));
    }
    EXPECT_EQ(MsgDao::instance().getUnReadAppMsgCountWithAppId(45, u"4514"_s), 1);
}

TEST_F(AppMsgScreenTest, ClearingTheApplicationsMessagesEmptiesTheList)
{
    store(45, u"4510"_s, kMsgTimeBase);
    store(45, u"4514"_s, kMsgTimeBase);
    AppMsgViewController* screen = open(45, u"4510"_s);
    ASSERT_TRUE(screen);
    ASSERT_EQ(screen->arrChatMsg().size(), 2);

    // Another code's clear leaves the list; this one's empties it.
    platform::DispatchQueue::global()->async([] { MsgDao::instance().deleteAllAppMsgWithAppId(45, u"4514"_s); });
    testsupport::spinFor(200ms);
    EXPECT_EQ(screen->arrChatMsg().size(), 2);
    platform::DispatchQueue::global()->async([] { MsgDao::instance().deleteAllAppMsgWithAppId(45, u"4510"_s); });
    ASSERT_TRUE(stage->advanceUntil([screen] { return screen->arrChatMsg().isEmpty(); }));
    EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 0);
}

TEST_F(AppMsgScreenTest, ClosingPosts2103OnlyWithRowsAndMarksTheMessagesRead)
{
    struct Case {
        const char* what;
        int stored;
        bool posted;
    };
    const Case cases[] = {
        {"with messages", 2, true},
        {"an empty list", 0, false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        ChatMsgPtr oldest;
        for (int i = 0; i < row.stored; ++i) {
            const ChatMsgPtr made = store(45, u"4510"_s, kMsgTimeBase + quint32(i) * 1000);
            if (!oldest)
                oldest = made;
        }
        const qsizetype before = closedEvents().size();
        // Pushed from a list, as the conversation list does.
        navigation = stage->show(ZqBaseViewController::create<AppSettingViewController>());
        AppMsgViewController* screen = create(45, u"4510"_s);
        ASSERT_TRUE(screen);
        navigation->pushViewController(screen, false);
        ASSERT_TRUE(stage->advanceUntil([screen] { return !screen->bIsFirstViewLoaded() && !screen->isLoading(); }));

        // Covered by another screen, it is not closed.
        navigation->pushViewController(ZqBaseViewController::create<AppSettingViewController>(), false);
        stage->advance(300ms);
        navigation->popViewControllerAnimated(false);
        stage->advance(300ms);
        EXPECT_EQ(closedEvents().size(), before);
        EXPECT_EQ(MsgDao::instance().getUnReadAppMsgCountWithAppId(45, u"4510"_s), row.stored);

        navigation->popViewControllerAnimated(false);
        ASSERT_TRUE(stage->advanceUntil([] { return MsgDao::instance().getUnReadAppMsgCountWithAppId(45, u"4510"_s) == 0; }));
        const QList<ChatMsgPtr> closed = closedEvents();
        ASSERT_EQ(closed.size(), before + (row.posted ? 1 : 0));
        if (row.posted) {
            EXPECT_EQ(closed.last()->dbId, oldest->dbId);
        }
        stage->window->setRootViewController(nullptr);
        MsgDao::instance().deleteAllAppMsgWithAppId(45, u"4510"_s);
    }
}

TEST_F(AppMsgScreenTest, TheHeaderNamesTheApplicationAndOpensItsSettingsByType)
{
    storeRecord(1062, u"A001"_s, u"校车"_s);
    storeRecord(45, u"4510"_s, u"悄悄话"_s);
    struct Case {
        const char* what;
        quint32 appId;
        QString appCode;
        QString title;
        bool settingsButton;
        const char* settings; // the screen the button opens; none when it opens nothing
    };
    const Case cases[] = {
        {"type 18: the separate applications' settings", 1062, u"A001"_s, u"校车"_s, true, "separate"},
        {"another type: the general settings", 45, u"4510"_s, u"悄悄话"_s, true, "general"},
        {"no record anywhere", 7001, u"7001"_s, platform::localizedString(u"AppMsgViewController_lb_Title_UnknowApp"_s), false,
         nullptr},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        AppMsgViewController* screen = open(row.appId, row.appCode);
        ASSERT_TRUE(screen);
        ZqCommonNavigationHeader* header = screen->navigationHeader();
        EXPECT_EQ(header->centerTitleLabel()->text(), row.title);
        ASSERT_TRUE(header->rightButton());
        EXPECT_EQ(header->rightButton()->isHidden(), !row.settingsButton);
        EXPECT_EQ(bool(screen->appInfo()), row.settingsButton);

        screen->rightHeaderButtonClick(header->rightButton());
        stage->advance(600ms);
        UIViewController* top = navigation->topViewController();
        if (!row.settings) {
            EXPECT_EQ(top, screen);
        } else if (QByteArray(row.settings) == "separate") {
            auto* settings = dynamic_cast<SeparateAppSetViewController*>(top);
            ASSERT_TRUE(settings);
            EXPECT_EQ(settings->appInfo(), screen->appInfo());
        } else {
            auto* settings = dynamic_cast<AppSettingViewController*>(top);
            ASSERT_TRUE(settings);
            EXPECT_EQ(settings->appInfo(), screen->appInfo());
        }
        stage->window->setRootViewController(nullptr);
    }
}

TEST_F(AppMsgScreenTest, TimeRowsOfType12AreDarkAndDateOnlyAndOtherTypesPlain)
{
    struct Case {
        const char* what;
        quint32 appId;
        QString appCode;
        qint64 timeType;
        qint64 background;
    };
    const Case cases[] = {
        {"type 12", 11, u"1111"_s, MessageTimeCell::DateWithoutTime, MessageTimeCell::DarkRoundedBackground},
        {"type 16", 45, u"4510"_s, MessageTimeCell::DateWithTime, MessageTimeCell::NoBackground},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        store(row.appId, row.appCode, kMsgTimeBase);
        AppMsgViewController* screen = open(row.appId, row.appCode);
        ASSERT_TRUE(screen);
        auto* cell = dynamic_cast<MessageTimeCell*>(screen->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->reuseIdentifier(), u"chattimecell"_s);
        EXPECT_EQ(cell->timeCellType(), row.timeType);
        EXPECT_EQ(cell->timeCellTextLabelBackgroundStyle(), row.background);
        EXPECT_EQ(cell->textLabel()->text(), cell->timeString());
        EXPECT_FALSE(cell->textLabel()->text().isEmpty());
        cell->layoutIfNeeded(); // the look follows the style at the next layout
        const bool dark = row.background == MessageTimeCell::DarkRoundedBackground;
        EXPECT_EQ(cell->textLabel()->textColor(), dark ? QColor(Qt::white) : MessageTimeCell::defaultTextColor());
        EXPECT_NEAR(cell->textLabelBackGroundView()->alpha(), dark ? 0.3 : 0, 1e-6);
        stage->window->setRootViewController(nullptr);
    }
}

TEST_F(AppMsgScreenTest, AMessageNoHandlerServesIsAPlainRowOfHeight0AndIsLogged)
{
    // Type 13 has no chain.
    store(11, u"1110"_s, kMsgTimeBase);
    testsupport::LogRecorder log;
    AppMsgViewController* screen = open(11, u"1110"_s);
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->cellHandler(), nullptr);
    ASSERT_EQ(screen->arrChatMsg().size(), 2);
    const NSIndexPath messageRow = NSIndexPath::indexPathForRow(1, 0);
    UITableViewCell* cell = screen->cellForRowAtIndexPath(screen->tableView(), messageRow);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->reuseIdentifier(), u"DefaultCell"_s);
    EXPECT_EQ(screen->tableView()->rectForRowAtIndexPath(messageRow).height(), 0);
    EXPECT_TRUE(log.contains(platform::log::Level::Error, u"返回默认的cell"_s));
    screen->didSelectRowAtIndexPath(screen->tableView(), messageRow); // nothing to do, nothing breaks
}

} // namespace
