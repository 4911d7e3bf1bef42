// The backpack as 张磊 meets it, against the stand-in backend: the application started the way
// its entry point starts it and the student logged in on the login screen, which makes the item
// service's manager. His backpack list loads his 23 seeded items in two pages as he scrolls,
// his flowers and an item due within a day among them, and the flower count the list learned
// is the one the service tells.
#include "AppLogin.h"
#include "BackendTest.h"
#include "UIKitTestSupport.h"

#include "backpack/core/BackpackCache.h"
#include "backpack/core/RankingListInterface.h"
#include "backpack/ranking/RankingListFiltrateController.h"
#include "backpack/ranking/RankingListHomeViewController.h"
#include "backpack/ranking/RankingListMainTableView.h"
#include "photowall/controller/YbQXVwCtrlModulePhotoWall.h"
#include "photowall/core/PhotoWallInterfaceInstance.h"
#include "photowall/core/YbQXPhotoWallFilterCondition.h"
#include "backpack/gift/MyBackpackViewController.h"
#include "im/service/IMService.h"
#include "shell/MainTabViewController.h"
#include "ui_framework/controller/ZqBaseViewController.h"

#include "uikit/UIButton.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"

#include "backpack/core/BackpackRequestOperationManager.h"
#include "backpack/gift/SendGiftViewController.h"
#include "testbackend/StandInBackend.h"
#include "testsupport/TempDir.h"
#include "testsupport/Wait.h"

#include "uikit/UITextField.h"
#include "uikit/UITextView.h"

#include <QFile>

#include <cmath>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

const QString kStudentAccount = u"zhanglei1"_s;
const QString kStudentPassword = u"tv100001"_s;
constexpr auto kPatience = 60s;
constexpr std::uint64_t kOneDay = 86'400'000'000;
constexpr quint64 kWangGang = 100002;
constexpr std::int64_t kBearType = 40001;

// Two seconds of a 440 Hz tone as the recorder writes it: 8,000 Hz mono 16-bit WAV.
bool writeSpokenWav(const QString& path)
{
    constexpr int kRate = 8000;
    constexpr int kSamples = 2 * kRate;
    QByteArray pcm;
    for (int i = 0; i < kSamples; ++i) {
        const auto sample = static_cast<qint16>(8000 * std::sin(2 * 3.14159265358979 * 440 * i / kRate));
        pcm.append(char(sample & 0xff)).append(char((sample >> 8) & 0xff));
    }
    const auto le32 = [](quint32 v) {
        const char bytes[] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
        return QByteArray(bytes, 4);
    };
    const auto le16 = [](quint16 v) {
        const char bytes[] = {char(v), char(v >> 8)};
        return QByteArray(bytes, 2);
    };
    const QByteArray wav = QByteArray("RIFF") + le32(36 + quint32(pcm.size())) + "WAVEfmt " + le32(16) + le16(1) + le16(1) + le32(kRate) +
                     le32(kRate * 2) + le16(2) + le16(16) + "data" + le32(quint32(pcm.size())) + pcm;
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(wav) == wav.size();
}

class BackpackEndToEndTest : public BackendTest {
protected:
    void TearDown() override
    {
        if (m_screens.front && m_screens.front->presentedViewController())
            EXPECT_TRUE(shelltest::logOut(m_screens, kPatience));
        if (m_delegate)
            m_delegate->applicationWillTerminate();
        m_delegate.reset();
        BackendTest::TearDown();
    }

    MainTabViewController* launchAndLogIn()
    {
        m_delegate = std::make_unique<ZqVexoUAppDelegate>();
        m_screens = shelltest::launchToLogin(*m_delegate);
        MainTabViewController* tabs = shelltest::logIn(m_screens, kStudentAccount, kStudentPassword);
        if (tabs)
            EXPECT_TRUE(testsupport::waitUntil([] { return im::IMService::instance()->status() == im::IMService::Online; }, kPatience));
        return tabs;
    }

    // Opens a backpack list over the selected tab and waits for its first page.
    MyBackpackViewController* openList(MainTabViewController* tabs, std::int64_t type, quint64 uid = 0)
    {
        auto* navigation = dynamic_cast<UINavigationController*>(tabs->selectedViewController());
        if (!navigation)
            return nullptr;
        auto* list = ZqBaseViewController::create<MyBackpackViewController>();
        list->type = type;
        list->uid = uid;
        navigation->pushViewController(list, false);
        EXPECT_TRUE(testsupport::waitUntil([&] { return list->dataArray().size() == 20 && !list->isReLoading(); }, kPatience));
        return list;
    }

    std::unique_ptr<ZqVexoUAppDelegate> m_delegate;
    shelltest::FrontScreens m_screens;
};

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

    testsupport::TempDir folder;
    const QString clip = folder.path() + u"/greeting"_s;
    ASSERT_TRUE(writeSpokenWav(clip));
    overlay->sendGiftRecordViewDidEndRecord(clip);
    ASSERT_TRUE(overlay->voiceurl());
    overlay->wishTextView()->setText(u"谢谢你的礼物，送你两只小熊"_s);
    overlay->textViewDidChange(overlay->wishTextView());
    overlay->numberTextField()->setText(u"2"_s);
    overlay->numberTextField()->sendActionsForControlEvents(UIControlEvent::EditingChanged);
    overlay->onSend();
    UINavigationController* navigation = returnGift->navigationController();
    ASSERT_TRUE(testsupport::waitUntil([&] { return navigation->topViewController() != returnGift; }, kPatience))
        << "the success closes the overlay and the return-gift screen";

    // 王刚's received gifts hold the greeting, and its voice is AMR.
    const QString sid = testsupport::loginSession(server(), u"2021110102@1001"_s, u"tv100002"_s);
    ASSERT_FALSE(sid.isEmpty());
    QVariantMap received;
    QByteArray voice;
    StandInBackendTest::inBackground([&] {
        BackpackRequestOperationManager items(BackpackRequestOperationManager::configuredBaseURL());
        std::optional<platform::Error> error;
        const auto list = items.GETSynchronous(u"/itemc/recvlist"_s,
                                               QVariantMap{{u"start"_s, 0}, {u"count"_s, 20}, {u"sid"_s, sid},
                                                           {u"cuid"_s, QVariant::fromValue<quint64>(kWangGang)}},
                                               &error);
        const QVariantList gifts = list && !error ? list->responseObject().toMap().value(u"data"_s).toList() : QVariantList();
        if (gifts.isEmpty())
            return;
        received = gifts.first().toMap();
        const auto download = items.DOWNLOADSynchronous(received.value(u"voiceurl"_s).toString(), QVariant(), nullptr, &error);
        if (download && !error)
            voice = download->responseObject().toByteArray();
    });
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
        bool ranked;
    } const cases[] = {{1, 0, 2, true}, {2, 0, 1, true}, {3, 1, 0, false}};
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
        if (c.ranked)
            EXPECT_FALSE(list->mainArray().isEmpty()) << "the backend ranks somebody on page " << c.page;
        home->leftHeaderButtonClick(nullptr);
        ASSERT_TRUE(testsupport::waitUntil([&] { return navigation->topViewController() == wall; }, kPatience));
    }
}

} // namespace
