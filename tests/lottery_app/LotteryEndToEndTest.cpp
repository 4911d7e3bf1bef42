// The prize draw as 张磊 meets it, against the stand-in backend: the application started the way
// its entry point starts it and the student logged in on the login screen, which makes the
// lottery's request manager. A ticket the system puts into his backpack arrives as the lottery's
// message; its row on the conversation list opens the message screen, and a tap on the message
// opens the draw, whose begin button shows the tickets he holds. A draw stops on the category the
// backend made him win, the prize view names the prize, and taking it confirms in an alert and
// sends the claim, which the backend accepts once; the ticket spent shows as one draw fewer, and
// leaving tells the backpack the count. From his backpack a ticket's use panel opens the same
// draw, and leaving it closes the panel and reloads the list with one ticket fewer. From his own
// home page his history pages his seeded winnings, its service button opens the prize service's
// chat and a sale button the market's editor with the prize; the home page's draw opens all
// prizes from its marquee, a grade from there, and the grade's lottery button comes back to it.
#include "AppLogin.h"
#include "BackendTest.h"
#include "ConversationList.h"
#include "TextContrast.h"
#include "UIKitTestSupport.h"

#include "lottery/LotteryViewController.h"
#include "lottery/controller/LotteryAllPrizeViewController.h"
#include "lottery/controller/LotteryHistoryViewController.h"
#include "lottery/controller/LotterySinglePrizeViewController.h"
#include "lottery/net/LotteryRequestNet.h"
#include "lottery/view/LotteryCell.h"
#include "lottery/view/LotteryPrizeView.h"
#include "lottery/view/LotteryTopCellView.h"

#include "app_center/msgcell/AppMsgViewController.h"
#include "backpack/core/BackPackInterface.h"
#include "backpack/gift/BackPackViewController.h"
#include "backpack/gift/MyBackpackModelViewController.h"
#include "backpack/gift/MyBackpackTableViewCell.h"
#include "backpack/gift/MyBackpackViewController.h"
#include "chat/controller/ChatMsgDecorator.h"
#include "chat/controller/MessageViewController.h"
#include "im/service/IMService.h"
#include "message/ChatMsg.h"
#include "message/RecentInfo.h"
#include "personal_home/controller/MineViewController.h"
#include "personal_home/controller/PersonHomeViewController.h"
#include "secondary/controller/DealEditViewController.h"
#include "secondary/controller/MarketViewController.h" // the editor's market link, complete
#include "ui_framework/category/UIViewController_Navigation.h"

#include "uikit/UIAlertView.h"
#include "uikit/UIButton.h"
#include "uikit/UIImage.h"
#include "app_center/msgcell/AppMsgCell.h"
#include "chat/view/ChatContentView.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"

#include "testsupport/Wait.h"

#include "platform/Bundle.h"
#include "platform/NotificationCenter.h"

#include <QPointer>

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using shelltest::conversationList;
using shelltest::conversationRows;

namespace {

const QString kStudentAccount = u"zhanglei1"_s;
const QString kStudentPassword = u"tv100001"_s;
constexpr quint64 kStudent = 100001;
constexpr std::int64_t kTicketType = 10000;
constexpr std::int64_t kSeededTickets = 5;
const QString kLotteryRow = u"9122_9180"_s;
// The backend's seeded jackpot: category 2 wins the grade-2 speaker (a prize sent to the winner),
// category 9 is "谢谢参与" (nothing won).
constexpr int kSpeakerCategory = 2;
constexpr std::int64_t kSpeakerPrize = 201;
constexpr int kNothingCategory = 9;
// His seeded winnings: the newest a notebook received and for sale, one waiting to be sent.
constexpr std::int64_t kSeededWinnings = 45;
const QString kNewestWinning = u"笔记本"_s;
constexpr std::uint64_t kPrizeService = 118069;
constexpr auto kPatience = 60s;

class LotteryEndToEndTest : public BackendTest {
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        if (HasFatalFailure())
            return;
        m_leaving = platform::NotificationCenter::defaultCenter().addObserver(
            LotteryViewController::kLeaveFlashCountNotification, [this](const platform::Notification& notification) {
                m_postedCounts.append(notification.object.has_value() ? std::any_cast<std::int64_t>(notification.object) : -1);
            });
    }
    void TearDown() override
    {
        m_leaving.reset();
        shelltest::shutDown(m_screens, m_delegate, kPatience);
        BackendTest::TearDown();
    }

    // Starts the application and logs the student in; answers the navigation of the selected tab
    // once the link is online, or none with the test failed.
    UINavigationController* launchAndLogIn()
    {
        m_delegate = std::make_unique<ZqVexoUAppDelegate>();
        m_screens = shelltest::launchToLogin(*m_delegate);
        MainTabViewController* tabs = shelltest::logIn(m_screens, kStudentAccount, kStudentPassword);
        if (!tabs)
            return nullptr;
        EXPECT_TRUE(testsupport::waitUntil([] { return im::IMService::instance()->status() == im::IMService::Online; }, kPatience));
        return dynamic_cast<UINavigationController*>(tabs->selectedViewController());
    }

    // The tickets of the ordinary type the lottery service counts in his backpack.
    static std::optional<std::int64_t> ticketsAtTheService()
    {
        std::optional<std::int64_t> held;
        bool answered = false;
        LotteryRequestNet::getCountWithItemType(kTicketType, [&](const auto&, const QString&, bool success, const QVariant& reply) {
            if (success)
                held = reply.toMap().value(u"count"_s).toLongLong();
            answered = true;
        });
        EXPECT_TRUE(testsupport::waitUntil([&] { return answered; }, kPatience));
        return held;
    }

    // Waits for the screen of type T on top of the navigation, slid in; none when it did not come.
    template <typename T>
    static T* screenOnTop(UINavigationController* navigation)
    {
        T* screen = nullptr;
        const bool shown = testsupport::waitUntil([&] {
            screen = dynamic_cast<T*>(navigation->topViewController());
            return screen && !screen->isMovingToParentViewController();
        }, kPatience);
        return shown ? screen : nullptr;
    }
    // Waits for the draw screen on top, its jackpot and its count loaded.
    static LotteryViewController* drawScreenOnTop(UINavigationController* navigation)
    {
        LotteryViewController* screen = screenOnTop<LotteryViewController>(navigation);
        if (screen)
            EXPECT_TRUE(testsupport::waitUntil([&] { return screen->isGetLotteryCountSuccess() && screen->btnBegin()->isEnabled(); },
                                               kPatience));
        return screen;
    }
    // The message screen's messages as "<application>:<text>", for a failure's message.
    static QStringList shownTexts(AppMsgViewController* messages)
    {
        QStringList texts;
        for (const AppMsgViewController::Row& row : messages->arrChatMsg())
            if (const auto* message = std::get_if<ChatMsgPtr>(&row); message && *message)
                texts.append(QString::number((*message)->appId) + u":"_s + (*message)->decodeText);
        return texts;
    }
    // The digit the begin button shows in the units place of the draws left.
    static bool showsUnitsDigit(LotteryViewController* screen, int digit)
    {
        auto* units = dynamic_cast<UIImageView*>(screen->btnBegin()->viewWithTag(LotteryViewController::kUnitsImageTag));
        return units && units->image().isSameImage(UIImage::imageNamed(u"lottery_%1.png"_s.arg(digit)));
    }

    // Taps the screen's own back button once it takes touches (the claim's alert covers it until
    // it has gone out).
    static void leaveByTheBackButton(LotteryViewController* screen)
    {
        ASSERT_TRUE(testsupport::waitUntil([&] { return uikittest::takesTouches(screen->btnBack()); }, kPatience));
        uikittest::tapView(screen->btnBack());
    }

    // Opens his own home page from the me tab's header; answers the me tab's navigation with the
    // home page on top, or none with the test failed.
    static UINavigationController* openOwnHomePage(PersonHomeViewController** home)
    {
        MainTabViewController& tabs = MainTabViewController::instance();
        for (int tab = 0; tab < tabs.viewControllers().size(); ++tab) {
            auto* navigation = dynamic_cast<UINavigationController*>(tabs.viewControllers().at(tab));
            if (!navigation || !dynamic_cast<MineViewController*>(navigation->topViewController()))
                continue;
            tabs.setSelectedIndex(tab);
            auto* me = static_cast<MineViewController*>(navigation->topViewController());
            EXPECT_TRUE(testsupport::waitUntil([&] { return uikittest::takesTouches(me->userHeader()); }, kPatience));
            uikittest::tapView(me->userHeader());
            *home = screenOnTop<PersonHomeViewController>(navigation);
            return *home ? navigation : nullptr;
        }
        ADD_FAILURE() << "no me tab";
        return nullptr;
    }
    // Taps the home page's row of the title's key.
    static void tapHomeRow(PersonHomeViewController* home, const QString& titleKey)
    {
        const auto at = home->rowTitles().indexOf(platform::localizedString(titleKey));
        ASSERT_GE(at, 0) << home->rowTitles().join(u", ").toStdString();
        uikittest::scrollIntoSight(home->rows().at(at));
        ASSERT_TRUE(testsupport::waitUntil([&] { return uikittest::takesTouches(home->rows().at(at)); }, kPatience));
        uikittest::tapView(home->rows().at(at));
    }
    // The history's row of the record, scrolled into sight.
    static UITableViewCell* historyRow(LotteryHistoryViewController* history, int record)
    {
        UITableView* table = history->tableView();
        const NSIndexPath path = NSIndexPath::indexPathForRow(record, 0);
        table->scrollToRowAtIndexPath(path, UITableViewScrollPosition::Middle, false);
        table->layoutIfNeeded();
        UITableViewCell* cell = table->cellForRowAtIndexPath(path);
        if (cell)
            cell->layoutIfNeeded();
        return cell;
    }
    // Taps the button of the tag on the record's row once it takes touches.
    static void tapHistoryButton(LotteryHistoryViewController* history, int record, int tag)
    {
        UIView* button = nullptr;
        ASSERT_TRUE(testsupport::waitUntil([&] {
            UITableViewCell* cell = historyRow(history, record);
            button = cell ? cell->contentView()->viewWithTag(tag) : nullptr;
            return button && !button->isHidden() && uikittest::takesTouches(button);
        }, kPatience)) << "record " << record << " shows the button " << tag;
        uikittest::tapView(button);
    }
    // The index of the first record the predicate takes; -1 when none does.
    static int recordWhere(LotteryHistoryViewController* history, const std::function<bool(const LotteryLog&)>& take)
    {
        const QList<LotteryLog>& records = history->arrDataSource();
        const auto at = std::find_if(records.begin(), records.end(), take);
        return at == records.end() ? -1 : int(at - records.begin());
    }

    // What a draw on the screen showed: the cell the highlight stopped on and the prize view.
    struct Draw {
        int stoppedOn = -1;
        int won = -1; // the cell the service's result chose
        QPointer<LotteryPrizeView> prizeView;
    };
    // Makes the backend land the next draw on the category, presses begin and follows the spin
    // in real time until the prize view shows.
    Draw drawLandingOn(LotteryViewController* screen, int category)
    {
        control(u"/control/lottery"_s, {{u"next"_s, category}});
        uikittest::tapView(screen->btnBegin());
        Draw draw;
        const bool shown = testsupport::waitUntil([&] {
            if (screen->spin().winLotteryIndex() >= 0)
                draw.won = screen->spin().winLotteryIndex();
            for (int cell = 0; cell < screen->arrPrizeView().size(); ++cell)
                if (screen->arrPrizeView().at(cell)->isSeled())
                    draw.stoppedOn = cell;
            draw.prizeView = dynamic_cast<LotteryPrizeView*>(screen->view()->viewWithTag(LotteryViewController::kPrizeViewTag));
            return draw.prizeView != nullptr;
        }, kPatience);
        EXPECT_TRUE(shown) << "the prize view came";
        return draw;
    }

    std::unique_ptr<ZqVexoUAppDelegate> m_delegate;
    shelltest::FrontScreens m_screens;
    platform::ObserverToken m_leaving;
    QList<std::int64_t> m_postedCounts; // the counts posted as the draw screen was left
};

} // namespace

TEST_F(LotteryEndToEndTest, TheTicketMessageOpensTheDrawWhoseWonPrizeIsClaimedOnceAndLeavingPostsTheCount)
{
    ASSERT_TRUE(launchAndLogIn());
    UINavigationController* chats = conversationList()->navigationController();
    MainTabViewController& tabs = MainTabViewController::instance();
    tabs.setSelectedIndex(tabs.viewControllers().indexOf(chats));

    // The system puts a ticket into his backpack and the lottery tells him.
    control(u"/control/items/grant"_s, {{u"uid"_s, qint64(kStudent)}, {u"itemtype"_s, qint64(kTicketType)}, {u"amount"_s, 1}});
    RecentViewController* conversations = conversationList();
    ASSERT_TRUE(testsupport::waitUntil([&] { return conversations->recentInfoFor(RecentInfo::AppRow, kLotteryRow) != nullptr; },
                                       kPatience))
        << conversationRows().join(u", ").toStdString();
    UITableView* rows = conversations->tableView();
    const auto rowIndex = int(conversations->recentMessages().indexOf(conversations->recentInfoFor(RecentInfo::AppRow, kLotteryRow)));
    const NSIndexPath rowPath = NSIndexPath::indexPathForRow(rowIndex, rows->numberOfSections() - 1);
    rows->scrollToRowAtIndexPath(rowPath, UITableViewScrollPosition::None, false);
    uikittest::tap(rows->convertRectToView(rows->rectForRowAtIndexPath(rowPath), nullptr).center());
    AppMsgViewController* messages = screenOnTop<AppMsgViewController>(chats);
    ASSERT_TRUE(messages) << "the lottery's row opens its message screen";

    // The ticket's message, a tap on it, and the draw on top.
    int messageRow = -1;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        const auto& shown = messages->arrChatMsg();
        for (int row = 0; row < shown.size(); ++row) {
            const auto* message = std::get_if<ChatMsgPtr>(&shown.at(row));
            if (message && *message && (*message)->decodeText == u"你有 1 次抽奖机会，快去抽奖吧！"_s)
                messageRow = row;
        }
        return messageRow >= 0;
    }, kPatience)) << shownTexts(messages).join(u" | ").toStdString();
    UITableView* table = messages->tableView();
    const NSIndexPath messagePath = NSIndexPath::indexPathForRow(messageRow, 0);
    table->scrollToRowAtIndexPath(messagePath, UITableViewScrollPosition::None, false);
    table->layoutIfNeeded();
    uikittest::tap(table->convertRectToView(table->rectForRowAtIndexPath(messagePath), nullptr).center());
    LotteryViewController* screen = drawScreenOnTop(chats);
    ASSERT_TRUE(screen) << "the message opens the draw";
    EXPECT_EQ(screen->itemType(), kTicketType);
    EXPECT_EQ(screen->arrPrize().size(), LotteryViewController::kRimSize);
    EXPECT_EQ(screen->lotteryCount(), kSeededTickets + 1) << "the seeded tickets and the one granted";
    EXPECT_TRUE(showsUnitsDigit(screen, int(kSeededTickets + 1)));
    // The rim as the person sees it before drawing, once every category's picture has come.
    const UIImage placeholder = UIImage::imageNamed(u"lottery_default.png"_s);
    ASSERT_TRUE(testsupport::waitUntil([&] {
        return std::none_of(screen->arrPrizeView().begin(), screen->arrPrizeView().end(),
                            [&](const LotteryCell* cell) { return cell->imgCellShowImg()->image().isSameImage(placeholder); });
    }, kPatience));
    EXPECT_FALSE(uikittest::saveGalleryImage(u"lottery_app_draw.png"_s).isNull());

    // The draw stops on a cell of the won category and the prize view names the speaker.
    const Draw draw = drawLandingOn(screen, kSpeakerCategory);
    ASSERT_TRUE(draw.prizeView);
    ASSERT_GE(draw.won, 0);
    EXPECT_EQ(draw.stoppedOn, draw.won) << "the highlight stopped on the cell the result chose";
    EXPECT_EQ(screen->arrPrize().at(draw.won).awardObj.cate_id, std::uint64_t(kSpeakerCategory));
    EXPECT_EQ(draw.prizeView->name()->text(), u"蓝牙音箱"_s);
    EXPECT_EQ(draw.prizeView->prizeNum(), kSpeakerPrize);
    EXPECT_EQ(draw.prizeView->LotteryType(), 1) << "a prize sent to the winner";
    testsupport::spinFor(300ms);
    EXPECT_FALSE(uikittest::saveGalleryImage(u"lottery_app_prize_view.png"_s).isNull());

    // Taking it confirms in an alert and claims it; the view goes once the backend accepted.
    uikittest::tapView(draw.prizeView->getButton());
    UIButton* confirm = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        const QList<UIAlertView*> alerts = uikittest::shownAlerts();
        for (UIButton* button : alerts.size() == 1 ? uikittest::subviewsOfType<UIButton>(alerts.first()) : QList<UIButton*>())
            if (button->currentTitle() == u"确定"_s)
                confirm = button;
        return confirm && uikittest::takesTouches(confirm);
    }, kPatience)) << "the alert asks to confirm, once it has come in";
    uikittest::tapView(confirm);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !draw.prizeView; }, kPatience)) << "the accepted claim closed the view";
    EXPECT_EQ(count(u"/lottery/verify"_s), 1);
    // The backend holds the speaker as claimed: a second claim finds nothing waiting.
    QVariant again;
    LotteryRequestNet::getLotteryVerify(kSpeakerPrize, QString(), QString(),
                                        [&](const auto&, const QString&, bool, const QVariant& reply) { again = reply; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return again.isValid(); }, kPatience));
    EXPECT_EQ(again.toMap().value(u"code"_s).toInt(), 404);

    // One ticket spent: the button shows the backpack's new count, which the lottery service tells too.
    ASSERT_TRUE(testsupport::waitUntil([&] { return screen->lotteryCount() == kSeededTickets; }, kPatience));
    EXPECT_TRUE(showsUnitsDigit(screen, int(kSeededTickets)));
    EXPECT_EQ(ticketsAtTheService(), kSeededTickets);

    // Back to the message screen, telling the backpack the count.
    leaveByTheBackButton(screen);
    EXPECT_EQ(m_postedCounts, QList<std::int64_t>{kSeededTickets});
    EXPECT_EQ(screenOnTop<AppMsgViewController>(chats), messages);

    // The win's message names it; another user's win, which tells him nothing, still stands in
    // a bubble of its own row, clear of the next row.
    const auto anotherWin = QJsonObject{{u"type"_s, 2}, {u"uid"_s, 100002}, {u"rank"_s, 2}, {u"prize_name"_s, u"蓝牙音箱"_s}};
    const QJsonObject app{{u"appid"_s, 9122}, {u"permcode"_s, u"9180"_s}, {u"bussid"_s, u""_s},
                          {u"msgbody"_s, QString::fromUtf8(QJsonDocument(anotherWin).toJson(QJsonDocument::Compact))}};
    control(u"/control/im/push"_s, {{u"uid"_s, QString::number(kStudent)}, {u"command"_s, 31}, {u"type"_s, 100}, {u"sender"_s, u"0"_s},
                                    {u"content"_s, QString::fromUtf8(QJsonDocument(app).toJson(QJsonDocument::Compact))}});
    ASSERT_TRUE(testsupport::waitUntil([&] {
        const QStringList texts = shownTexts(messages);
        return texts.size() == 3 && texts.filter(u"蓝牙音箱"_s).size() == 1 && texts.contains(u"9122:"_s);
    }, kPatience)) << shownTexts(messages).join(u" | ").toStdString();
    EXPECT_EQ(shownTexts(messages).filter(u"蓝牙音箱"_s).first().section(u':', 1).startsWith(u"恭喜你在 "_s),
              true) << "his win is worded for him";
    ASSERT_TRUE(testsupport::waitUntil([&] { return uikittest::takesTouches(table); }, kPatience)) << "the draw has slid away";
    table->layoutIfNeeded();
    for (UITableViewCell* cell : table->visibleCells()) {
        auto* bubbleRow = dynamic_cast<AppMsgCell*>(cell);
        if (!bubbleRow)
            continue;
        const UIView* bubble = bubbleRow->chatContentView()->longPressView();
        const QRectF drawn = bubble->convertRectToView(bubble->bounds(), cell);
        EXPECT_LE(drawn.bottom(), cell->bounds().height()) << "a bubble runs under the next row";
        EXPECT_GE(drawn.height(), UIImage::imageNamed(u"chat_recive_nor_pic.png"_s).size().height()) << "the bubble's picture fits it";
    }
    EXPECT_FALSE(uikittest::saveGalleryImage(u"lottery_app_messages.png"_s).isNull());
}

TEST_F(LotteryEndToEndTest, ATicketUsedFromHisBackpackOpensTheDrawAndLeavingItReloadsTheListWithOneTicketFewer)
{
    UINavigationController* navigation = launchAndLogIn();
    ASSERT_TRUE(navigation);
    auto* backpack = dynamic_cast<BackPackViewController*>(BackPackInterface::backPackInterface()->createBackPackViewController());
    ASSERT_TRUE(backpack);
    zq_pushViewController(navigation->topViewController(), backpack, false);
    MyBackpackViewController* list = backpack->myBackPackController();
    ASSERT_TRUE(testsupport::waitUntil([&] { return list->dataArray().size() == 20 && !list->isReLoading(); }, kPatience));
    const auto ticketsListed = [&] {
        std::int64_t held = 0;
        for (const MyItemList& item : list->dataArray())
            held += item.itemtype == kTicketType ? item.pack_num : 0;
        return held;
    };
    ASSERT_EQ(ticketsListed(), kSeededTickets) << "his tickets are on the first page";

    // The finger scrolls the tickets' row into sight and taps their slot. The row and the slot
    // are looked up again on each turn: the list's pages may still arrive and reuse the cells.
    UITableView* table = list->mainTableView();
    UIControl* slot = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        const QList<MyItemList>& items = list->dataArray();
        const auto at = std::find_if(items.begin(), items.end(), [](const MyItemList& item) { return item.itemtype == kTicketType; });
        if (at == items.end())
            return false;
        const auto position = int(at - items.begin());
        const NSIndexPath path = NSIndexPath::indexPathForRow(position / MyBackpackTableViewCell::kSlotCount, 0);
        table->scrollToRowAtIndexPath(path, UITableViewScrollPosition::Bottom, false);
        table->layoutIfNeeded();
        auto* row = dynamic_cast<MyBackpackTableViewCell*>(table->cellForRowAtIndexPath(path));
        slot = row ? row->slot(position % MyBackpackTableViewCell::kSlotCount).control : nullptr;
        return slot && uikittest::takesTouches(slot);
    }, kPatience));
    uikittest::tapView(slot);
    const QPointer<MyBackpackModelViewController> panel(dynamic_cast<MyBackpackModelViewController*>(backpack->modelViewController()));
    ASSERT_TRUE(panel) << "the tapped tickets open their use panel";
    ASSERT_TRUE(panel->itemData());
    ASSERT_EQ(panel->itemData()->itemtype, kTicketType);
    ASSERT_TRUE(testsupport::waitUntil([&] { return uikittest::takesTouches(panel->useButton()); }, kPatience));
    uikittest::tapView(panel->useButton());
    LotteryViewController* screen = drawScreenOnTop(navigation);
    ASSERT_TRUE(screen) << "using a ticket opens the draw";
    EXPECT_EQ(screen->lotteryCount(), kSeededTickets);

    // Nothing won: the prize view says so and its button only closes it.
    const Draw draw = drawLandingOn(screen, kNothingCategory);
    ASSERT_TRUE(draw.prizeView);
    EXPECT_EQ(screen->arrPrize().at(draw.won).awardObj.cate_id, std::uint64_t(kNothingCategory));
    uikittest::tapView(draw.prizeView->getButton());
    EXPECT_TRUE(uikittest::shownAlerts().isEmpty());
    ASSERT_TRUE(testsupport::waitUntil([&] { return !draw.prizeView; }, kPatience));
    ASSERT_TRUE(testsupport::waitUntil([&] { return screen->lotteryCount() == kSeededTickets - 1; }, kPatience));
    EXPECT_EQ(count(u"/lottery/verify"_s), 0);

    // Back on the backpack: the panel closed and the list reloaded with the ticket spent.
    leaveByTheBackButton(screen);
    EXPECT_EQ(m_postedCounts, QList<std::int64_t>{kSeededTickets - 1});
    EXPECT_EQ(screenOnTop<BackPackViewController>(navigation), backpack);
    EXPECT_TRUE(testsupport::waitUntil([&] { return !backpack->modelViewController(); }, kPatience)) << "the count closed the use panel";
    EXPECT_TRUE(!panel || !panel->parentViewController());
    EXPECT_TRUE(testsupport::waitUntil([&] { return !list->isReLoading() && ticketsListed() == kSeededTickets - 1; }, kPatience))
        << ticketsListed();
}

TEST_F(LotteryEndToEndTest, FromHisHomePageHisHistoryPagesHisWinningsAndItsButtonsOpenThePrizeServicesChatAndTheMarket)
{
    ASSERT_TRUE(launchAndLogIn());
    PersonHomeViewController* home = nullptr;
    UINavigationController* navigation = openOwnHomePage(&home);
    ASSERT_TRUE(navigation);
    tapHomeRow(home, u"PersonHomeViewController_row_LotteryHistory"_s);
    auto* history = screenOnTop<LotteryHistoryViewController>(navigation);
    ASSERT_TRUE(history) << "the history row opens his history";
    EXPECT_TRUE(history->openSelf());
    EXPECT_EQ(history->curUserID(), kStudent);

    // Twenty at a time as the list is scrolled to its end, then the footer says there is no more.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        if (!history->netOperation() && !history->bReLoading()) {
            UITableView* table = history->tableView();
            table->layoutIfNeeded();
            table->setContentOffset(QPointF(0, std::max<qreal>(0, table->contentSize().height() - table->bounds().height())));
        }
        return history->arrDataSource().size() == kSeededWinnings && !history->netOperation();
    }, kPatience)) << history->arrDataSource().size();
    EXPECT_EQ(history->total(), kSeededWinnings);
    EXPECT_EQ(requestCount(u"/api/log/user"_s), 3) << "the pages at 0, 20 and 40";
    ASSERT_TRUE(history->loadMoreLabel());
    EXPECT_EQ(history->loadMoreLabel()->text(), platform::localizedString(u"RankingListPhotoView_msg_no_more_data"_s));
    EXPECT_EQ(history->arrDataSource().first().prizeInfo.strPrizeName, kNewestWinning) << "newest first";

    // The prize waiting to be sent names the prize service, whose chat its button opens.
    const int waiting = recordWhere(history, [](const LotteryLog& record) { return record.swFlag == 1 && record.swStatus == 0; });
    ASSERT_GE(waiting, 0);
    EXPECT_EQ(history->arrDataSource().at(waiting).getContactUID(), kPrizeService);
    tapHistoryButton(history, waiting, LotteryHistoryViewController::kServiceTag);
    auto* chat = screenOnTop<MessageViewController>(navigation);
    ASSERT_TRUE(chat) << "the service button opens a chat";
    const auto* person = dynamic_cast<ChatMsgDecorator*>(chat->imDecoratorController());
    ASSERT_TRUE(person) << "a one-to-one chat";
    EXPECT_EQ(person->uid(), kPrizeService);
    navigation->popViewControllerAnimated(false);
    ASSERT_EQ(screenOnTop<LotteryHistoryViewController>(navigation), history);

    // A prize received and for sale goes to the market's editor, prefilled with it.
    const int forSale = recordWhere(history, [](const LotteryLog& record) { return record.swSale == 1 && record.swStatus == 1; });
    ASSERT_GE(forSale, 0);
    const LotteryLog offered = history->arrDataSource().at(forSale);
    tapHistoryButton(history, forSale, LotteryHistoryViewController::kSaleTag);
    auto* editor = screenOnTop<DealEditViewController>(navigation);
    ASSERT_TRUE(editor) << "the sale button opens the market's editor";
    ASSERT_TRUE(editor->dealItem().has_value());
    EXPECT_EQ(editor->dealItem()->title, offered.prizeInfo.strPrizeName);
    EXPECT_TRUE(editor->dealItem()->imageUrl.endsWith(u"/lottery/img?pid=%1&size=280"_s.arg(offered.prizeInfo.dwPrizeId)))
        << editor->dealItem()->imageUrl.toStdString();
    ASSERT_TRUE(testsupport::waitUntil([&] { return !editor->cameraImageView()->image().isNull(); }, kPatience))
        << "the prize's picture comes";
    EXPECT_FALSE(uikittest::saveGalleryImage(u"lottery_app_prize_for_sale.png"_s).isNull());
}

TEST_F(LotteryEndToEndTest, TheDrawsMarqueeOpensAllPrizesMoreOpensAGradeAndItsLotteryButtonComesBackToTheDraw)
{
    ASSERT_TRUE(launchAndLogIn());
    PersonHomeViewController* home = nullptr;
    UINavigationController* navigation = openOwnHomePage(&home);
    ASSERT_TRUE(navigation);
    tapHomeRow(home, u"PersonHomeViewController_row_Lottery"_s);
    LotteryViewController* draw = drawScreenOnTop(navigation);
    ASSERT_TRUE(draw) << "the draw row opens the draw";
    ASSERT_TRUE(draw->topViewController());

    // The marquee opens every grade with its prizes and the backend's winners.
    uikittest::tapView(draw->topViewController()->view());
    auto* allPrizes = screenOnTop<LotteryAllPrizeViewController>(navigation);
    ASSERT_TRUE(allPrizes) << "the marquee opens all prizes";
    EXPECT_EQ(allPrizes->param(), 0) << "from a draw screen's marquee";
    ASSERT_TRUE(testsupport::waitUntil([&] { return allPrizes->centerTableView() != nullptr; }, kPatience));
    ASSERT_EQ(allPrizes->allPrizeArray().size(), 4) << "grades 1 to 4";
    EXPECT_EQ(allPrizes->lotteryDic().value(201).size(), 5) << "the speaker's winners";

    // "更多" of grade 2 opens the grade with its prizes and its winners.
    UIView* more = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        UITableView* table = allPrizes->centerTableView();
        const NSIndexPath path = NSIndexPath::indexPathForRow(1, 0);
        table->scrollToRowAtIndexPath(path, UITableViewScrollPosition::Top, false);
        table->layoutIfNeeded();
        UITableViewCell* cell = table->cellForRowAtIndexPath(path);
        more = cell ? cell->contentView()->viewWithTag(LotteryAllPrizeViewController::kMoreTag) : nullptr;
        return more && !more->isHidden() && uikittest::takesTouches(more);
    }, kPatience));
    uikittest::tapView(more);
    auto* grade = screenOnTop<LotterySinglePrizeViewController>(navigation);
    ASSERT_TRUE(grade) << "更多 opens the grade";
    EXPECT_EQ(grade->singleTitle(), u"二等奖"_s);
    EXPECT_EQ(grade->rank(), 2);
    EXPECT_EQ(grade->prizeArray().size(), 2);
    EXPECT_EQ(grade->delegate(), allPrizes);
    ASSERT_TRUE(testsupport::waitUntil([&] { return grade->lotteryDataSource().size() == 5; }, kPatience))
        << "the speaker's winners, selected first";

    // Its lottery button goes back to the same draw screen, and the crawls below it stop.
    const QPointer<LotteryAllPrizeViewController> below(allPrizes);
    ASSERT_TRUE(testsupport::waitUntil([&] { return uikittest::takesTouches(grade->topRightButton()); }, kPatience));
    uikittest::tapView(grade->topRightButton());
    EXPECT_EQ(screenOnTop<LotteryViewController>(navigation), draw);
    EXPECT_TRUE(testsupport::waitUntil([&] { return !below || below->runningTimerCount() == 0; }, kPatience));
}

TEST_F(LotteryEndToEndTest, TheBackArrowStaysReadableWhileTheWinnersAvatarsPassUnderIt)
{
    ASSERT_TRUE(launchAndLogIn());
    PersonHomeViewController* home = nullptr;
    UINavigationController* navigation = openOwnHomePage(&home);
    ASSERT_TRUE(navigation);
    tapHomeRow(home, u"PersonHomeViewController_row_Lottery"_s);
    LotteryViewController* draw = drawScreenOnTop(navigation);
    ASSERT_TRUE(draw && draw->topViewController());

    // The winners crawl leftwards through the marquee, under the back button: wait until a
    // winner's avatar (as pale as the arrow can be) lies across the arrow's middle.
    UIButton* back = draw->btnBack();
    const QRectF arrow = back->convertRectToView(back->bounds().adjusted(10, 15, -14, -15), nullptr);
    ASSERT_TRUE(testsupport::waitUntil([&] {
        const auto cells = uikittest::subviewsOfType<LotteryTopCellView>(draw->topViewController()->view());
        return std::any_of(cells.begin(), cells.end(), [&](LotteryTopCellView* cell) {
            const QRectF photo = cell->photo()->convertRectToView(cell->photo()->bounds(), nullptr);
            return !cell->photo()->image().isNull() && photo.contains(QPointF(arrow.center().x(), photo.center().y()))
                   && arrow.intersects(photo);
        });
    }, kPatience)) << "a winner's avatar passes under the arrow";

    // Where the arrow inks over the pale parts of the avatars, enough of its pixels stand
    // out from what the screen shows there without the button: a white arrow on a white avatar
    // has none.
    const QImage with = uikittest::grabScreen();
    back->setHidden(true);
    const QImage without = uikittest::grabScreen();
    back->setHidden(false);
    QList<QRectF> photos;
    for (LotteryTopCellView* cell : uikittest::subviewsOfType<LotteryTopCellView>(draw->topViewController()->view()))
        photos << cell->photo()->convertRectToView(cell->photo()->bounds(), nullptr);
    const QImage arrowImage = back->currentImage().image().convertToFormat(QImage::Format_ARGB32);
    const QRectF arrowView = back->imageView()->convertRectToView(back->imageView()->bounds(), nullptr);
    const qreal ratio = qreal(with.width()) / 320;
    int overPale = 0;
    int standingOut = 0;
    for (int y = 0; y < arrowImage.height(); ++y)
        for (int x = 0; x < arrowImage.width(); ++x) {
            if (qAlpha(arrowImage.pixel(x, y)) < 128)
                continue;
            const QPointF point = arrowView.topLeft() + QPointF(x * arrowView.width() / arrowImage.width(),
                                                                y * arrowView.height() / arrowImage.height());
            if (std::none_of(photos.begin(), photos.end(), [&](const QRectF& photo) { return photo.contains(point); }))
                continue;
            const QPoint pixel = (point * ratio).toPoint();
            const QRgb under = without.pixel(pixel);
            if (qGray(under) < 200)
                continue;
            ++overPale;
            if (uikittest::contrastRatio(with.pixel(pixel), under) >= 1.5)
                ++standingOut;
        }
    ASSERT_GE(overPale, 20) << "the arrow lies over the avatars' pale parts";
    EXPECT_GE(standingOut, overPale / 3) << standingOut << " of the arrow's " << overPale
                                         << " pixels over the avatars stand out from them";
    uikittest::saveGalleryImage(u"lottery_app_back_over_marquee.png"_s);
}
