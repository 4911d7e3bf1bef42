// 张磊 looks after his flowers in the application, against the stand-in backend: on the flower
// management screen's message page he replaces his seeded messages with a typed text for givers
// and a thank-you recorded on the (WAV-fed) microphone, and 王刚 reads both back from the item
// service; after 王刚 gives him flowers the givers' ranking puts 王刚 first and the givers' list
// names him newest; a send moves 王刚 to the top of his sent list. The send-flower wall pages
// his schoolmates 36 at a time, its search finds 王刚, and a card's button gives him flowers; a
// flower item of his backpack opens the wall in item mode, which gives that item by its id.
#include "BackpackAppTest.h"
#include "RefreshEvents.h"

#include "backpack/core/BackPackInterface.h"
#include "backpack/core/BackpackCache.h"
#include "backpack/core/FlowerMessage.h"
#include "backpack/flower/FlowerInfoListViewController.h"
#include "backpack/flower/FlowerListPager.h"
#include "backpack/flower/FlowerMessageSetView.h"
#include "backpack/flower/FlowerMessageView.h"
#include "backpack/flower/FlowerMessageViewController.h"
#include "backpack/flower/FlowersManageViewController.h"
#include "backpack/flower/ReceiveFlowerRankingViewController.h"
#include "backpack/flower/SendFlowerTaskViewController.h"
#include "backpack/flower/SendFlowerTaskWall.h"
#include "backpack/flower/SendFlowerTaskWallCell.h"
#include "backpack/flower/SendFlowerViewController.h"
#include "backpack/flower/ValueSelectorView.h"
#include "backpack/gift/BackPackViewController.h"
#include "backpack/gift/MyBackpackModelViewController.h"
#include "backpack/gift/MyBackpackViewController.h"
#include "backpack/ranking/RankingListMainTableView.h"
#include "org/core/OrgInterface.h"
#include "org/store/ClassDao.h"
#include "user/core/CurUserInfo.h"
#include "user/core/UserInterface.h"
#include "ui_framework/hud/ProgressHUDExtOverlay.h"

#include "uikit/CALayer.h"
#include "uikit/UIAlertView.h"
#include "uikit/UIButton.h"
#include "uikit/UITextField.h"
#include "uikit/UITextView.h"

#include "platform/Bundle.h"
#include "platform/DispatchQueue.h"

#include "testsupport/TempDir.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

using namespace Qt::StringLiterals;
using namespace backpack_app;

namespace {

class FlowerEndToEndTest : public BackpackAppTest {
protected:
    // Heard from before the login: the directory refreshes a few seconds after the link is up.
    RefreshEvents m_directoryRefreshes;

    devserver::DevServerOptions backendOptions() const override
    {
        devserver::DevServerOptions options;
        options.keepRequestLog = true; // the item service's gives are read back
        return options;
    }

    // Pushes flower management over the selected tab, opened on the tab.
    FlowersManageViewController* openManagement(MainTabViewController* tabs, int tab)
    {
        UINavigationController* navigation = selectedStack(tabs);
        auto* manage = dynamic_cast<FlowersManageViewController*>(
            BackPackInterface::backPackInterface()->createFlowersManageViewControllerForSelecteOtherTab(tab));
        EXPECT_TRUE(manage) << "the module's factory makes flower management";
        if (!navigation || !manage)
            return nullptr;
        navigation->pushViewController(manage, false);
        return manage;
    }

    // The students of his unit other than him, from the class tree the refresh stores before it
    // tells of its end (each class's members with its students, less its teachers).
    static QSet<qint64> unitStudents()
    {
        const CurUserInfo& me = CurUserInfo::instance();
        const ClassDao& classes = ClassDao::instance();
        QSet<qint64> uids;
        for (const ClassInfoPtr& info : classes.getClassesInfoByUnitId(me.dwUnitId())) {
            QSet<qint64> students;
            for (qint64 uid : classes.getClassMembersWithClassid(info->dwClassId, ClassDao::kWithStudents))
                students.insert(uid);
            for (const MasterPtr& teacher : classes.getMastersInfoWithoutUserInfoByClassId(info->dwClassId))
                students.remove(qint64(teacher->qwUid));
            uids.unite(students);
        }
        uids.remove(qint64(me.qwUid()));
        return uids;
    }

    // Waits until the directory has stored 张磊's schoolmates, which it fetches a few seconds
    // after the IM link is up; answers how many there are.
    qsizetype storedSchoolmates()
    {
        EXPECT_TRUE(testsupport::waitUntil([&] { return !m_directoryRefreshes.statuses().isEmpty(); }, kPatience))
            << "the directory was refreshed";
        // A schoolmate is a student of his unit with a stored profile, and the user store writes
        // the refresh's profiles on its own queue after the refresh has told of its end.
        const QSet<qint64> students = unitStudents();
        const auto org = OrgInterface::singleton();
        QList<qint64> schoolmates;
        EXPECT_TRUE(testsupport::waitUntil([&] {
            schoolmates = org ? org->schoolmateUids(QString()) : QList<qint64>();
            return QSet<qint64>(students).subtract(QSet<qint64>(schoolmates.begin(), schoolmates.end())).isEmpty();
        }, kPatience)) << "every student of his unit is a schoolmate";
        // The walls show only people whose profile is stored, and the user store may write the
        // directory's profiles after the refresh has told of its end.
        QList<std::uint64_t> uids;
        for (qint64 uid : schoolmates)
            uids << std::uint64_t(uid);
        std::shared_ptr<std::atomic<qsizetype>> read;
        EXPECT_TRUE(testsupport::waitUntil([&] {
            if (read && read->load() < 0)
                return false; // the last read still runs
            if (read && read->load() == uids.size())
                return true;
            read = std::make_shared<std::atomic<qsizetype>>(-1);
            platform::DispatchQueue::global()->async([uids, read] {
                const auto users = UserInterface::singleton();
                const auto profiles = users ? users->usersInfosFromDiskSyncWithUids(uids, nullptr) : std::nullopt;
                read->store(profiles ? profiles->size() : 0);
            });
            return false;
        }, kPatience)) << "every schoolmate's profile is stored";
        return schoolmates.size();
    }

    // Searches the wall for the name through its search bar and answers the card of the uid
    // among those found.
    static SendFlowerTaskWallCell* searchCard(SendFlowerTaskViewController* task, const QString& name, quint64 uid)
    {
        task->rightHeaderButtonClick(nullptr);
        UITextField* field = task->searchTextField();
        field->setText(name);
        field->sendActionsForControlEvents(UIControlEvent::EditingChanged);
        uikittest::tapView(task->searchBtn());
        SendFlowerTaskWall* wall = task->sendFlowerTaskWall();
        SendFlowerTaskWallCell* card = nullptr;
        EXPECT_TRUE(testsupport::waitUntil([&] {
            card = nullptr;
            if (wall->isLoading() || wall->searchCondition().keyword != name)
                return false;
            for (SendFlowerTaskWallCell* shown : uikittest::subviewsOfType<SendFlowerTaskWallCell>(wall))
                if (!shown->isHidden() && shown->peoplePortrait() && shown->peoplePortrait()->_id == uid)
                    card = shown;
            return card != nullptr;
        }, kPatience)) << "the search finds " << name.toStdString();
        return card;
    }

    // The send-flower sheet lying over the screen, once it has opened.
    static SendFlowerViewController* sheetOver(UIViewController* screen)
    {
        SendFlowerViewController* sheet = nullptr;
        EXPECT_TRUE(testsupport::waitUntil([&] {
            for (UIViewController* child : screen->childViewControllers())
                if ((sheet = dynamic_cast<SendFlowerViewController*>(child)))
                    return true;
            return false;
        }, kPatience)) << "the sheet opens over the screen";
        return sheet;
    }
    // Gives the count of flowers through the open sheet and waits for it to close.
    static void give(UIViewController* screen, SendFlowerViewController* sheet, int count)
    {
        sheet->flowerNumSelectorView()->selectRowAtIndex(count - 1, false);
        sheet->onSend();
        EXPECT_TRUE(testsupport::waitUntil([&] { return sheetOverless(screen); }, kPatience)) << "the success closes the sheet";
    }
    static bool sheetOverless(UIViewController* screen)
    {
        const QList<UIViewController*> children = screen->childViewControllers();
        return std::none_of(children.begin(), children.end(),
                            [](UIViewController* child) { return dynamic_cast<SendFlowerViewController*>(child); });
    }

    // The body of the last give of flowers the item service had.
    QJsonObject lastFlowerGive()
    {
        QJsonObject last;
        for (const loopback_http::HttpRequest& request : server().requests()) {
            const QJsonObject body = QJsonDocument::fromJson(request.body()).object();
            if (request.path() == u"/itemc/useitem"_s && body.contains(u"sendflower"_s))
                last = body;
        }
        return last;
    }

    // Presses the button of the one alert shown once it has come in.
    static void answerAlert(const QString& title)
    {
        UIButton* button = nullptr;
        ASSERT_TRUE(testsupport::waitUntil([&] {
            const QList<UIAlertView*> alerts = uikittest::shownAlerts();
            button = nullptr;
            if (alerts.size() == 1)
                for (UIButton* shown : uikittest::subviewsOfType<UIButton>(alerts.first()))
                    if (shown->currentTitle() == title)
                        button = shown;
            return button && uikittest::takesTouches(button);
        }, kPatience)) << "an alert offers " << title.toStdString();
        uikittest::tapView(button);
    }
    static bool loading() { return ProgressHUDExtOverlay::instance().isLoadingShown(); }
    static FlowerMessagePtr saved(FlowerMessageSetView* block)
    {
        FlowerMessageView* shown = block->messageView();
        return shown && !shown->isHidden() ? shown->flowerMessage() : nullptr;
    }
    static QString appText(const QString& key) { return platform::Bundle::mainBundle().localizedString(key); }
};

TEST_F(FlowerEndToEndTest, HeSavesATextForGiversAndARecordedThankYouThatWangGangReadsBack)
{
    MainTabViewController* tabs = launchAndLogIn();
    ASSERT_TRUE(tabs);
    FlowersManageViewController* manage = openManagement(tabs, FlowersManageViewController::kMessageTab);
    ASSERT_TRUE(manage);
    FlowerMessageViewController* page = manage->messageFlowerInfoController();
    ASSERT_TRUE(page) << "opened on the message tab";
    EXPECT_FALSE(manage->receiveFlowerMostController()) << "only the message page is made";
    FlowerMessageSetView* forGivers = page->askFlowerMessageSetView();
    FlowerMessageSetView* thankYou = page->thankFlowerMessageSetView();
    ASSERT_TRUE(testsupport::waitUntil([&] { return saved(forGivers) && saved(thankYou) && !loading(); }, kPatience))
        << "his seeded messages";
    EXPECT_EQ(saved(forGivers)->textMessage, u"谢谢每一位送花的同学！"_s);

    // He deletes both, answering the question.
    for (FlowerMessageSetView* block : {forGivers, thankYou}) {
        ASSERT_TRUE(testsupport::waitUntil([&] { return uikittest::takesTouches(block->deleteButton()); }, kPatience));
        uikittest::tapView(block->deleteButton());
        answerAlert(appText(u"Common_msg_Confirm"_s));
        ASSERT_TRUE(testsupport::waitUntil([&] { return !saved(block) && !loading(); }, kPatience)) << block->messageType();
    }
    EXPECT_TRUE(itemServiceAnswer(u"/itemc/getmessage"_s, {{u"mtype"_s, 1}, {u"fuid"_s, qint64(kStudent)}})
                    .value(u"message"_s).toString().isEmpty()) << "the deletion reached the backend";

    // A text for givers, typed and sent.
    const QString words = u"送我一朵小红花吧"_s;
    forGivers->textView()->setText(words);
    forGivers->submitText();
    ASSERT_TRUE(testsupport::waitUntil([&] { return saved(forGivers) && !loading(); }, kPatience));
    EXPECT_EQ(saved(forGivers)->textMessage, words);

    // A thank-you held on the talk button while the microphone hears two seconds.
    testsupport::TempDir folder;
    const QString clip = folder.filePath(u"thanks.wav"_s);
    ASSERT_TRUE(writeSpokenWav(clip));
    ASSERT_TRUE(thankYou->recordButton()->isHidden()) << "a deletion leaves the block on its text box";
    ASSERT_TRUE(testsupport::waitUntil([&] { return uikittest::takesTouches(thankYou->switchButton()); }, kPatience));
    uikittest::tapView(thankYou->switchButton());
    ASSERT_TRUE(testsupport::waitUntil([&] { return uikittest::takesTouches(thankYou->recordButton()); }, kPatience));
    const QPointF talk = thankYou->recordButton()->convertRectToView(thankYou->recordButton()->bounds(), nullptr).center();
    uikittest::touchDown(talk);
    ASSERT_TRUE(m_audio.capturing());
    ASSERT_TRUE(m_audio.feedWav(clip));
    uikittest::touchUp(talk);
    ASSERT_TRUE(testsupport::waitUntil([&] { return saved(thankYou) && !loading(); }, kPatience)) << "the clip is uploaded";
    EXPECT_TRUE(saved(thankYou)->bSubmitSuccess);
    EXPECT_FALSE(saved(thankYou)->voiceurl.isEmpty());
    EXPECT_FALSE(uikittest::saveGalleryImage(u"flower_message_page_app.png"_s).isNull());

    // 王刚 reads them back as a giver would: the text, and the thank-you as AMR.
    const QVariantMap text = itemServiceAnswer(u"/itemc/getmessage"_s, {{u"mtype"_s, 1}, {u"fuid"_s, qint64(kStudent)}});
    EXPECT_EQ(text.value(u"message"_s).toString(), words);
    EXPECT_TRUE(text.value(u"voiceurl"_s).toString().isEmpty());
    const QVariantMap thanks = itemServiceAnswer(u"/itemc/getmessage"_s, {{u"mtype"_s, 2}, {u"fuid"_s, qint64(kStudent)}});
    EXPECT_TRUE(thanks.value(u"message"_s).toString().isEmpty());
    ASSERT_FALSE(thanks.value(u"voiceurl"_s).toString().isEmpty());
    EXPECT_TRUE(download(thanks.value(u"voiceurl"_s).toString()).startsWith("#!AMR\n")) << "the recorded thank-you";
}

TEST_F(FlowerEndToEndTest, AfterWangGangGivesTheRankingPutsHimFirstAndTheListNamesHimNewest)
{
    wangGangGivesFlowers(4); // 7 in all: the seeded givers gave 3 at most
    MainTabViewController* tabs = launchAndLogIn();
    ASSERT_TRUE(tabs);
    FlowersManageViewController* manage = openManagement(tabs, 0);
    ASSERT_TRUE(manage);
    EXPECT_EQ(manage->btnType(), FlowersManageViewController::kShowsRanking) << "a first launch shows the ranking";
    ReceiveFlowerRankingViewController* ranking = manage->receiveFlowerMostController();
    ASSERT_TRUE(ranking);
    ASSERT_TRUE(testsupport::waitUntil([&] {
        return ranking->flowerInfoArray().size() == 20 && !ranking->pager()->hasRequest() && !ranking->flowerInfoArray().first().name.isEmpty();
    }, kPatience)) << "the first page of his 45 givers";
    const RankingListRankBean first = ranking->flowerInfoArray().first();
    EXPECT_EQ(first.uid, kWangGang);
    EXPECT_EQ(first.total, 7u);
    EXPECT_EQ(first.name, u"王刚"_s);
    for (qsizetype i = 1; i < ranking->flowerInfoArray().size(); ++i)
        EXPECT_GE(ranking->flowerInfoArray().at(i - 1).total, ranking->flowerInfoArray().at(i).total) << "by count";
    // The picture once the tiles' photos have come and the pull-down header has closed.
    RankingListMainTableView* tiles = ranking->mainTableView();
    EXPECT_TRUE(testsupport::waitUntil([&] {
        return tiles->contentInset().top == 0 && tiles->contentOffset().y() == 0 && tiles->layer()->animationKeys().isEmpty();
    }, kPatience));
    EXPECT_FALSE(uikittest::saveGalleryImage(u"flower_manage_ranking_app.png"_s).isNull());

    uikittest::tapView(manage->rightBtn());
    EXPECT_EQ(manage->btnType(), FlowersManageViewController::kShowsList);
    FlowerInfoListViewController* givers = manage->receiveFlowerNewestController();
    ASSERT_TRUE(givers);
    ASSERT_TRUE(testsupport::waitUntil([&] {
        return givers->flowerInfoArray().size() == 20 && !givers->pager()->hasRequest() && !givers->flowerInfoArray().first().name.isEmpty();
    }, kPatience));
    EXPECT_EQ(givers->flowerInfoArray().first().qwUid, kWangGang) << "the newest giver";
    EXPECT_EQ(givers->flowerInfoArray().first().count, 7);
    EXPECT_EQ(givers->flowerInfoArray().first().name, u"王刚"_s);
}

TEST_F(FlowerEndToEndTest, ASendMovesWangGangToTheTopOfHisSentList)
{
    MainTabViewController* tabs = launchAndLogIn();
    ASSERT_TRUE(tabs);
    FlowersManageViewController* manage = openManagement(tabs, 1);
    ASSERT_TRUE(manage);
    FlowerInfoListViewController* sent = manage->sendFlowerInfoController();
    ASSERT_TRUE(sent);
    const auto settled = [&] { return !sent->pager()->hasRequest() && !sent->pager()->bRefreshLoading(); };
    ASSERT_TRUE(testsupport::waitUntil([&] { return sent->flowerInfoArray().size() == 12 && settled(); }, kPatience))
        << "the twelve he gave flowers to last week";
    EXPECT_EQ(sent->flowerInfoArray().last().qwUid, kWangGang) << "the first he gave to";
    EXPECT_EQ(sent->flowerInfoArray().last().count, 1);

    SendFlowerViewController::sendFlowerWithUid(kWangGang, u"王刚"_s, manage, nullptr);
    SendFlowerViewController* sheet = sheetOver(manage);
    ASSERT_TRUE(sheet);
    give(manage, sheet, 2);
    ASSERT_TRUE(testsupport::waitUntil([&] {
        return settled() && !sent->flowerInfoArray().isEmpty() && sent->flowerInfoArray().first().qwUid == kWangGang;
    }, kPatience)) << "the send's notice reloads the list";
    EXPECT_EQ(sent->flowerInfoArray().first().count, 3);
    EXPECT_EQ(sent->flowerInfoArray().size(), 12) << "one row a person";
}

TEST_F(FlowerEndToEndTest, TheWallPagesHisSchoolmatesByThirtySixAndACardsButtonGivesFlowers)
{
    MainTabViewController* tabs = launchAndLogIn();
    ASSERT_TRUE(tabs);
    const qsizetype schoolmates = storedSchoolmates();
    ASSERT_GT(schoolmates, 72) << "more than two pages";
    UINavigationController* navigation = selectedStack(tabs);
    ASSERT_TRUE(navigation);
    auto* task = dynamic_cast<SendFlowerTaskViewController*>(BackPackInterface::backPackInterface()->createSendFlowerTaskViewController());
    ASSERT_TRUE(task) << "the module's factory makes the wall as a task";
    navigation->pushViewController(task, false);
    SendFlowerTaskWall* wall = task->sendFlowerTaskWall();
    ASSERT_TRUE(wall);

    // Each page brings 36 more cards until the short last one.
    QList<qsizetype> pages;
    while (!wall->bComplete()) {
        ASSERT_TRUE(testsupport::waitUntil([&] { return !wall->isLoading() && wall->photoCount() > pages.value(pages.size() - 1); },
                                           kPatience)) << "page " << pages.size() + 1;
        pages << wall->photoCount();
        wall->layoutIfNeeded();
        wall->setContentOffset(QPointF(0, std::max<qreal>(0, wall->contentSize().height() - wall->frame().height())));
    }
    QList<qsizetype> expected;
    for (qsizetype shown = 36; shown < schoolmates; shown += 36)
        expected << shown;
    expected << schoolmates;
    EXPECT_EQ(pages, expected) << "every schoolmate has a stored profile";
    EXPECT_EQ(wall->searchCondition().offset, std::uint64_t(schoolmates));

    wall->setContentOffset(QPointF(0, 0));
    SendFlowerTaskWallCell* card = searchCard(task, u"王刚"_s, kWangGang);
    ASSERT_TRUE(card);
    EXPECT_FALSE(uikittest::saveGalleryImage(u"flower_task_wall_search_app.png"_s).isNull());
    const std::int64_t before = receivedFlowers(kWangGang);
    ASSERT_TRUE(testsupport::waitUntil([&] { return uikittest::takesTouches(card->btnSendFlower()); }, kPatience));
    uikittest::tapView(card->btnSendFlower());
    SendFlowerViewController* sheet = sheetOver(task);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->qwSendToId, kWangGang);
    EXPECT_EQ(sheet->itemid, 0) << "as a task: plain flowers";
    give(task, sheet, 2);
    EXPECT_EQ(lastFlowerGive().value(u"itemtype"_s).toInteger(), kFlowerType);
    EXPECT_EQ(receivedFlowers(kWangGang), before + 2);
}

TEST_F(FlowerEndToEndTest, AFlowerItemOfHisBackpackOpensTheWallThatGivesThatItemByItsId)
{
    MainTabViewController* tabs = launchAndLogIn();
    ASSERT_TRUE(tabs);
    ASSERT_GT(storedSchoolmates(), 0);
    BackPackViewController* backpack = openBackpack(tabs);
    ASSERT_TRUE(backpack);
    const QList<MyItemList> items = backpack->myBackPackController()->dataArray();
    const auto flowersAt = std::find_if(items.begin(), items.end(), [](const MyItemList& item) { return item.itemtype == kFlowerType; });
    ASSERT_NE(flowersAt, items.end()) << "his 30 flowers";
    const MyItemList flowers = *flowersAt;

    MyBackpackModelViewController* panel = tapItem(backpack, flowers);
    ASSERT_TRUE(panel);
    ASSERT_TRUE(panel->itemData());
    EXPECT_EQ(panel->itemData()->itemid, flowers.itemid);
    ASSERT_TRUE(testsupport::waitUntil([&] { return uikittest::takesTouches(panel->useButton()); }, kPatience));
    uikittest::tapView(panel->useButton());
    UINavigationController* navigation = backpack->navigationController();
    SendFlowerTaskViewController* task = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        task = dynamic_cast<SendFlowerTaskViewController*>(navigation->topViewController());
        return task && !task->isMovingToParentViewController();
    }, kPatience)) << "the use button opens the wall";
    ASSERT_TRUE(task->flowerItem());
    EXPECT_EQ(task->flowerItem()->itemid, flowers.itemid);

    SendFlowerTaskWallCell* card = searchCard(task, u"王刚"_s, kWangGang);
    ASSERT_TRUE(card);
    const std::int64_t before = receivedFlowers(kWangGang);
    ASSERT_TRUE(testsupport::waitUntil([&] { return uikittest::takesTouches(card->btnSendFlower()); }, kPatience));
    uikittest::tapView(card->btnSendFlower());
    SendFlowerViewController* sheet = sheetOver(task);
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->flowerNumber(), flowers.pack_num) << "1 to the item's count";
    EXPECT_EQ(sheet->itemid, flowers.itemid);
    give(task, sheet, 3);
    const QJsonObject given = lastFlowerGive();
    EXPECT_EQ(given.value(u"itemid"_s).toInteger(), flowers.itemid) << "that item, by its id";
    EXPECT_EQ(given.value(u"amount"_s).toInteger(), 3);
    EXPECT_EQ(given.value(u"sendflower"_s).toObject().value(u"tuid"_s).toInteger(), qint64(kWangGang));
    EXPECT_EQ(receivedFlowers(kWangGang), before + 3);
    EXPECT_EQ(BackpackCache::instance().flowerLeftNum(), flowers.pack_num - 3) << "his count from the reply";
}

} // namespace
