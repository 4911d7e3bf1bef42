// The public-service screens end to end: the seeded student 张磊's screens, offscreen in this
// process and driven like a finger, against the stand-in backend (its public platform, IM server
// and file server). From the conversation list's "订阅号" folder she opens the canteen's chat,
// taps its menu key, which the account answers, opens its article card in the in-app browser on
// the backend's article page, and sends a recorded voice that then plays back.
#include "ChatScreenTest.h"
#include "FakeAudio.h"
#include "UserStoreEnvironment.h"

#include "chat/ChatScreens.h"
#include "chat/controller/PublicRecentHandler.h"
#include "chat/controller/PublicSrvMenuDecorator.h"
#include "chat/controller/RecentViewController.h"
#include "chat/view/ChatAudioCell.h"
#include "chat/view/PublicMsgCell.h"
#include "chat/view/RecentCell.h"

#include "public_service/im/PublicSrvMsgNet.h"
#include "public_service/manager/PublicSrvManager.h"
#include "public_service/model/PublicSrvInfo.h"
#include "public_service/model/PublicSrvMsg.h"

#include "im/IMInterface.h"
#include "im/module/ErpNet.h"
#include "im/module/GroupMsgNet.h"
#include "im/module/IMInterfaceInstance.h"
#include "im/module/IMModuleServiceContext.h"
#include "im/module/MsgNet.h"
#include "im/module/SysMsgNet.h"
#include "im/service/IMService.h"
#include "im/service/handler/LoginNet.h"

#include "message/content/MessageContentMedia.h"
#include "message/db/RecentDao.h"

#include "richtext/input/InputCustomToolPanel.h"
#include "shell/browser/ZqWebViewController.h"
#include "shell/core/InterfaceFactory.h"

#include "foundation/db/DatabaseInterfaceInstance.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "user/core/CurUserInfo.h"

#include "platform/VirtualClock.h"

#include "testbackend/StandInBackend.h"
#include "testbackend/StandInBackendTest.h"
#include "testsupport/FakeServices.h"
#include "testsupport/TempDir.h"
#include "testsupport/Wait.h"

#include "uikit/CALayer.h"
#include "uikit/UIButton.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"
#include "uikit/UIWindow.h"

#include <QCoreApplication>
#include <QUrlQuery>

#include <algorithm>

#include <gtest/gtest.h>

namespace psp_screens_end_to_end_test {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// The seeded student and the subscription account with a menu, both of devserver/seed.
constexpr quint64 kStudent = 100001;
const QString kCanteen = u"3000009"_s;
const QString kAnswer = u"今日午餐：番茄牛腩、清炒时蔬、紫菜蛋花汤。"_s;

class PublicSrvScreensEndToEndTest : public testsupport::StandInBackendTest {
protected:
    void SetUp() override
    {
        platform::Clock::setShared(clock);
        services.reachability->setStatus(platform::NetworkStatus::ReachableViaWiFi);
        StandInBackendTest::SetUp();
        environment.emplace();
        SoundPlayer::install(std::make_shared<chattest::SilentSoundPlayer>());

        // Signed in as at a login: the session, the user, the databases from the templates.
        (void)ZqBaseFileConfigManager::shareManager();
        m_sid = testsupport::loginSession(server(), u"2021110101@1001"_s, u"tv100001"_s);
        ASSERT_FALSE(m_sid.isEmpty());
        CurUserInfo& user = CurUserInfo::instance();
        user.setQwUid(kStudent);
        user.setDwUnitId(testsupport::kSeedUnitId);
        user.setUserType(1);
        user.setStrSid(m_sid);
        m_databasesOpen = storetest::setUpUserDatabases(m_cache.path(), kStudent);
        ASSERT_TRUE(m_databasesOpen);
        ZqBaseFileConfigManager::shareManager().setShareFileServerURL(server().baseUrl().toString());

        // The screens and IM handlers the launch makes, in its order.
        IMInterface::registerInterface(InterfaceFactory::factory());
        PublicSrvManager::installAccounts();
        ChatScreens::install();
        im::MsgNet::instance();
        im::LoginNet::instance();
        im::SysMsgNet::instance();
        im::GroupMsgNet::instance();
        im::ErpNet::instance();
        PublicSrvManager::instance()->setImLink(PublicSrvMsgNet::instance());
        const auto service = im::IMService::instance();
        service->setContext(std::make_shared<IMModuleServiceContext>(service->context()));
        CurUserInfo::instance().setEnumStatus(1);
        m_im = std::make_shared<IMInterfaceInstance>();
        m_im->handleNotifyDidLogin();

        window = std::make_unique<UIWindow>();
        window->setBackgroundColor(Qt::white);
        window->makeKeyAndVisible();
        QCoreApplication::processEvents();
    }

    void TearDown() override
    {
        if (window)
            window->setRootViewController(nullptr);
        im::IMService::instance()->disconnectService();
        testsupport::waitUntil([] { return pendingDispatchCount() == 0; }, 10s);
        window.reset();
        QCoreApplication::processEvents();
        PublicSrvManager::instance()->removeAllPublicCache();
        m_im.reset();
        SoundPlayer::install(nullptr);
        ChatScreenFactory::install(nullptr);
        if (m_databasesOpen)
            DatabaseInterfaceInstance::instance(InterfaceFactory::factory())->releaseDatabases();
        environment.reset();
        StandInBackendTest::TearDown();
        platform::Clock::setShared(nullptr);
    }

    // Her followed accounts from the platform, stored before her IM link is up, so that its
    // login logs her into each of them and brings their histories.
    static void synchroniseFollowedAccounts()
    {
        PublicSrvManager::Accounts stored;
        inBackground([&stored] {
            PublicSrvManager::instance()->synchronizePublicListFromNetWorkAndLogin();
            stored = PublicSrvManager::instance()->getPublicListFromLocalized();
        });
        ASSERT_TRUE(std::any_of(stored.begin(), stored.end(), [](const PublicSrvInfo& info) { return info.pspid == kCanteen; }));
    }
    // The conversation list opens the IM link once it has loaded.
    void waitOnline()
    {
        const auto service = im::IMService::instance();
        ASSERT_TRUE(waitFor([&] { return service->status() == im::IMService::Online; }));
    }

    void advance(std::chrono::milliseconds duration)
    {
        for (std::chrono::milliseconds done(0); done < duration; done += 16ms)
            clock->advance(std::min(16ms, duration - done));
    }
    // Never ahead of real time: the servers' time-outs run on the clock too.
    [[nodiscard]] bool waitFor(const std::function<bool()>& condition)
    {
        return testsupport::waitAdvancing([this](std::chrono::milliseconds step) { advance(step); }, condition);
    }
    // Taps the view once nothing above it animates (a pushed screen takes touches only then).
    void tapWhenSettled(UIView* view)
    {
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(waitFor([view] {
            for (const UIView* v = view; v; v = v->superview())
                if (v->layer()->hasAnimationsBlockingInteraction())
                    return false;
            return true;
        }));
        uikittest::tapView(view);
        advance(600ms);
    }

    UIViewController* top() const { return navigation->topViewController(); }

    // The list's cell for the first row that `matches`, scrolled into view; null while none.
    static RecentCell* recentCell(RecentViewController* list, const std::function<bool(const RecentInfo&)>& matches)
    {
        UITableView* table = list->tableView();
        for (int section = 0; section < table->numberOfSections(); ++section) {
            for (int row = 0; row < table->numberOfRowsInSection(section); ++row) {
                const NSIndexPath path = NSIndexPath::indexPathForRow(row, section);
                table->scrollToRowAtIndexPath(path, UITableViewScrollPosition::None, false);
                table->layoutIfNeeded();
                auto* cell = dynamic_cast<RecentCell*>(table->cellForRowAtIndexPath(path));
                if (cell && cell->recentInfo() && matches(*cell->recentInfo()))
                    return cell;
            }
        }
        return nullptr;
    }

    // The open chat's shown records, oldest first, and its cell of one of them.
    QList<MsgBasePtr> shown() const { return chat ? chattest::shownRecords(*chat) : QList<MsgBasePtr>(); }
    template<typename Cell>
    Cell* chatCell(const MsgBasePtr& message) const
    {
        const QList<MsgDisplayItem>& rows = chat->arrChatMsg();
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const auto* record = std::get_if<MsgBasePtr>(&rows[i]);
            if (!record || *record != message)
                continue;
            const NSIndexPath path = NSIndexPath::indexPathForRow(int(i), 0);
            chat->tableView()->scrollToRowAtIndexPath(path, UITableViewScrollPosition::None, false);
            chat->tableView()->layoutIfNeeded();
            return dynamic_cast<Cell*>(chat->tableView()->cellForRowAtIndexPath(path));
        }
        return nullptr;
    }
    MsgBasePtr shownWhere(const std::function<bool(const MsgBasePtr&)>& matches) const
    {
        for (const MsgBasePtr& message : shown())
            if (matches(message))
                return message;
        return nullptr;
    }

    PublicSrvMenuDecorator* menuBar() const
    {
        for (MessageDecorator* link = chat->imDecoratorController(); link; link = link->previousDecorator())
            if (auto* bar = dynamic_cast<PublicSrvMenuDecorator*>(link))
                return bar;
        return nullptr;
    }

    std::shared_ptr<platform::VirtualClock> clock = std::make_shared<platform::VirtualClock>();
    testsupport::FakeServices services;
    FakeAudioDevices devices;
    FakeAudioSession session;
    std::optional<chattest::ChatScreenEnvironment> environment;
    testsupport::TempDir m_cache;
    QString m_sid;
    bool m_databasesOpen = false;
    std::shared_ptr<IMInterfaceInstance> m_im;
    std::unique_ptr<UIWindow> window;
    UINavigationController* navigation = nullptr; // owned by the window
    MessageViewController* chat = nullptr;        // owned by the navigation controller
};

TEST_F(PublicSrvScreensEndToEndTest, FromTheFolderToTheCanteensChatItsMenuAnswerItsArticleAndARecordedVoice)
{
    synchroniseFollowedAccounts();
    auto* list = ChatScreens::makeRecentViewController();
    navigation = new UINavigationController(list);
    navigation->setNavigationBarHidden(true, false);
    window->setRootViewController(navigation);
    advance(300ms);
    waitOnline();

    // The subscription accounts' histories arrive: the list shows only the newest account's row,
    // which stands for the folder. The canteen's row is stored before the folder reads the stored
    // rows.
    ASSERT_TRUE(waitFor([&] {
        if (pendingDispatchCount() != 0)
            return false;
        const QList<RecentInfoPtr> stored = RecentDao::instance().getAllRecentInfo();
        return std::any_of(stored.begin(), stored.end(), [](const RecentInfoPtr& row) {
            return row->dwType == RecentInfo::PublicServiceRow && row->strUid == kCanteen;
        });
    }));
    RecentCell* folderRow = nullptr;
    ASSERT_TRUE(waitFor([&] {
        folderRow = recentCell(list, [](const RecentInfo& row) { return row.dwType == RecentInfo::PublicServiceRow; });
        return folderRow != nullptr;
    }));
    EXPECT_EQ(folderRow->nameLabel()->text(), PublicRecentHandler::kFolderName);
    tapWhenSettled(folderRow);
    ASSERT_TRUE(waitFor([&] {
        auto* folder = dynamic_cast<RecentViewController*>(top());
        return folder && folder != list && folder->isPspController();
    }));
    auto* folder = static_cast<RecentViewController*>(top());

    // Inside the folder, the canteen's own row opens its chat with the welcome and the article.
    RecentCell* canteenRow = nullptr;
    ASSERT_TRUE(waitFor([&] {
        canteenRow = recentCell(folder, [](const RecentInfo& row) { return row.strUid == kCanteen; });
        return canteenRow != nullptr;
    }));
    tapWhenSettled(canteenRow);
    ASSERT_TRUE(waitFor([&] { return dynamic_cast<MessageViewController*>(top()) != nullptr; }));
    chat = static_cast<MessageViewController*>(top());
    const auto isArticle = [](const MsgBasePtr& message) { return !PublicMsgCell::articlesOf(message).isEmpty(); };
    ASSERT_TRUE(waitFor([&] { return shownWhere(isArticle) != nullptr; }));

    // Its menu comes from the platform: the bar replaces the input panel with two keys.
    PublicSrvMenuDecorator* bar = menuBar();
    ASSERT_TRUE(bar);
    ASSERT_TRUE(waitFor([&] { return bar->menuButtons().size() == 2 && bar->isMenuBarShown(); }));
    EXPECT_EQ(bar->menuButtons().at(0)->titleForState(UIControlStateFlag::Normal), u"今日菜单"_s);
    // The card's cover comes from the file server.
    ASSERT_TRUE(waitFor([&] {
        auto* shownCard = chatCell<PublicMsgCell>(shownWhere(isArticle));
        if (!shownCard)
            return false;
        shownCard->publicTableView()->layoutIfNeeded();
        return shownCard->contentImageView() && !shownCard->contentImageView()->image().isNull();
    }));
    (void)uikittest::saveGalleryImage(u"public-service-end-to-end-menu.png"_s);

    // The click key's event goes to the account, whose canned answer shows in the chat.
    tapWhenSettled(bar->menuButtons().at(0));
    ASSERT_TRUE(waitFor([&] {
        return shownWhere([](const MsgBasePtr& message) {
                   return !message->isSendByMe && message->decodeText == kAnswer;
               }) != nullptr;
    }));
    EXPECT_FALSE(shownWhere([](const MsgBasePtr& message) { return message->isSendByMe; })) << "the tap itself shows nothing";

    // The article card opens the backend's article page, the session filled in, in the browser.
    const MsgBasePtr article = shownWhere(isArticle);
    auto* card = chatCell<PublicMsgCell>(article);
    ASSERT_TRUE(card);
    card->publicTableView()->layoutIfNeeded();
    tapWhenSettled(card->publicTableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
    ASSERT_TRUE(waitFor([&] { return dynamic_cast<ZqWebViewController*>(top()) != nullptr; }));
    const QUrl page = static_cast<ZqWebViewController*>(top())->url();
    EXPECT_EQ(page.host(), server().baseUrl().host());
    EXPECT_EQ(page.port(), server().baseUrl().port());
    EXPECT_EQ(page.path(), u"/Vexou/article"_s);
    const QUrlQuery query(page);
    EXPECT_EQ(query.queryItemValue(u"pspid"_s), kCanteen);
    EXPECT_EQ(query.queryItemValue(u"id"_s), u"1"_s);
    EXPECT_EQ(query.queryItemValue(u"sid"_s), m_sid);
    navigation->popViewControllerAnimated(false);
    advance(600ms);
    ASSERT_EQ(top(), chat);

    // The switch leads to the input panel; a held voice of two seconds goes out and is sent.
    UIButton* toInput = nullptr;
    for (UIView* view : bar->menuView()->subviews())
        if (auto* button = dynamic_cast<UIButton*>(view); button && !bar->menuButtons().contains(button))
            toInput = button;
    tapWhenSettled(toInput);
    ASSERT_FALSE(bar->isMenuBarShown());
    InputCustomToolPanel* panel = bar->customToolPanel();
    panel->actionBeginRecord();
    ASSERT_TRUE(devices.capturing());
    devices.feed(QByteArray(2 * 8000 * 2, '\0'));
    advance(40ms);
    panel->actionEndRecord();
    const auto isMyVoice = [](const MsgBasePtr& message) {
        return message->isSendByMe && std::dynamic_pointer_cast<MessageContentAudio>(message->content) != nullptr;
    };
    ASSERT_TRUE(waitFor([&] {
        const MsgBasePtr voice = shownWhere(isMyVoice);
        return voice && voice->sendStatus() == MsgBase::Sent;
    }));
    const MsgBasePtr voice = shownWhere(isMyVoice);
    EXPECT_EQ(count(u"/ofs/upload_c_rest.php"_s), 1) << "through the file server";

    // It plays back from its row.
    auto* voiceCell = chatCell<ChatAudioCell>(voice);
    ASSERT_TRUE(voiceCell);
    tapWhenSettled(voiceCell->playAudioButton());
    const auto content = std::dynamic_pointer_cast<MessageContentAudio>(voice->content);
    ASSERT_TRUE(waitFor([&] { return !devices.playing().isEmpty(); }));
    EXPECT_EQ(devices.playing(), content->audioFilePath());
    devices.finishPlaying(true);
    advance(100ms);
}

} // namespace psp_screens_end_to_end_test
