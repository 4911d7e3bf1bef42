#pragma once

// The fixture of the backpack's end-to-end tests: the application started the way its entry
// point starts it against the stand-in backend, 张磊 logged in on the login screen, and the
// steps his tests share (opening lists and application rows, 王刚's gifts and flowers through
// the backend's controls, what the backend keeps).
#include "AppLogin.h"
#include "BackendTest.h"
#include "ConversationList.h"
#include "UIKitTestSupport.h"

#include "FakeAudio.h"
#include "ImClientProcess.h"

#include "app_center/msgcell/AppMsgViewController.h"
#include "chat/controller/MessageDecorator.h"
#include "chat/controller/MessageViewController.h"
#include "backpack/core/MyItemList.h"
#include "message/RecentInfo.h"
#include "shell/MainTabViewController.h"

#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"

#include "testsupport/LogRecorder.h"
#include "testsupport/TempDir.h"
#include "testsupport/Wait.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <chrono>
#include <cstdint>
#include <memory>

class BackPackViewController;
class MyBackpackModelViewController;
class MyBackpackViewController;
class UIViewController;

namespace backpack_app {

inline const QString kStudentAccount = QStringLiteral("zhanglei1");
inline const QString kStudentPassword = QStringLiteral("tv100001");
inline const QString kWangGangAccount = QStringLiteral("2021110102@1001");
inline const QString kWangGangPassword = QStringLiteral("tv100002");
constexpr std::chrono::seconds kPatience{60};
constexpr std::uint64_t kOneDay = 86'400'000'000;
constexpr quint64 kStudent = 100001;
constexpr quint64 kWangGang = 100002;
constexpr std::int64_t kBearType = 40001;
constexpr std::int64_t kTreasureBoxType = 30001;
constexpr std::int64_t kDrawTicketType = 10000;
constexpr std::int64_t kFlowerType = 20000;

// Two seconds of a 440 Hz tone as the recorder writes it: 8,000 Hz mono 16-bit WAV.
bool writeSpokenWav(const QString& path);

} // namespace backpack_app

class BackpackAppTest : public BackendTest {
protected:
    testsupport::LogRecorder m_log; // first: the backend's lines too
    FakeAudioDevices m_audio;       // outlives the application's players

    void TearDown() override;

    MainTabViewController* launchAndLogIn();
    // The chat tab selected: its conversation list; none with the test failed.
    RecentViewController* showChatTab(MainTabViewController* tabs);
    // The link of type T in the chat's chain of decorators; none when it has none.
    template <typename T>
    static T* chatLink(MessageViewController* chat)
    {
        for (MessageDecorator* link = chat ? chat->imDecoratorController() : nullptr; link; link = link->previousDecorator())
            if (auto* found = dynamic_cast<T*>(link))
                return found;
        return nullptr;
    }
    // The navigation stack of the selected tab; none with the test failed.
    UINavigationController* selectedStack(MainTabViewController* tabs);

    // Opens a backpack list over the selected tab and waits for its first page.
    MyBackpackViewController* openList(MainTabViewController* tabs, std::int64_t type, quint64 uid = 0);
    // Pushes the backpack container over the selected tab and waits for its list's first page.
    BackPackViewController* openBackpack(MainTabViewController* tabs);
    // The finger taps the item's slot in its row of the container's list; answers the use panel
    // it opened, or none with the test failed.
    MyBackpackModelViewController* tapItem(BackPackViewController* backpack, const MyItemList& item);

    // 王刚 is granted a bear and gives it to 张磊 with the greeting and, unless empty, the AMR voice.
    void wangGangGivesABear(const QString& greeting, const QByteArray& amr);
    // 王刚 is granted the flowers and gives them all to 张磊.
    void wangGangGivesFlowers(int amount);
    // A session of 王刚's, for reading what the backend keeps as he would.
    QString wangGangSession();
    // 王刚's headless IM client with its data in the folder, once the server says he is online;
    // none with the test failed.
    std::unique_ptr<ImClientProcess> wangGangOnline(const testsupport::TempDir& folder);
    // The backend's answer to a GET of the item service's path with 王刚's session, and the bytes
    // at a URL it names; empty when the request failed.
    QVariantMap itemServiceAnswer(const QString& path, QVariantMap query);
    QByteArray download(const QString& url);
    // How many flowers the backend says the user has received.
    std::int64_t receivedFlowers(quint64 uid);

    // Waits for the conversation list's row of the application, taps it and answers the screen
    // of type T it opens once it has slid in.
    template <typename T>
    T* openAppRow(RecentViewController* conversations, const QString& key)
    {
        return openRow<T>(conversations, RecentInfo::AppRow, key);
    }
    // The same for a row of any kind (a person's chat: FriendRow and the person's id).
    template <typename T>
    T* openRow(RecentViewController* conversations, RecentInfo::Type kind, const QString& key)
    {
        using backpack_app::kPatience;
        if (!testsupport::waitUntil([&] { return conversations->recentInfoFor(kind, key) != nullptr; }, kPatience))
            return nullptr;
        UITableView* table = conversations->tableView();
        const qsizetype index = conversations->recentMessages().indexOf(conversations->recentInfoFor(kind, key));
        const NSIndexPath path = NSIndexPath::indexPathForRow(int(index), table->numberOfSections() - 1);
        table->scrollToRowAtIndexPath(path, UITableViewScrollPosition::None, false);
        UINavigationController* navigation = conversations->navigationController();
        T* screen = nullptr;
        const bool opened = testsupport::waitUntil([&] {
            if (!screen)
                uikittest::tap(table->convertRectToView(table->rectForRowAtIndexPath(path), nullptr).center());
            screen = dynamic_cast<T*>(navigation->topViewController());
            return screen && !screen->isMovingToParentViewController();
        }, kPatience);
        return opened ? screen : nullptr;
    }
    // Opens the application's message screen from its row and answers its first shown card of
    // type Cell once the card is laid out.
    template <typename Cell>
    Cell* openAppCard(RecentViewController* conversations, const QString& key)
    {
        auto* cards = openAppRow<AppMsgViewController>(conversations, key);
        if (!cards)
            return nullptr;
        Cell* card = nullptr;
        testsupport::waitUntil([&] {
            cards->tableView()->layoutIfNeeded();
            for (UITableViewCell* cell : cards->tableView()->visibleCells())
                if (auto* found = dynamic_cast<Cell*>(cell))
                    card = found;
            return card != nullptr;
        }, backpack_app::kPatience);
        return card;
    }
    // How many messages the IM server let go of for 张磊's acknowledgements.
    int acknowledgedByStudent() const;
    // The texts of the toasts showing in any window.
    static QStringList toasts();

    std::unique_ptr<ZqVexoUAppDelegate> m_delegate;
    shelltest::FrontScreens m_screens;
};
