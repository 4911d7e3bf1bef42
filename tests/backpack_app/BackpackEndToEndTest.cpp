// The backpack as 张磊 meets it, against the stand-in backend: the application started the way
// its entry point starts it and the student logged in on the login screen, which makes the item
// service's manager. His backpack list loads his 23 seeded items in two pages as he scrolls,
// his flowers and an item due within a day among them, and the flower count the list learned
// is the one the service tells. He gives back a gift with a greeting held on the record button, opens a treasure box from his backpack
// (its use panel, the toast of what it yielded, the list reloaded), and from a chat with 王刚 he gives three
// flowers through the chat's flower strip and the sheet, and 王刚's count rises. When 王刚 gives
// him flowers, the flower application's message screen shows 王刚's card with flowers falling,
// and its thank button opens the thanks chat whose ready thank-you reaches 王刚's headless client.
#include "BackpackAppTest.h"
#include "FakeMicrophone.h"

#include "backpack/appmsg/ExistItemMsgCell.h"
#include "backpack/appmsg/SendFlowerMsgCellHandler.h"
#include "backpack/ThankForFlowerDecorator.h"
#include "backpack/flower/SendFlowerThankViewController.h"
#include "backpack/ranking/RankingListChatTableViewCell.h"
#include "backpack/core/BackPackInterface.h"
#include "backpack/core/BackpackCache.h"
#include "backpack/gift/BackPackViewController.h"
#include "backpack/gift/GiftBoxViewController.h"
#include "backpack/gift/MyBackpackModelViewController.h"
#include "backpack/gift/MyBackpackViewController.h"
#include "backpack/core/RankingListInterface.h"
#include "backpack/ranking/RankingListFiltrateController.h"
#include "backpack/ranking/RankingListHomeViewController.h"
#include "backpack/ranking/RankingListMainTableView.h"
#include "backpack/ranking/RankingListTableViewController.h"
#include "photowall/controller/YbQXVwCtrlModulePhotoWall.h"
#include "photowall/core/PhotoWallInterfaceInstance.h"
#include "photowall/core/YbQXPhotoWallFilterCondition.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "chat/view/ChatDynamicTextCell.h"
#include "im/service/IMService.h"
#include "shell/MainTabViewController.h"
#include "sns/core/SNSInterfaceInstance.h"
#include "ui_framework/controller/ZqBaseViewController.h"
#include "ui_framework/hud/HUDPanelView.h"
#include "ui_framework/hud/NotifyHUD.h"
#include "ui_framework/hud/ProgressHUDEx.h"

#include "uikit/UIApplication.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIWindow.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UITableView.h"

#include "backpack/gift/SendGiftRecordView.h"
#include "backpack/gift/SendGiftViewController.h"
#include "backpack/SendFlowerDecorator.h"
#include "backpack/flower/FlowerMessageView.h"
#include "backpack/flower/SendFlowerViewController.h"
#include "chat/ChatScreens.h"
#include "ui_framework/alert/DropDownAlertView.h"
#include "chat/controller/MessageViewController.h"
#include "chat/controller/MessageContentDecorator.h"
#include "backpack/gift/GiftBoxCell.h"
#include "testsupport/LogRecorder.h"
#include "testsupport/TempDir.h"
#include "testsupport/Wait.h"

#include "FakeAudio.h"
#include "ImClientProcess.h"
#include "WavBytes.h"
#include "foundation/audio/AudioUtil.h"
#include "message/RecentInfo.h"
#include "chat/view/RecentCell.h"
#include "app_center/msgcell/AppMsgViewController.h"

#include "chat/controller/ChatInputDecorator.h"

#include "uikit/UITextField.h"
#include "uikit/UITextView.h"

#include <QFile>
#include <QJsonArray>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

using namespace backpack_app;

namespace {

class BackpackEndToEndTest : public BackpackAppTest {
protected:
    // 张磊 logged in and his chat with 王刚 opened from its row on the chat tab; none with the
    // test failed.
    MessageViewController* openWangGangsChat()
    {
        MainTabViewController* tabs = launchAndLogIn();
        RecentViewController* conversations = tabs ? showChatTab(tabs) : nullptr;
        auto* chat = conversations ? openRow<MessageViewController>(conversations, RecentInfo::FriendRow, QString::number(kWangGang))
                                   : nullptr;
        EXPECT_TRUE(chat) << shelltest::conversationRows().join(u", ").toStdString();
        return chat;
    }
};

// Whether the conversation shows the note of a friend's new signature or microblog.
bool hasSignatureNote(UITableView* table)
{
    const QList<UITableViewCell*> cells = table->visibleCells();
    return std::any_of(cells.begin(), cells.end(), [](UITableViewCell* cell) { return dynamic_cast<ChatDynamicTextCell*>(cell); });
}

// The notes among the conversation's rows, by their type: 195 a friend's news, 0 "not your
// friend".
QList<quint32> noteTypes(MessageViewController* chat)
{
    QList<quint32> types;
    for (const MsgDisplayItem& row : chat->arrChatMsg())
        if (const auto* record = std::get_if<MsgBasePtr>(&row); record && (*record)->subType == 11)
            types.append((*record)->type);
    return types;
}

// The rows of the conversation drawn on screen under `covered` (in the chat view's coordinates).
QStringList rowsUnder(MessageViewController* chat, const QRectF& covered)
{
    UITableView* table = chat->tableView();
    const QRectF shown = table->frame();
    QStringList under;
    for (int row = 0; row < table->numberOfRowsInSection(0); ++row) {
        const QRectF drawn = table->convertRectToView(table->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0)), chat->view());
        if (drawn.intersected(shown).intersects(covered))
            under << QString::number(row);
    }
    return under;
}

TEST_F(BackpackEndToEndTest, HisBackpackListLoadsHisSeededItemsInTwoPages)
{
    MainTabViewController* tabs = launchAndLogIn();
    ASSERT_TRUE(tabs);
    ASSERT_TRUE(BackpackCache::instance().netRequestmanager()) << "the login made the item service's manager";
    auto* navigation = dynamic_cast<UINavigationController*>(tabs->selectedViewController());
    ASSERT_TRUE(navigation);
    auto* backpack = ZqBaseViewController::create<MyBackpackViewController>();
    backpack->type = 1;
    navigation->pushViewController(backpack, false);
    ASSERT_TRUE(testsupport::waitUntil([&] { return backpack->dataArray().size() == 20 && !backpack->isReLoading(); }, kPatience));

    UITableView* table = backpack->mainTableView();
    ASSERT_TRUE(testsupport::waitUntil([&] {
        table->layoutIfNeeded();
        table->setContentOffset(QPointF(0, std::max<qreal>(0, table->contentSize().height() - table->bounds().height())));
        return backpack->dataArray().size() == 23;
    }, kPatience));
    const QList<MyItemList>& items = backpack->dataArray();
    for (qsizetype i = 1; i < items.size(); ++i)
        EXPECT_GT(items.at(i - 1).itemid, items.at(i).itemid) << "largest id first";
    const auto flowers = std::find_if(items.begin(), items.end(), [](const MyItemList& item) { return item.itemtype == 20000; });
    ASSERT_NE(flowers, items.end());
    EXPECT_EQ(flowers->pack_num, 30);
    EXPECT_EQ(BackpackCache::instance().flowerLeftNum(), 30) << "the page told the flower count";
    EXPECT_TRUE(std::any_of(items.begin(), items.end(), [backpack](const MyItemList& item) {
        return item.del_time != 0 && item.del_time - backpack->serverTime() <= kOneDay;
    }));
    for (const MyItemList& item : items)
        EXPECT_TRUE(item.bpItemTypeList) << "every held item has its type";
    table->setContentOffset(QPointF(0, 0));
    table->layoutIfNeeded();
    EXPECT_FALSE(table->visibleCells().isEmpty());
    uikittest::saveGalleryImage(u"backpack_app_list.png"_s);
}

TEST_F(BackpackEndToEndTest, HeGivesBackAGiftWithTextAndVoiceThatTheBackendKeeps)
{
    MainTabViewController* tabs = launchAndLogIn();
    ASSERT_TRUE(tabs);
    MyBackpackViewController* returnGift = openList(tabs, 1, kWangGang);
    ASSERT_TRUE(returnGift);
    const QList<MyItemList> items = returnGift->dataArray();
    const auto bears = std::find_if(items.begin(), items.end(),
                                    [](const MyItemList& item) { return item.itemtype == kBearType && item.pack_num == 1000; });
    ASSERT_NE(bears, items.end());
    const MyItemList bear = *bears;
    returnGift->photoClickeWithIndex(bear);
    SendGiftViewController* overlay = returnGift->sendGiftViewController();
    ASSERT_TRUE(overlay);

    // A greeting held on the record button for three seconds, from a microphone that hands its
    // samples over only after two seconds and then in two-second bursts: the greeting is the
    // whole hold.
    FakeMicrophone microphone;
    ASSERT_TRUE(testsupport::waitUntil([&] { return uikittest::takesTouches(overlay->voiceButton()); }, kPatience));
    uikittest::tapView(overlay->voiceButton());
    ASSERT_TRUE(overlay->recordView());
    UIButton* record = overlay->recordView()->recordButton();
    ASSERT_TRUE(testsupport::waitUntil([&] { return uikittest::takesTouches(record); }, kPatience));
    const QPointF held = record->convertRectToView(record->bounds(), nullptr).center();
    uikittest::touchDown(held);
    ASSERT_TRUE(microphone.capturing());
    ASSERT_TRUE(testsupport::waitUntil([&] { return microphone.capturedSoFar() >= 3s; }, kPatience));
    uikittest::touchUp(held);
    const std::chrono::milliseconds hold = microphone.capturedSoFar();
    ASSERT_TRUE(testsupport::waitUntil([&] { return overlay->voiceurl().has_value(); }, kPatience));
    const qint64 recorded = AudioUtil::wavDuration(*overlay->voiceurl());
    EXPECT_GE(recorded, 3000);
    EXPECT_LE(recorded, hold.count());
    ASSERT_TRUE(overlay->voiceTimeLabel());
    EXPECT_EQ(overlay->voiceTimeLabel()->text(), u"00:03"_s);
    overlay->wishTextView()->setText(u"谢谢你的礼物，送你两只小熊"_s);
    overlay->textViewDidChange(overlay->wishTextView());
    overlay->numberTextField()->setText(u"2"_s);
    overlay->numberTextField()->sendActionsForControlEvents(UIControlEvent::EditingChanged);
    overlay->onSend();
    UINavigationController* navigation = returnGift->navigationController();
    ASSERT_TRUE(testsupport::waitUntil([&] { return navigation->topViewController() != returnGift; }, kPatience))
        << "the success closes the overlay and the return-gift screen";

    // 王刚's received gifts hold the greeting, and its voice is AMR.
    const QVariantList gifts = itemServiceAnswer(u"/itemc/recvlist"_s, {{u"start"_s, 0}, {u"count"_s, 20}}).value(u"data"_s).toList();
    ASSERT_FALSE(gifts.isEmpty());
    const QVariantMap received = gifts.first().toMap();
    const QByteArray voice = download(received.value(u"voiceurl"_s).toString());
    EXPECT_EQ(received.value(u"fuid"_s).toULongLong(), quint64(100001));
    EXPECT_EQ(received.value(u"count"_s).toLongLong(), 2);
    EXPECT_EQ(received.value(u"message"_s).toString(), u"谢谢你的礼物，送你两只小熊"_s);
    EXPECT_TRUE(voice.startsWith("#!AMR\n")) << "a decodable AMR greeting";

    // His own backpack list shows the count that is left.
    MyBackpackViewController* mine = openList(tabs, 0);
    ASSERT_TRUE(mine);
    ASSERT_TRUE(testsupport::waitUntil([&] {
        const QList<MyItemList>& held = mine->dataArray();
        return std::any_of(held.begin(), held.end(), [&](const MyItemList& item) { return item.itemid == bear.itemid && item.pack_num == 998; });
    }, kPatience));
}

TEST_F(BackpackEndToEndTest, HeOpensATreasureBoxFromHisBackpackAndTheListShowsWhatItYielded)
{
    MainTabViewController* tabs = launchAndLogIn();
    ASSERT_TRUE(tabs);
    BackPackViewController* backpack = openBackpack(tabs);
    ASSERT_TRUE(backpack);
    MyBackpackViewController* list = backpack->myBackPackController();
    UITableView* table = list->mainTableView();
    const QList<MyItemList> before = list->dataArray();
    const auto boxAt = std::find_if(before.begin(), before.end(), [](const MyItemList& item) { return item.itemtype == kTreasureBoxType; });
    ASSERT_NE(boxAt, before.end()) << "his two treasure boxes are on the first page";
    const MyItemList box = *boxAt;
    ASSERT_EQ(box.pack_num, 2);

    MyBackpackModelViewController* panel = tapItem(backpack, box);
    ASSERT_TRUE(panel) << "the tapped item opens its use panel";
    ASSERT_TRUE(panel->itemData());
    EXPECT_EQ(panel->itemData()->itemid, box.itemid);
    EXPECT_EQ(panel->useButton()->titleForState(UIControlStateFlag::Normal), u"打开"_s);
    ASSERT_TRUE(testsupport::waitUntil([&] { return uikittest::takesTouches(panel->useButton()); }, kPatience));
    const QPointer<MyBackpackModelViewController> shown(panel);
    uikittest::tapView(panel->useButton());

    // A box yields a draw ticket and five flowers: the toast names the first and the others.
    ASSERT_TRUE(testsupport::waitUntil([] { return toasts().contains(u"宝箱打开成功，获得1抽奖券等物品! O(∩_∩)O~"_s); }, kPatience))
        << toasts().join(u'|').toStdString();
    EXPECT_TRUE(testsupport::waitUntil([&] { return !shown || !shown->parentViewController(); }, kPatience)) << "the opening closes the panel";
    EXPECT_FALSE(backpack->modelViewController());
    const auto held = [&](const auto& matches) {
        const QList<MyItemList>& items = list->dataArray();
        return std::any_of(items.begin(), items.end(), matches);
    };
    ASSERT_TRUE(testsupport::waitUntil([&] {
        return !list->isReLoading() &&
               held([&](const MyItemList& item) { return item.itemid == box.itemid && item.pack_num == 1; });
    }, kPatience)) << "the list reloaded with one box left";
    // His 23 entries and the two new ones of the yield, which the later page brings.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        table->layoutIfNeeded();
        table->setContentOffset(QPointF(0, std::max<qreal>(0, table->contentSize().height() - table->bounds().height())));
        return list->dataArray().size() == 25;
    }, kPatience));
    EXPECT_TRUE(held([&](const MyItemList& item) { return item.itemtype == kDrawTicketType && item.itemid > box.itemid && item.pack_num == 1; }))
        << "the yielded ticket";
    EXPECT_TRUE(held([&](const MyItemList& item) { return item.itemtype == kFlowerType && item.itemid > box.itemid && item.pack_num == 5; }))
        << "the yielded flowers";
}

TEST_F(BackpackEndToEndTest, WithHisBackpackOpenAGiftArrivesLiveAndItsGreetingPlays)
{
    MainTabViewController* tabs = launchAndLogIn();
    ASSERT_TRUE(tabs);
    BackPackViewController* backpack = openBackpack(tabs);
    ASSERT_TRUE(backpack);
    // The gift page once seen lives on, so a gift arriving on page 0 reaches it live.
    backpack->changeToIndex(1);
    GiftBoxViewController* giftBox = backpack->giftBoxController();
    ASSERT_TRUE(giftBox);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !giftBox->bRefreshLoading(); }, kPatience));
    const qsizetype before = giftBox->giftInfoArray().size();
    backpack->changeToIndex(0);
    ASSERT_TRUE(testsupport::waitUntil([&] { return backpack->contentScrollView()->contentOffset().x() == 0; }, kPatience));

    testsupport::TempDir folder;
    const QString wav = folder.path() + u"/greeting.wav"_s;
    const QString amr = folder.path() + u"/greeting.amr"_s;
    ASSERT_TRUE(writeSpokenWav(wav) && AudioUtil::convertWav(wav, amr));
    QFile amrFile(amr);
    ASSERT_TRUE(amrFile.open(QIODevice::ReadOnly));
    const int acknowledgedBefore = acknowledgedByStudent();
    wangGangGivesABear(u"送你一只小熊[微笑]"_s, amrFile.readAll());

    ASSERT_TRUE(testsupport::waitUntil([&] { return !backpack->tipImageView()->isHidden(); }, kPatience)) << "the red point";
    ASSERT_TRUE(testsupport::waitUntil([&] { return giftBox->giftInfoArray().size() == before + 1; }, kPatience))
        << "the gift page took the gift live";
    const GiftBoxViewController::GiftPtr gift = giftBox->giftInfoArray().first();
    EXPECT_EQ(gift->tuid, kWangGang);
    EXPECT_EQ(gift->itemtype, kBearType);
    EXPECT_FALSE(gift->voiceurl.isEmpty());
    EXPECT_TRUE(testsupport::waitUntil([&] { return acknowledgedByStudent() > acknowledgedBefore; }, kPatience))
        << "the server let go of the gift message";

    uikittest::tapView(backpack->tabBarView()->segmentArray().at(1));
    EXPECT_TRUE(backpack->tipImageView()->isHidden());
    ASSERT_TRUE(testsupport::waitUntil([&] {
        return backpack->contentScrollView()->contentOffset().x() == backpack->contentScrollView()->bounds().width();
    }, kPatience));
    UITableView* table = giftBox->tableView();
    table->setContentOffset(QPointF(0, 0));
    table->layoutIfNeeded();
    auto* row = dynamic_cast<GiftBoxCell*>(table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
    ASSERT_TRUE(row);
    giftBox->onPlayAudio(row);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !m_audio.playing().isEmpty(); }, kPatience)) << "the greeting reaches the sink";
    EXPECT_TRUE(m_audio.playing().endsWith(u".wav"_s));
    EXPECT_TRUE(testsupport::waitUntil([] {
        HUDPanelView* hud = ProgressHUDEx::findHud();
        return !hud || hud->isHidden();
    }, kPatience)) << "the download overlay went";
    uikittest::saveGalleryImage(u"backpack_app_giftbox.png"_s);
}

TEST_F(BackpackEndToEndTest, TheGiftBoxOpenedFromTheConversationListClearsTheGiftRowOnLeaving)
{
    MainTabViewController* tabs = launchAndLogIn();
    ASSERT_TRUE(tabs);
    RecentViewController* conversations = showChatTab(tabs);
    ASSERT_TRUE(conversations);
    wangGangGivesABear(u"谢谢你"_s, QByteArray());
    const QString giftRow = u"1064_1001"_s;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        const RecentInfoPtr row = conversations->recentInfoFor(RecentInfo::AppRow, giftRow);
        return row && row->uNofityNum >= 1;
    }, kPatience)) << shelltest::conversationRows().join(u", ").toStdString();

    UINavigationController* navigation = conversations->navigationController();
    GiftBoxViewController* giftBox = openAppRow<GiftBoxViewController>(conversations, giftRow);
    ASSERT_TRUE(giftBox) << "the gift row opens the gift box of its own";
    ASSERT_TRUE(testsupport::waitUntil([&] { return !giftBox->bRefreshLoading() && giftBox->lastMsg(); }, kPatience));
    ASSERT_FALSE(giftBox->giftInfoArray().isEmpty());
    EXPECT_EQ(giftBox->giftInfoArray().first()->tuid, kWangGang);

    // The gift given a moment ago says so in seconds, and its time moves on while the box shows.
    const auto newestTime = [&] {
        UITableView* table = giftBox->tableView();
        table->layoutIfNeeded();
        auto* newest = dynamic_cast<GiftBoxCell*>(table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
        return newest ? newest->timerLabel()->text() : QString();
    };
    const QString given = newestTime();
    ASSERT_TRUE(given.endsWith(u"秒前"_s)) << given.toStdString();
    EXPECT_TRUE(testsupport::waitUntil([&] {
        const QString now = newestTime();
        return now.endsWith(u"秒前"_s) && now.chopped(2).toInt() >= given.chopped(2).toInt() + 2;
    }, 10s)) << given.toStdString() << " became " << newestTime().toStdString();

    uikittest::tapView(giftBox->navigationHeader()->leftButton());
    ASSERT_TRUE(testsupport::waitUntil([&] { return navigation->topViewController() == conversations->parentViewController(); }, kPatience));
    EXPECT_TRUE(testsupport::waitUntil([&] {
        const RecentInfoPtr row = conversations->recentInfoFor(RecentInfo::AppRow, giftRow);
        return row && row->uNofityNum == 0;
    }, kPatience)) << shelltest::conversationRows().join(u", ").toStdString();
}

// From the gift box he thanks 王刚 with a ready text in a conversation longer than a page: his
// chat shows the thank-you at its end, as a message he types does, with no count of unseen
// messages.
TEST_F(BackpackEndToEndTest, AThankYouFromTheGiftBoxShowsAtTheEndOfHisChat)
{
    MainTabViewController* tabs = launchAndLogIn();
    ASSERT_TRUE(tabs);
    RecentViewController* conversations = showChatTab(tabs);
    ASSERT_TRUE(conversations);
    // A conversation longer than the chat's screen.
    testsupport::TempDir wangGangFolder;
    const std::unique_ptr<ImClientProcess> wangGang = wangGangOnline(wangGangFolder);
    ASSERT_TRUE(wangGang);
    constexpr int kTexts = 30;
    for (int i = 1; i <= kTexts; ++i)
        ASSERT_TRUE(wangGang->command(u"text %1 第%2条"_s.arg(kStudent).arg(i))) << wangGang->errors().toStdString();
    ASSERT_TRUE(testsupport::waitUntil([&] {
        const RecentInfoPtr row = conversations->recentInfoFor(RecentInfo::FriendRow, QString::number(kWangGang));
        return row && row->uNofityNum >= kTexts;
    }, kPatience)) << shelltest::conversationRows().join(u", ").toStdString();
    wangGangGivesABear(u"谢谢你"_s, QByteArray());
    GiftBoxViewController* giftBox = openAppRow<GiftBoxViewController>(conversations, u"1064_1001"_s);
    ASSERT_TRUE(giftBox);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !giftBox->bRefreshLoading() && !giftBox->giftInfoArray().isEmpty(); }, kPatience));
    UITableView* gifts = giftBox->tableView();
    gifts->layoutIfNeeded();
    auto* gift = dynamic_cast<GiftBoxCell*>(gifts->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
    ASSERT_TRUE(gift);
    ASSERT_TRUE(testsupport::waitUntil([&] { return uikittest::takesTouches(gift->thankButton()); }, kPatience));
    uikittest::tapView(gift->thankButton());

    UINavigationController* navigation = conversations->navigationController();
    MessageViewController* chat = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        chat = dynamic_cast<MessageViewController*>(navigation->topViewController());
        return chat && !chat->isMovingToParentViewController();
    }, kPatience)) << "the thank button opens the chat with 王刚";
    auto* thanks = chatLink<ThankForFlowerDecorator>(chat);
    auto* rows = chatLink<MessageContentDecorator>(chat);
    ASSERT_TRUE(thanks && rows);
    SendFlowerThankViewController* panel = thanks->sendFlowerThankViewController();
    ASSERT_TRUE(panel);
    ASSERT_TRUE(testsupport::waitUntil([&] { return panel->datas().size() > 1 && pendingDispatchCount() == 0; }, kPatience))
        << "the ready texts";
    UITableView* table = chat->tableView();
    const qsizetype before = chat->arrChatMsg().size();
    const NSIndexPath ready = NSIndexPath::indexPathForRow(1, 0);
    panel->tableView()->layoutIfNeeded();
    uikittest::tap(panel->tableView()->convertRectToView(panel->tableView()->rectForRowAtIndexPath(ready), nullptr).center());
    ASSERT_TRUE(testsupport::waitUntil([&] { return chat->arrChatMsg().size() > before && !thanks->sendFlowerThankViewController(); },
                                       kPatience)) << "the thank-you went into the chat";
    ASSERT_TRUE(testsupport::waitUntil([&] {
        table->layoutIfNeeded();
        const int last = table->numberOfRowsInSection(0) - 1;
        const QRectF drawn = table->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(last, 0));
        const qreal seenBottom = table->contentOffset().y() + table->bounds().height() - table->contentInset().bottom;
        return drawn.bottom() <= seenBottom + 0.5 && drawn.top() >= table->contentOffset().y();
    }, kPatience)) << "the thank-you is in sight";
    EXPECT_EQ(rows->unreadCount(), 0u) << "no count of unseen messages for his own";
    EXPECT_FALSE(uikittest::saveGalleryImage(u"backpack_app_gift_thanks_chat.png"_s).isNull());
}

TEST_F(BackpackEndToEndTest, AnItemPutIntoHisBackpackShowsItsCardWhoseButtonOpensTheBackpack)
{
    MainTabViewController* tabs = launchAndLogIn();
    ASSERT_TRUE(tabs);
    RecentViewController* conversations = showChatTab(tabs);
    ASSERT_TRUE(conversations);
    control(u"/control/items/grant"_s, {{u"uid"_s, qint64(kStudent)}, {u"itemtype"_s, qint64(kBearType)}, {u"amount"_s, 2}});
    auto* card = openAppCard<ExistItemMsgCell>(conversations, u"1064_4515"_s);
    ASSERT_TRUE(card) << "the item card; rows: " << shelltest::conversationRows().join(u", ").toStdString();
    uikittest::tapView(card->backpackButton());
    UINavigationController* navigation = conversations->navigationController();
    EXPECT_TRUE(testsupport::waitUntil([&] { return dynamic_cast<BackPackViewController*>(navigation->topViewController()) != nullptr; },
                                       kPatience))
        << "the card's button opens the backpack";
}

TEST_F(BackpackEndToEndTest, APushedRankingNoticeShowsItsCardWhichOpensThisWeeksFlowerRanking)
{
    MainTabViewController* tabs = launchAndLogIn();
    ASSERT_TRUE(tabs);
    RecentViewController* conversations = showChatTab(tabs);
    ASSERT_TRUE(conversations);
    control(u"/control/flowers/ranknotice"_s, {{u"uid"_s, qint64(kStudent)}, {u"appid"_s, 1064}, {u"title"_s, u"本周鲜花榜出炉啦"_s},
                                               {u"content"_s, u"你本周收到了 12 朵鲜花，快去看看吧"_s}});
    auto* card = openAppCard<RankingListChatTableViewCell>(conversations, u"1064_4514"_s);
    ASSERT_TRUE(card) << "the ranking card; rows: " << shelltest::conversationRows().join(u", ").toStdString();
    EXPECT_EQ(card->titleLabel()->text(), u"本周鲜花榜出炉啦"_s);
    EXPECT_EQ(card->contentText()->text(), u"你本周收到了 12 朵鲜花，快去看看吧"_s);
    EXPECT_EQ(card->bounds().height(), 200);
    uikittest::saveGalleryImage(u"ranking_app_card.png"_s);

    uikittest::tapView(card);
    UINavigationController* navigation = conversations->navigationController();
    ASSERT_TRUE(testsupport::waitUntil([&] { return dynamic_cast<RankingListHomeViewController*>(navigation->topViewController()); },
                                       kPatience))
        << "the card opens the ranking home";
    auto* home = dynamic_cast<RankingListHomeViewController*>(navigation->topViewController());
    EXPECT_EQ(home->rankType(), RankingListInterface::kRankTypeFlower);
    RankingListTableViewController* flowers = home->flowerViewController();
    ASSERT_TRUE(flowers);
    EXPECT_TRUE(testsupport::waitUntil([&] { return flowers->mainArray().size() == 20 && !flowers->hasRequestInFlight(); }, kPatience))
        << "this week's flowers of the whole school";
    EXPECT_EQ(flowers->mainParamsBean(), RankingListMainParamsBean()) << "this week, everybody, the whole unit";
}

// His short conversation with 王刚, opened from the chat tab: while the flower strip and its
// birthday bubble hang under the header, every message row (the newest, his own avatar, and
// the note of 王刚's new signature, which the chat asks for as it opens) lies below them; once
// the strip has slid away the rows take the room back.
TEST_F(BackpackEndToEndTest, TheChatsFlowerStripLeavesHisShortConversationsRowsUncovered)
{
    MessageViewController* chat = openWangGangsChat();
    ASSERT_TRUE(chat);
    auto* flowers = chatLink<SendFlowerDecorator>(chat);
    ASSERT_TRUE(flowers);
    SendFlowerChatInletView* strip = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        strip = flowers->sendFlowerChatInletView();
        return strip && strip->alertView() && !strip->alertView()->isHidden() && hasSignatureNote(chat->tableView())
            && pendingDispatchCount() == 0 && !uikittest::animatesAnything(chat->view());
    }, kPatience)) << "the strip's bubble over the conversation, with the signature's note in place";
    UITableView* table = chat->tableView();
    table->layoutIfNeeded();
    ASSERT_LT(table->contentSize().height() + flowers->listRoomForStrip(), table->frame().height()) << "a short conversation";
    EXPECT_GT(flowers->listRoomForStrip(), 0);
    EXPECT_EQ(rowsUnder(chat, strip->frame()), QStringList()) << "rows under the strip";
    EXPECT_FALSE(uikittest::saveGalleryImage(u"flower_chat_strip_short_chat.png"_s).isNull());

    // The idle time is over: the strip slides away and the first row moves up under the header.
    const qreal firstRowTop = table->convertRectToView(table->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)), chat->view()).top();
    flowers->onRemoveSendFlowerBtn();
    ASSERT_TRUE(testsupport::waitUntil([&] { return strip->isHidden(); }, kPatience));
    EXPECT_EQ(flowers->listRoomForStrip(), 0);
    EXPECT_EQ(table->contentInset().top, 0);
    EXPECT_DOUBLE_EQ(table->convertRectToView(table->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)), chat->view()).top(),
                     firstRowTop - (strip->frame().height() + 5));
}

// A long conversation opens at its newest rows: while the strip hangs under the header no row
// scrolled to the list's top lies under it (his own avatars sit at the right edge, where the
// flower button is), and the newest row stays in sight above the input bar.
TEST_F(BackpackEndToEndTest, TheChatsFlowerStripLeavesALongConversationsRowsUncovered)
{
    MessageViewController* chat = openWangGangsChat();
    ASSERT_TRUE(chat);
    auto* flowers = chatLink<SendFlowerDecorator>(chat);
    auto* input = chatLink<ChatInputDecorator>(chat);
    ASSERT_TRUE(flowers && input);
    constexpr int kTexts = 14;
    for (int text = 1; text <= kTexts; ++text)
        input->chatInputViewSendMsg(u"第%1条"_s.arg(text));
    UITableView* table = chat->tableView();
    const auto newestRow = [&] {
        const int newest = table->numberOfRowsInSection(0) - 1;
        return table->convertRectToView(table->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(newest, 0)), chat->view());
    };
    SendFlowerChatInletView* strip = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        strip = flowers->sendFlowerChatInletView();
        return strip && !strip->isHidden() && table->contentSize().height() > 2 * table->frame().height()
            && pendingDispatchCount() == 0 && !uikittest::animatesAnything(chat->view())
            && newestRow().bottom() <= table->frame().bottom() + 0.5;
    }, kPatience)) << "a conversation longer than two screens scrolled to its newest row, with the strip under the header";
    table->layoutIfNeeded();
    EXPECT_GT(flowers->listRoomForStrip(), 0);
    EXPECT_EQ(rowsUnder(chat, strip->frame()), QStringList()) << "rows under the strip";
    const QRectF newestBefore = newestRow();
    EXPECT_FALSE(uikittest::saveGalleryImage(u"flower_chat_strip_long_chat.png"_s).isNull());

    // Slid away, the strip gives the room back and the newest row stays at the bottom.
    flowers->onRemoveSendFlowerBtn();
    ASSERT_TRUE(testsupport::waitUntil([&] { return strip->isHidden(); }, kPatience));
    EXPECT_EQ(flowers->listRoomForStrip(), 0);
    EXPECT_NEAR(newestRow().bottom(), newestBefore.bottom(), 0.5);
}

// The flowers 王刚 gave arrive as the flower application's message, whose sentence ends in the
// smiley code "[笑花]": the conversation list's row shows the smiley's picture there, as the
// chat does, not its code.
TEST_F(BackpackEndToEndTest, TheFlowerRowOfTheConversationListShowsTheSmileyAsAPicture)
{
    wangGangGivesFlowers(1);
    MainTabViewController* tabs = launchAndLogIn();
    RecentViewController* conversations = tabs ? showChatTab(tabs) : nullptr;
    ASSERT_TRUE(conversations);
    RecentCell* row = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        conversations->tableView()->layoutIfNeeded();
        for (RecentCell* cell : uikittest::subviewsOfType<RecentCell>(conversations->tableView()))
            if (cell->contentLabel()->text().contains(u"送了你 1 朵鲜花"_s))
                row = cell;
        return row && !uikittest::animatesAnything(conversations->view());
    }, kPatience)) << shelltest::conversationRows().join(u", ").toStdString();
    UILabel* summary = row->contentLabel();
    EXPECT_TRUE(summary->text().endsWith(u"[笑花]"_s)) << "the summary keeps the code: " << summary->text().toStdString();

    // What the summary draws: its text in its own brown, and where the code stands, the smiley's
    // face. A code drawn as text has no vivid pixel at all.
    const QImage screen = uikittest::grabScreen();
    const qreal ratio = qreal(screen.width()) / 320;
    const QRect area = QRectF(summary->convertRectToView(summary->bounds(), nullptr).topLeft() * ratio,
                              summary->bounds().size() * ratio).toRect();
    int vivid = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor pixel = screen.pixelColor(x, y);
            vivid += pixel.hsvSaturation() > 120 && pixel.value() > 150;
        }
    EXPECT_GT(vivid, 100) << "the smiley's picture in the row";
    EXPECT_FALSE(uikittest::saveGalleryImage(u"backpack_app_flower_row.png"_s).isNull());
}

// Right after his first login the friend groups are still on their way from the friend service
// when he opens his chat with his friend 王刚: the chat tells him nothing about 王刚 until the
// groups are in, and then shows 王刚's new signature, never "王刚还不是你的好友".
TEST_F(BackpackEndToEndTest, AChatOpenedBeforeHisFriendGroupsArriveNeverTellsHimHisFriendIsNone)
{
    const QJsonObject friendGroups{{u"path"_s, u"/friend/list"_s}};
    control(u"/control/hold"_s, friendGroups);
    MessageViewController* chat = openWangGangsChat();
    ASSERT_TRUE(chat);
    ASSERT_TRUE(testsupport::waitUntil([&] { return requestCount(u"/friend/list"_s) > 0 && !chat->arrChatMsg().isEmpty(); }, kPatience))
        << "the conversation loaded while the friend groups are held back";
    // A note decided at the load would join within a second (the address book's fetch, held,
    // keeps the counted work from ever draining meanwhile).
    testsupport::spinFor(1500ms);
    EXPECT_EQ(noteTypes(chat), QList<quint32>()) << "no note while his friends are unknown";

    QJsonObject letGo = friendGroups;
    letGo.insert(u"held"_s, false);
    control(u"/control/hold"_s, letGo);
    EXPECT_TRUE(testsupport::waitUntil([&] { return noteTypes(chat).contains(195) && pendingDispatchCount() == 0; }, kPatience))
        << "the note of 王刚's new signature, once his friends are known";
    testsupport::spinFor(1500ms);
    EXPECT_EQ(noteTypes(chat), QList<quint32>{195}) << "and never the not-a-friend note";
}

TEST_F(BackpackEndToEndTest, FromAChatHeGivesThreeFlowersAndThePeersCountRises)
{
    MainTabViewController* tabs = launchAndLogIn();
    ASSERT_TRUE(tabs);
    auto* navigation = dynamic_cast<UINavigationController*>(tabs->selectedViewController());
    ASSERT_TRUE(navigation);
    auto* chat = static_cast<MessageViewController*>(ChatScreens().createChatController(kWangGang, 0));
    navigation->pushViewController(chat, false);
    auto* flowers = chatLink<SendFlowerDecorator>(chat);
    ASSERT_TRUE(flowers) << "a chat with a person carries the flowers link";
    SendFlowerChatInletView* strip = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        strip = flowers->sendFlowerChatInletView();
        return strip && !strip->receiveFlowerCountLabel()->text().isEmpty();
    }, kPatience)) << "the strip shows 王刚's received flowers";
    const qint64 before = strip->receiveFlowerCountLabel()->text().toLongLong();

    // The backend keeps today as 王刚's birthday, and the strip's bubble says so before it would
    // show his own message for givers (which the bubble's own tests download and play). The
    // bubble waits for his profile, which comes after the count.
    FlowerMessageView* bubble = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        bubble = strip->alertView();
        return bubble && !bubble->isHidden() && bubble->msgLabel()->text().contains(u"生日，送"_s);
    }, kPatience)) << "the strip's bubble tells of 王刚's birthday";
    EXPECT_TRUE(bubble->msgLabel()->text().startsWith(u"今天是"_s)) << bubble->msgLabel()->text().toStdString();
    EXPECT_FALSE(bubble->flowerMessage()) << "the birthday speaks before his message";
    EXPECT_FALSE(uikittest::saveGalleryImage(u"flower_chat_strip_in_chat.png"_s).isNull());

    uikittest::tapView(strip->sendFlowerBtn());
    SendFlowerViewController* sheet = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        for (UIViewController* child : chat->childViewControllers())
            if ((sheet = dynamic_cast<SendFlowerViewController*>(child)))
                return true;
        return false;
    }, kPatience)) << "the button opens the sheet over the chat";
    ASSERT_GE(sheet->flowerNumber(), 3);
    const qint64 held = sheet->flowerNumber();
    sheet->flowerNumSelectorView()->selectRowAtIndex(2, false);
    sheet->onSend();
    ASSERT_TRUE(testsupport::waitUntil([&] { return chat->childViewControllers().isEmpty(); }, kPatience))
        << "the success closes the sheet";
    EXPECT_EQ(strip->receiveFlowerCountLabel()->text().toLongLong(), before + 3) << "without a new request";
    const QList<DropDownAlertView*> banners = uikittest::subviewsOfType<DropDownAlertView>(chat->view());
    ASSERT_EQ(banners.size(), 1) << "three flowers complete the day's flower task";
    EXPECT_TRUE(banners.first()->messageLabel()->text().contains(u"恭喜你完成了今日的送花任务"_s));
    EXPECT_EQ(BackpackCache::instance().flowerLeftNum(), held - 3) << "his count from the reply";

    EXPECT_EQ(receivedFlowers(kWangGang), before + 3) << "the backend counts them for 王刚";
}

TEST_F(BackpackEndToEndTest, TheSchoolsFlowerRankingPagesByTwentyAndFiltersToLastWeeksWomen)
{
    MainTabViewController* tabs = launchAndLogIn();
    ASSERT_TRUE(tabs);
    auto* navigation = dynamic_cast<UINavigationController*>(tabs->selectedViewController());
    ASSERT_TRUE(navigation);
    // As the friend circle's ranking card opens it: this week's flowers of the whole school.
    const auto rankings = RankingListInterface::rankingListInterface();
    ASSERT_TRUE(rankings);
    auto* home = dynamic_cast<RankingListHomeViewController*>(rankings->createRankingListHomeWithRankType(
        RankingListInterface::kRankTypeFlower, RankingListMainParamsBean(), YbQXPhotoWallFilterCondition()));
    ASSERT_TRUE(home) << "the rankings answer a home";
    navigation->pushViewController(home, false);
    RankingListTableViewController* flowers = home->flowerViewController();
    ASSERT_TRUE(flowers);
    const auto settledAt = [&](RankingListTableViewController* page, qsizetype held) {
        return testsupport::waitUntil([&] { return page->mainArray().size() == held && !page->isReLoading() && !page->hasRequestInFlight(); },
                                      kPatience);
    };
    ASSERT_TRUE(settledAt(flowers, 20));
    const auto scrollToEnd = [](RankingListTableViewController* page) {
        UITableView* table = page->mainTableView();
        table->layoutIfNeeded();
        table->setContentOffset(QPointF(0, std::max<qreal>(0, table->contentSize().height() - table->bounds().height())));
    };
    scrollToEnd(flowers);
    ASSERT_TRUE(settledAt(flowers, 40));
    scrollToEnd(flowers);
    ASSERT_TRUE(settledAt(flowers, 45)) << "the seeded week ranks 45";
    EXPECT_TRUE(flowers->isMoreLoading()) << "a short page ends the paging";
    const QList<RankingListRankBean>& ranked = flowers->mainArray();
    for (qsizetype i = 1; i < ranked.size(); ++i)
        EXPECT_GE(ranked.at(i - 1).total, ranked.at(i).total);
    EXPECT_FALSE(ranked.first().name.isEmpty());
    flowers->mainTableView()->setContentOffset(QPointF(0, 0));
    uikittest::saveGalleryImage(u"ranking_app_home.png"_s);

    home->rightHeaderButtonClick(nullptr);
    ASSERT_TRUE(testsupport::waitUntil([&] { return dynamic_cast<RankingListFiltrateController*>(navigation->topViewController()); },
                                       kPatience));
    auto* filter = dynamic_cast<RankingListFiltrateController*>(navigation->topViewController());
    ASSERT_TRUE(testsupport::waitUntil([&] { return uikittest::takesTouches(filter->womanButton()); }, kPatience));
    uikittest::tapView(filter->womanButton());
    uikittest::tapView(filter->lastWeekButton());
    filter->onSelectOkClick();
    ASSERT_TRUE(testsupport::waitUntil([&] { return navigation->topViewController() == home; }, kPatience));
    EXPECT_EQ(flowers->mainParamsBean().gender, 2);
    EXPECT_EQ(flowers->mainParamsBean().history, 1);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !flowers->isReLoading() && !flowers->hasRequestInFlight(); }, kPatience));
    EXPECT_LT(flowers->mainArray().size(), 45) << "last week's women only";
    EXPECT_EQ(home->rightBtn()->titleForState(UIControlStateFlag::Normal), u"已筛选"_s);

    home->changeToIndex(1);
    RankingListTableViewController* secret = home->secretViewController();
    ASSERT_TRUE(secret);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !secret->isReLoading() && !secret->hasRequestInFlight(); }, kPatience))
        << "the secret-love ranking through the friends module";
    EXPECT_EQ(secret->mainParamsBean(), RankingListMainParamsBean()) << "the second tab's page takes a new record";
    ASSERT_FALSE(secret->mainArray().isEmpty()) << "the seeded secret loves";
    EXPECT_EQ(secret->mainArray().first().uid, kStudent) << "loved by four";
}

TEST_F(BackpackEndToEndTest, ACrushHeMarksThroughTheFriendsModuleAddsOneAtOnceWithoutReordering)
{
    // 100007 is loved by four classmates, as many as love 张磊, so he ranks right after him.
    constexpr quint64 kCrush = 100007;
    control(u"/control/relations/act"_s,
            {{u"action"_s, u"love"_s}, {u"target"_s, qint64(kCrush)}, {u"actors"_s, QJsonArray{100008, 100009, 100010, 100011}}});
    MainTabViewController* tabs = launchAndLogIn();
    ASSERT_TRUE(tabs);
    auto* navigation = dynamic_cast<UINavigationController*>(tabs->selectedViewController());
    ASSERT_TRUE(navigation);
    auto* home = dynamic_cast<RankingListHomeViewController*>(RankingListInterface::rankingListInterface()->createRankingListHomeWithRankType(
        RankingListInterface::kRankTypeSecretLove, RankingListMainParamsBean(), YbQXPhotoWallFilterCondition()));
    ASSERT_TRUE(home);
    navigation->pushViewController(home, false);
    RankingListTableViewController* secret = home->secretViewController();
    ASSERT_TRUE(secret);
    const auto settled = [&] {
        return testsupport::waitUntil([&] { return !secret->isReLoading() && !secret->hasRequestInFlight() && !secret->mainArray().isEmpty(); },
                                      kPatience);
    };
    const auto uids = [&] {
        QList<std::uint64_t> ranked;
        for (const RankingListRankBean& entry : secret->mainArray())
            ranked << entry.uid;
        return ranked;
    };
    ASSERT_TRUE(settled());
    const QList<std::uint64_t> before = uids();
    ASSERT_GE(before.size(), 2) << "the seeded loves and the four marked through the controls";
    EXPECT_EQ(before.at(0), kStudent);
    EXPECT_EQ(before.at(1), kCrush) << "a tie ranks the smaller uid first";
    EXPECT_EQ(secret->mainArray().at(1).total, 4);
    EXPECT_FALSE(secret->mainArray().at(1).name.isEmpty()) << "the name comes from the user directory";

    const auto friends = SNSInterfaceInstance::singleton();
    ASSERT_TRUE(friends);
    std::optional<bool> marked;
    const auto operation = friends->netReqKivSecretLoveRelation(
        1, kCrush, [&](const std::shared_ptr<HTTPRequestOperation>&, const QString&, bool success, const QVariant&) { marked = success; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return marked.has_value(); }, kPatience));
    ASSERT_TRUE(*marked) << "his third secret love is within his quota";
    ASSERT_TRUE(testsupport::waitUntil([&] { return secret->mainArray().at(1).total == 5; }, kPatience))
        << "the mark's notice adds 1 without asking the ranking again";
    EXPECT_EQ(uids(), before) << "the order stays until the next refresh";
    EXPECT_FALSE(secret->hasRequestInFlight());

    secret->reloadTableViewDataSource();
    ASSERT_TRUE(settled());
    ASSERT_FALSE(secret->mainArray().isEmpty());
    EXPECT_EQ(secret->mainArray().first().uid, kCrush) << "the backend counted the mark";
    EXPECT_EQ(secret->mainArray().first().total, 5);
}

TEST_F(BackpackEndToEndTest, ThePhotoWallsStripShowsBothEntrancesAndOpensTheirRankings)
{
    MainTabViewController* tabs = launchAndLogIn();
    ASSERT_TRUE(tabs);
    auto* navigation = dynamic_cast<UINavigationController*>(tabs->selectedViewController());
    ASSERT_TRUE(navigation);
    const auto photoWalls = PhotoWallInterfaceInstance::singleton();
    ASSERT_TRUE(photoWalls);
    auto* wall = dynamic_cast<YbQXVwCtrlModulePhotoWall*>(photoWalls->photoWallViewControllerWithStyleType(0, 1));
    ASSERT_TRUE(wall);
    navigation->pushViewController(wall, false);
    RankingListPhotoView* strip = wall->rankingListView();
    ASSERT_TRUE(strip);
    const QImage placeholder = UIImage::imageNamed(u"ptotowall_grid_default.png"_s).image();
    const auto filled = [&] {
        QString shown;
        for (const QPointer<UIImageView>& slot : strip->imgArray())
            shown += slot && slot->image().image() != placeholder ? u"x"_s : u"-"_s;
        return shown;
    };
    // The women's and men's flower pages and the women's copy get faces; the seeded week has
    // fewer than four secret lovers, and a list of other than four ids is left out.
    ASSERT_TRUE(testsupport::waitUntil([&] { return filled() == u"----xxxxxxxx----xxxx"_s; }, kPatience)) << qPrintable(filled());
    uikittest::saveGalleryImage(u"ranking_app_strip.png"_s);

    const auto pageButton = [strip](int page) -> UIButton* {
        for (UIButton* button : uikittest::subviewsOfType<UIButton>(strip->scrollView()))
            if (button->tag() == RankingListPhotoView::kButtonTagBase + page)
                return button;
        return nullptr;
    };
    struct Case {
        int page;
        std::int64_t rankType;
        std::int64_t gender;
    } const cases[] = {{1, 0, 2}, {2, 0, 1}, {3, 1, 0}};
    for (const Case& c : cases) {
        ASSERT_TRUE(pageButton(c.page));
        wall->rankingListBtnHandle(pageButton(c.page));
        ASSERT_TRUE(testsupport::waitUntil([&] { return dynamic_cast<RankingListHomeViewController*>(navigation->topViewController()); },
                                           kPatience)) << c.page;
        auto* home = dynamic_cast<RankingListHomeViewController*>(navigation->topViewController());
        EXPECT_EQ(home->rankType(), c.rankType);
        RankingListTableViewController* list = c.rankType == 0 ? home->flowerViewController() : home->secretViewController();
        ASSERT_TRUE(list);
        EXPECT_EQ(list->mainParamsBean().gender, c.gender);
        ASSERT_TRUE(testsupport::waitUntil([&] { return !list->isReLoading() && !list->hasRequestInFlight(); }, kPatience));
        EXPECT_FALSE(list->mainArray().isEmpty()) << "the backend ranks somebody on page " << c.page;
        home->leftHeaderButtonClick(nullptr);
        ASSERT_TRUE(testsupport::waitUntil([&] { return navigation->topViewController() == wall; }, kPatience));
    }
}

TEST_F(BackpackEndToEndTest, HeThanksTheGiverFromTheFlowerCardAndTheReadyTextReachesWangGang)
{
    MainTabViewController* tabs = launchAndLogIn();
    ASSERT_TRUE(tabs);
    RecentViewController* conversations = showChatTab(tabs);
    ASSERT_TRUE(conversations);
    testsupport::TempDir wangGangFolder;
    const std::unique_ptr<ImClientProcess> wangGang = wangGangOnline(wangGangFolder);
    ASSERT_TRUE(wangGang);

    wangGangGivesFlowers(3);
    auto* card = openAppCard<SendFlowerMsgCell>(conversations, u"1064_4513"_s);
    ASSERT_TRUE(card) << "王刚's card; rows: " << shelltest::conversationRows().join(u", ").toStdString();
    EXPECT_EQ(card->qwUid, kWangGang);
    UINavigationController* navigation = conversations->navigationController();
    auto* messages = dynamic_cast<AppMsgViewController*>(navigation->topViewController());
    ASSERT_TRUE(messages);
    auto* cards = dynamic_cast<SendFlowerMsgCellHandler*>(messages->cellHandler());
    ASSERT_TRUE(cards);
    EXPECT_TRUE(cards->imagesFalling() && cards->imagesFalling()->isFalling()) << "a type-2 card lets flowers fall";
    EXPECT_FALSE(uikittest::saveGalleryImage(u"flower_msg_card_in_screen.png"_s).isNull());

    uikittest::tapView(card->thankButton());
    MessageViewController* chat = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        chat = dynamic_cast<MessageViewController*>(navigation->topViewController());
        return chat && !chat->isMovingToParentViewController();
    }, kPatience)) << "the thank button opens the chat with 王刚";
    auto* thanks = chatLink<ThankForFlowerDecorator>(chat);
    ASSERT_TRUE(thanks) << "the chat carries the thank-for-flowers link";
    EXPECT_EQ(thanks->thankParam(), (QVariantMap{{u"itemType"_s, 20000}, {u"uid"_s, QVariant::fromValue<quint64>(kWangGang)},
                                                 {u"thankType"_s, 0}}));
    SendFlowerThankViewController* panel = thanks->sendFlowerThankViewController();
    ASSERT_TRUE(panel);
    ASSERT_TRUE(testsupport::waitUntil([&] { return panel->datas().size() > 1; }, kPatience)) << "the ready texts";
    const QString ready = panel->shownText(1);
    ASSERT_FALSE(ready.isEmpty());
    panel->didSelectRowAtIndexPath(panel->tableView(), NSIndexPath::indexPathForRow(1, 0));

    // A stored text carries the sender's font after it ("&<fmt>…<fmt>&").
    const auto reachedWangGang = [&] {
        for (const QJsonObject& row : wangGang->rows(kStudent))
            if (row.value(u"from"_s).toString() == QString::number(kStudent)
                && row.value(u"text"_s).toString().startsWith(ready + u"&<fmt>"_s))
                return true;
        return false;
    };
    const auto storedTexts = [&] {
        QStringList texts;
        for (const QJsonObject& row : wangGang->rows(kStudent))
            texts << row.value(u"from"_s).toString() + u": "_s + row.value(u"text"_s).toString();
        return texts.join(u" | "_s).toStdString();
    };
    EXPECT_TRUE(testsupport::waitUntil(reachedWangGang, kPatience))
        << "王刚's client stores the thank-you \"" << ready.toStdString() << "\"; it holds: " << storedTexts();
    EXPECT_FALSE(thanks->sendFlowerThankViewController()) << "the choice put the panel away";
}

} // namespace
