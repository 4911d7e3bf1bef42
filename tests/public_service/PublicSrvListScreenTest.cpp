// The followed accounts' list: its tiles by category, its tip by the synchronisation's state, the
// account events that change it, the pull-down refresh, edit mode, and its search over the
// accounts it holds.
#include "PublicSrvChatTest.h"

#include "public_service/db/PublicSrvInfoDao.h"
#include "public_service/net/PublicSrvRequestNet.h"
#include "public_service/view/PublicCollectionReusableView.h"
#include "public_service/view/PublicCollectionViewCell.h"
#include "public_service/view/PublicSearchComponent.h"
#include "public_service/view/PublicSearchComponentCell.h"
#include "public_service/view/PublicSrvListViewController.h"

#include "ui_framework/hud/ProgressHUDExtOverlay.h"

#include "foundation/dispatch/GlobalSerialQueue.h"

#include "im/ChatScreenFactory.h"
#include "im/IMInterface.h"
#include "shell/core/InterfaceFactory.h"

#include "loopback_http/LoopbackHttpServer.h"

#include "uikit/UIAlertView.h"
#include "uikit/UILongPressGestureRecognizer.h"

#include <QJsonArray>
#include <QJsonObject>

#include <atomic>
#include <condition_variable>

using namespace chattest;
using namespace pstest;
using namespace loopback_http;

namespace {

// The chats a tile or a search row opens: a titled plain screen.
class ListScreens : public ChatScreenFactory {
public:
    UIViewController* createPublicMessageController(std::uint64_t id) override
    {
        auto* screen = new UIViewController;
        screen->setTitle(u"account %1"_s.arg(id));
        return screen;
    }
};

struct ListedAccount {
    QString pspid;
    QString name;
    std::uint64_t regtype;
};

class PublicSrvListScreenTest : public PublicSrvChatTest {
protected:
    void SetUp() override
    {
        PublicSrvChatTest::SetUp();
        IMInterface::registerInterface(InterfaceFactory::factory());
        ChatScreenFactory::install(std::make_shared<ListScreens>());
        ProgressHUDExtOverlay::instance();
        ProgressHUDExt::registerInstance(toasts);
        // The followed list the platform answers; a held list answers once released.
        platform.route("GET", u"/Vexou/psp/sublist"_s, [this](const HttpRequest&) {
            std::unique_lock lock(m_mutex);
            ++m_listRequests;
            ++m_heldRequests;
            m_released.wait(lock, [this] { return !m_holdList; });
            --m_heldRequests;
            QJsonArray accounts;
            for (const ListedAccount& account : m_served)
                accounts.append(QJsonObject{{u"pspid"_s, account.pspid}, {u"name"_s, account.name},
                                            {u"regtype"_s, qint64(account.regtype)}, {u"type"_s, 2}, {u"status"_s, 1}});
            return HttpResponse::json(QJsonObject{{u"psp"_s, accounts}});
        });
        platform.route("GET", u"/Vexou/psp/defaultlist"_s,
                       [](const HttpRequest&) { return HttpResponse::json(QJsonObject{{u"psp"_s, QJsonArray()}}); });
        ASSERT_TRUE(platform.listen());
        PublicSrvManager::instance()->setNetRequestmanager(std::make_shared<PublicSrvRequestNet>(platform.baseUrl()));
    }
    void TearDown() override
    {
        release();
        window->setRootViewController(nullptr);
        testsupport::waitUntil([] { return pendingDispatchCount() == 0; }, std::chrono::seconds(5));
        PublicSrvManager::instance()->setNetRequestmanager(nullptr);
        ProgressHUDExt::registerInstance(nullptr);
        ChatScreenFactory::install(nullptr);
        PublicSrvChatTest::TearDown();
    }

    static void storeAccount(const ListedAccount& account, std::int64_t auth = 0)
    {
        PublicSrvInfo info;
        info.pspid = account.pspid;
        info.name = account.name;
        info.regtype = account.regtype;
        info.status = 1;
        info.type = 2;
        info.auth = auth;
        ASSERT_TRUE(PublicSrvInfoDao::instance().addRecords(info.convertToDictionary(), info.pspidNumber()));
    }
    void serve(QList<ListedAccount> accounts)
    {
        std::lock_guard lock(m_mutex);
        m_served = std::move(accounts);
    }
    void hold()
    {
        std::lock_guard lock(m_mutex);
        m_holdList = true;
    }
    void release()
    {
        {
            std::lock_guard lock(m_mutex);
            m_holdList = false;
        }
        m_released.notify_all();
    }
    int listRequests()
    {
        std::lock_guard lock(m_mutex);
        return m_listRequests;
    }
    int heldRequests()
    {
        std::lock_guard lock(m_mutex);
        return m_heldRequests;
    }
    bool holding()
    {
        std::lock_guard lock(m_mutex);
        return m_holdList;
    }
    // While the list is held its synchronisation stays counted until release(), so the main
    // queue's work is done once that synchronisation waits at the platform and nothing else is
    // pending; otherwise as the chat screens' tests do.
    void processMain(std::chrono::milliseconds animations = std::chrono::milliseconds(400))
    {
        if (!holding()) {
            PublicSrvChatTest::processMain(animations);
            return;
        }
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        testsupport::waitUntil([this] { return heldRequests() == 1 && pendingDispatchCount() <= 1; });
        advance(animations);
        QCoreApplication::processEvents();
    }
    // Runs a synchronisation to its end before the screen opens.
    void synchronizeFirst()
    {
        std::atomic<bool> done{false};
        global_serial_queue()->async([&done] {
            PublicSrvManager::instance()->synchronizePublicListFromNetWorkAndLogin();
            done = true;
        });
        ASSERT_TRUE(testsupport::waitUntil([&] { return done.load(); }));
    }

    PublicSrvListViewController* showList()
    {
        list = ZqBaseViewController::create<PublicSrvListViewController>();
        navigation = new UINavigationController(list);
        navigation->setNavigationBarHidden(true, false);
        window->setRootViewController(navigation);
        processMain();
        list->publicCollectionView()->layoutIfNeeded();
        return list;
    }
    void post(std::uint32_t code, const QString& pspid)
    {
        UiNotification event = UiNotification::initWithCode(code, 200);
        event.setExData(pspid);
        event.postNotification();
        processMain();
        list->publicCollectionView()->layoutIfNeeded();
    }

    UICollectionView* collection() const { return list->publicCollectionView(); }
    PublicCollectionViewCell* tile(int item, int section)
    {
        return static_cast<PublicCollectionViewCell*>(collection()->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(item, section)));
    }
    // Each section's header text and the names of its tiles, as the collection view shows them.
    QList<std::pair<QString, QStringList>> shownSections()
    {
        QList<std::pair<QString, QStringList>> sections;
        for (int section = 0; section < collection()->numberOfSections(); ++section) {
            auto* header = static_cast<PublicCollectionReusableView*>(collection()->supplementaryViewForElementKind(
                UICollectionElementKindSectionHeader, NSIndexPath::indexPathForItem(0, section)));
            QStringList names;
            for (int item = 0; item < collection()->numberOfItemsInSection(section); ++item)
                names << (tile(item, section) ? tile(item, section)->nameLabel()->text() : u"<off screen>"_s);
            sections.append({header ? header->categoryLabel()->text() : u"<no header>"_s, names});
        }
        return sections;
    }
    QString tip() const { return list->tipsLabel() && list->tipsLabel()->superview() ? list->tipsLabel()->text() : QString(); }
    // Holds a finger on the tile until its long press begins.
    void longPress(PublicCollectionViewCell* cell)
    {
        const QPointF at = cell->convertPointToView(QPointF(35, 25), nullptr);
        uikittest::touchDown(at);
        advance(std::chrono::milliseconds(700));
        uikittest::touchUp(at);
        processMain(std::chrono::milliseconds(50));
    }

    LoopbackHttpServer platform;
    std::shared_ptr<ToastRecorder> toasts = std::make_shared<ToastRecorder>();
    PublicSrvListViewController* list = nullptr; // owned by the navigation controller

private:
    std::mutex m_mutex;
    std::condition_variable m_released;
    QList<ListedAccount> m_served;
    bool m_holdList = false;
    int m_listRequests = 0;
    int m_heldRequests = 0;
};

const ListedAccount kListCard{u"7001"_s, u"校园卡服务"_s, 6};
const ListedAccount kListClub{u"7002"_s, u"摄影社"_s, 7};
const ListedAccount kListShop{u"7003"_s, u"咖啡小站"_s, 3};
const ListedAccount kListLibrary{u"7004"_s, u"图书馆"_s, 6};
const ListedAccount kListCampus{u"7005"_s, u"校园"_s, 6};

} // namespace

TEST_F(PublicSrvListScreenTest, TilesAreGroupedByCategoryThreeToARow)
{
    for (const ListedAccount& account : {kListCard, kListClub, kListShop, kListLibrary, kListCampus})
        storeAccount(account, account.pspid == kListCard.pspid ? 1 : 0);
    showList();
    EXPECT_EQ(PublicSrvListViewController::getPublicRegTypeNameWithRegType(6), u"校园服务"_s);
    EXPECT_EQ(PublicSrvListViewController::getPublicRegTypeNameWithRegType(7), u"社团活动"_s);
    EXPECT_EQ(PublicSrvListViewController::getPublicRegTypeNameWithRegType(0), u"缤纷生活"_s);
    // Each header and its tiles come from the same category; a category's tiles keep the
    // store's order.
    const auto sections = shownSections();
    ASSERT_EQ(sections.size(), 3);
    for (const auto& [title, names] : sections) {
        QStringList expected;
        for (const PublicSrvInfo& info : list->publicInfosInCategory(title))
            expected << info.name;
        EXPECT_EQ(names, expected) << title.toStdString();
    }
    EXPECT_EQ(list->publicInfosInCategory(u"校园服务"_s).size(), 3);
    EXPECT_EQ(list->publicInfosInCategory(u"社团活动"_s).size(), 1);
    EXPECT_EQ(list->publicInfosInCategory(u"缤纷生活"_s).size(), 1);
    EXPECT_TRUE(tip().isEmpty());

    // 320 points: three 70-point tiles 35 points apart inside 20-point insets, under a 25-point
    // header; the search bar sits over the list.
    const int campus = int(list->categoryTitles().indexOf(u"校园服务"_s));
    QList<double> xs;
    for (int item = 0; item < 3; ++item)
        xs << collection()->frameForItemAtIndexPath(NSIndexPath::indexPathForItem(item, campus)).x();
    EXPECT_EQ(xs, (QList<double>{20, 125, 230}));
    const QRectF header = collection()->collectionViewLayout()->frameForHeaderInSection(campus);
    EXPECT_EQ(header.size(), QSizeF(320, 25));
    EXPECT_EQ(collection()->frameForItemAtIndexPath(NSIndexPath::indexPathForItem(0, campus)), QRectF(20, header.y() + 45, 70, 90));
    EXPECT_EQ(list->searchComponent()->searchBar()->frame(), QRectF(0, 64, 320, 44));
    EXPECT_EQ(collection()->frame().y(), 108);

    // The authenticated account's badge sits just right of its name; the others show none.
    const PublicCollectionViewCell* card = nullptr;
    for (int item = 0; item < 3; ++item) {
        if (tile(item, campus)->publicInfo().pspid == kListCard.pspid)
            card = tile(item, campus);
    }
    ASSERT_TRUE(card);
    EXPECT_FALSE(card->authImageView()->isHidden());
    EXPECT_EQ(card->authImageView()->frame().y(), 52);
    EXPECT_GT(card->authImageView()->frame().x(), 35);
    for (int item = 0; item < 3; ++item) {
        if (tile(item, campus) != card) {
            EXPECT_TRUE(tile(item, campus)->authImageView()->isHidden());
        }
    }
}

TEST_F(PublicSrvListScreenTest, AnEmptyStoreTellsWhetherASynchronisationHasRun)
{
    // Never synchronised: the tip says the data is coming and a synchronisation starts; its end
    // shows what it stored.
    serve({kListClub});
    hold();
    showList();
    EXPECT_EQ(tip(), u"公众号数据获取中.."_s);
    ASSERT_TRUE(testsupport::waitUntil([&] { return listRequests() == 1; }));
    release();
    ASSERT_TRUE(testsupport::waitUntil([&] {
        processMain(std::chrono::milliseconds(10));
        return list->publicEntries().size() == 1;
    }));
    collection()->layoutIfNeeded();
    EXPECT_EQ(shownSections(), (QList<std::pair<QString, QStringList>>{{u"社团活动"_s, {u"摄影社"_s}}}));
    EXPECT_TRUE(tip().isEmpty());
}

TEST_F(PublicSrvListScreenTest, AnEmptyStoreAfterASynchronisationSaysThereAreNoAccounts)
{
    serve({});
    synchronizeFirst();
    ASSERT_EQ(PublicSrvManager::instance()->synchronizeStatus(), PublicSrvManager::Synchronized);
    showList();
    EXPECT_EQ(tip(), u"暂无公众号数据"_s);
    EXPECT_EQ(collection()->numberOfSections(), 0);
    processMain();
    EXPECT_EQ(listRequests(), 1) << "no second synchronisation";
}

TEST_F(PublicSrvListScreenTest, AccountEventsKeepTheTilesCurrent)
{
    for (const ListedAccount& account : {kListCard, kListClub, kListLibrary})
        storeAccount(account);
    showList();

    // Followed elsewhere: the stored record joins its category once; again adds nothing.
    storeAccount(kListShop);
    post(PublicSrvListViewController::kSubscribedEvent, kListShop.pspid);
    post(PublicSrvListViewController::kSubscribedEvent, kListShop.pspid);
    EXPECT_EQ(list->publicEntries().size(), 4);
    EXPECT_EQ(list->publicInfosInCategory(u"缤纷生活"_s).size(), 1);

    // Deregistered: "已注销" under its name; an account not listed only redraws.
    post(PublicSrvListViewController::kDeregisteredEvent, kListClub.pspid);
    post(PublicSrvListViewController::kDeregisteredEvent, u"9999"_s);
    const int club = int(list->categoryTitles().indexOf(u"社团活动"_s));
    ASSERT_GE(club, 0);
    EXPECT_EQ(tile(0, club)->publicStatusL()->text(), u"已注销"_s);
    EXPECT_EQ(tile(0, int(list->categoryTitles().indexOf(u"校园服务"_s)))->publicStatusL()->text(), QString());

    // Unfollowed: the only account of a category takes its section with it; the last one
    // leaves the tip. Another account's event changes nothing.
    post(PublicSrvListViewController::kUnsubscribedEvent, u"9999"_s);
    EXPECT_EQ(list->publicEntries().size(), 4);
    post(PublicSrvListViewController::kUnsubscribedEvent, kListClub.pspid);
    EXPECT_FALSE(list->categoryTitles().contains(u"社团活动"_s));
    EXPECT_EQ(collection()->numberOfSections(), 2);
    for (const QString& pspid : {kListCard.pspid, kListLibrary.pspid})
        post(PublicSrvListViewController::kUnsubscribedElsewhereEvent, pspid);
    EXPECT_TRUE(tip().isEmpty());
    post(PublicSrvListViewController::kUnsubscribedEvent, kListShop.pspid);
    EXPECT_EQ(collection()->numberOfSections(), 0);
    EXPECT_EQ(tip(), u"暂无公众号数据"_s);

    // A refused unfollow only tells.
    post(PublicSrvListViewController::kUnsubscribeFailedEvent, kListShop.pspid);
    EXPECT_EQ(toasts->texts(), QStringList{u"取消关注失败"_s});
}

TEST_F(PublicSrvListScreenTest, APullRefreshesOnceAtATime)
{
    storeAccount(kListCard);
    serve({kListCard, kListClub});
    showList();
    hold();
    list->refreshHeaderView()->triggerDelegateRefresh();
    ASSERT_TRUE(testsupport::waitUntil([&] { return listRequests() == 1; }));
    EXPECT_TRUE(list->isLoading());
    list->refreshHeaderView()->triggerDelegateRefresh();
    processMain(std::chrono::milliseconds(10));
    release();
    ASSERT_TRUE(testsupport::waitUntil([&] {
        processMain(std::chrono::milliseconds(10));
        return !list->isLoading();
    }));
    EXPECT_EQ(listRequests(), 1);
    // The list changed through the synchronisation's end.
    ASSERT_TRUE(testsupport::waitUntil([&] {
        processMain(std::chrono::milliseconds(10));
        return list->publicEntries().size() == 2;
    }));
}

TEST_F(PublicSrvListScreenTest, ALongPressMovesEditModeAndATapEndsIt)
{
    for (const ListedAccount& account : {kListCard, kListLibrary})
        storeAccount(account);
    showList();
    PublicCollectionViewCell* first = tile(0, 0);
    PublicCollectionViewCell* second = tile(1, 0);
    ASSERT_TRUE(first && second);

    longPress(first);
    EXPECT_TRUE(list->isEditing());
    EXPECT_TRUE(first->isShaking());
    EXPECT_FALSE(first->deleteButton()->isHidden());
    EXPECT_FALSE(second->isShaking());
    ASSERT_TRUE(list->tapGesture());
    EXPECT_EQ(list->tapGesture()->view(), collection());

    longPress(second);
    EXPECT_EQ(list->editingIndexPath(), NSIndexPath::indexPathForItem(1, 0));
    EXPECT_FALSE(first->isShaking());
    EXPECT_TRUE(first->deleteButton()->isHidden());
    EXPECT_TRUE(second->isShaking());

    // A tap anywhere on the list ends edit mode.
    uikittest::tap(collection()->convertPointToView(QPointF(160, 300), nullptr));
    processMain();
    EXPECT_FALSE(list->isEditing());
    EXPECT_FALSE(second->isShaking());
    EXPECT_TRUE(second->deleteButton()->isHidden());
    EXPECT_FALSE(list->tapGesture());

    // The delete button asks first; the tile stays until the unfollow is answered.
    longPress(second);
    second->onClickDeleteButton();
    ASSERT_TRUE(list->unsubscribeAlert());
    EXPECT_EQ(list->unsubscribeAlert()->message(), u"取消关注“%1”后将无法接受其提供的服务"_s.arg(second->publicInfo().name));
    uikittest::pressAlertButton(list->unsubscribeAlert(), u"不，我再想想"_s);
    processMain();
    EXPECT_EQ(list->publicEntries().size(), 2);
    EXPECT_TRUE(list->isEditing());
}

TEST_F(PublicSrvListScreenTest, AnUnfollowEndsEditModeSoNoOtherTileShakesInItsPlace)
{
    for (const ListedAccount& account : {kListCard, kListLibrary, kListCampus})
        storeAccount(account);
    showList();
    longPress(tile(0, 0));
    const QString removed = tile(0, 0)->publicInfo().pspid;
    post(PublicSrvListViewController::kUnsubscribedEvent, removed);
    EXPECT_FALSE(list->isEditing());
    for (int item = 0; item < collection()->numberOfItemsInSection(0); ++item) {
        EXPECT_FALSE(tile(item, 0)->isShaking());
        EXPECT_NE(tile(item, 0)->publicInfo().pspid, removed);
    }
}

TEST_F(PublicSrvListScreenTest, ATileOpensItsAccountsChat)
{
    storeAccount(kListClub);
    showList();
    longPress(tile(0, 0));
    list->didSelectItemAtIndexPath(collection(), NSIndexPath::indexPathForItem(0, 0));
    advance(std::chrono::milliseconds(500));
    EXPECT_FALSE(list->isEditing());
    EXPECT_EQ(navigation->topViewController()->title(), u"account 7002"_s);
}

TEST_F(PublicSrvListScreenTest, TheSearchMatchesNamesShortestFirstWithTheNewestMessage)
{
    for (const ListedAccount& account : {kListCard, kListCampus, kListLibrary})
        storeAccount(account);
    storeTexts(kListCard.pspid, 2);
    showList();
    PublicSearchComponent* search = list->searchComponent();
    UISearchDisplayController* display = search->searchController();
    UITableView* results = display->searchResultsTableView();
    ASSERT_TRUE(results);
    auto names = [&] {
        QStringList shown;
        for (const PublicSrvInfo& info : search->searchResultArray())
            shown << info.name;
        return shown;
    };
    struct Case {
        QString text;
        QStringList names;
    };
    for (const Case& c : {Case{u"校园"_s, {u"校园"_s, u"校园卡服务"_s}}, Case{u"  校园卡 \n"_s, {u"校园卡服务"_s}},
                          Case{u"   "_s, {}}, Case{u"食堂"_s, {}}, Case{u"图书馆"_s, {u"图书馆"_s}}}) {
        EXPECT_TRUE(search->shouldReloadTableForSearchString(display, c.text));
        EXPECT_EQ(names(), c.names) << c.text.toStdString();
        EXPECT_EQ(search->numberOfRowsInSection(results, 0), c.names.size());
    }

    // The newest stored message shows under the name; without one the name sits in the middle.
    ASSERT_TRUE(search->shouldReloadTableForSearchString(display, u"校园"_s));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        processMain(std::chrono::milliseconds(10));
        return search->lastMessageDic().size() == 2;
    }));
    EXPECT_EQ(search->lastMessageDic().value(kListCard.pspid), u"m1"_s);
    EXPECT_EQ(search->lastMessageDic().value(kListCampus.pspid), QString());
    std::unique_ptr<UITableViewCell> campusRow(search->cellForRowAtIndexPath(results, NSIndexPath::indexPathForRow(0, 0)));
    std::unique_ptr<UITableViewCell> cardRow(search->cellForRowAtIndexPath(results, NSIndexPath::indexPathForRow(1, 0)));
    for (auto* row : {static_cast<PublicSearchComponentCell*>(campusRow.get()), static_cast<PublicSearchComponentCell*>(cardRow.get())}) {
        row->setFrame(QRectF(0, 0, 320, 57));
        row->layoutIfNeeded();
        EXPECT_EQ(row->publicMarkLabel()->text(), QString()) << "no mark in this search";
    }
    auto* campus = static_cast<PublicSearchComponentCell*>(campusRow.get());
    auto* card = static_cast<PublicSearchComponentCell*>(cardRow.get());
    EXPECT_EQ(campus->publicNameLabel()->frame().y(), 18);
    EXPECT_EQ(card->publicMsgLabel()->text(), u"m1"_s);
    EXPECT_EQ(card->publicNameLabel()->frame().y(), 8);

    // A logo does nothing here; a row opens the chat.
    campus->onAvatarClick();
    advance(std::chrono::milliseconds(500));
    EXPECT_EQ(navigation->topViewController(), list);
    search->didSelectRowAtIndexPath(results, NSIndexPath::indexPathForRow(1, 0));
    advance(std::chrono::milliseconds(500));
    EXPECT_EQ(navigation->topViewController()->title(), u"account 7001"_s);
}
